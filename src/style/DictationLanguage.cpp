/*
 * Turns language codes into display names, and locale identifiers back into codes. Every lookup by
 * code passes through localeIdentifier, because the locale data is asked for "zh-Hans" where the
 * code is "zh-cn"; a code without a name falls back to itself. The dictation side sorts a fixed
 * catalogue, while the spoken side builds a table from whatever the locale data lists, then
 * searches folded copies of its texts. The interface-language list and table are cached in
 * function statics, the first for good and the second only while a caller holds it.
 */
#include "style/DictationLanguage.h"

#include "core/LocaleText.h"

#include <QLocale>

#include <algorithm>

namespace vq {

namespace {

using LocaleText::Namer;

// An item named by `namer`; `named` tells whether the data had a name for it.
SpokenLanguages::Item makeItem(const QString& code, const Namer& namer, bool* named = nullptr)
{
    const QString identifier = DictationLanguage::localeIdentifier(code);
    const std::optional<QString> name = namer.localeName(identifier);
    // Reported before the fallback below, since afterwards a missing name can't be told from a
    // real one.
    if (named)
        *named = name.has_value();
    // The autonym comes from a second namer set to the language itself, so "de" is named in
    // German. If that fails it repeats the shown name, which may itself be the code.
    const std::optional<QString> autonym = Namer(identifier).localeName(identifier);
    const QString shownName = name.value_or(code);
    return {code, LocaleText::capitalized(shownName), LocaleText::capitalized(autonym.value_or(shownName))};
}

// A tag without a hyphen comes back whole, so "en" stays "en" and "pt-br" gives "pt".
QString baseCode(const QString& tag) { return tag.section(QLatin1Char('-'), 0, 0); }

} // namespace

// ---- DictationLanguage

const QStringList& DictationLanguage::catalogue()
{
    // The order is also the tie-breaker in sorted(), whose sort is stable.
    static const QStringList codes = {
        QStringLiteral("ar"),    QStringLiteral("bn"),    QStringLiteral("bg"),    QStringLiteral("ca"),
        QStringLiteral("zh-cn"), QStringLiteral("zh-tw"), QStringLiteral("hr"),    QStringLiteral("cs"),
        QStringLiteral("da"),    QStringLiteral("nl"),    QStringLiteral("en"),    QStringLiteral("fi"),
        QStringLiteral("fr"),    QStringLiteral("de"),    QStringLiteral("el"),    QStringLiteral("he"),
        QStringLiteral("hi"),    QStringLiteral("hu"),    QStringLiteral("id"),    QStringLiteral("it"),
        QStringLiteral("ja"),    QStringLiteral("ko"),    QStringLiteral("ms"),    QStringLiteral("no"),
        QStringLiteral("fa"),    QStringLiteral("pl"),    QStringLiteral("pt-br"), QStringLiteral("pt"),
        QStringLiteral("ro"),    QStringLiteral("ru"),    QStringLiteral("sk"),    QStringLiteral("es"),
        QStringLiteral("sv"),    QStringLiteral("tl"),    QStringLiteral("ta"),    QStringLiteral("th"),
        QStringLiteral("tr"),    QStringLiteral("uk"),    QStringLiteral("ur"),    QStringLiteral("vi"),
    };
    return codes;
}

QString DictationLanguage::localeIdentifier(const QString& code)
{
    // The match is exact: "pt-br" is remapped, but "pt-BR" is not a key and passes through
    // unchanged.
    static const QHash<QString, QString> remapped = {
        {QStringLiteral("zh-cn"), QStringLiteral("zh-Hans")},
        {QStringLiteral("zh-tw"), QStringLiteral("zh-Hant")},
        {QStringLiteral("pt-br"), QStringLiteral("pt-BR")},
        {QStringLiteral("pt"), QStringLiteral("pt-PT")},
    };
    return remapped.value(code, code);
}

QString DictationLanguage::name(const QString& code) { return name(code, LocaleText::interfaceLocale()); }

QString DictationLanguage::name(const QString& code, const QString& localeTag)
{
    // The fallback is the code passed in, not the remapped identifier, so an unnamed "zh-cn" shows
    // as "zh-cn" and not "zh-Hans".
    return Namer(localeTag).localeName(localeIdentifier(code)).value_or(code);
}

QList<DictationLanguage> DictationLanguage::sorted(const QString& localeTag)
{
    const Namer namer(localeTag);
    // Pairs each language with its name, so that a name is looked up once per code and not at
    // every comparison of the sort.
    struct Named {
        QString name;
        DictationLanguage language;
    };
    std::vector<Named> named;
    for (const QString& code : catalogue())
        named.push_back({namer.localeName(localeIdentifier(code)).value_or(code), DictationLanguage(code)});
    const LocaleText::NameOrder before(localeTag);
    std::stable_sort(named.begin(), named.end(),
                     [&](const Named& a, const Named& b) { return before(a.name, b.name); });
    QList<DictationLanguage> result;
    for (Named& n : named)
        result << std::move(n.language);
    return result;
}

const QList<DictationLanguage>& DictationLanguage::all()
{
    // Only the order is frozen here. Each element holds just its code, so its name() still asks
    // for the current interface locale at every call.
    static const QList<DictationLanguage> languages = sorted(LocaleText::interfaceLocale());
    return languages;
}

QString DictationLanguage::dictationCode(const QString& identifier)
{
    // Normalising first lets the lower-case, hyphenated prefixes below match every spelling:
    // "zh_Hant_HK" becomes "zh-hant-hk" and gives "zh-tw".
    const QString id = identifier.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    if (id.startsWith(QLatin1String("zh-hant")) || id.startsWith(QLatin1String("zh-tw")) ||
        id.startsWith(QLatin1String("zh-hk")))
        return QStringLiteral("zh-tw");
    // Must follow the traditional prefixes, which also start with "zh" and would otherwise be
    // taken as simplified.
    if (id.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh-cn");
    if (id.startsWith(QLatin1String("pt-br")))
        return QStringLiteral("pt-br");
    // "en-US" gives "en" and "pt-PT" gives "pt". The result isn't checked against the catalogue:
    // "sw-KE" gives "sw", which the catalogue lacks.
    return baseCode(id);
}

// ---- SpokenLanguages

SpokenLanguages::Item SpokenLanguages::item(const QString& code) { return item(code, LocaleText::interfaceLocale()); }

SpokenLanguages::Item SpokenLanguages::item(const QString& code, const QString& localeTag)
{
    return makeItem(code, Namer(localeTag));
}

QString SpokenLanguages::Item::shortAutonym() const
{
    // The base goes to the namer as it is, not through localeIdentifier, which would turn "pt"
    // back into the regional "pt-PT".
    const QString base = baseCode(code);
    return LocaleText::capitalized(Namer(base).languageName(base).value_or(autonym));
}

SpokenLanguages::Table::Table(const QString& localeTag)
{
    QStringList codes = LocaleText::availableLanguageCodes();
    // The bare codes give way to the variants the catalogue tells apart. "pt" is removed and then
    // added again so that it occurs once, whether or not the locale data lists it.
    codes.removeAll(QStringLiteral("zh"));
    codes.removeAll(QStringLiteral("pt"));
    codes << QStringLiteral("zh-cn") << QStringLiteral("zh-tw") << QStringLiteral("pt-br") << QStringLiteral("pt");

    const Namer namer(localeTag);
    for (const QString& code : codes) {
        bool named = false;
        Item item = makeItem(code, namer, &named);
        // A language the interface language cannot name would show as its bare code.
        if (named && item.name != item.code)
            m_items << std::move(item);
    }
    const LocaleText::NameOrder before(localeTag);
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&](const Item& a, const Item& b) { return before(a.name, b.name); });
    // Built only after the sort, because search() pairs m_folded[i] with m_items[i]. Reordering or
    // changing the items later would need these rebuilt.
    m_folded.reserve(size_t(m_items.size()));
    for (const Item& item : m_items)
        m_folded.push_back({LocaleText::searchFolded(item.name), LocaleText::searchFolded(item.autonym),
                            LocaleText::searchFolded(item.code)});
}

