/*
 * Quotes the leading words and puts them into a localized sentence.
 */
#include "coach/cards/ProgressLine.h"

#include "core/Localized.h"

namespace vq::ProgressLine {

QString sentence(const QStringList& words, const QString& localeTag)
{
    QStringList quoted;
    // An empty list still yields a sentence, so FindingsModel::setProgress() checks first.
    for (const QString& word : words.mid(0, 3))
        quoted.append(QStringLiteral("\u2018") + word + QStringLiteral("\u2019"));
    return localized("translate.progress.saidYourself %@", LocaleText::joinedList(quoted, localeTag));
}

} // namespace vq::ProgressLine
