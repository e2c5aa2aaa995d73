/*
 * Keeps one account's takes, their recordings and the running totals in memory and in that
 * account's folder. Activating an account picks the folder and loads it; filing a take writes the
 * recording first, then puts the entry at the front of the list, trims the recordings to their
 * budget and commits, which saves the history and announces the change. Totals live in a file of
 * their own and are saved apart from the entries. Writes are atomic but flushed later through the
 * shared flusher, and the change notices can be held back and merged.
 */
#include "history/HistoryStore.h"

#include "audio/WavFile.h"
#include "core/Encoding.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Shared.h"
#include "core/WordCount.h"
#include "service/Env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq {

namespace {

QString wavName(const QUuid& id) { return HistoryEntry::canonical(id) + QStringLiteral(".wav"); }

} // namespace

// Touches no disk: the files are read once an account is activated. The flusher's initializer
// reads m_links, since links has been moved from by then, so m_links has to stay declared ahead of
// m_flusher.
HistoryStore::HistoryStore(QString root, Links links, Clock& clock)
    : m_root(std::move(root))
    , m_links(std::move(links))
    , m_clock(clock)
    , m_flusher(std::make_unique<DiskFlusher>(m_links.flush ? m_links.flush : DiskFlusher::Sync(&Files::flush)))
{ }

HistoryStore::~HistoryStore()
{
    // A statistics request still out ends at its next await without touching the store.
    m_statsToken.cancel();
}

HistoryStore& HistoryStore::shared() { return Shared<HistoryStore>::get(); }

QString HistoryStore::defaultRoot() { return Paths::dataDir(); }

// ---- Accounts and files

QString HistoryStore::folderName(const QString& accountId)
{
    // 16 bytes of the digest make 32 hex digits, so any account id, whatever characters it holds,
    // gives a folder name of fixed length without separators, and the same id finds the same
    // folder again.
    return QString::fromLatin1(
        QCryptographicHash::hash(accountId.toUtf8(), QCryptographicHash::Sha256).left(16).toHex());
}

// The paths below build on this one and name the account's files only while an account is active,
// so code that reaches the disk has to test m_accountDir first.
QString HistoryStore::folderPath() const { return m_accountDir.value_or(QString()); }
QString HistoryStore::historyPath() const { return folderPath() + QStringLiteral("/history.json"); }
QString HistoryStore::totalsPath() const { return folderPath() + QStringLiteral("/totals.json"); }
QString HistoryStore::audioFolder() const { return folderPath() + QStringLiteral("/audio"); }
QString HistoryStore::audioFile(const QUuid& id) const { return audioFolder() + QLatin1Char('/') + wavName(id); }

bool HistoryStore::audioFolderIsSafe() const
{
    // Recordings are written and deleted by name inside this folder: through a link they would
    // land, or be deleted, somewhere else.
    return !QFileInfo(audioFolder()).isSymLink();
}

bool HistoryStore::mayRemoveStrays()
{
    // While an unreadable history file stays in place, the recordings it names look like strays:
    // they are that file's only copies and stay until a person recovers it.
    if (m_historyWritable)
        return true;
    if (!m_straysNoted) {
        m_straysNoted = true;
        m_log.error("Keeping every recording not in the loaded history while the unreadable history is in place");
    }
    return false;
}

std::optional<QString> HistoryStore::moveAside(const QString& path) const
{
    return m_links.moveAside ? m_links.moveAside(path) : Files::moveAside(path);
}

void HistoryStore::activate(const QString& accountId)
{
    if (m_accountId == accountId)
        return;
    m_accountId = accountId;
    m_accountDir = m_root + QStringLiteral("/accounts/") + folderName(accountId);
    m_entries.clear();
    m_totals = Totals{};
    m_historyWritable = true;
    m_straysNoted = false;
    // Loaded before the first signal, so a slot that reads the store on accountIdChanged finds the
    // new account's entries and totals and not a half-filled store.
    load();
    Q_EMIT accountIdChanged();
    entriesDidChange();
    totalsDidChange();
}

