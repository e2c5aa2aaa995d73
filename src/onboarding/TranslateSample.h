#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// One language's sample texts for the walkthrough's mixed-language, translate and change-mind
// practice. The samples are data of the program, not interface texts: they stay in their
// language whatever the interface's.
struct TranslateSample {
    QString code; // "zh-cn", "zh-tw" or a two-letter code
    QString mixed; // an English sentence holding the two phrases of `mixedPieces`
    QStringList mixedPieces;
    QString email; // an English mail sentence holding the two phrases of `emailPieces`
    QStringList emailPieces;
    QString late; // "I'm running late"
    QString changeMind; // names a meeting day, corrects itself and names another
    QStringList cues; // correction cues, the first the one `changeMind` uses
    QString cueSpan; // the part of `changeMind` from the cue to the corrected day
    QString kept; // the day finally meant
    QString dropped; // the day taken back
    QStringList fillers; // the language's filler sounds
    QString greeting;
    bool reviewed = false; // checked by a speaker of the language

    friend bool operator==(const TranslateSample&, const TranslateSample&) = default;

    // The sample colleague's first name, the same in every sample and sample window.
    static QString colleague();

    // Every sample, in a fixed order.
    static const QList<TranslateSample>& rows();
    // The sample of a language code ("pt-BR", "zh_Hant_TW", "fr"), or none for a language
    // without one.
    static std::optional<TranslateSample> sample(const std::optional<QString>& code);
};

} // namespace vq
