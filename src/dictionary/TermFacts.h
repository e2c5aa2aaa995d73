#pragma once

#include "dictionary/DictionaryTerms.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq::TermFacts {

// A service timestamp: ISO-8601 with fractions of a second, or without; none when it does not
// read (or carries no zone) or is absent.
std::optional<QDateTime> instant(const std::optional<QString>& text);

// Where a term came from, as the first item of its row's fact line.
QString provenance(const DictionaryEntry& entry);
// The row's fact line: provenance, the heard-as forms, the uses (listen-only is drawn apart,
// with its help text).
QStringList facts(const DictionaryEntry& entry);
// A resting term's second line: how long it has rested and when it goes.
QString restingLine(const DictionaryEntry& entry, const QDateTime& now);

// How much of the term's time before it rests is left, 0 to 1.
double lifeFraction(const DictionaryEntry& entry, const QDateTime& now);
// The life bar's fill width in points: at least a sliver.
double lifeFillWidth(double fraction);
// Below this the bar turns amber.
constexpr double kLifeLow = 0.3;
// How long ago the term was last used.
QString lifeLabel(const DictionaryEntry& entry, const QDateTime& now);

// One labelled line of the judgement panel.
struct WhyLine {
    QString label; // padded to the label column
    QString value;
    bool operator==(const WhyLine&) const = default;
};
constexpr int kWhyLabelWidth = 10;
// The judgement panel's lines, in English (numbers with a point whatever the locale); dates in
// the interface locale and this machine's time zone.
QList<WhyLine> whyLines(const DictionaryEntry& entry, const TermWhy& why);

// The learned-term toast's sentence in three runs, the term between them drawn in bold.
struct ToastSentence {
    QString lead;
    QString term;
    QString tail;
    bool operator==(const ToastSentence&) const = default;
};
ToastSentence toastSentence(const DictionaryEntry& entry);

// A declined form: refused by the service, or still waiting.
bool isRefused(const NotKeptForm& form);
// A not-kept row's second line when it holds no refusal of its own.
QString notKeptMeta(const NotKeptForm& form);

} // namespace vq::TermFacts