QList<SpokenLanguages::Item> SpokenLanguages::Table::search(const QString& query) const
{
    // The query is folded the same way as the stored texts, so the loop needs only plain substring
    // tests.
    const QString q = LocaleText::searchFolded(query);
    QList<Item> found;
    // Tested after folding, since an empty string is contained in every text and would match the
    // whole table.
    if (q.isEmpty())
        return found;
    for (size_t i = 0; i < m_folded.size(); ++i) {
        const Folded& f = m_folded[i];
        if (f.name.contains(q) || f.autonym.contains(q) || f.code.contains(q))
            found << m_items[qsizetype(i)];
    }
    return found;
}

std::shared_ptr<const SpokenLanguages::Table> SpokenLanguages::table()
{
    // Main thread, as the views that list the languages are.
    static std::weak_ptr<const Table> shared;
    // Null on the first call and again once the last holder has let go; both cases lead to a new
    // build.
    std::shared_ptr<const Table> table = shared.lock();
    if (!table) {
        // The local pointer keeps the new table alive until it is returned; a weak pointer alone
        // would expire at once.
        table = std::make_shared<const Table>(LocaleText::interfaceLocale());
        shared = table;
    }
    return table;
}

QStringList SpokenLanguages::preferredLanguages()
{
    QStringList tags = QLocale::system().uiLanguages();
    // Hyphens matter to callers: other() tests for "en-", so "en_US" would pass there as not
    // English.
    for (QString& tag : tags)
        tag.replace(QLatin1Char('_'), QLatin1Char('-'));
    return tags;
}

QStringList SpokenLanguages::suggested() { return suggested(preferredLanguages()); }

QStringList SpokenLanguages::suggested(const QStringList& preferredLanguages)
{
    QStringList codes;
    for (const QString& tag : preferredLanguages)
        codes << DictationLanguage::dictationCode(tag);
    // Added even when the person has no preferred languages. With "en-US" and "fr-CA" the list
    // starts "en", "fr", "en", "zh-cn", "es".
    codes << QStringLiteral("en");
    for (const char* code :
         {"zh-cn", "es", "hi", "ar", "fr", "pt-br", "ru", "ja", "de", "ko", "vi", "tr", "id", "it", "zh-tw"})
        codes << QLatin1String(code);
    return codes;
}

std::optional<QString> SpokenLanguages::other(const QStringList& tags)
{
    for (const QString& tag : tags) {
        const QString lower = tag.toLower();
        // The hyphen in the prefix keeps other codes that merely begin with "en", such as "enm",
        // from counting as English.
        if (lower != QLatin1String("en") && !lower.startsWith(QLatin1String("en-")))
            return tag;
    }
    return std::nullopt;
}

// Splits at hyphens only, so the tag must be written with them: "zh-tw" gives "ZH".
QString SpokenLanguages::shortCode(const QString& tag) { return baseCode(tag).toUpper(); }

} // namespace vq
