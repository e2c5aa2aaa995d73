/*
 * Finds names, addresses, links and phone numbers in a text and answers them as ranges of it.
 * names() compares capitalised words with a word list that is shared through a cache, while data()
 * joins the matches of its expressions with those of the phone-number module. Both answer nullopt
 * when what they depend on cannot be used, which differs from an empty list: that one means the
 * text was searched and held nothing.
 */
#include "platform/linux/LocalTextDetectors.h"

#include "core/LocaleText.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>

#include "platform/linux/PhoneNumberModule.h"

#include <algorithm>

namespace vq {

std::shared_ptr<TextDetectors> makeTextDetectors() { return std::make_shared<LocalTextDetectors>(); }

LocalTextDetectors::LocalTextDetectors(QString wordList, QString region, QStringList moduleFolders)
    : m_wordListPath(std::move(wordList))
    , m_region(std::move(region))
    , m_phoneModule(
          std::make_shared<LazyModule>(QString::fromLatin1(PhoneNumberModule::kName), std::move(moduleFolders)))
{ }

QString LocalTextDetectors::dataUnavailable() const
{
    // Asks for the same entry point as data(), so an error here is also the reason data() answers
    // nullopt.
    const auto find = m_phoneModule->function<PhoneNumberModule::Find>(PhoneNumberModule::kFind);
    return find ? QString() : QStringLiteral("the phone-number matcher could not be loaded: ") + find.error();
}

std::shared_ptr<const QSet<QString>> LocalTextDetectors::words() const
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const QSet<QString>>> loaded;
    // Held while the file is read too, so detectors on several threads cannot load one list twice
    // or change the hash together.
    const QMutexLocker lock(&mutex);
    if (const auto it = loaded.constFind(m_wordListPath); it != loaded.constEnd())
        return *it;
    QFile file(m_wordListPath);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr; // not kept: the list may be installed later
    auto set = std::make_shared<QSet<QString>>();
    while (!file.atEnd()) {
        // Entries keep the case they have in the file. A list holding only "Paris" therefore does
        // not contain "paris", the form names() looks up.
        const QString word = QString::fromUtf8(file.readLine()).trimmed();
        if (!word.isEmpty())
            set->insert(word);
    }
    // A file without words counts as a missing one: it is not kept, and the next call reads it
    // again.
    if (set->isEmpty())
        return nullptr;
    loaded.insert(m_wordListPath, set);
    return set;
}

std::optional<QList<TextDetectors::Found>> LocalTextDetectors::names(const QString& text) const
{
    const auto list = words();
    if (!list)
        return std::nullopt;
    // A word is letters, combining marks and apostrophes. Digits and hyphens end it, so a
    // hyphenated name gives two words, and the hyphen between them keeps them from being joined
    // below.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{M}][\\p{L}\\p{M}'\u2019]*"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?\\n]"));
    QList<Found> found;
    qsizetype previousEnd = -1;
    bool previousWasName = false;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString between = previousEnd < 0 ? QString() : text.mid(previousEnd, m.capturedStart() - previousEnd);
        // The first word of the text, and one after a full stop, exclamation mark, question mark
        // or line break, is capitalised anyway, so its capital says nothing and it is not taken as
        // a name.
        const bool opensSentence = previousEnd < 0 || between.contains(sentenceEnd);
        const QString w = m.captured();
        // The second lookup cuts the word at its first straight apostrophe, so "Street's" is
        // looked up as "street" and is no name.
        const bool name = !opensSentence && w.at(0).isUpper() && !list->contains(w.toLower()) &&
            !list->contains(w.toLower().section(QLatin1Char('\''), 0, 0));
        if (name) {
            // A name right after a name, with only spaces between, is one name.
            if (previousWasName && between.trimmed().isEmpty() && !between.contains(QLatin1Char('\n')))
                found.last().length = m.capturedEnd() - found.last().start;
            else
                found.append({m.capturedStart(), m.capturedLength(), Kind::name});
        }
        // Both are set for every word, name or not, so an ordinary word between two names keeps
        // them apart.
        previousWasName = name;
        previousEnd = m.capturedEnd();
    }
    return found;
}

namespace {

// The phone region of the interface language ("US" for "en").
QByteArray phoneRegion(const QString& region)
{
    if (!region.isEmpty())
        return region.toLatin1();
    // With no region given, the territory of the interface locale decides, and "US" stands in when
    // that has no code.
    const QLocale locale(LocaleText::interfaceLocale());
    const QString code = QLocale::territoryToCode(locale.territory());
    return code.isEmpty() ? QByteArrayLiteral("US") : code.toLatin1();
}

void appendMatches(const QRegularExpression& expression, const QString& text, TextDetectors::Kind kind,
                   QList<TextDetectors::Found>& found)
{
    for (auto it = expression.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found.append({m.capturedStart(), m.capturedLength(), kind});
    }
}

} // namespace

std::optional<QList<TextDetectors::Found>> LocalTextDetectors::data(const QString& text) const
{
    // Checked before any search: without the matcher the answer is nullopt, not a list that lacks
    // the phones.
    const auto findPhones = m_phoneModule->function<PhoneNumberModule::Find>(PhoneNumberModule::kFind);
    if (!findPhones)
        return std::nullopt;
    QList<Found> found;

    // Addresses: a house number, one to three capitalised words and a street word.
    static const QRegularExpression address(
        QStringLiteral("\\b\\d{1,5}[A-Za-z]?\\s+(?:\\p{Lu}[\\p{L}'.-]*\\s+){1,3}"
                       "(?:(?:Street|Avenue|Road|Boulevard|Lane|Drive|Court|Way|Place|Square|Terrace|Parkway|"
                       "Highway|Row|Close|Crescent|Alley)\\b|(?:St|Ave|Rd|Blvd|Ln|Dr|Ct|Pl|Sq|Pkwy|Hwy)\\b\\.?)"),
        QRegularExpression::UseUnicodePropertiesOption);
    // In "12 Old Baker Street is" the run of capitalised words first takes all three, then gives
    // "Street" back so that the street word can match. At least one capitalised word must stand
    // before it.
    appendMatches(address, text, Kind::address, found);

    // Links: a scheme and "://", or "www.", up to white space; a sentence's closing mark is not
    // part of it. "mailto:" links are mail links.
    static const QRegularExpression link(
        QStringLiteral("(?:\\b[A-Za-z][A-Za-z0-9+.-]*://|\\bwww\\.)[^\\s<>\"]*[^\\s<>\".,;:!?)\\]'\u2019]"));
    appendMatches(link, text, Kind::link, found);
    static const QRegularExpression mailLink(QStringLiteral("\\bmailto:[^\\s<>\"]*[^\\s<>\".,;:!?)\\]'\u2019]"),
                                             QRegularExpression::CaseInsensitiveOption);
    appendMatches(mailLink, text, Kind::mailLink, found);

    QList<std::pair<qsizetype, qsizetype>> phones;
    // A failed matcher also discards the addresses and links already found, so a caller never gets
    // a partial list.
    if (!(*findPhones)(text, phoneRegion(m_region), &phones))
        return std::nullopt;
    for (const auto& [start, length] : phones)
        found.append({start, length, Kind::phone});
    // The matches were added kind by kind; callers get them in text order. Equal starts keep the
    // order of adding: address, link, mail link, phone. Overlapping ranges all stay.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.start < b.start; });
    return found;
}

} // namespace vq
