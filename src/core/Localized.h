#pragma once

#include "core/Texts.h"

#include <QList>
#include <QString>

namespace vq {

// The interface text of a localisation key ("menu.quit", "pill.msg.micDead") from the string
// tables installed in the application: the built-in one (Texts::start) and any a test installs
// ahead of it; QML's qsTrId() reads the same tables. A key with no text comes back as the key
// itself, so a missing text shows instead of an empty label.
//
// Write the key as a literal at the call, or inside QT_TRID_NOOP() where a table holds it: the
// test that lists keys without text reads the sources for them.
QString localized(const char* key);
QString localized(const QString& key);

// A key that carries values, written with its placeholders as part of the key
// ("shortcuts.modifier.left %@", "pill.status.retrying %lld %lld"). The placeholders of the text
// are filled as Texts::substitute says: values are plain text and nothing in them is interpreted,
// so outside text is safe here.
QString localized(const char* key, const QString& value);
QString localized(const char* key, qint64 number);
QString localized(const QString& key, const QList<TextArg>& values);

} // namespace vq
