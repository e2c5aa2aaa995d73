#pragma once

#include <QHash>
#include <QString>

namespace vq {

// One note under a practice take: what the clean-up or the translation did to it. Equal by kind
// and payload; the payload fields a kind does not use stay empty.
struct TakeLine {
    enum class Kind {
        typedAsSaid, // the typed text is exactly what was said
        fillers, // `count` filler words were taken out
        punctuation, // punctuation was added
        allWordsKept, // every spoken word survived the clean-up
        tidied, // the text was tidied, nothing more specific applies
        gap, // `value` was said in the other language, `english` is its English
        englishKept, // English words said inside the other language were kept
        saidInOther, // said in the language named `value`, typed in English
        otherWordsInEnglish, // words of the language named `value` came out in English
        keptSecond, // of two choices said, the later one, `value`, was kept
        tookOut, // the correction cue `value` was taken out of the typed text
    };

    Kind kind = Kind::typedAsSaid;
    int count = 0;
    QString value;
    QString english;

    static TakeLine of(Kind kind) { return {kind, 0, {}, {}}; }
    static TakeLine fillers(int count) { return {Kind::fillers, count, {}, {}}; }
    static TakeLine gap(const QString& said, const QString& english) { return {Kind::gap, 0, said, english}; }
    static TakeLine saidInOther(const QString& language) { return {Kind::saidInOther, 0, language, {}}; }
    static TakeLine otherWordsInEnglish(const QString& language)
    {
        return {Kind::otherWordsInEnglish, 0, language, {}};
    }
    static TakeLine keptSecond(const QString& choice) { return {Kind::keptSecond, 0, choice, {}}; }
    static TakeLine tookOut(const QString& words) { return {Kind::tookOut, 0, words, {}}; }

    // The note as a person reads it. A gap shows its two phrases as they are, joined by an arrow.
    QString text() const;

    friend bool operator==(const TakeLine&, const TakeLine&) = default;
};

size_t qHash(const TakeLine& line, size_t seed = 0) noexcept;

} // namespace vq