void HistoryStore::deactivate()
{
    if (!m_accountId)
        return;
    m_accountId.reset();
    m_accountDir.reset();
    m_entries.clear();
    m_encoded.clear();
    m_heldRecordings.clear();
    m_totals = Totals{};
    m_historyWritable = true;
    m_straysNoted = false;
    Q_EMIT accountIdChanged();
    entriesDidChange();
    totalsDidChange();
}

// A missing history file counts as whole, so recordings in the folder are still adopted when there
// is no history.json. Any other read error, or a list that does not decode, leaves the entries
// empty and skips adopting and pruning. The totals are loaded either way, and last, because
// rebuilding them reads the entries.
void HistoryStore::load()
{
    if (m_accountDir) {
        const Result<QByteArray, Files::Error> read = Files::readAll(historyPath());
        bool whole = !read && read.error() == Files::Error::notFound; // the history read, or there was none yet
        if (read) {
            // Any entry that does not decode fails the whole list.
            Decoded<QList<HistoryEntry>> decoded = Json::parseAs<QList<HistoryEntry>>(*read);
            if (decoded) {
                m_entries = std::move(decoded).value();
                whole = true;
                // A recording removed outside the application is no longer offered.
                for (HistoryEntry& entry : m_entries)
                    if (entry.hasAudio)
                        entry.hasAudio = audioFolderIsSafe() && QFileInfo(audioFile(entry.id)).isFile();
            } else {
                setAsideUnreadable(decoded.error().description());
            }
        } else if (!whole) {
            setAsideUnreadable(Files::describe(read.error()));
        }
        // An unreadable history went aside with its recordings: nothing left here is a stray.
        if (whole) {
            // Adopting has to come before pruning: pruneAudio deletes the files no entry names,
            // which is just what a recording left without its entry looks like.
            const bool adopted = adoptStrayRecordings();
            pruneAudio();
            // Each entry is encoded once here, at the start, so filing a take encodes only it.
            encodedHistory();
            // Only adopted entries need saving now. The hasAudio flags corrected above are checked
            // against the disk again at the next load.
            if (adopted)
                save();
        }
    }
    loadTotals();
}

void HistoryStore::setAsideUnreadable(const QString& reason)
{
    m_log.error("History unreadable, starting empty: ", reason);
    // Kept for a person to recover: the next take would otherwise save an empty list over it,
    // and the next prune would delete the recordings it names.
    const std::optional<QString> aside = moveAside(historyPath());
    if (!aside) {
        // Holds until an account is activated or deactivated. Meanwhile save refuses to write and
        // mayRemoveStrays answers no, so neither the file nor the recordings it names are lost.
        m_historyWritable = false;
        m_log.error("Could not move the unreadable history aside; it will not be saved over");
        return;
    }
    m_log.error("Moved the unreadable history to ", QFileInfo(*aside).fileName());
    // The link is asked about separately because exists follows links and is false for one whose
    // target is gone.
    if (QFileInfo::exists(audioFolder()) || QFileInfo(audioFolder()).isSymLink()) {
        if (const auto audioAside = moveAside(audioFolder()))
            m_log.error("Moved its recordings to ", QFileInfo(*audioAside).fileName());
    }
}

void HistoryStore::save()
{
    if (!m_accountDir)
        return;
    if (!m_historyWritable) {
        m_log.error("Could not save history: the unreadable history file is still in place");
        // The first error of a filing is the one kept; a later one does not replace it.
        if (!m_filingError)
            m_filingError = Files::Error::cannotCommit;
        return;
    }
    if (const Result<void, Files::Error> stored = store(historyPath(), encodedHistory()); !stored)
        m_log.error("Could not save history: ", Files::describe(stored.error()));
}

