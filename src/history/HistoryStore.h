#pragma once

#include "core/Clock.h"
#include "core/DiskFlusher.h"
#include "core/Files.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "history/HistoryApi.h"
#include "history/HistoryEntry.h"
#include "history/HistorySuggestion.h"
#include "history/HistoryTotals.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// The signed-in account's dictation history on this machine: its entries (newest first, at most
// 500), its running totals and the recordings of recent takes (at most 20), one folder per
// account under $XDG_DATA_HOME/Voxquill/accounts, named from a hash of the account id so that
// accounts never mix. Main thread only; every change is written at once, atomically, before the
// operation returns. File errors are logged; the last filing's first one is kept for the caller
// (filingError), which tells the person when it matters. An entry whose file could not be written
// stays in memory and reaches the disk with the next save that succeeds; a recording the disk had
// no room for is held in memory (a few at most) and written again at each later change, its entry
// offering it only once it is on the disk.
//
// Delivery files takes through record, recordNoSpeech and recordFailure, and completes a failed
// take after a retry with completeRetry or completeNoSpeech; coaching attaches its findings
// afterwards. Nothing else writes entries.
class HistoryStore : public QObject {
    Q_OBJECT
public:
    using Totals = HistoryTotals;
    using Suggestion = HistorySuggestion;

    static constexpr int kEntryCap = 500;
    static constexpr int kAudioBudget = 20;

    // What the store needs from the rest of the application; whoever makes the store hands it.
    struct Links {
        // The account flag "flags.archiveRecordings": recordings are also archived by month.
        std::function<bool()> archiveRecordings;
        // The spoken languages chosen in the settings, written into archive records.
        std::function<QStringList()> preferredLanguages;
        std::function<QString()> appVersion;
        // The account's statistics from the service, asked once when the totals file is missing.
        std::function<QCoro::Task<ServiceResult<HistoryApi::Stats>>(CancelToken)> fetchStats;
        // Moves a bad file aside (Files::moveAside when left out); answers where it went.
        std::function<std::optional<QString>(const QString&)> moveAside;
        // How a written file reaches the disk, on the store's own writer thread (Files::flush
        // unless handed another).
        DiskFlusher::Sync flush;
    };
    // `root` holds "accounts" and "archive"; the clock's wall time stamps new entries. Making the
    // store touches no file.
    HistoryStore(QString root, Links links, Clock& clock = Clock::shared());
    ~HistoryStore() override;

    static HistoryStore& shared();
    // $XDG_DATA_HOME/Voxquill.
    static QString defaultRoot();

    // ---- Accounts
    // Makes the account active and loads its files; nothing when it already is active.
    void activate(const QString& accountId);
    // Forgets the active account and its in-memory state; no file is touched.
    void deactivate();
    const std::optional<QString>& accountId() const { return m_accountId; }
    // The active account's folder; absent exactly when no account is active.
    const std::optional<QString>& accountDirectory() const { return m_accountDir; }
    // 32 lowercase hex digits: the first 16 bytes of the SHA-256 of the id's UTF-8 bytes.
    static QString folderName(const QString& accountId);

    const QList<HistoryEntry>& entries() const { return m_entries; }
    const Totals& totals() const { return m_totals; }

    // ---- Filing (each saves before it returns; without an account nothing is stored)
    struct Transcript {
        Transcript(QString text, std::optional<QString> rawText = std::nullopt, bool translated = false)
            : text(std::move(text)), rawText(std::move(rawText)), translated(translated)
        { }
        QString text; // what was delivered
        std::optional<QString> rawText; // what the service heard, when it sent it
        bool translated; // the service translated it
    };
    // A transcribed take, counted in the totals. The recording is kept when `keepAudio` (the
    // keep-audio setting) and archived when the archive flag is on. Answers the entry's id (a
    // fresh id that names no entry when no account is active).
    QUuid record(const Transcript& transcript, const QByteArray& wav, double durationSeconds,
                 const std::optional<QString>& appId, bool keepAudio);
    // A take in which the service heard no speech; not counted.
    void recordNoSpeech(const QByteArray& wav, double durationSeconds, const std::optional<QString>& appId,
                        bool keepAudio);
    // A take that could not be transcribed: its recording is kept for a retry whatever the
    // keep-audio setting. Answers the entry's id (a fresh id without an account).
    QUuid recordFailure(const QByteArray& wav, double durationSeconds);

    // What kept the latest filing (record..., complete...) from reaching the disk whole: the first
    // error its writes met, none when every file it wrote is in place.
    std::optional<Files::Error> filingError() const { return m_filingError; }

    // ---- Completing a failed take after a retry (nothing when no entry has the id)
    // The retry heard no speech: the entry stays, as a take without speech.
    void completeNoSpeech(const QUuid& id, bool keepAudio);
    // The retry was transcribed: the entry takes the text and is counted on the day it was made.
    void completeRetry(const QUuid& id, const Transcript& transcript, bool keepAudio);

