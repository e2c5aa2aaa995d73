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
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (hyphen ? u != '-' : !hex)
            return std::nullopt;
    }
    const QUuid id = QUuid::fromString(text);
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

QString HistoryEntry::dateString(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> HistoryEntry::parseDate(const QString& text)
{
    // A date-time with a zone only: a date alone, or a local time without an offset, is not one.
    if (text.size() < 20 || text.at(10) != QLatin1Char('T'))
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid() || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    return date.toUTC();
}

Decoded<HistoryEntry> HistoryEntry::fromJson(const QJsonValue& value)
{
    JsonFields read(value, QStringLiteral("a history entry"));
    HistoryEntry e;
    const QString id = read.string(QStringLiteral("id"));
    e.text = read.string(QStringLiteral("text"));
    e.rawText = read.optionalString(QStringLiteral("rawText"));
    const QString created = read.string(QStringLiteral("createdAt"));
    e.duration = read.number(QStringLiteral("duration"));
    e.hasAudio = read.boolean(QStringLiteral("hasAudio"));
    e.failed = read.boolean(QStringLiteral("failed"));
    e.tip = read.decoded<CoachTip>(QStringLiteral("tip"), false);
    e.also = read.decodedList<CoachAside>(QStringLiteral("also"));
    e.appId = read.optionalString(QStringLiteral("appId"));
    e.scoreId = read.optionalString(QStringLiteral("scoreId"));
    e.translated = read.optionalBoolean(QStringLiteral("translated"));
    e.tryNext = read.decoded<TryNext>(QStringLiteral("tryNext"), false);
    e.saidInEnglish = read.optionalStrings(QStringLiteral("saidInEnglish"));
    e.noSpeech = read.optionalBoolean(QStringLiteral("noSpeech"));
    if (!read)
        return read.error();
    // The id names the recording's file: only a real UUID may.
    const std::optional<QUuid> uuid = parseId(id);
    if (!uuid)
        return DecodeError{DecodeError::Kind::dataCorrupted, QStringLiteral("The entry id is not a UUID.")};
    e.id = *uuid;
    const std::optional<QDateTime> date = parseDate(created);
    if (!date)
        return DecodeError{DecodeError::Kind::dataCorrupted,
                           QStringLiteral("The entry's createdAt is not an ISO 8601 date-time.")};
    e.createdAt = *date;
    return e;
}

QJsonObject HistoryEntry::toJson() const
{
    QJsonObject o{
        {QStringLiteral("id"), idString()},
        {QStringLiteral("text"), text},
        {QStringLiteral("createdAt"), dateString(createdAt)},
        {QStringLiteral("duration"), std::isfinite(duration) ? duration : 0.0},
        {QStringLiteral("hasAudio"), hasAudio},
        {QStringLiteral("failed"), failed},
    };
    if (rawText)
        o.insert(QStringLiteral("rawText"), *rawText);
    if (tip)
        o.insert(QStringLiteral("tip"), tip->toJson());
    QJsonArray asides;
    for (const CoachAside& aside : also)
        asides.append(aside.toJson());
    o.insert(QStringLiteral("also"), asides);
    if (appId)
        o.insert(QStringLiteral("appId"), *appId);
    if (scoreId)
        o.insert(QStringLiteral("scoreId"), *scoreId);
    if (translated)
        o.insert(QStringLiteral("translated"), *translated);
    if (tryNext)
        o.insert(QStringLiteral("tryNext"), tryNext->toJson());
    if (saidInEnglish)
        o.insert(QStringLiteral("saidInEnglish"), QJsonArray::fromStringList(*saidInEnglish));
    if (noSpeech)
        o.insert(QStringLiteral("noSpeech"), *noSpeech);
    return o;
}

} // namespace vq
