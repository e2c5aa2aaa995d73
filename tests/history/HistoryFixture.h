/*
 * Gives tests a history store on real files, with helpers that write and read those files without
 * going through the store. A test usually seeds an account's folder, activates the account on the
 * store and checks what the store makes of it. The paths are built with the store's own root and
 * folder naming, so both sides meet in the same place.
 */
#pragma once

#include "core/Files.h"
#include "core/Shared.h"
#include "core/SystemLog.h"
#include "history/HistoryStore.h"
#include "support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {

// A history store in this test's own data folder, on the manual clock of the test (T is
// ClockTest or ServiceTest), with the system log recorded.
template <class T>
class HistoryFixture : public T {
protected:
    HistoryStore::Links links()
    {
        HistoryStore::Links l;
        // Reads the flag through the fixture at each call, so a test can change archiveOn after
        // the store has started.
        l.archiveRecordings = [this] { return archiveOn; };
        l.preferredLanguages = [] { return QStringList{QStringLiteral("en"), QStringLiteral("es")}; };
        l.appVersion = [] { return QStringLiteral("9.8.7"); };
        return l;
    }
    // A fresh store, as at a start of the application.
    HistoryStore& start(HistoryStore::Links l)
    {
        // The new store is built before the old one is destroyed, and references from an earlier
        // start() are then dangling. The base class depends on T, so clock is only found through
        // this->.
        store = std::make_unique<HistoryStore>(HistoryStore::defaultRoot(), std::move(l), *this->clock);
        return *store;
    }
    HistoryStore& start() { return start(links()); }

    QString accountDir(const QString& account = kAccount) const
    {
        return HistoryStore::defaultRoot() + QStringLiteral("/accounts/") + HistoryStore::folderName(account);
    }
    QString audioDir(const QString& account = kAccount) const { return accountDir(account) + QStringLiteral("/audio"); }
    QString wavOf(const QUuid& id, const QString& account = kAccount) const
    {
        return audioDir(account) + QLatin1Char('/') + HistoryEntry::canonical(id) + QStringLiteral(".wav");
    }
    // A file that can't be read gives empty bytes, the same as an empty file.
    static QByteArray read(const QString& path) { return Files::readAll(path).valueOr(QByteArray()); }
    static void put(const QString& path, const QByteArray& bytes)
    {
        // A failed ASSERT leaves only this function: the test is marked as failed, but the caller
        // goes on.
        ASSERT_TRUE(Files::writeAtomically(path, bytes).ok()) << path.toStdString();
    }
    // Writes `entries` as the account's "history.json" (and a WAV for each with hasAudio).
    void seed(const QList<HistoryEntry>& entries, const QString& account = kAccount)
    {
        QJsonArray array;
        for (const HistoryEntry& e : entries) {
            array.append(e.toJson());
            // The id in the bytes makes each recording different, so a mix-up between files would
            // show.
            if (e.hasAudio)
                put(wavOf(e.id, account), "RIFF" + e.idString().toLatin1());
        }
        put(accountDir(account) + QStringLiteral("/history.json"), QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
    // An entry made `minutesAgo` before the clock's now, whole seconds.
    HistoryEntry made(int minutesAgo, const QString& text = QStringLiteral("Some words here."), bool failed = false,
                      bool hasAudio = false) const
    {
        HistoryEntry e;
        e.id = QUuid::createUuid();
        // A failed entry has no text, whatever the caller passed.
        e.text = failed ? QString() : text;
        e.createdAt = this->clock->now().addSecs(-60 * minutesAgo).toUTC();
        e.duration = 2;
        e.failed = failed;
        e.hasAudio = hasAudio;
        return e;
    }

    static CoachAside aside(CoachTipKind kind, int score, const QString& before, const QString& after)
    {
        CoachAside a;
        a.kind = kind;
        a.score = score;
        a.before = before;
        a.after = after;
        return a;
    }

    // Static because the default arguments above can't use a non-static member.
    static inline const QString kAccount = QStringLiteral("account-1");
    const QByteArray wav = QByteArray("RIFF....WAVEfmt ") + QByteArray(64, '\x01');
    bool archiveOn = false;
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    // Declared after the log it installs and before the store, so the store is destroyed while the
    // recording log is still in place.
    ScopedShared<SystemLog> logScope{log};
    std::unique_ptr<HistoryStore> store;
};

} // namespace vq::test
