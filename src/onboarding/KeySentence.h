#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// A walkthrough sentence with a key cap in it: the translation marks the key's place with the
// slot character U+0001. The sentence is cut into words at its spaces; the word holding the slot
// keeps the text glued before and after the cap ("(\x01)" stays one word). Words are laid out
// in rows, each row centred. Reached from QML as the singleton `KeySentence`.
class KeySentence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr char16_t keySlot = u'\x01';

    struct Word {
        QString before;
        bool hasKey = false;
        QString after;
        friend bool operator==(const Word&, const Word&) = default;
    };

    explicit KeySentence(QObject* parent = nullptr) : QObject(parent) { }

    // Only the first slot holds the key; any later one is dropped.
    static QList<Word> words(const QString& sentence);
    // Each word's top-leading corner: words fill a row while they fit in `width` (a word wider
    // than a row gets a row of its own), rows are `rowSpacing` apart, each row centred across
    // `width` and each word centred down its row.
    static QList<QPointF> place(const QList<QSizeF>& sizes, qreal spacing, qreal rowSpacing, qreal width);

    // For QML: the words as maps {before, hasKey, after}; the places as points.
    Q_INVOKABLE static QVariantList wordList(const QString& sentence);
    Q_INVOKABLE static QVariantList placeWords(const QVariantList& sizes, qreal spacing, qreal rowSpacing, qreal width);
};

} // namespace vq