// The same bytes as the compact encoding of the whole array, from each entry's own encoding.
QByteArray HistoryStore::encodedHistory()
{
    // Starts with the two brackets and adds one byte per entry for a comma. Entries of 100 and 50
    // bytes reserve 2 + 101 + 51 = 154 bytes for an output of 153, so the array is built without
    // growing.
    qsizetype size = 2;
    for (const HistoryEntry& entry : m_entries) {
        auto cached = m_encoded.find(entry.id);
        // The cache keeps a copy of the entry beside its bytes. Comparing the two finds entries
        // edited in place, so the methods that edit them need not touch the cache.
        if (cached == m_encoded.end())
            cached = m_encoded.insert(entry.id, {entry, QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact)});
        else if (cached->first != entry)
            *cached = {entry, QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact)};
        size += cached->second.size() + 1;
    }
    // Entries dropped since the last save leave the cache too.
    if (m_encoded.size() > m_entries.size()) {
        QSet<QUuid> kept;
        for (const HistoryEntry& entry : m_entries)
            kept.insert(entry.id);
        m_encoded.removeIf([&](const auto& it) { return !kept.contains(it.key()); });
    }
    QByteArray out;
    out.reserve(size);
    out += '[';
    for (const HistoryEntry& entry : m_entries) {
        // After the opening bracket the size is 1, so the first entry gets no comma, and an empty
        // list comes out as a plain pair of brackets.
        if (out.size() > 1)
            out += ',';
        out += m_encoded.value(entry.id).second;
    }
    out += ']';
    return out;
}

// A success means the new bytes are in place under the path, not yet that they are flushed; the
// flusher does that on its own. A failure is returned for the caller to log and is also kept as
// the filing's error unless one is there already.
Result<void, Files::Error> HistoryStore::store(const QString& path, const QByteArray& bytes)
{
    Result<void, Files::Error> written = Files::writeAtomicallyUnflushed(path, bytes);
    if (written)
        m_flusher->flush(path);
    else if (!m_filingError)
        m_filingError = written.error();
    return written;
}

// The order matters. Held recordings go first because landing one sets its entry's hasAudio, which
// the save must include, and because it can push the recordings over their budget, which calls for
// another prune. The notice comes last, when memory and file have both been dealt with.
void HistoryStore::commit()
{
    if (writeHeldRecordings())
        pruneAudio();
    save();
    entriesDidChange();
}

void HistoryStore::entriesDidChange()
{
    // Under a hold only a flag is set, so several commits end in a single entriesChanged.
    if (m_holds > 0)
        m_entriesNoticeDue = true;
    else
        Q_EMIT entriesChanged();
}

void HistoryStore::totalsDidChange()
{
    if (m_holds > 0)
        m_totalsNoticeDue = true;
    else
        Q_EMIT totalsChanged();
}

HistoryStore::NoticeHold::NoticeHold(HistoryStore& store) : m_store(&store) { ++store.m_holds; }

HistoryStore::NoticeHold::~NoticeHold()
{
    if (m_store)
        m_store->releaseHold();
}

// Holds nest, and only the release of the last one tells anything. Each flag is cleared before its
// signal goes out, so a change that a slot makes under a new hold is noted afresh and not wiped
// afterwards.
void HistoryStore::releaseHold()
{
    if (--m_holds > 0)
        return;
    // Totals first, as a filing tells them.
    if (std::exchange(m_totalsNoticeDue, false))
        Q_EMIT totalsChanged();
    if (std::exchange(m_entriesNoticeDue, false))
        Q_EMIT entriesChanged();
}

bool HistoryStore::writeHeldRecordings()
{
    if (m_heldRecordings.isEmpty() || !audioFolderIsSafe())
        return false;
    // A held recording that still finds no room is not this filing's failure.
    const std::optional<Files::Error> filing = m_filingError;
    bool landed = false;
    for (auto it = m_heldRecordings.begin(); it != m_heldRecordings.end();) {
        HistoryEntry* entry = find(it.key());
        // The entry was removed or fell off the end of the list while its recording waited, so
        // there is nothing left to attach it to.
        if (!entry) {
            it = m_heldRecordings.erase(it);
            continue;
        }
        // One failure ends the pass: this recording and the ones not yet reached stay held, and
        // the next commit tries them again.
        if (!store(audioFile(it.key()), it.value()))
            break;
        m_log.notice("A recording held while the disk was full is saved now");
        entry->hasAudio = true;
        landed = true;
        it = m_heldRecordings.erase(it);
    }
    m_filingError = filing;
    return landed;
}

