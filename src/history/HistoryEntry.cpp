#include "history/HistoryEntry.h"

#include "core/Encoding.h"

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
    Json::ObjectReader read(value, "a history entry");
    HistoryEntry e;
    const QString id = read.required<QString>("id");
    e.text = read.required<QString>("text");
    e.rawText = read.optional<QString>("rawText");
    const QString created = read.required<QString>("createdAt");
    e.duration = read.required<double>("duration");
    e.hasAudio = read.required<bool>("hasAudio");
    e.failed = read.required<bool>("failed");
    e.tip = read.optional<CoachTip>("tip");
    e.also = read.required<QList<CoachAside>>("also");
    e.appId = read.optional<QString>("appId");
    e.scoreId = read.optional<QString>("scoreId");
    e.translated = read.optional<bool>("translated");
    e.tryNext = read.optional<TryNext>("tryNext");
    e.saidInEnglish = read.optional<QStringList>("saidInEnglish");
    e.noSpeech = read.optional<bool>("noSpeech");
    if (read.ok()) {
        // The id names the recording's file: only a real UUID may.
        if (const std::optional<QUuid> uuid = parseId(id))
            e.id = *uuid;
        else
            read.fail("id", DecodeError::Kind::dataCorrupted, QStringLiteral("not a UUID"));
    }
    if (read.ok()) {
        if (const std::optional<QDateTime> date = parseDate(created))
            e.createdAt = *date;
        else
            read.fail("createdAt", DecodeError::Kind::dataCorrupted, QStringLiteral("not an ISO 8601 date-time"));
    }
    return read.finish(std::move(e));
}

QJsonObject HistoryEntry::toJson() const
{
    Json::ObjectWriter write;
    write.required("id", idString());
    write.required("text", text);
    write.required("createdAt", dateString(createdAt));
    write.required("duration", std::isfinite(duration) ? duration : 0.0);
    write.required("hasAudio", hasAudio);
    write.required("failed", failed);
    write.optional("rawText", rawText);
    write.optional("tip", tip);
    write.required("also", also);
    write.optional("appId", appId);
    write.optional("scoreId", scoreId);
    write.optional("translated", translated);
    write.optional("tryNext", tryNext);
    write.optional("saidInEnglish", saidInEnglish);
    write.optional("noSpeech", noSpeech);
    return write.finish();
}

} // namespace vq
