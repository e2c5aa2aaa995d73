#pragma once

#include "coach/findings/CoachTip.h"
#include "core/Decoding.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace vq {

// One take as the history keeps it. Entries are plain values: the history store makes and
// changes them and saves the whole list after every change.
struct HistoryEntry {
    QUuid id;
    QString text; // "" for a failed take and a take without speech
    std::optional<QString> rawText; // what the service heard beside the finished text
    QDateTime createdAt; // kept to the whole second on disk
    double duration = 0; // seconds of recording
    bool hasAudio = false; // the recording is in the account's "audio" folder
    bool failed = false; // not transcribed; the recording waits for a retry
    std::optional<CoachTip> tip;
    QList<CoachAside> also;
    std::optional<QString> appId;
    std::optional<QString> scoreId;
    std::optional<bool> translated; // the store writes true or nothing
    std::optional<TryNext> tryNext;
    std::optional<QStringList> saidInEnglish; // the store never keeps an empty list
    std::optional<bool> noSpeech; // the store writes true or nothing

    // All fifteen fields; a NaN duration never compares equal.
    bool operator==(const HistoryEntry&) const = default;

    // The id's canonical form: 36 characters, uppercase hex with hyphens. Also the name of the
    // entry's recording, with ".wav".
    QString idString() const { return canonical(id); }
    static QString canonical(const QUuid& id);
    // A UUID in its 36-character form, either case; nothing for anything else.
    static std::optional<QUuid> parseId(const QString& text);

    // Dates as ISO 8601 internet date-times in UTC with whole seconds ("2026-01-15T09:00:00Z").
    static QString dateString(const QDateTime& date);
    // Such a date, with or without fractional seconds, with "Z" or an offset; nothing otherwise.
    static std::optional<QDateTime> parseDate(const QString& text);

    // id, text, createdAt, duration, hasAudio, failed and also are required; the rest may be
    // missing or null. A wrong type anywhere fails the entry. Unknown keys are ignored.
    static Decoded<HistoryEntry> fromJson(const QJsonValue& value);
    // Optional fields only when present; "also" always. A duration that is not finite is
    // written as 0 (JSON has no form for it).
    QJsonObject toJson() const;
};

} // namespace vq