void HistoryStore::saveTotals()
{
    if (!m_accountDir)
        return;
    const Result<void, Files::Error> stored = store(totalsPath(),
                                                    QJsonDocument(m_totals.toJson()).toJson(QJsonDocument::Compact));
    if (!stored)
        m_log.error("Could not save totals: ", Files::describe(stored.error()));
}

void HistoryStore::archive(const HistoryEntry& entry, const QByteArray& wav)
{
    if (!m_links.archiveRecordings || !m_links.archiveRecordings() || !m_accountId)
        return;
    // The month is that of the person's own time zone: a take made at 23:30 UTC on 31 January goes
    // under 02 for someone an hour ahead of UTC.
    const QString month = entry.createdAt.toLocalTime().toString(QStringLiteral("yyyy-MM"));
    const QString folder = m_root + QStringLiteral("/archive/") + folderName(*m_accountId) + QLatin1Char('/') + month;
    const QString base = folder + QLatin1Char('/') + entry.idString();

    Json::ObjectWriter record;
    record.required("id", entry.idString()).required("createdAt", HistoryEntry::dateString(entry.createdAt));
    record.required("durationSeconds", std::isfinite(entry.duration) ? entry.duration : 0.0);
    record.required("text", entry.text).optional("rawText", entry.rawText);
    record.required("languages", m_links.preferredLanguages ? m_links.preferredLanguages() : QStringList());
    record.required("appVersion", m_links.appVersion ? m_links.appVersion() : Env::appVersion());

    Result<void, Files::Error> stored = store(base + QStringLiteral(".wav"), wav);
    // The record is written only once its recording is, so a failed recording leaves no
    // description without sound.
    if (stored)
        // QJsonObject keeps its keys sorted.
        stored = store(base + QStringLiteral(".json"), QJsonDocument(record.finish()).toJson(QJsonDocument::Indented));
    if (!stored)
        m_log.error("Could not archive a recording: ", Files::describe(stored.error()));
}

// ---- Totals

void HistoryStore::loadTotals()
{
    if (!m_accountDir)
        return;
    if (const Result<QByteArray, Files::Error> bytes = Files::readAll(totalsPath())) {
        const Decoded<QJsonValue> json = Json::parse(*bytes);
        if (json) {
            if (Decoded<Totals> totals = Totals::fromJson(json.value())) {
                m_totals = std::move(totals).value();
                return;
            }
        }
    }
    // Missing or unreadable: rebuilt from the history this machine has, then topped up from the
    // service's own count.
    Totals rebuilt;
    // The list is newest first, so walking it backwards hands noteActive the days in the order
    // they happened.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        // Takes without speech were never counted as they were filed.
        if (it->failed || it->noSpeech.value_or(false))
            continue;
        rebuilt.words += WordCount::words(it->text);
        rebuilt.dictations += 1;
        rebuilt.seconds += std::isfinite(it->duration) ? it->duration : 0.0;
        rebuilt.noteActive(it->createdAt);
        // Counts as attachCoaching does: the tip itself and one for each aside.
        if (it->tip)
            rebuilt.suggestions += 1 + it->also.size();
    }
    m_totals = rebuilt;
    saveTotals();
    // Reached only when the totals were rebuilt; a readable totals file has returned above without
    // asking the service.
    requestStats();
}

void HistoryStore::requestStats()
{
    if (!m_links.fetchStats || !m_accountId)
        return;
    // One request counts at a time. The earlier one is cancelled, and the new one needs a fresh
    // token, as the old token stays cancelled.
    m_statsToken.cancel();
    m_statsToken = CancelToken();
    m_statsRequest.emplace(fetchStats(*m_accountId, m_statsToken));
}

