#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace vq {

// One correction the person made to a pasted transcript: a run of words as pasted and what the
// person made of it, with a little of the surrounding final text.
struct EditPair {
    QString original;
    QString corrected;
    std::optional<QString> context;

    // {"original", "corrected"} and "context" only when there is one.
    QJsonObject toJson() const;
    bool operator==(const EditPair&) const = default;
};

} // namespace vq
