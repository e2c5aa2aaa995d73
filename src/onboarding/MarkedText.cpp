/*
 * Finds where each mark first occurs in the text; spans() does the search and spanList() only
 * repacks its result.
 */
#include "onboarding/MarkedText.h"

#include <QVariantMap>

namespace vq {

QList<MarkedText::Span> MarkedText::spans() const
{
    QList<Span> found;
    for (const QString& mark : marks) {
        // An empty mark would be found at position 0 and give a span of no length.
        if (mark.isEmpty())
            continue;
        const qsizetype at = text.indexOf(mark);
        if (at >= 0)
            found.append({at, mark.size()});
    }
    return found;
}

QVariantList MarkedText::spanList() const
{
    QVariantList list;
    for (const Span& span : spans())
        list.append(
            QVariantMap{{QStringLiteral("start"), int(span.start)}, {QStringLiteral("length"), int(span.length)}});
    return list;
}

} // namespace vq