QCoro::Task<void> HistoryStore::fetchStats(QString accountId, CancelToken token)
{
    // The store can be destroyed while the answer is awaited, so after the await it is reached
    // only through this pointer. The link is copied into the coroutine for the same reason.
    QPointer<HistoryStore> self(this);
    const auto fetch = m_links.fetchStats;
    std::optional<ServiceResult<HistoryApi::Stats>> answer;
    try {
        answer.emplace(co_await fetch(token));
    } catch (const Cancelled&) {
        co_return;
    }
    // Dropped when the store went, or when another account is active now.
    if (token.isCancelled() || !self || self->m_accountId != accountId || !*answer)
        co_return;
    self->adoptServerTotals(**answer);
}

// Takes the larger of each pair, so a number on this machine never goes down: 500 words here and
// 800 at the service give 800, while 900 here stay 900. Active days are merged separately. When
// nothing changes, nothing is saved or announced.
void HistoryStore::adoptServerTotals(const HistoryApi::Stats& stats)
{
    Totals merged = m_totals;
    merged.words = std::max(merged.words, stats.words);
    merged.dictations = std::max(merged.dictations, stats.dictations);
    merged.suggestions = std::max(merged.suggestions, stats.suggestions);
    merged.seconds = std::max(merged.seconds, double(stats.seconds));
    merged.mergeActiveDays(stats.activeDays);
    if (merged == m_totals)
        return;
    m_totals = merged;
    saveTotals();
    totalsDidChange();
    m_log.info("Reseeded totals from the server");
}

// Called when a take has its transcript: from record for a new one, from completeRetry for one
// that had failed. Failed takes and takes without speech do not come through here, and suggestions
// are added by attachCoaching.
void HistoryStore::count(const HistoryEntry& entry)
{
    m_totals.words += WordCount::words(entry.text);
    m_totals.dictations += 1;
    m_totals.seconds += entry.duration;
    m_totals.noteActive(entry.createdAt);
    saveTotals();
    totalsDidChange();
}

// ---- Filing

HistoryEntry HistoryStore::newEntry(double durationSeconds) const
{
    HistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.createdAt = m_clock.now();
    // JSON has no form for infinity or NaN: one such value would make every later save fail.
    entry.duration = std::isfinite(durationSeconds) ? durationSeconds : 0.0;
    return entry;
}

