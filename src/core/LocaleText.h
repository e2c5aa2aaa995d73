#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>
#include <utility>

namespace vq::LocaleText {

// Locales are named by language tags ("pt-BR", "zh-Hans", "fr"). ICU's locale data is used
// because it can name one language in another, which QLocale cannot.

// The tag of the interface language (the default QLocale): "en-US", "fr".
QString interfaceLocale();

// Names languages and locales in one locale's language.
class Namer {
public:
    explicit Namer(const QString& localeTag);
    ~Namer();
    Namer(const Namer&) = delete;
    Namer& operator=(const Namer&) = delete;

    // The name of a locale ("pt-PT" gives "Portuguese (Portugal)" in English), or nothing when
    // the data has none.
    std::optional<QString> localeName(const QString& identifier) const;
    // The name of a bare language code ("pt" gives "Portuguese"), or nothing.
    std::optional<QString> languageName(const QString& languageCode) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The distinct language codes of every locale the data knows ("af", "ar", ..., "zu"), in the
// data's order.
QStringList availableLanguageCodes();

// Orders names the way the locale's language orders lists of names: by its collation, numbers by
// value, case only as a last resort.
class NameOrder {
public:
    explicit NameOrder(const QString& localeTag);
    ~NameOrder();
    NameOrder(const NameOrder&) = delete;
    NameOrder& operator=(const NameOrder&) = delete;
    // True when `a` sorts before `b`.
    bool operator()(const QString& a, const QString& b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The items joined as the locale's language joins a list ("a, b and c" in English).
QString joinedList(const QStringList& items, const QString& localeTag = interfaceLocale());

// Capitalises the first character by the locale-independent rules and keeps the rest:
// "portugais" gives "Portugais", "ქართული" stays as it is.
QString capitalized(const QString& text);

// A form of `text` in which a search ignores case and diacritics: "Français" and "FRANCAIS" both
// fold to "francais". Search by substring on folded forms.
QString searchFolded(const QString& text);

// The first place `needle` occurs in `text` ignoring case and accents (the root collation at
// primary strength), as UTF-16 offsets [start, end) of the original text; nothing for an empty
// needle or when it does not occur.
std::optional<std::pair<qsizetype, qsizetype>> findIgnoringCaseAndAccents(const QString& text, const QString& needle);

// A date in the locale's form for a date skeleton: "EEEE" the weekday's name, "MMMMd" the wide
// month and the day, "yMMMMd" with the year.
QString formattedDate(const QDate& date, const QString& skeleton, const QString& localeTag = interfaceLocale());
// A moment in this machine's time zone, in the locale's form for a date-time skeleton: "MMMdjm"
// gives "Mar 12, 9:41 AM" in US English.
QString formattedDateTime(const QDateTime& moment, const QString& skeleton,
                          const QString& localeTag = interfaceLocale());
// The time of day as hour and minute, with the day-period marker where the locale uses one
// ("9:41 AM" in US English, "09:41" in French).
QString formattedTime(const QTime& time, const QString& localeTag = interfaceLocale());
// A moment as the locale's abbreviated date with its short time of day, in this machine's time
// zone ("Mar 12, 2026, 9:41 AM" in US English).
QString abbreviatedDateTime(const QDateTime& moment, const QString& localeTag = interfaceLocale());
// A count in the short compact notation with at most one fraction digit: 950 gives "950", 1234
// "1.2K", 15000 "15K" in English; "1,2 k" in French.
QString compactNumber(qint64 value, const QString& localeTag = interfaceLocale());
// A share (0.4) as a whole percentage: "40%" in English, "40 %" in French.
QString percent(double share, const QString& localeTag = interfaceLocale());
// How long ago something happened, `seconds` before now, in the short relative style and in the
// largest whole unit that fits: "30 sec. ago", "5 min. ago", "3 hr. ago", "2 days ago" in English.
QString shortAgo(qint64 seconds, const QString& localeTag = interfaceLocale());

} // namespace vq::LocaleText
