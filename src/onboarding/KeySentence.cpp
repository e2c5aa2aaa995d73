/*
 * Cuts a sentence into words, one of which may hold the key cap, and works out where the words go
 * in centred rows. words() and place() do the work on typed values; wordList() and placeWords()
 * wrap them in variants for QML. Corners come back in the order of the sizes passed in, so a
 * caller matches them to its words by index.
 */
#include "onboarding/KeySentence.h"

#include <QVariantMap>

namespace vq {

QList<KeySentence::Word> KeySentence::words(const QString& sentence)
{
    QList<Word> words;
    bool keyPlaced = false;
    for (QString word : sentence.split(u' ', Qt::SkipEmptyParts)) {
        // Once the key is placed the search is skipped, so later words just lose their slot
        // characters, and a word made of nothing else disappears.
        const qsizetype slot = keyPlaced ? -1 : word.indexOf(QChar(keySlot));
        if (slot < 0) {
            word.remove(QChar(keySlot));
            if (!word.isEmpty())
                words.append({word, false, {}});
            continue;
        }
        keyPlaced = true;
        // A slot standing alone still makes a word, with both texts empty.
        words.append({word.left(slot), true, word.mid(slot + 1).remove(QChar(keySlot))});
    }
    return words;
}

QList<QPointF> KeySentence::place(const QList<QSizeF>& sizes, qreal spacing, qreal rowSpacing, qreal width)
{
    QList<QPointF> places(sizes.size());
    qreal top = 0;
    qsizetype first = 0;
    while (first < sizes.size()) {
        // The row: as many words as fit, at least one.
        qsizetype end = first + 1;
        qreal rowWidth = sizes[first].width();
        qreal rowHeight = sizes[first].height();
        // With width 100, spacing 5 and words 40, 30 and 30 wide, the first two take 40 + 5 + 30 =
        // 75; the third would make 110 and starts the next row.
        while (end < sizes.size() && rowWidth + spacing + sizes[end].width() <= width) {
            rowWidth += spacing + sizes[end].width();
            rowHeight = std::max(rowHeight, sizes[end].height());
            ++end;
        }
        // That row of 75 starts at (100 - 75) / 2 = 12.5. A row wider than `width` starts at 0
        // instead of a negative x.
        qreal x = std::max<qreal>(0, (width - rowWidth) / 2);
        for (qsizetype i = first; i < end; ++i) {
            places[i] = QPointF(x, top + (rowHeight - sizes[i].height()) / 2);
            x += sizes[i].width() + spacing;
        }
        top += rowHeight + rowSpacing;
        // `end` is at least first + 1, so each pass moves on and the loop ends.
        first = end;
    }
    return places;
}

QVariantList KeySentence::wordList(const QString& sentence)
{
    QVariantList list;
    for (const Word& word : words(sentence))
        list.append(QVariantMap{{QStringLiteral("before"), word.before},
                                {QStringLiteral("hasKey"), word.hasKey},
                                {QStringLiteral("after"), word.after}});
    return list;
}

QVariantList KeySentence::placeWords(const QVariantList& sizes, qreal spacing, qreal rowSpacing, qreal width)
{
    QList<QSizeF> measured;
    for (const QVariant& size : sizes)
        measured.append(size.toSizeF());
    QVariantList list;
    for (const QPointF& at : place(measured, spacing, rowSpacing, width))
        list.append(at);
    return list;
}

} // namespace vq
