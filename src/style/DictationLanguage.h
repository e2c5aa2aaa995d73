#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vq {

// Language codes throughout are lower-case: "en", "pt-br", "zh-tw".

// A language dictation accepts, one of a catalogue of 40 codes.
class DictationLanguage {
public:
    explicit DictationLanguage(QString code) : m_code(std::move(code)) { }

    const QString& code() const { return m_code; }
    // The display name in the interface language.
    QString name() const { return name(m_code); }

    // The 40 codes, in the order of their English names.
    static const QStringList& catalogue();

    // The display name of a code in the interface language (or in `localeTag`), as the locale
    // data gives it, not capitalised; the code itself when it has none. "pt" is named as
    // Portugal's Portuguese, "pt-br" as Brazil's, "zh-cn" and "zh-tw" as simplified and
    // traditional Chinese.
    static QString name(const QString& code);
    static QString name(const QString& code, const QString& localeTag);

    // The catalogue sorted by display name in the interface language of the first use; kept for
    // the life of the process.
    static const QList<DictationLanguage>& all();
    // The same sort in a given locale (names compared like a list of names; equal names keep
    // catalogue order).
    static QList<DictationLanguage> sorted(const QString& localeTag);

    // The code of a locale or language identifier, as the catalogue writes it: lower-cased;
    // "zh-hant", "zh-tw" and "zh-hk" give "zh-tw", any other Chinese "zh-cn", "pt-br" "pt-br";
    // otherwise the language before the first "-" or "_". "_" counts as "-" throughout, so
    // "zh_TW" is traditional Chinese.
    static QString dictationCode(const QString& identifier);

    // The locale identifier a code is named by: "zh-cn" is "zh-Hans", "zh-tw" "zh-Hant",
    // "pt-br" "pt-BR" and "pt" "pt-PT"; every other code is its own.
    static QString localeIdentifier(const QString& code);

    bool operator==(const DictationLanguage&) const = default;

private:
    QString m_code;
};

inline size_t qHash(const DictationLanguage& language, size_t seed = 0) noexcept
{
    return qHash(language.code(), seed);
}

// The languages a person can say they speak: every language the locale data can name, with its
// name in the interface language and in itself, a search over them and suggestions; and the
// helpers wherever translation into English is offered.
class SpokenLanguages {
public:
    struct Item {
        QString code; // the language code
        QString name; // in the interface language, capitalised
        QString autonym; // in the language itself, capitalised

        // The base language's own name ("pt-br" gives Portuguese's name for Portuguese),
        // capitalised; the autonym when there is none.
        QString shortAutonym() const;

        bool operator==(const Item&) const = default;
    };

    // Every nameable language, sorted by name, with a search over them.
    class Table {
    public:
        // Builds the table in a locale: hundreds of name lookups, so build it once.
        explicit Table(const QString& localeTag);

        const QList<Item>& items() const { return m_items; }
        // The items whose name, autonym or code holds `query`, ignoring case and diacritics, in
        // the order of items(); an empty query finds nothing.
        QList<Item> search(const QString& query) const;

    private:
        struct Folded {
            QString name, autonym, code;
        };
        QList<Item> m_items;
        std::vector<Folded> m_folded; // per item, built with the table
    };

    // The item of a code in the interface language (or in `localeTag`): its name there and its
    // own name, both capitalised; the code stands in for a name the data does not have.
    static Item item(const QString& code);
    static Item item(const QString& code, const QString& localeTag);

    // The table in the interface language of the first use, shared while anyone holds it: once
    // the last holder lets go it ends, and the next call builds it anew.
    static std::shared_ptr<const Table> table();

    // The codes to offer first: the person's languages, then "en", then the most spoken
    // languages. Repeats are left in: the caller drops them and codes it does not want.
    static QStringList suggested();
    static QStringList suggested(const QStringList& preferredLanguages);
    // The person's preferred languages as language tags ("fr-CA", "de"), most preferred first.
    static QStringList preferredLanguages();

    // The first tag of the list that is not English ("en" or "en-..." in any case), unchanged.
    static std::optional<QString> other(const QStringList& tags);
    // The language part of a tag, upper-cased, for badges: "pt-BR" gives "PT".
    static QString shortCode(const QString& tag);
};

} // namespace vq
