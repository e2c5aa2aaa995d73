#pragma once

#include <QString>

#include <optional>

namespace vq {

// The three wordings of the translate-into-English mode, each naming the source language when
// one is set: the mode's label, the badge of a translated take and the translation card's title.
class TranslateWording {
public:
    // "Translate from French": the source's name in the interface language (the tag itself when
    // it has none); the plain label without a source.
    static QString label(const std::optional<QString>& source);
    // "FR → EN": the source's short code; the plain badge without a source.
    static QString badge(const std::optional<QString>& source);
    // The translation card's title with the source's short code; the plain title without one.
    static QString cardTitle(const std::optional<QString>& source);
    // A tag's language named in the interface language: "pt-BR" gives "Portuguese"; the tag
    // itself when the locale data has no name for it.
    static QString languageName(const QString& tag);
};

} // namespace vq
