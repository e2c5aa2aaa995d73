#pragma once

#include "core/DefaultsRow.h"
#include "hotkeys/Shortcut.h"

#include <QList>

namespace vq {

// A shortcut list: JSON data, an array of shortcuts. An empty or unreadable list reads as the
// fallback, so the dictate gesture is never empty after loading.
template <>
struct StoredForm<QList<Shortcut>> {
    static QList<Shortcut> read(const Defaults& defaults, const QString& key, const QList<Shortcut>& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const QList<Shortcut>& value);
};

} // namespace vq
