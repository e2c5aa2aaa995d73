/*
 * Cuts a sentence in one pass over its placeholders, with `rest` marking where the last match
 * ended: "Hold {key} now" gives "Hold ", "{key}" and " now".
 */
#include "onboarding/GuideParts.h"

#include <QRegularExpression>

namespace vq {

QStringList GuideParts::of(const QString& sentence)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{(translate|key)\\}"));
    QStringList parts;
    qsizetype rest = 0;
    for (auto it = placeholder.globalMatch(sentence); it.hasNext();) {
        const auto match = it.next();
        // Placeholders side by side, or one at the very start, leave no text to add.
        if (match.capturedStart() > rest)
            parts << sentence.mid(rest, match.capturedStart() - rest);
        parts << match.captured();
        rest = match.capturedEnd();
    }
    if (rest < sentence.size())
        parts << sentence.mid(rest);
    return parts;
}

} // namespace vq
