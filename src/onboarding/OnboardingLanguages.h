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

} // namespace vq::OnboardingLanguages
