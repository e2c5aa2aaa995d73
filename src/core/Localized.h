#pragma once

#include <QString>

namespace vq {

// The interface text of a localisation key ("menu.quit", "style.choice.formal") from the string
// tables loaded into the application, in the interface language. A key with no text comes back
// as the key itself, so a missing text shows instead of an empty label.
QString localized(const char* key);

// A key that carries one value, written with its placeholder as part of the key
// ("shortcuts.modifier.left %@", "shortcuts.key.unknown %lld"). The first placeholder of the text
// is replaced by the value as plain text: nothing in the value is interpreted, so outside text is
// safe here.
QString localized(const char* key, const QString& value);
QString localized(const char* key, qint64 number);

} // namespace vq