// The pointer leads into m_entries, so it must not be used once entries have been inserted or
// removed. Null means the take is gone, which happens when it is removed while a retry or coaching
// for it is still under way.
HistoryEntry* HistoryStore::find(const QUuid& id)
{
    for (HistoryEntry& entry : m_entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

QUuid HistoryStore::record(const Transcript& transcript, const QByteArray& wav, double durationSeconds,
                           const std::optional<QString>& appId, bool keepAudio)
{
    beginFiling();
    if (!m_accountId) {
        m_log.error("No account loaded — refusing to file a transcript");
        // A fresh id that no entry has: attaching something to it later finds nothing and does
        // nothing.
        return QUuid::createUuid();
    }
    // The take's files are written one after the other; their flushes start once all are in place.
    const DiskFlusher::Hold burst = m_flusher->hold();
    HistoryEntry entry = newEntry(durationSeconds);
    entry.text = transcript.text;
    entry.rawText = transcript.rawText;
    entry.appId = appId;
    if (transcript.translated)
        entry.translated = true;
    // With keepAudio off nothing is written. A write that fails leaves the flag off but does not
    // stop the transcript from being filed.
    entry.hasAudio = keepAudio && write(wav, entry.id);
    archive(entry, wav);
    // Counted before the entry is inserted, so the totals notice goes out ahead of the entries
    // notice.
    count(entry);
    insert(entry);
    return entry.id;
}

// The take is listed but neither archived nor counted, so the totals hold only takes that gave a
// transcript.
void HistoryStore::recordNoSpeech(const QByteArray& wav, double durationSeconds, const std::optional<QString>& appId,
                                  bool keepAudio)
{
    beginFiling();
    if (!m_accountId) {
        m_log.error("No account loaded — refusing to file a recording");
        return;
    }
    const DiskFlusher::Hold burst = m_flusher->hold();
    HistoryEntry entry = newEntry(durationSeconds);
    entry.appId = appId;
    entry.noSpeech = true;
    entry.hasAudio = keepAudio && write(wav, entry.id);
    insert(entry);
}

// Takes no keep-audio setting, since the recording is what a retry sends. The take is not counted
// here: completeRetry does that once there are words, and counting in both places would count it
// twice.
QUuid HistoryStore::recordFailure(const QByteArray& wav, double durationSeconds)
{
    beginFiling();
    if (!m_accountId) {
        m_log.error("No account loaded — refusing to file a recording");
        return QUuid::createUuid();
    }
    const DiskFlusher::Hold burst = m_flusher->hold();
    HistoryEntry entry = newEntry(durationSeconds);
    entry.failed = true;
    // A retry needs the recording: without one on disk the take offers none.
    entry.hasAudio = write(wav, entry.id);
    insert(entry);
    return entry.id;
}

void HistoryStore::insert(HistoryEntry entry)
{
    m_entries.prepend(std::move(entry));
    // The entries past the cap are the oldest. Their files are deleted by id before the list
    // shrinks, because pruneAudio leaves files without an entry alone while an unreadable history
    // is in place.
    if (m_entries.size() > kEntryCap) {
        for (qsizetype i = kEntryCap; i < m_entries.size(); ++i)
            deleteAudioFile(m_entries.at(i).id);
        m_entries.resize(kEntryCap);
    }
    pruneAudio();
    commit();
}

// Used when a retry finds no words. An entry removed in the meantime is left gone, and the totals
// do not change.
void HistoryStore::completeNoSpeech(const QUuid& id, bool keepAudio)
{
    beginFiling();
    HistoryEntry* entry = find(id);
    if (!entry)
        return;
    entry->failed = false;
    entry->noSpeech = true;
    if (!keepAudio) {
        deleteAudioFile(id);
        entry->hasAudio = false;
    }
    commit();
}

void HistoryStore::completeRetry(const QUuid& id, const Transcript& transcript, bool keepAudio)
{
    beginFiling();
    HistoryEntry* entry = find(id);
    if (!entry)
        return;
    entry->text = transcript.text;
    entry->rawText = transcript.rawText;
    // Left unset and not false when there was no translation, the same form record gives a new
    // take.
    entry->translated = transcript.translated ? std::optional<bool>(true) : std::nullopt;
    entry->failed = false;
    // The recording is read back from its file, so this has to happen before the deletion below.
    if (const std::optional<QString> path = audioPath(*entry); path && audioFolderIsSafe()) {
        if (const Result<QByteArray, Files::Error> wav = Files::readAll(*path))
            archive(*entry, *wav);
    }
    if (!keepAudio) {
        deleteAudioFile(id);
        entry->hasAudio = false;
    }
    // The entry keeps its first createdAt, so a take retried days later counts for the day it was
    // spoken.
    count(*entry);
    // The take is no longer failed and so loses its place at the front of the budget; its
    // recording may now be one that has to go.
    pruneAudio();
    commit();
}

void HistoryStore::attachCoaching(const CoachTip& tip, const QList<CoachAside>& also, const QUuid& id)
{
    HistoryEntry* entry = find(id);
    if (!entry)
        return;
    entry->tip = tip;
    entry->also = also;
    commit();
    // Added on each call: a tip with two asides raises the count by 3.
    m_totals.suggestions += 1 + also.size();
    saveTotals();
    totalsDidChange();
}

void HistoryStore::attachScore(const QString& scoreId, const QUuid& id)
{
    HistoryEntry* entry = find(id);
    if (!entry)
        return;
    entry->scoreId = scoreId;
    commit();
}

void HistoryStore::attachTranslationNotes(const std::optional<TryNext>& tryNext, const QStringList& saidInEnglish,
                                          const QUuid& id)
{
    // With nothing to attach, the entry keeps its notes and no save is made.
    if (!tryNext && saidInEnglish.isEmpty())
        return;
    HistoryEntry* entry = find(id);
    if (!entry)
        return;
    entry->tryNext = tryNext;
    entry->saidInEnglish = saidInEnglish.isEmpty() ? std::nullopt : std::optional<QStringList>(saidInEnglish);
    commit();
}

// ---- Recordings

bool HistoryStore::write(const QByteArray& wav, const QUuid& id)
{
    if (!m_accountDir)
        return false;
    if (!audioFolderIsSafe()) {
        m_log.error("Could not save audio: the audio folder is a symbolic link");
        return false;
    }
    if (const Result<void, Files::Error> stored = store(audioFile(id), wav); !stored) {
        m_log.error("Could not save audio: ", Files::describe(stored.error()));
        // Only a full disk is worth waiting for, and at most kAudioBudget recordings wait in
        // memory. The false below keeps hasAudio off until the file exists. The commit that files
        // this take already tries again, after a prune that may have freed some room.
        if (stored.error() == Files::Error::noSpace && m_heldRecordings.size() < kAudioBudget) {
            m_heldRecordings.insert(id, wav);
            m_log.notice("The recording is held in memory until the disk has room");
        }
        return false;
    }
    return true;
}

void HistoryStore::deleteAudioFile(const QUuid& id)
{
    // The held copy goes too, or a later commit could write the deleted recording back and mark
    // its entry as having audio.
    m_heldRecordings.remove(id);
    if (!m_accountDir || !audioFolderIsSafe())
        return;
    QFile::remove(audioFile(id));
}

std::optional<QString> HistoryStore::audioPath(const HistoryEntry& entry) const
{
    if (!entry.hasAudio || !m_accountDir)
        return std::nullopt;
    return audioFile(entry.id);
}

bool HistoryStore::adoptStrayRecordings()
{
    // A take's recording is written before its entry: a process that ended between the two (killed,
    // or the power gone) leaves a recording no entry names. Its words never reached the person
    // (the text is pasted after it is filed), so it waits as a failed take to be sent again.
    if (!audioFolderIsSafe())
        return false;
    QSet<QUuid> named;
    for (const HistoryEntry& entry : std::as_const(m_entries))
        named.insert(entry.id);
    bool adopted = false;
    const QDir folder(audioFolder());
    for (const QString& name : folder.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
        const std::optional<QUuid> id = HistoryEntry::parseId(name.chopped(4));
        if (!id || named.contains(*id))
            continue;
        const QByteArray wav = Files::readAll(folder.filePath(name)).valueOr(QByteArray());
        // An unreadable file arrives here as empty bytes and is skipped like one too short for a
        // header. What is skipped gets no entry, so the pruneAudio that follows in load deletes
        // it.
        if (!wav.startsWith("RIFF") || wav.size() < WavFile::kHeaderBytes)
            continue;
        HistoryEntry entry;
        entry.id = *id;
        // The entry was never saved, so the file's last change stands in for the time of the take.
        entry.createdAt = QFileInfo(folder.filePath(name)).lastModified().toUTC();
        entry.duration = WavFile::seconds(wav);
        entry.failed = true;
        entry.hasAudio = true;
        // Newest first, as the list is kept.
        const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                     [&](const HistoryEntry& e) { return e.createdAt <= entry.createdAt; });
        // Goes before the first entry that is not newer: with takes from 12:00, 10:00 and 08:00, a
        // recording from 09:00 lands ahead of the 08:00 one. If all are newer, it goes to the end.
        m_entries.insert(at, std::move(entry));
        // A second file name that reads as the same id is then not adopted again.
        named.insert(*id);
        adopted = true;
        m_log.notice("Kept a recording the history did not name as a failed take, to be sent again");
    }
    return adopted;
}

// Shares the budget out in two passes. With a budget of 3, two failed takes and four others with
// recordings, both failed ones and the newest other keep theirs. The remaining entries lose file
// and flag, and then files in the folder that no kept entry names are removed. It saves nothing
// itself, so a caller that needs the flags on disk commits afterwards.
void HistoryStore::pruneAudio()
{
    if (!m_accountDir)
        return;
    int budget = kAudioBudget;
    QSet<QUuid> kept;
    // Failed takes first (they wait for a retry), then the newest others.
    for (const HistoryEntry& entry : std::as_const(m_entries)) {
        if (!entry.failed || !entry.hasAudio)
            continue;
        if (budget == 0)
            break;
        kept.insert(entry.id);
        --budget;
    }
    for (const HistoryEntry& entry : std::as_const(m_entries)) {
        // A failed take kept by the first pass is passed over, so it does not use up the budget
        // twice.
        if (!entry.hasAudio || kept.contains(entry.id))
            continue;
        if (budget == 0)
            break;
        kept.insert(entry.id);
        --budget;
    }
    QSet<QString> wanted;
    for (HistoryEntry& entry : m_entries) {
        if (!entry.hasAudio)
            continue;
        if (kept.contains(entry.id)) {
            wanted.insert(wavName(entry.id));
        } else {
            deleteAudioFile(entry.id);
            entry.hasAudio = false;
        }
    }
    if (!audioFolderIsSafe() || !mayRemoveStrays())
        return;
    // Only the folder's own items: nothing below a sub-folder is ever touched.
    const QStringList items =
        QDir(audioFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : items)
        if (!wanted.contains(name))
            QFile::remove(audioFolder() + QLatin1Char('/') + name);
}

void HistoryStore::discardAllAudio()
{
    if (!m_accountDir)
        return;
    for (HistoryEntry& entry : m_entries) {
        // A failed take keeps its recording, without which it could not be sent again.
        if (entry.failed && entry.hasAudio)
            continue;
        deleteAudioFile(entry.id);
        entry.hasAudio = false;
    }
    pruneAudio();
    commit();
}

// The totals stay as they are: removing a take does not take its words back out of the count.
void HistoryStore::remove(const HistoryEntry& entry)
{
    deleteAudioFile(entry.id);
    m_entries.removeIf([&](const HistoryEntry& e) { return e.id == entry.id; });
    commit();
}

void HistoryStore::clear()
{
    if (!m_accountDir)
        return;
    if (!mayRemoveStrays()) {
        // Only the recordings of the loaded entries go; the others in the folder belong to the
        // unreadable history, so the folder is not emptied.
        for (const HistoryEntry& entry : std::as_const(m_entries))
            deleteAudioFile(entry.id);
        m_entries.clear();
        commit();
        return;
    }
    m_entries.clear();
    const QString folder = audioFolder();
    if (QFileInfo(folder).isSymLink()) {
        QFile::remove(folder); // the link only
    } else {
        QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            QFile::remove(folder + QLatin1Char('/') + name);
        // rmdir removes only an empty folder, so one that still holds a sub-folder stays.
        dir.rmdir(folder);
    }
    // With the list empty, this also drops any recordings still held in memory, as their entries
    // are no longer found.
    commit();
}

// ---- Reading

std::optional<HistoryEntry> HistoryStore::latest() const
{
    // The list is newest first, so the first take with a transcript is the latest one.
    for (const HistoryEntry& entry : m_entries)
        if (!entry.failed && !entry.noSpeech.value_or(false))
            return entry;
    return std::nullopt;
}

int HistoryStore::streakDays() const
{
    const QDateTime now = m_clock.now();
    return m_totals.streakDays(now.toLocalTime().date());
}

std::optional<double> HistoryStore::englishShare(const QDateTime& now) const
{
    QList<EnglishShare::Take> takes;
    for (const HistoryEntry& entry : m_entries)
        if (!entry.failed)
            takes.append({entry.text, entry.rawText, entry.translated.value_or(false), entry.createdAt});
    // 604,800 seconds are 7 times 86,400, so this is the moment seven days before now.
    return EnglishShare::share(takes, now.addSecs(-604'800));
}

QList<HistoryStore::Suggestion> HistoryStore::suggestions() const { return HistorySuggestion::from(m_entries); }

} // namespace vq