    // ---- Coaching afterwards (nothing when no entry has the id)
    // Replaces the entry's findings and counts them (again) in the totals' suggestions.
    void attachCoaching(const CoachTip& tip, const QList<CoachAside>& also, const QUuid& id);
    void attachScore(const QString& scoreId, const QUuid& id);
    // Nothing when there is neither a note nor a word.
    void attachTranslationNotes(const std::optional<TryNext>& tryNext, const QStringList& saidInEnglish,
                                const QUuid& id);

    // ---- Recordings and removal
    // Where the entry's recording is kept (not checked for existence); absent without one.
    std::optional<QString> audioPath(const HistoryEntry& entry) const;
    // Deletes every kept recording but those of failed takes (the keep-audio setting went off).
    void discardAllAudio();
    // Removes the entry and its recording; the totals stay.
    void remove(const HistoryEntry& entry);
    // Removes every entry and recording of the account; the totals and the archive stay.
    void clear();

    // ---- Reading
    // The newest entry that is neither failed nor without speech.
    std::optional<HistoryEntry> latest() const;
    // Active days in a row up to today (or up to yesterday while today has none yet).
    int streakDays() const;
    // The share of English in the takes of the seven days before `now`; absent without any.
    std::optional<double> englishShare(const QDateTime& now) const;
    QList<Suggestion> suggestions() const;

    // ---- Holding the notifications
    // While a hold lives, every change is made and written as ever, but observers hear of it only
    // when the last hold goes: once for the entries and once for the totals, whatever changed
    // meanwhile. Delivery holds them from a take's filing until its words are on the clipboard,
    // so the views that follow the history rebuild in the moment the paste waits anyway.
    class NoticeHold {
    public:
        explicit NoticeHold(HistoryStore& store);
        NoticeHold(const NoticeHold&) = delete;
        NoticeHold& operator=(const NoticeHold&) = delete;
        ~NoticeHold();

    private:
        QPointer<HistoryStore> m_store;
    };
    [[nodiscard]] std::unique_ptr<NoticeHold> holdNotices() { return std::make_unique<NoticeHold>(*this); }

Q_SIGNALS:
    void entriesChanged();
    void totalsChanged();
    void accountIdChanged();

private:
    QString folderPath() const;
    QString historyPath() const;
    QString totalsPath() const;
    QString audioFolder() const;
    QString audioFile(const QUuid& id) const;
    bool audioFolderIsSafe() const;
    bool mayRemoveStrays();
    std::optional<QString> moveAside(const QString& path) const;

    void load();
    void setAsideUnreadable(const QString& reason);
    void save();
    void saveTotals();
    void loadTotals();
    void requestStats();
    QCoro::Task<void> fetchStats(QString accountId, CancelToken token);
    void adoptServerTotals(const HistoryApi::Stats& stats);
    void count(const HistoryEntry& entry);

    HistoryEntry newEntry(double durationSeconds) const;
    HistoryEntry* find(const QUuid& id);
    void insert(HistoryEntry entry);
    bool write(const QByteArray& wav, const QUuid& id);
    void deleteAudioFile(const QUuid& id);
    void pruneAudio();
    // Files a recording no entry names as a failed take (answers whether there was one).
    bool adoptStrayRecordings();
    void archive(const HistoryEntry& entry, const QByteArray& wav);
    void commit(); // save and tell observers
    // Tell observers now, or once the last hold goes.
    void entriesDidChange();
    void totalsDidChange();
    void releaseHold();
    // Writes the held recordings whose entries are still there; true when one reached the disk.
    bool writeHeldRecordings();
    void beginFiling() { m_filingError.reset(); }
    // Writes a file in place for every reader at once; the store's writer makes it durable.
    Result<void, Files::Error> store(const QString& path, const QByteArray& bytes);
    QByteArray encodedHistory();

    QString m_root;
    Links m_links;
    Clock& m_clock;
    Logger m_log{QStringLiteral("HistoryStore")};
    QList<HistoryEntry> m_entries;
    Totals m_totals;
    std::optional<QString> m_accountId;
    std::optional<QString> m_accountDir;
    // False while an unreadable history file could not be moved aside: it is never saved over.
    bool m_historyWritable = true;
    // The recordings left in place for that file have been logged once.
    bool m_straysNoted = false;
    // Each entry's stored form as last written, by id: an entry that did not change since is not
    // encoded again.
    QHash<QUuid, std::pair<HistoryEntry, QByteArray>> m_encoded;
    std::unique_ptr<DiskFlusher> m_flusher;
    std::optional<Files::Error> m_filingError;
    // Recordings that met a full disk, by entry id, until they are written or their entry goes.
    QHash<QUuid, QByteArray> m_heldRecordings;
    int m_holds = 0;
    bool m_entriesNoticeDue = false;
    bool m_totalsNoticeDue = false;
    CancelToken m_statsToken;
    std::optional<QCoro::Task<void>> m_statsRequest;
};

} // namespace vq
