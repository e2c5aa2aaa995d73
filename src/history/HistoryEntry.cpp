/*
 * Converts history entries to and from JSON through one table, kEntryFields, which both fromJson
 * and toJson run on, so a key and its type are stated in a single place. Ids and dates pass
 * through the helpers defined before it, which accept fewer spellings than Qt's own parsers and
 * write one fixed form.
 */
#include "history/HistoryEntry.h"

#include "core/JsonFields.h"

#include <QJsonArray>

#include <cmath>

namespace vq {

QString HistoryEntry::canonical(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<QUuid> HistoryEntry::parseId(const QString& text)
{
    // Exactly the 8-4-4-4-12 form: no braces, no other spelling that QUuid also accepts.
    if (text.size() != 36)
        return std::nullopt;
    // Positions 8, 13, 18 and 23 must hold hyphens and the other 32 ASCII hex digits.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (hyphen ? u != '-' : !hex)
            return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    // QUuid reports failure as the null UUID, so a null result counts only when the text really
    // spells it out.
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

QString HistoryEntry::dateString(const QDateTime& date)
{
    // The 'Z' is literal text, so the conversion to UTC must come first. Fractions are cut, not
    // rounded: 09:00:00.900 is written as 09:00:00Z.
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

// Twenty is the length of "2026-01-15T09:00:00Z"; the length test also keeps at(10) within the
// text.
std::optional<QDateTime> HistoryEntry::parseDate(const QString& text)
{
    // A date-time with a zone only: a date alone, or a local time without an offset, is not one.
    if (text.size() < 20 || text.at(10) != QLatin1Char('T'))
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Qt gives a text without "Z" or an offset the local time spec, which is how a missing zone
    // shows.
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return date.toUTC();
}

namespace {

constexpr auto kEntryFields = Json::fields<HistoryEntry>(
    "a history entry",
    // The id names the recording's file: only a real UUID may.
    Json::required("id", &HistoryEntry::id)
        .readAs<QString>([](const QString& text) -> Decoded<QUuid> {
            if (const std::optional<QUuid> id = HistoryEntry::parseId(text))
                return *id;
            return Json::invalid("not a UUID");
        })
        .writeAs(&HistoryEntry::canonical),
    Json::required("text", &HistoryEntry::text), Json::optional("rawText", &HistoryEntry::rawText),
    Json::required("createdAt", &HistoryEntry::createdAt)
        .readAs<QString>([](const QString& text) -> Decoded<QDateTime> {
            if (const std::optional<QDateTime> date = HistoryEntry::parseDate(text))
                return *date;
            return Json::invalid("not an ISO 8601 date-time");
        })
        .writeAs(&HistoryEntry::dateString),
    Json::required("duration", &HistoryEntry::duration).writeAs([](double seconds) {
        // Qt would write NaN or infinity as null, which the required duration could not be read
        // back from.
        return std::isfinite(seconds) ? seconds : 0.0;
    }),
    Json::required("hasAudio", &HistoryEntry::hasAudio), Json::required("failed", &HistoryEntry::failed),
    Json::optional("tip", &HistoryEntry::tip), Json::required("also", &HistoryEntry::also),
    Json::optional("appId", &HistoryEntry::appId), Json::optional("scoreId", &HistoryEntry::scoreId),
    Json::optional("translated", &HistoryEntry::translated), Json::optional("tryNext", &HistoryEntry::tryNext),
    Json::optional("saidInEnglish", &HistoryEntry::saidInEnglish), Json::optional("noSpeech", &HistoryEntry::noSpeech));

} // namespace

Decoded<HistoryEntry> HistoryEntry::fromJson(const QJsonValue& value) { return kEntryFields.read(value); }

QJsonObject HistoryEntry::toJson() const { return kEntryFields.write(*this); }

} // namespace vq
