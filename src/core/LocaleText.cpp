/*
 * Produces locale-dependent names, lists, dates and numbers through ICU, and orders, folds and
 * searches text by Unicode rules. Strings cross into ICU and back through toIcu and fromIcu, and
 * language tags become ICU locales in icuLocale. Dates given with a skeleton share one path: plain
 * fields are set on a GMT calendar and written by a formatter kept per thread, while
 * abbreviatedDateTime builds its own formatter. ICU reports failure by status code, and the
 * functions here answer it with a plainer Qt form or an empty result.
 */
#include "core/LocaleText.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <unicode/calendar.h>
#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/listformatter.h>
#include <unicode/locdspnm.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/numberformatter.h>
#include <unicode/reldatefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/usearch.h>

namespace vq::LocaleText {

namespace {

// Both types hold UTF-16, so the units are copied unchanged. The length is passed along, so a null
// character inside the text does not cut it short.
icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(s.utf16()), int32_t(s.size()));
}

// Copies by length because getBuffer() does not promise a terminating null.
QString fromIcu(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

icu::Locale icuLocale(const QString& tag)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.toStdString(), status);
    // An identifier with underscores, such as "pt_BR", is not a language tag and fails above;
    // ICU's own constructor reads that form.
    if (U_FAILURE(status))
        return icu::Locale(tag.toLatin1().constData());
    return locale;
}

// ICU marks a name it has no data for as bogus when substitutes are turned off, so that case
// becomes nullopt here instead of an empty label.
std::optional<QString> nameOrNothing(const icu::UnicodeString& name)
{
    if (name.isBogus() || name.isEmpty())
        return std::nullopt;
    return fromIcu(name);
}

} // namespace

// Read afresh at each call, so a changed default QLocale reaches the next call that leaves out its
// locale argument.
QString interfaceLocale() { return QLocale().bcp47Name(); }

// ---- Namer

struct Namer::Impl {
    // May be null after construction; both lookups check for that and then answer nothing.
    std::unique_ptr<icu::LocaleDisplayNames> names;
};

Namer::Namer(const QString& localeTag) : m_impl(std::make_unique<Impl>())
{
    // Standard names ("Portuguese (Portugal)", not "European Portuguese"), and no made-up name
    // when the data has none.
    UDisplayContext contexts[] = {UDISPCTX_STANDARD_NAMES, UDISPCTX_NO_SUBSTITUTE};
    // The last argument is the number of entries in `contexts` and has to change with the array.
    m_impl->names.reset(icu::LocaleDisplayNames::createInstance(icuLocale(localeTag), contexts, 2));
}

Namer::~Namer() = default;

std::optional<QString> Namer::localeName(const QString& identifier) const
{
    if (!m_impl->names || identifier.isEmpty())
        return std::nullopt;
    icu::UnicodeString name;
    m_impl->names->localeDisplayName(icuLocale(identifier), name);
    return nameOrNothing(name);
}

std::optional<QString> Namer::languageName(const QString& languageCode) const
{
    if (!m_impl->names || languageCode.isEmpty())
        return std::nullopt;
    icu::UnicodeString name;
    // The bare code goes to ICU directly, without the tag parsing that localeName needs for
    // regions and scripts.
    m_impl->names->languageDisplayName(languageCode.toLatin1().constData(), name);
    return nameOrNothing(name);
}

QStringList availableLanguageCodes()
{
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    QStringList codes;
    // The data lists a language once per locale (en, en_US, en_GB), so the set drops repeats while
    // the list keeps the order of first appearance.
    QSet<QString> seen;
    for (int32_t i = 0; i < count; ++i) {
        const QString code = QString::fromLatin1(locales[i].getLanguage());
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    }
    return codes;
}

// ---- NameOrder

struct NameOrder::Impl {
    // Null when ICU could not make a collator; comparison then falls back to Qt's.
    std::unique_ptr<icu::Collator> collator;
};

NameOrder::NameOrder(const QString& localeTag) : m_impl(std::make_unique<Impl>())
{
    UErrorCode status = U_ZERO_ERROR;
    m_impl->collator.reset(icu::Collator::createInstance(icuLocale(localeTag), status));
    if (U_FAILURE(status)) {
        m_impl->collator.reset();
        return;
    }
    // Runs of digits compare by value: "Item 9" sorts before "Item 10", which a comparison by
    // character would reverse.
    m_impl->collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
}

NameOrder::~NameOrder() = default;

// Equal names give false in both directions, as the standard sorting algorithms require of a
// comparator.
bool NameOrder::operator()(const QString& a, const QString& b) const
{
    if (!m_impl->collator)
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    UErrorCode status = U_ZERO_ERROR;
    return m_impl->collator->compare(toIcu(a), toIcu(b), status) == UCOL_LESS;
}

// ---- Text forms

