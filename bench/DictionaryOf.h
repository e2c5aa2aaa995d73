#pragma once

// A large made-up dictionary for benchmarks: terms of two made-up words written together, each
// heard apart, hyphenated and as a third word. Transcripts built from the same syllables meet it.
#include <QList>
#include <QString>
#include <QStringList>

namespace vq::bench {

// A made-up word from a number, so the dictionary and a transcript share a vocabulary.
inline QString madeUpWord(int n)
{
    static const char* syllables[] = {"ka", "lo", "mi", "ren", "to", "sha", "vu", "dex", "pri", "na", "qo", "zel"};
    QString out;
    for (int i = 0; i < 3; ++i) {
        out += QLatin1String(syllables[n % 12]);
        n /= 12;
    }
    return out;
}

struct MadeUpTerm {
    QString term;
    QStringList heardAs;
};

inline QList<MadeUpTerm> madeUpDictionary(int count)
{
    QList<MadeUpTerm> terms;
    for (int i = 0; i < count; ++i) {
        const QString a = madeUpWord(i * 7), b = madeUpWord(i * 7 + 1);
        terms.append({a + b.left(1).toUpper() + b.mid(1),
                      {a + QLatin1Char(' ') + b, a + QLatin1Char('-') + b, madeUpWord(i * 7 + 2)}});
    }
    return terms;
}

} // namespace vq::bench
