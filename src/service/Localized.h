#pragma once

#include <QString>

namespace vq {

// The text of a localisation key from the application's string table. A key that carries a value
// ("error.requestFailed %lld", "pill.msg.dailyLimit %@") gets `argument` in place of its
// placeholder by plain replacement: outside text is never used as a format.
QString localized(const char* key);
QString localized(const char* key, const QString& argument);

} // namespace vq
