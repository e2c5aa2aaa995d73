#pragma once

#include "core/DefaultsRow.h"
#include "style/WritingStyle.h"

#include <QMap>

namespace vq {

// The style picks: JSON data, as WritingStyles encodes them.
template <>
struct StoredForm<WritingStyles> {
    static WritingStyles read(const Defaults& defaults, const QString& key, const WritingStyles& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const WritingStyles& value);
};

// The per-application overrides: JSON data, one object of application id to category raw value.
// One member that names no category fails the whole map.
template <>
struct StoredForm<QMap<QString, StyleCategory>> {
    static QMap<QString, StyleCategory> read(const Defaults& defaults, const QString& key,
                                             const QMap<QString, StyleCategory>& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key,
                                        const QMap<QString, StyleCategory>& value);
};

} // namespace vq
