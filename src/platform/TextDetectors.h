#pragma once

// What the desktop can find in a text on the device: names of people and places, and postal
// addresses, links and phone numbers. The redaction of text sent for scoring runs on it.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

class TextDetectors {
public:
    enum class Kind {
        name,
        address,
        link,
        mailLink,
        phone
    };
    // A find: a range of the text in UTF-16 units.
    struct Found {
        qsizetype start = 0;
        qsizetype length = 0;
        Kind kind = Kind::name;
        bool operator==(const Found&) const = default;
    };

    virtual ~TextDetectors() = default;

    // Names in the text, in their order. None when the tagger cannot run here.
    virtual std::optional<QList<Found>> names(const QString& text) const = 0;
    // Addresses, links and phone numbers, in the order found. None when the detector cannot run.
    virtual std::optional<QList<Found>> data(const QString& text) const = 0;
    // Why data() cannot run here, for the log ("the phone-number matcher could not be loaded:
    // ..."); empty when nothing is known to stop it.
    virtual QString dataUnavailable() const { return {}; }

    static const TextDetectors& shared();
};

// The detectors of this desktop (platform/linux).
std::shared_ptr<TextDetectors> makeTextDetectors();

} // namespace vq
