#pragma once

#include "core/LocaleText.h"

#include <QString>
#include <QStringList>

namespace vq {

// The line that acknowledges the English words a speaker already used.
namespace ProgressLine {

// Up to the first three words, each in typographic single quotes, joined as the locale joins a
// list, in the sentence "You said … yourself".
QString sentence(const QStringList& words, const QString& localeTag = LocaleText::interfaceLocale());

} // namespace ProgressLine

} // namespace vq