QString capitalized(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Title case rather than upper case: the same for Latin, Greek and Cyrillic letters, but it
    // leaves scripts without capitals alone (Georgian would otherwise start with a Mtavruli
    // letter). Only the first character changes.
    icu::UnicodeString s = toIcu(text);
    // The flags treat the text as one word, keep later letters as they are ("iPhone" gives
    // "IPhone") and do not skip ahead to a first letter, so "3d" is unchanged. The root locale
    // keeps language-specific rules out, such as the Turkish dotted capital I.
    s.toTitle(nullptr, icu::Locale::getRoot(),
              U_TITLECASE_WHOLE_STRING | U_TITLECASE_NO_LOWERCASE | U_TITLECASE_NO_BREAK_ADJUSTMENT);
    return fromIcu(s);
}

// "É" decomposes into "E" and an accent, the accent is dropped and "e" remains. The result can
// differ in length from the input, so offsets found in it do not fit the original text;
// findIgnoringCaseAndAccents gives offsets that do.
QString searchFolded(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    icu::UnicodeString decomposed = nfd->normalize(toIcu(text), status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    // Diacritics are the non-spacing marks left after decomposition.
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
        // A character outside the basic plane takes two units, so the step depends on the
        // character just read.
        i += U16_LENGTH(c);
    }
    // Folding comes after the marks are gone and may lengthen the text: "ß" becomes "ss".
    bare.foldCase(U_FOLD_CASE_DEFAULT);
    return fromIcu(bare);
}

} // namespace vq::LocaleText

namespace vq::LocaleText {

QString joinedList(const QStringList& items, const QString& localeTag)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(icuLocale(localeTag), status));
    if (U_FAILURE(status) || !formatter)
        return items.join(QStringLiteral(", "));
    std::vector<icu::UnicodeString> parts;
    parts.reserve(items.size());
    for (const QString& item : items)
        parts.push_back(toIcu(item));
    icu::UnicodeString joined;
    // An empty list gives an empty string and a single item comes back alone.
    formatter->format(parts.data(), int32_t(parts.size()), joined, status);
    if (U_FAILURE(status))
        return items.join(QStringLiteral(", "));
    return fromIcu(joined);
}

// ---- Dates and numbers

namespace {

// A skeleton's formatter in one locale, with the calendar its fields are set on.
struct FieldFormat {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // Reused between calls, so formatFields clears it before setting new fields.
    std::unique_ptr<icu::Calendar> calendar;
};

// Finding a skeleton's pattern reads the locale's whole date data (a pattern generator), far
// more than formatting with it: the formatters made are kept, per thread since an ICU formatter
// is not shared between threads, and the few skeletons and locales in use bound the cache.
// None when the locale has no pattern for the skeleton.
FieldFormat* fieldFormat(const QString& skeleton, const QString& localeTag)
{
    // At this many entries the whole cache is emptied. That invalidates pointers returned earlier
    // on the thread, so a caller must use its pointer at once and not keep it.
    constexpr size_t kKept = 32;
    thread_local std::map<std::pair<QString, QString>, FieldFormat> kept;
    const std::pair<QString, QString> key{skeleton, localeTag};
    if (const auto it = kept.find(key); it != kept.end())
        return &it->second;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icuLocale(localeTag);
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return nullptr;
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    // One check covers the pattern and the formatter, since ICU calls do nothing once the status
    // holds a failure.
    if (U_FAILURE(status))
        return nullptr;
    // The fields are given as they are: no time zone moves them.
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status))
        return nullptr;
    if (kept.size() >= kKept)
        kept.clear();
    // Only complete pairs are stored; a skeleton that failed is tried again at the next call.
    return &(kept[key] = FieldFormat{std::move(format), std::move(calendar)});
}

// Formats the calendar fields set by `fill` with the locale's pattern for `skeleton`.
QString formatFields(const QString& skeleton, const QString& localeTag, const std::function<void(icu::Calendar&)>& fill)
{
    FieldFormat* made = fieldFormat(skeleton, localeTag);
    if (!made)
        return {};
    // Fields that `fill` does not set, such as milliseconds, would otherwise keep values from the
    // previous use.
    made->calendar->clear();
    fill(*made->calendar);
    icu::UnicodeString out;
    icu::FieldPosition position;
    // Passing the calendar instead of an instant makes the formatter use the calendar's GMT zone
    // and not its own.
    made->format->format(*made->calendar, out, position);
    return fromIcu(out);
}

QString formatNumber(const icu::number::LocalizedNumberFormatter& formatter, double value)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = formatter.formatDouble(value, status).toString(status);
    // The fallback is the raw value without scale or unit: a share of 0.4 would read "0.4".
    return U_FAILURE(status) ? QString::number(value) : fromIcu(out);
}

} // namespace

QString formattedDate(const QDate& date, const QString& skeleton, const QString& localeTag)
{
    // ICU counts months from 0, so March is passed as 2. The hour is a placeholder at midday.
    return formatFields(skeleton, localeTag,
                        [&](icu::Calendar& c) { c.set(date.year(), date.month() - 1, date.day(), 12, 0, 0); });
}

QString formattedDateTime(const QDateTime& moment, const QString& skeleton, const QString& localeTag)
{
    // The time zone is applied here, once. GMT has no clock changes, so a local reading set on
    // that calendar is written back unchanged.
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    return formatFields(skeleton, localeTag, [&](icu::Calendar& c) {
        c.set(date.year(), date.month() - 1, date.day(), time.hour(), time.minute(), time.second());
    });
}

