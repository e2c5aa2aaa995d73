#pragma once

#include "platform/Pasteboard.h"

#include <QImage>
#include <QList>
#include <QStringList>

namespace vq::test {

// Keeps every text written, newest last.
class FakePasteboard final : public Pasteboard {
public:
    void setText(const QString& text) override
    {
        writes.append(text);
        ++changes;
    }
    quint64 changeCount() override { return changes; }
    void setSecretText(const QString& text) override { secretWrites.append(text); }
    void setImage(const QImage& image) override
    {
        images.append(image);
        ++changes;
    }
    QList<QImage> images;
    QStringList writes;
    QStringList secretWrites;
    quint64 changes = 0; // a test that plays another application's copy counts it here
};

} // namespace vq::test
