#pragma once

// Hands a picture the application made to the person to keep: the desktop's save dialog, opened
// on the pictures folder with a suggested name, writes it as PNG where the person chose. Linux
// has no sharing picker; saving the file is how a picture leaves the application. Main thread.

#include <QImage>
#include <QString>

#include <memory>

namespace vq {

class ImageSaver {
public:
    virtual ~ImageSaver() = default;

    // Opens the save dialog for `image` and returns at once; the file is written once the person
    // picks a place, and nothing is written when they cancel. A dialog still open is replaced.
    virtual void offer(const QImage& image, const QString& suggestedName) = 0;

    static ImageSaver& shared();
};

// The save dialog of this desktop (platform/linux).
std::shared_ptr<ImageSaver> makeImageSaver();

} // namespace vq