// The date is a placeholder, since the pattern shows only the hour and minute.
QString formattedTime(const QTime& time, const QString& localeTag)
{
    // "jmm": the locale's preferred hour cycle, with its day-period marker when it has one.
    return formatFields(QStringLiteral("jmm"), localeTag,
                        [&](icu::Calendar& c) { c.set(2001, 0, 1, time.hour(), time.minute(), 0); });
}

QString abbreviatedDateTime(const QDateTime& moment, const QString& localeTag)
{
    const QDateTime local = moment.toLocalTime();
    const QDate date = local.date();
    const QTime time = local.time();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icuLocale(localeTag);
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    // createDateTimeInstance takes no status, so its failure shows only as a null pointer.
    if (!format || U_FAILURE(status))
        return local.toString(Qt::ISODate);
    // The local fields are given as they are, on a calendar in GMT, as the other dates here.
    format->adoptCalendar(calendar.release());
    format->setTimeZone(*icu::TimeZone::getGMT());
    // The formatter now owns the first calendar, so the fields go on a second one.
    std::unique_ptr<icu::Calendar> fields(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status))
        return local.toString(Qt::ISODate);
    fields->clear();
    fields->set(date.year(), date.month() - 1, date.day(), time.hour(), time.minute(), time.second());
    icu::UnicodeString out;
    icu::FieldPosition position;
    format->format(*fields, out, position);
    return fromIcu(out);
}

QString compactNumber(qint64 value, const QString& localeTag)
{
    // A minimum of zero fraction digits drops a trailing zero: 15000 gives "15K", not "15.0K".
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(localeTag))
                               .notation(icu::number::Notation::compactShort())
                               .precision(icu::number::Precision::minMaxFraction(0, 1));
    return formatNumber(formatter, double(value));
}

QString percent(double share, const QString& localeTag)
{
    // The percent unit only adds the sign; the scale does the multiplying, so 0.4 becomes 40.
    // Shares above 1 are not capped: 1.5 gives "150%".
    const auto formatter = icu::number::NumberFormatter::withLocale(icuLocale(localeTag))
                               .unit(icu::MeasureUnit::getPercent())
                               .scale(icu::number::Scale::powerOfTen(2))
                               .precision(icu::number::Precision::integer());
    return formatNumber(formatter, share);
}

std::optional<std::pair<qsizetype, qsizetype>> findIgnoringCaseAndAccents(const QString& text, const QString& needle)
{
    if (needle.isEmpty() || text.isEmpty())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    UStringSearch* search = usearch_open(reinterpret_cast<const UChar*>(needle.utf16()), int32_t(needle.size()),
                                         reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), "",
                                         nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // Takes ownership only after the status check, so that the returns below close the search.
    std::unique_ptr<UStringSearch, decltype(&usearch_close)> owned(search, usearch_close);
    // Primary strength compares base letters only. The search prepared its pattern at the old
    // strength, so the reset after this is needed for the change to take effect.
    ucol_setStrength(usearch_getCollator(search), UCOL_PRIMARY);
    usearch_reset(search);
    const int32_t at = usearch_first(search, &status);
    if (U_FAILURE(status) || at == USEARCH_DONE)
        return std::nullopt;
    // The match is measured in the text, not the needle: "cafe" in "Le Café" gives 3 and 7, but 3
    // and 8 when the accent is a separate character.
    return std::pair<qsizetype, qsizetype>(at, at + usearch_getMatchedLength(search));
}

QString shortAgo(qint64 seconds, const QString& localeTag)
{
    struct Unit {
        qint64 seconds;
        URelativeDateTimeUnit unit;
    };
    // From the largest down; a month and a year are counted as 30 and 365 days.
    static constexpr Unit units[] = {
        {365 * 86400, UDAT_REL_UNIT_YEAR}, {30 * 86400, UDAT_REL_UNIT_MONTH}, {7 * 86400, UDAT_REL_UNIT_WEEK},
        {86400, UDAT_REL_UNIT_DAY},        {3600, UDAT_REL_UNIT_HOUR},        {60, UDAT_REL_UNIT_MINUTE},
    };
    // A moment in the future counts as now.
    const qint64 age = std::max<qint64>(0, seconds);
    Unit chosen{1, UDAT_REL_UNIT_SECOND};
    // The first unit that fits wins, so the table must stay in descending order. For 200000
    // seconds a week is too long and a day fits; the whole division gives 2, hence "2 days ago".
    for (const Unit& u : units) {
        if (age >= u.seconds) {
            chosen = u;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(localeTag), nullptr, UDAT_STYLE_SHORT,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    icu::UnicodeString out;
    // A negative offset means the past. Negating after the conversion to double turns zero into
    // -0.0, which ICU still words as past. formatNumeric keeps the number where format() could say
    // "yesterday".
    if (U_SUCCESS(status))
        formatter.formatNumeric(-double(age / chosen.seconds), chosen.unit, out, status);
    if (U_FAILURE(status))
        return QString::number(age / chosen.seconds);
    return fromIcu(out);
}

} // namespace vq::LocaleText
