#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vq::OnboardingLanguages {

// The dictation code of a language identifier: "zh-Hant", "zh-TW" and "zh-HK" give "zh-tw", any
// other Chinese "zh-cn", "pt-BR" keeps its region, anything else is its lowercased language part.
// "_" reads as "-", and an encoding or modifier suffix (".UTF-8", "@latin") is dropped.
QString dictationCode(const QString& identifier);
// "en" or an "en-" code, in any case.
bool isEnglish(const QString& code);
// The profile names only English.
bool namedOnlyEnglish(const std::optional<QStringList>& profile);
// The language the practice takes would translate from: the profile's first non-English code,
// or before any answer the first non-English system language as a dictation code.
std::optional<QString> translateLanguage(const std::optional<QStringList>& profile, const QStringList& system);
// A language other than English was named, or before any answer is among the system's.
bool speaksOtherLanguage(const std::optional<QStringList>& profile, const QStringList& system);

// The languages step's picks, at most this many besides English.
constexpr qsizetype kPickLimit = 2;
// English for the picks: "en", "en-..." or "en_..." in any case.
bool isEnglishPick(const QString& code);
// The picks of a stored list: each code that is not English, once, in order.
QStringList picks(const std::optional<QStringList>& languages);
// A tap on `code`: a picked code is removed; English, or a pick over `limit`, changes nothing;
// anything else is appended.
QStringList toggle(const QString& code, const QStringList& picks, qsizetype limit = kPickLimit);
// The answer as stored: the first pick, "en", the other picks; "en" alone without picks.
QStringList stored(const QStringList& picks);
// The dictation languages an answer stands for: its codes as dictation codes with "en" second
// (first when alone) unless one is English; empty when that makes more than three codes or one
// is outside `catalogue`. None when the answer is absent or empty.
std::optional<QStringList> spokenLanguages(const std::optional<QStringList>& languages, const QStringList& catalogue);
// The dictation languages a person without any starts with: English, and the desktop's first
// language after it when that is not English. None when the desktop's language is outside
// `catalogue`.
std::optional<QStringList> seed(const QStringList& system, const QStringList& catalogue);

} // namespace vq::OnboardingLanguages
