/*
 * Builds the entries in memory and serializes each through its own `toJson`, so the bytes follow
 * that method's format and no file is touched.
 */
#pragma once

// A full history for benchmarks: `count` entries as takes leave them (text, raw text, an
// application, every third one coached), newest first, as the compact array the store writes.
#include "coach/findings/CoachTip.h"
#include "history/HistoryEntry.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace vq::bench {

inline QByteArray historyOf(int count)
{
    QJsonArray array;
    // Read once before the loop, so the spacing of the entries doesn't depend on how long building
    // them takes.
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < count; ++i) {
        vq::HistoryEntry e;
        // Random ids and the current time make the bytes differ from call to call, even for the
        // same `count`.
        e.id = QUuid::createUuid();
        e.text = QStringLiteral(
                     "This is take number %1, a sentence or two of ordinary dictated text that runs on for a "
                     "while, as most takes do when somebody writes an email.")
                     .arg(i);
        e.rawText = e.text.toLower();
        // One minute older per step: entry 0 is at `start`, entry 90 is 5400 seconds before it.
        e.createdAt = start.addSecs(-60 * i);
        e.duration = 6.5;
        e.appId = QStringLiteral("org.mozilla.thunderbird");
        // Starts with entry 0, so a `count` of 10 coaches entries 0, 3, 6 and 9.
        if (i % 3 == 0) {
            e.tip = vq::CoachTip{vq::CoachTipKind::grammar,
                                 4,
                                 QStringLiteral("he go"),
                                 QStringLiteral("he goes"),
                                 QStringLiteral("Third person"),
                                 QStringLiteral("Add an s after he, she or it."),
                                 {QStringLiteral("he went")},
                                 vq::BriefForm::swap,
                                 std::nullopt};
            vq::CoachAside aside;
            aside.before = QStringLiteral("very big");
            aside.after = QStringLiteral("huge");
            e.also = {aside};
        }
        array.append(e.toJson());
    }
    // A `count` of zero or less skips the loop and gives "[]".
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace vq::bench
