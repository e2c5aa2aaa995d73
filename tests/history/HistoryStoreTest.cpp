/*
 * Runs the history store on real files: filing takes, completing retries, keeping and pruning
 * recordings, counting totals, archiving, and recovering from a full disk or a damaged history. A
 * test puts files into the account folder or files takes through the store, then compares the
 * entries in memory with what a second store reads from disk. Time comes from a manual clock, and
 * the links let a test replace single steps such as flush or moveAside. An account must be active
 * before anything is filed, and ending the store completes the flushes still waiting.
 */
#include "history/HistoryFixture.h"

#include "audio/WavFile.h"

#include "support/FileMode.h"
#include "support/SmallDisk.h"
#include "support/TestClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <limits>
#include <mutex>

using namespace vq;
using namespace vq::test;

namespace {

class HistoryStoreTest : public HistoryFixture<ClockTest> {
protected:
    using Transcript = HistoryStore::Transcript;

    // Activation loads what lies in the account folder, so a test has to seed or put its files
    // before this call. Calling it again stands for the next start of the application.
    HistoryStore& active()
    {
        HistoryStore& s = start();
        s.activate(kAccount);
        return s;
    }
    // The entries as a fresh store reads them from disk.
    QList<HistoryEntry> reloaded()
    {
        // Works from the files alone, even while the test's own store is alive. The entries are
        // returned by value because this store ends with the function.
        HistoryStore other(HistoryStore::defaultRoot(), links());
        other.activate(kAccount);
        return other.entries();
    }
    // Hidden and system files are listed too, so a leftover of any such kind spoils the expected
    // counts. Sub-folders are not listed.
    QStringList audioFiles() const { return QDir(audioDir()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

} // namespace

TEST_F(HistoryStoreTest, AccountFolderIsNamedFromTheIdsHash)
{
    // SHA-256("abc") begins ba7816bf 8f01cfea 414140de 5dae2223.
    EXPECT_EQ(HistoryStore::folderName(QStringLiteral("abc")), QStringLiteral("ba7816bf8f01cfea414140de5dae2223"));
    HistoryStore& s = start();
    EXPECT_FALSE(QFileInfo::exists(HistoryStore::defaultRoot())); // making the store touches nothing
    s.activate(QStringLiteral("abc"));
    EXPECT_EQ(s.accountDirectory(),
              qEnvironmentVariable("XDG_DATA_HOME") +
                  QStringLiteral("/Voxquill/accounts/ba7816bf8f01cfea414140de5dae2223"));
    // A new account: totals rebuilt and saved, no history file yet; private modes.
    EXPECT_TRUE(QFileInfo::exists(*s.accountDirectory() + QStringLiteral("/totals.json")));
    EXPECT_FALSE(QFileInfo::exists(*s.accountDirectory() + QStringLiteral("/history.json")));
    EXPECT_EQ(fileMode(*s.accountDirectory()), 0700);
    EXPECT_EQ(fileMode(*s.accountDirectory() + QStringLiteral("/totals.json")), 0600);
}

TEST_F(HistoryStoreTest, ActivatingTheActiveAccountAndDeactivatingNoneAreNoOps)
{
    HistoryStore& s = active();
    const QUuid id = s.record({QStringLiteral("Kept in memory.")}, wav, 1.0, std::nullopt, true);
    // Changed on disk behind the store's back: activating again must not reload.
    QFile::remove(accountDir() + QStringLiteral("/history.json"));
    QSignalSpy entries(&s, &HistoryStore::entriesChanged);
    QSignalSpy account(&s, &HistoryStore::accountIdChanged);
    s.activate(kAccount);
    EXPECT_EQ(s.entries().size(), 1);
    EXPECT_EQ(s.entries().first().id, id);
    // Neither signal may fire, so the sum of both counts has to be zero.
    EXPECT_EQ(entries.count() + account.count(), 0);

    s.deactivate();
    EXPECT_EQ(account.count(), 1);
    EXPECT_FALSE(s.accountId() || s.accountDirectory());
    EXPECT_TRUE(s.entries().isEmpty());
    EXPECT_EQ(s.totals(), HistoryTotals{});
    EXPECT_TRUE(QFileInfo::exists(wavOf(id))); // nothing on disk is touched
    // With no account active there is nothing to drop, so neither signal comes a second time.
    s.deactivate();
    EXPECT_EQ(account.count(), 1);
    EXPECT_EQ(entries.count(), 1);
}

TEST_F(HistoryStoreTest, FilingWritesEntriesRecordingsAndTotals)
{
    HistoryStore& s = active();
    const QUuid spoken = s.record({QStringLiteral("Three words here."), QStringLiteral("three words here"), true}, wav,
                                  2.5, QStringLiteral("org.xfce.mousepad"), true);
    // The saved times have whole seconds, so a step of one second gives each take a time of its
    // own.
    clock->advance(1000);
    s.recordNoSpeech(wav, 1.5, QStringLiteral("org.xfce.mousepad"), false);
    clock->advance(1000);
    const QUuid failed = s.recordFailure(wav, 4.0);
    clock->advance(1000);
    const QUuid unkept = s.record({QStringLiteral("Not kept.")}, wav, 1.0, std::nullopt, false);

    // The list is newest first: the unkept take is at 0, the failed one at 1, the one without
    // speech at 2 and the spoken one at 3.
    ASSERT_EQ(s.entries().size(), 4);
    const HistoryEntry& noSpeech = s.entries().at(2);
    EXPECT_EQ(s.entries().at(0).id, unkept);
    EXPECT_FALSE(s.entries().at(0).hasAudio);
    EXPECT_TRUE(noSpeech.noSpeech.value_or(false));
    EXPECT_FALSE(noSpeech.hasAudio);
    EXPECT_EQ(s.entries().at(1).id, failed);
    // recordFailure has no keep-audio argument: a failed take keeps its recording, because a retry
    // has to upload it.
    EXPECT_TRUE(s.entries().at(1).failed && s.entries().at(1).hasAudio);
    EXPECT_EQ(s.entries().at(3).translated, true);
    EXPECT_EQ(read(wavOf(spoken)), wav);
    EXPECT_EQ(read(wavOf(failed)), wav);
    // Four takes leave two files: the spoken take was filed with keep-audio on and the failed one
    // keeps its own regardless.
    EXPECT_EQ(audioFiles().size(), 2);
    EXPECT_EQ(fileMode(audioDir()), 0700);
    EXPECT_EQ(fileMode(wavOf(failed)), 0600);
    EXPECT_EQ(fileMode(accountDir() + QStringLiteral("/history.json")), 0600);

    // Only the transcribed takes count.
    EXPECT_EQ(s.totals().dictations, 2);
    // Three words and two words make 5, and 2.5 s and 1.0 s make 3.5 s. The 1.5 s without speech
    // and the 4.0 s of the failed take are not in the sum.
    EXPECT_EQ(s.totals().words, 5);
    EXPECT_DOUBLE_EQ(s.totals().seconds, 3.5);
    EXPECT_EQ(s.totals().activeDays, QStringList{QStringLiteral("2026-01-15")});

    // What a fresh start reads is what was filed (the manual clock keeps whole seconds).
    EXPECT_EQ(reloaded(), s.entries());
    EXPECT_EQ(s.latest()->id, unkept);
}

TEST_F(HistoryStoreTest, AFullDiskIsReportedAndTheFilesOnItStayWhole)
{
    // A 512 KiB disk of its own at the store's root makes the lack of space real without filling
    // the machine's disk. Where it cannot be mounted, the test is skipped.
    SmallDisk disk(HistoryStore::defaultRoot(), 512 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    HistoryStore& s = active();
    // Each recording takes more than 64 KiB, a good part of the small disk, yet the five that are
    // filed by the end still fit on it.
    const QByteArray longTake = wav + QByteArray(64 * 1024, '\x02');
    s.record({QStringLiteral("Before the disk filled.")}, longTake, 1.0, std::nullopt, true);
    ASSERT_EQ(s.filingError(), std::nullopt);
    const QString historyFile = accountDir() + QStringLiteral("/history.json");
    const QString totalsFile = accountDir() + QStringLiteral("/totals.json");
    const QByteArray historyBefore = read(historyFile);
    const QByteArray totalsBefore = read(totalsFile);
    const QList<HistoryEntry> onDisk = reloaded();
    ASSERT_EQ(onDisk.size(), 1);
    ASSERT_EQ(disk.fill(), 0);

    const struct {
        const char* name;
        std::function<void()> file;
    } filings[] = {
        {"a transcribed take",
         [&] { s.record({QStringLiteral("Said while full.")}, longTake, 1.0, std::nullopt, true); }},
        {"a take without speech", [&] { s.recordNoSpeech(longTake, 1.0, std::nullopt, true); }},
        {"a failed take", [&] { s.recordFailure(longTake, 1.0); }},
        {"a retry's answer",
         [&] { s.completeRetry(s.entries().first().id, {QStringLiteral("Retried while full.")}, true); }},
    };
    // The filings meet the same full disk one after another, and their entries gather in memory:
    // the first three add one each, and the fourth completes the failed take in place. The disk
    // goes on listing the single take from before.
    for (const auto& filing : filings) {
        SCOPED_TRACE(filing.name);
        filing.file();
        EXPECT_EQ(s.filingError(), Files::Error::noSpace);
        // What was on the disk before stays whole and reads as it was.
        EXPECT_EQ(read(historyFile), historyBefore);
        EXPECT_EQ(read(totalsFile), totalsBefore);
        EXPECT_EQ(reloaded(), onDisk);
        // No recording is claimed that is not on the disk.
        EXPECT_FALSE(s.entries().first().hasAudio);
        EXPECT_EQ(audioFiles().size(), 1);
    }
    EXPECT_TRUE(log->contains(QStringLiteral("Could not save history: no space is left on the disk")));

    // With room again the next take files normally, and the entries kept meanwhile with it, their
    // recordings held in memory written out: the failed take offers its retry again.
    disk.release();
    const QUuid next = s.record({QStringLiteral("After the room came back.")}, longTake, 1.0, std::nullopt, true);
    EXPECT_EQ(s.filingError(), std::nullopt);
    // One take from before, three filed while the disk was full and the new one; the retry's
    // answer added none.
    EXPECT_EQ(s.entries().size(), 5);
    EXPECT_EQ(reloaded(), s.entries());
    for (const HistoryEntry& entry : s.entries()) {
        EXPECT_TRUE(entry.hasAudio) << entry.idString().toStdString();
        EXPECT_EQ(read(wavOf(entry.id)), longTake) << entry.idString().toStdString();
    }
    EXPECT_EQ(s.entries().first().id, next);
    EXPECT_EQ(audioFiles().size(), 5);
    EXPECT_TRUE(log->contains(QStringLiteral("A recording held while the disk was full is saved now")));
    HistoryStore again(HistoryStore::defaultRoot(), links());
    again.activate(kAccount);
    // Activation uses a readable totals.json as it is, so equal totals mean that the counts made
    // while the disk was full were saved in the end.
    EXPECT_EQ(again.totals(), s.totals());
}

TEST_F(HistoryStoreTest, AHeldRecordingWhoseEntryGoesIsNeverWritten)
{
    SmallDisk disk(HistoryStore::defaultRoot(), 512 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    HistoryStore& s = active();
    const QByteArray longTake = wav + QByteArray(64 * 1024, '\x03');
    s.record({QStringLiteral("Room for this one.")}, longTake, 1.0, std::nullopt, true);
    ASSERT_EQ(disk.fill(), 0);
    // The disk is full, so this recording and the next exist in memory alone, waiting for room.
    const QUuid removed = s.recordFailure(longTake, 1.0);
    const QUuid unkept = s.record({QStringLiteral("Kept only while the setting was on.")}, longTake, 1.0, std::nullopt,
                                  true);
    // Index 1 is the failed take, for the take filed after it is at 0. Removing the entry must
    // drop the held recording along with it.
    s.remove(s.entries().at(1));
    ASSERT_EQ(s.entries().at(0).id, unkept);
    // Drops the held recording of the transcribed take, and the first take's file on the disk as
    // well, which is why the folder is expected to be empty at the end.
    s.discardAllAudio();

    disk.release();
    // This filing finds room and would write out whatever is still held. It does not keep its own
    // recording, so a file in the folder could come from a held one alone.
    s.record({QStringLiteral("With room again.")}, longTake, 1.0, std::nullopt, false);
    EXPECT_FALSE(QFileInfo::exists(wavOf(removed)));
    EXPECT_FALSE(QFileInfo::exists(wavOf(unkept)));
    EXPECT_TRUE(audioFiles().isEmpty()) << audioFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(HistoryStoreTest, HeldNoticesComeOnceWhenTheLastHoldGoesWhileEveryChangeIsOnTheDiskAtOnce)
{
    HistoryStore& s = active();
    QSignalSpy entries(&s, &HistoryStore::entriesChanged);
    QSignalSpy totals(&s, &HistoryStore::totalsChanged);
    // The order the observers heard them in.
    QStringList heard;
    QObject::connect(&s, &HistoryStore::entriesChanged, &s, [&] { heard << QStringLiteral("entries"); });
    QObject::connect(&s, &HistoryStore::totalsChanged, &s, [&] { heard << QStringLiteral("totals"); });

    // Holds nest: the signals wait until the last one is released, here the outer one, whatever
    // changes were made under either.
    auto outer = s.holdNotices();
    const QUuid first = s.record({QStringLiteral("First words.")}, wav, 1.0, std::nullopt, true);
    auto inner = s.holdNotices();
    s.attachCoaching(CoachTip{}, {}, first);
    const QUuid second = s.record({QStringLiteral("Second words.")}, wav, 1.0, std::nullopt, true);
    // Held, yet in memory and on the disk as ever.
    ASSERT_EQ(reloaded().size(), 2);
    EXPECT_EQ(reloaded().first().id, second);
    EXPECT_EQ(s.totals().dictations, 2);
    inner.reset();
    EXPECT_EQ(entries.count() + totals.count(), 0); // another hold still stands
    outer.reset();
    // Two filed takes and the attached coaching end in one signal of each kind, and the totals are
    // told before the entries.
    EXPECT_EQ(heard, (QStringList{QStringLiteral("totals"), QStringLiteral("entries")}));

    // A hold with no change meanwhile tells nothing; an unheld change is told at once.
    s.holdNotices().reset();
    EXPECT_EQ(entries.count(), 1);
    s.remove(s.entries().first());
    EXPECT_EQ(entries.count(), 2);

    // A hold may outlive its store.
    auto late = s.holdNotices();
    store.reset();
    late.reset();
}

TEST_F(HistoryStoreTest, WithoutAnAccountNothingIsFiled)
{
    HistoryStore& s = start();
    // The caller gets a usable id although nothing is filed. Passing it on to attachCoaching, as
    // below, finds no entry and changes nothing.
    const QUuid id = s.record({QStringLiteral("Lost words.")}, wav, 1.0, std::nullopt, true);
    EXPECT_FALSE(id.isNull());
    s.attachCoaching(CoachTip{}, {}, id);
    s.recordNoSpeech(wav, 1.0, std::nullopt, true);
    EXPECT_FALSE(s.recordFailure(wav, 1.0).isNull());
    EXPECT_TRUE(s.entries().isEmpty());
    EXPECT_EQ(s.totals(), HistoryTotals{});
    EXPECT_FALSE(QFileInfo::exists(HistoryStore::defaultRoot()));
    EXPECT_TRUE(log->contains(QStringLiteral("No account loaded — refusing to file a transcript")));
    EXPECT_TRUE(log->contains(QStringLiteral("No account loaded — refusing to file a recording")));
}

TEST_F(HistoryStoreTest, HasAudioFollowsWhatIsOnDisk)
{
    // A recording deleted outside the application is no longer offered.
    HistoryEntry present = made(5, {}, true, true);
    HistoryEntry gone = made(6, {}, true, true);
    seed({present, gone});
    // The saved history still claims this recording, so the false hasAudio below has to come from
    // looking at the disk during activation.
    QFile::remove(wavOf(gone.id));
    HistoryStore& s = active();
    EXPECT_TRUE(s.entries().at(0).hasAudio);
    EXPECT_FALSE(s.entries().at(1).hasAudio);

    // A recording that cannot be written leaves a failed take without a retry to offer.
    QDir(audioDir()).removeRecursively();
    // A plain file in the place of the audio folder makes the write of the recording fail, while
    // the history beside it can still be saved.
    put(audioDir(), "not a folder");
    const QUuid failed = s.recordFailure(wav, 2.0);
    EXPECT_FALSE(s.entries().first().hasAudio);
    EXPECT_EQ(s.entries().first().id, failed);
    // Without a recording there is no path to hand out, even though the entry itself is in the
    // list.
    EXPECT_FALSE(s.audioPath(s.entries().first()));
    EXPECT_TRUE(log->contains(QStringLiteral("Could not save audio: ")));
}

TEST_F(HistoryStoreTest, AnAudioFolderThatIsALinkIsNeverFollowed)
{
    const QString elsewhere = QDir::cleanPath(HistoryStore::defaultRoot() + QStringLiteral("/../elsewhere"));
    put(elsewhere + QStringLiteral("/victim.wav"), "keep me");
    HistoryStore& s = active();
    // The link takes the place of the audio folder and leads out of the account. If the store
    // followed it, filing would write a recording there, and discarding or clearing would delete
    // the files of someone else.
    ASSERT_TRUE(QFile::link(elsewhere, audioDir()));

    s.record({QStringLiteral("Words.")}, wav, 1.0, std::nullopt, true);
    EXPECT_FALSE(s.entries().first().hasAudio);
    s.discardAllAudio();
    s.clear();
    EXPECT_EQ(read(elsewhere + QStringLiteral("/victim.wav")), QByteArray("keep me"));
    // The victim is the one file there, so the new take's recording did not go through the link
    // either.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList{QStringLiteral("victim.wav")});
    EXPECT_FALSE(QFileInfo(audioDir()).isSymLink()); // clearing removed the link itself
}

TEST_F(HistoryStoreTest, NonFiniteDurationsAreStoredAsZero)
{
    HistoryStore& s = active();
    // JSON has no number for NaN or infinity, and a single NaN would spoil the sum of seconds for
    // good, as NaN + 2.0 is NaN again. Stored as zero, the odd takes leave the total at the 2.0 s
    // of the last one.
    s.record({QStringLiteral("Odd clock.")}, wav, std::numeric_limits<double>::quiet_NaN(), std::nullopt, false);
    s.recordFailure(wav, std::numeric_limits<double>::infinity());
    s.record({QStringLiteral("Later take.")}, wav, 2.0, std::nullopt, false);
    EXPECT_EQ(s.entries().at(1).duration, 0.0);
    EXPECT_EQ(s.entries().at(2).duration, 0.0);
    EXPECT_DOUBLE_EQ(s.totals().seconds, 2.0);
    // Every save still works.
    EXPECT_EQ(reloaded(), s.entries());
}

TEST_F(HistoryStoreTest, ArchiveFollowsTheFlagAndFilesByMonth)
{
    HistoryStore& s = active();
    s.record({QStringLiteral("Not archived.")}, wav, 1.0, std::nullopt, true);
    // A completed retry has its own way into the archive, so it is tried with the flag off as
    // well.
    s.completeRetry(s.recordFailure(wav, 1.0), {QStringLiteral("Nor this.")}, true);
    const QString archive = HistoryStore::defaultRoot() + QStringLiteral("/archive");
    EXPECT_FALSE(QFileInfo::exists(archive));

    archiveOn = true;
    const QUuid january = s.record({QStringLiteral("In January."), QStringLiteral("in january")}, wav, 1.25,
                                   std::nullopt, false);
    // 40 days after 15 January is 24 February, which gives the second month's folder. The qint64
    // is needed because the product, 3,456,000,000 ms, does not fit a 32-bit int.
    clock->advance(qint64(40) * 24 * 3600 * 1000);
    const QUuid february = s.record({QStringLiteral("In February.")}, wav, 2.0, std::nullopt, true);

    const QString folder = archive + QLatin1Char('/') + HistoryStore::folderName(kAccount);
    const QString jan = folder + QStringLiteral("/2026-01/") + HistoryEntry::canonical(january);
    const QString feb = folder + QStringLiteral("/2026-02/") + HistoryEntry::canonical(february);
    EXPECT_EQ(read(jan + QStringLiteral(".wav")), wav); // archived although not kept
    EXPECT_EQ(read(feb + QStringLiteral(".wav")), wav);
    EXPECT_EQ(fileMode(folder + QStringLiteral("/2026-01")), 0700);

    const QByteArray text = read(jan + QStringLiteral(".json"));
    EXPECT_TRUE(text.contains("\n    \"appVersion\"")); // pretty-printed
    const QJsonObject record = QJsonDocument::fromJson(text).object();
    // The whole list of names is compared, so an extra field fails as well as a missing one.
    // QJsonObject returns its keys sorted whatever the file looks like, hence the separate check
    // of the order in the text below.
    EXPECT_EQ(record.keys(),
              (QStringList{QStringLiteral("appVersion"), QStringLiteral("createdAt"), QStringLiteral("durationSeconds"),
                           QStringLiteral("id"), QStringLiteral("languages"), QStringLiteral("rawText"),
                           QStringLiteral("text")}));
    EXPECT_LT(text.indexOf("\"appVersion\""), text.indexOf("\"text\"")); // sorted on disk
    EXPECT_EQ(record.value(QStringLiteral("id")).toString(), HistoryEntry::canonical(january));
    EXPECT_EQ(record.value(QStringLiteral("createdAt")).toString(), QStringLiteral("2026-01-15T09:00:00Z"));
    EXPECT_EQ(record.value(QStringLiteral("durationSeconds")).toDouble(), 1.25);
    EXPECT_EQ(record.value(QStringLiteral("languages")).toArray(),
              (QJsonArray{QStringLiteral("en"), QStringLiteral("es")}));
    EXPECT_EQ(record.value(QStringLiteral("appVersion")).toString(), QStringLiteral("9.8.7"));
    // A take without raw text leaves the field out instead of writing it empty.
    EXPECT_FALSE(
        QJsonDocument::fromJson(read(feb + QStringLiteral(".json"))).object().contains(QStringLiteral("rawText")));
}

TEST_F(HistoryStoreTest, RetriesCompleteTheFailedEntryInPlace)
{
    HistoryStore& s = active();
    archiveOn = true;
    const QUuid first = s.recordFailure(wav, 3.0);
    const QUuid second = s.recordFailure(wav, 2.0);
    const HistoryTotals before = s.totals();
    clock->advance(qint64(24) * 3600 * 1000); // the retries run the next day

    // The newer failed take is at index 0 and stays there: completing a retry changes the entry
    // where it stands and does not file a new one. Without words there is nothing to add to the
    // totals.
    s.completeNoSpeech(second, true);
    EXPECT_TRUE(s.entries().at(0).noSpeech.value_or(false));
    EXPECT_FALSE(s.entries().at(0).failed);
    EXPECT_TRUE(QFileInfo::exists(wavOf(second)));
    EXPECT_EQ(s.totals(), before);

    // Keep-audio is off, so the recording is deleted, yet the archive must receive it. It
    // therefore has to be read before the file goes.
    s.completeRetry(first, {QStringLiteral("Finally two."), std::nullopt, true}, false);
    const HistoryEntry& done = s.entries().at(1);
    EXPECT_FALSE(done.failed || done.hasAudio);
    EXPECT_EQ(done.text, QStringLiteral("Finally two."));
    EXPECT_EQ(done.translated, true);
    // The length is still that of the failed take; the retry's answer brings none of its own.
    EXPECT_DOUBLE_EQ(done.duration, 3.0);
    EXPECT_FALSE(QFileInfo::exists(wavOf(first)));
    // Counted on the day the take was made; archived with the recording read back.
    EXPECT_EQ(s.totals().dictations, before.dictations + 1);
    EXPECT_EQ(s.totals().words, before.words + 2);
    EXPECT_EQ(s.totals().activeDays, QStringList{QStringLiteral("2026-01-15")});
    const QString archived = HistoryStore::defaultRoot() + QStringLiteral("/archive/") +
        HistoryStore::folderName(kAccount) + QStringLiteral("/2026-01/") + HistoryEntry::canonical(first);
    EXPECT_EQ(read(archived + QStringLiteral(".wav")), wav);
    EXPECT_EQ(QJsonDocument::fromJson(read(archived + QStringLiteral(".json"))).object().value(QStringLiteral("text")),
              QStringLiteral("Finally two."));

    // A retry that hears no speech without keep-audio drops the recording but keeps the take.
    const QUuid third = s.recordFailure(wav, 1.0);
    s.completeNoSpeech(third, false);
    EXPECT_EQ(s.entries().first().id, third);
    EXPECT_FALSE(s.entries().first().hasAudio);
    EXPECT_FALSE(QFileInfo::exists(wavOf(third)));
    // Unknown ids change nothing.
    const QList<HistoryEntry> now = s.entries();
    s.completeRetry(QUuid::createUuid(), {QStringLiteral("x")}, true);
    s.completeNoSpeech(QUuid::createUuid(), true);
    EXPECT_EQ(s.entries(), now);
}

TEST_F(HistoryStoreTest, ARecordingNoEntryNamesIsKeptAsAFailedTakeToSendAgain)
{
    // A process killed after a take's recording was written and before its entry was: with an
    // earlier history, and with none at all (the take was the first).
    for (const bool earlierHistory : {true, false}) {
        SCOPED_TRACE(earlierHistory ? "with an earlier history" : "without a history file");
        const HistoryEntry older = made(30, QStringLiteral("Said before."));
        if (earlierHistory)
            seed({older});
        // The name is a valid id and the bytes are a WAV file, but no entry names it: this is the
        // recording to be rescued.
        const QUuid orphan = QUuid::createUuid();
        put(wavOf(orphan), wav);
        // Not a recording of ours: a name that is no id, and bytes that are no WAV file.
        put(audioDir() + QStringLiteral("/notes.wav"), "stray");
        const QUuid notWav = QUuid::createUuid();
        put(wavOf(notWav), "half a header");

        HistoryStore& s = active();
        ASSERT_EQ(s.entries().size(), earlierHistory ? 2 : 1);
        const HistoryEntry kept = s.entries().first();
        EXPECT_EQ(kept.id, orphan);
        EXPECT_TRUE(kept.failed);
        EXPECT_TRUE(kept.hasAudio);
        EXPECT_EQ(kept.text, QString());
        // With no entry to tell the length, it is worked out from the WAV data itself.
        EXPECT_DOUBLE_EQ(kept.duration, WavFile::seconds(wav));
        EXPECT_EQ(s.audioPath(kept), wavOf(orphan));
        EXPECT_EQ(read(wavOf(orphan)), wav);
        if (earlierHistory) {
            EXPECT_EQ(s.entries().at(1).id, older.id);
        }
        // A valid id alone is not enough: bytes that are no WAV file cannot be sent again, so the
        // file is deleted like the stray one.
        EXPECT_FALSE(QFileInfo::exists(wavOf(notWav)));
        EXPECT_FALSE(QFileInfo::exists(audioDir() + QStringLiteral("/notes.wav")));

        // Filed on disk: the next start finds it named, once.
        HistoryStore& again = active();
        // The rescued take was saved under its recording's id, so the second start finds it named
        // and does not add another.
        ASSERT_EQ(again.entries().size(), earlierHistory ? 2 : 1);
        EXPECT_EQ(again.entries().first().id, orphan);
        EXPECT_TRUE(again.entries().first().failed);
        // The store ends before its folder is removed, so nothing of it is still writing there and
        // the next round starts from an empty account.
        store.reset();
        QDir(accountDir()).removeRecursively();
    }
}

TEST_F(HistoryStoreTest, RecordingBudgetKeepsFailedTakesFirstThenTheNewest)
{
    struct Case {
        const char* name;
        int failed; // newest first in the list...
        int transcribed; // ...then these, older
        int keptFailed;
        int keptTranscribed;
    };
    // The budget is 20 recordings, and failed takes draw on it first. 25 failed ones keep 20, 3
    // failed ones leave room for 17 of the 30 others, and 10 leave room for 10 of the 15.
    const Case cases[] = {
        {"25 failed", 25, 0, 20, 0},
        {"3 failed, 30 others", 3, 30, 3, 17},
        {"interleaved", 10, 15, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<HistoryEntry> list;
        for (int i = 0; i < c.failed; ++i)
            list << made(i, {}, true, true);
        // The offset of 100 minutes makes these older than all the failed takes, whose offsets
        // stay below 25.
        for (int i = 0; i < c.transcribed; ++i)
            list << made(100 + i, QStringLiteral("Said."), false, true);
        // Stray items: a file of no entry, a hidden one; a sub-folder is left as it is.
        seed(list);
        put(audioDir() + QStringLiteral("/notes.txt"), "stray");
        put(audioDir() + QStringLiteral("/.hidden.wav"), "stray");
        put(audioDir() + QStringLiteral("/sub/inner.wav"), "below");

        HistoryStore& s = active();
        int keptFailed = 0, keptTranscribed = 0;
        QStringList wanted;
        for (int i = 0; i < s.entries().size(); ++i) {
            const HistoryEntry& e = s.entries().at(i);
            if (e.hasAudio) {
                (e.failed ? keptFailed : keptTranscribed)++;
                wanted << HistoryEntry::canonical(e.id) + QStringLiteral(".wav");
                // The newest of each kind keep theirs.
                EXPECT_TRUE(e.failed ? i < c.keptFailed : i < c.failed + c.keptTranscribed) << i;
            }
        }
        EXPECT_EQ(keptFailed, c.keptFailed);
        EXPECT_EQ(keptTranscribed, c.keptTranscribed);
        wanted.sort();
        QStringList files = audioFiles();
        files.sort();
        // An exact match of names shows that the recordings over the budget are gone from the
        // disk, and the two stray files with them, while the file in the sub-folder is checked
        // separately.
        EXPECT_EQ(files, wanted);
        EXPECT_EQ(read(audioDir() + QStringLiteral("/sub/inner.wav")), QByteArray("below"));
        store.reset();
        QDir(accountDir()).removeRecursively();
    }
}

TEST_F(HistoryStoreTest, The501stEntryDropsTheOldestWithItsRecording)
{
    QList<HistoryEntry> list;
    // The takes are one minute apart, newest first. The last of them alone has a recording, so its
    // deletion can be seen on the disk.
    for (int i = 0; i < 500; ++i)
        list << made(i + 1, QStringLiteral("Old take."), false, i == 499);
    seed(list);
    const HistoryEntry oldest = list.last();
    HistoryStore& s = active();
    ASSERT_TRUE(s.entries().last().hasAudio);
    const QUuid newest = s.record({QStringLiteral("One more.")}, wav, 1.0, std::nullopt, false);
    EXPECT_EQ(s.entries().size(), 500);
    EXPECT_EQ(s.entries().first().id, newest);
    // The take at index 498 was the last but one and has moved to the end, so exactly one entry
    // was dropped.
    EXPECT_EQ(s.entries().last().id, list.at(498).id);
    EXPECT_FALSE(QFileInfo::exists(wavOf(oldest.id)));
    EXPECT_EQ(reloaded().size(), 500);
}

TEST_F(HistoryStoreTest, DiscardingAudioKeepsOnlyFailedTakesRecordings)
{
    HistoryStore& s = active();
    const QUuid kept = s.record({QStringLiteral("Kept.")}, wav, 1.0, std::nullopt, true);
    const QUuid failed = s.recordFailure(wav, 1.0);
    s.discardAllAudio();
    EXPECT_FALSE(QFileInfo::exists(wavOf(kept)));
    EXPECT_TRUE(QFileInfo::exists(wavOf(failed)));
    // The failed take was filed later, so it comes first in the list and the kept one is at index
    // 1.
    EXPECT_EQ(reloaded().at(1).hasAudio, false);
    EXPECT_EQ(reloaded().at(0).hasAudio, true);

    // Removing one entry and clearing leave the totals and the archive alone.
    const HistoryTotals totals = s.totals();
    // This is the failed take. Discarding spared its recording, but removing the entry deletes it.
    s.remove(s.entries().first());
    EXPECT_FALSE(QFileInfo::exists(wavOf(failed)));
    EXPECT_EQ(s.entries().size(), 1);
    s.clear();
    EXPECT_TRUE(s.entries().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(audioDir()));
    // Clearing saves an empty list and does not delete the file.
    EXPECT_EQ(read(accountDir() + QStringLiteral("/history.json")), QByteArray("[]"));
    EXPECT_EQ(s.totals(), totals);
}

TEST_F(HistoryStoreTest, AttachingCoachingScoresAndNotes)
{
    HistoryStore& s = active();
    const QUuid id = s.record({QStringLiteral("He go home.")}, wav, 1.0, std::nullopt, false);
    CoachTip tip{CoachTipKind::grammar,
                 4,
                 QStringLiteral("he go"),
                 QStringLiteral("he goes"),
                 QStringLiteral("H"),
                 QStringLiteral("E"),
                 {},
                 std::nullopt,
                 std::nullopt};
    const QList<CoachAside> two{aside(CoachTipKind::vocabulary, 2, QStringLiteral("a"), QStringLiteral("b")),
                                aside(CoachTipKind::phrasing, 3, QStringLiteral("c"), QStringLiteral("d"))};
    s.attachCoaching(tip, two, id);
    // The second call replaces the tip and the asides of the first, so one aside is left on the
    // entry. The count grows by both calls: a tip and two asides make 3, a tip and one aside make
    // 2.
    s.attachCoaching(tip, two.mid(0, 1), id);
    EXPECT_EQ(s.totals().suggestions, 3 + 2); // each call counts
    EXPECT_EQ(s.entries().first().also.size(), 1);
    s.attachScore(QStringLiteral("score-7"), id);

    // Neither a note nor a word: nothing changes and nothing is written.
    QFile::remove(accountDir() + QStringLiteral("/history.json"));
    s.attachTranslationNotes(std::nullopt, {}, id);
    EXPECT_FALSE(QFileInfo::exists(accountDir() + QStringLiteral("/history.json")));
    s.attachTranslationNotes(TryNext{QStringLiteral("casa"), QStringLiteral("house"), std::nullopt}, {}, id);
    EXPECT_FALSE(s.entries().first().saidInEnglish); // never an empty list
    // The save after the try-next wrote the whole history again from memory, so the score and the
    // tip attached before the file was removed are back in it.
    const HistoryEntry e = reloaded().first();
    EXPECT_EQ(e.scoreId, QStringLiteral("score-7"));
    EXPECT_EQ(e.tip, tip);
    EXPECT_EQ(e.tryNext->english, QStringLiteral("house"));
    EXPECT_EQ(QJsonDocument::fromJson(read(accountDir() + QStringLiteral("/totals.json")))
                  .object()
                  .value(QStringLiteral("suggestions")),
              5);
}

TEST_F(HistoryStoreTest, LatestStreakAndEnglishShare)
{
    HistoryStore& s = active();
    EXPECT_FALSE(s.latest());
    s.recordFailure(wav, 1.0);
    // A failed take has no words to offer, so it is not the latest one.
    EXPECT_FALSE(s.latest());
    const QUuid said = s.record({QStringLiteral("one two three four")}, wav, 1.0, std::nullopt, false);
    s.recordNoSpeech(wav, 1.0, std::nullopt, false);
    s.recordFailure(wav, 1.0);
    // The takes without speech and without an answer are newer, but both are passed over.
    EXPECT_EQ(s.latest()->id, said);
    EXPECT_EQ(s.streakDays(), 1);
    clock->advance(qint64(24) * 3600 * 1000);
    EXPECT_EQ(s.streakDays(), 1); // yesterday still counts today
    // This take was translated, so its two words count towards the total of 6 but not as English;
    // the four words of the day before do.
    s.record({QStringLiteral("hello friends"), QStringLiteral("hola amigos"), true}, wav, 1.0, std::nullopt, false);
    EXPECT_EQ(s.streakDays(), 2);
    // 4 English words of 6; the take eight days ago falls out of the window.
    EXPECT_DOUBLE_EQ(*s.englishShare(clock->now()), 4.0 / 6.0);
    // Eight days on, the two takes are eight and nine days old and both lie outside the window.
    // With no words left there is no share at all, instead of a division of zero by zero.
    EXPECT_EQ(s.englishShare(clock->now().addDays(8)), std::nullopt);
}

// The wall clock set back a day between takes, then forward again: the history keeps the order
// the takes were said in, the totals only grow, and the streak goes on from the real today.
TEST_F(HistoryStoreTest, AClockSetBackADayKeepsTheOrderAndTheCounts)
{
    HistoryStore& s = active();
    const QUuid first = s.record({QStringLiteral("one")}, wav, 2.0, std::nullopt, false);
    const QDateTime now = clock->now();
    clock->setWallClock(now.addDays(-1));
    // This take gets an earlier time than the one filed before it, and must still be listed above
    // it.
    const QUuid second = s.record({QStringLiteral("two words")}, wav, 3.0, std::nullopt, false);
    EXPECT_EQ(s.streakDays(), 1) << "a day the clock has not reached counts for nothing yet";
    clock->setWallClock(now.addSecs(60));
    const QUuid third = s.record({QStringLiteral("three more words")}, wav, 1.0, std::nullopt, false);

    // The order is that of filing, in memory and after a reload. Sorting by time would give third,
    // first, second, because the second take is dated a day earlier.
    for (const QList<HistoryEntry>& entries : {s.entries(), reloaded()}) {
        ASSERT_EQ(entries.size(), 3);
        EXPECT_EQ(entries[0].id, third);
        EXPECT_EQ(entries[1].id, second);
        EXPECT_EQ(entries[2].id, first);
        for (const HistoryEntry& e : entries)
            EXPECT_GE(e.duration, 0.0);
    }
    EXPECT_EQ(s.totals().dictations, 3);
    EXPECT_EQ(s.totals().words, 6);
    EXPECT_DOUBLE_EQ(s.totals().seconds, 6.0);
    // The days are listed by date and not in the order in which they were first counted: the day
    // before was added second and comes first.
    EXPECT_EQ(s.totals().activeDays, (QStringList{HistoryTotals::key(now.addDays(-1)), HistoryTotals::key(now)}));
    EXPECT_EQ(s.streakDays(), 2);
    EXPECT_EQ(s.latest()->id, third);
}

TEST_F(HistoryStoreTest, AnUnreadableHistoryIsMovedAsideWithItsRecordings)
{
    HistoryEntry good = made(3, {}, true, true);
    seed({good});
    QByteArray broken = read(accountDir() + QStringLiteral("/history.json"));
    // The text is still valid JSON, but a string where a boolean belongs makes the history
    // unreadable as a whole.
    broken.replace("\"failed\":true", "\"failed\":\"yes\"");
    put(accountDir() + QStringLiteral("/history.json"), broken);

    HistoryStore& s = active();
    EXPECT_TRUE(s.entries().isEmpty());
    EXPECT_TRUE(log->contains(QStringLiteral("History unreadable, starting empty: ")));
    const QStringList asides = QDir(accountDir()).entryList({QStringLiteral("history.json.corrupt-*")});
    ASSERT_EQ(asides.size(), 1);
    // The recordings have to move along with the history. Left in the audio folder they would have
    // no entry naming them, and a later start would delete them or file them again as failed
    // takes.
    const QStringList audioAsides = QDir(accountDir()).entryList({QStringLiteral("audio.corrupt-*")});
    ASSERT_EQ(audioAsides.size(), 1);

    // The next take starts a new file and deletes nothing of the old one.
    s.record({QStringLiteral("A new start.")}, wav, 1.0, std::nullopt, true);
    EXPECT_EQ(reloaded().size(), 1);
    EXPECT_EQ(read(accountDir() + QLatin1Char('/') + asides.first()), broken);
    // A seeded recording holds RIFF and its entry's id, so the content shows which take the moved
    // file belongs to.
    EXPECT_EQ(read(accountDir() + QLatin1Char('/') + audioAsides.first() + QLatin1Char('/') + good.idString() +
                   QStringLiteral(".wav")),
              "RIFF" + good.idString().toLatin1());
}

TEST_F(HistoryStoreTest, MissingTotalsAreRebuiltFromTheHistory)
{
    HistoryEntry tipped = made(1, QStringLiteral("one two"));
    tipped.tip = CoachTip{};
    tipped.also = {CoachAside{}, CoachAside{}};
    HistoryEntry plain = made(2, QStringLiteral("three"));
    // The offset is in minutes: two days back from 15 January gives the active day 13 January.
    HistoryEntry earlier = made(60 * 24 * 2, QStringLiteral("four five six"));
    HistoryEntry failed = made(3, {}, true, false);
    HistoryEntry silent = made(4, {});
    silent.noSpeech = true;
    seed({tipped, plain, failed, silent, earlier});

    HistoryStore& s = active();
    // The three takes with words count: 2 + 1 + 3 = 6 words, and a tip with two asides makes 3
    // suggestions. The failed and the silent take add nothing, not even their seconds.
    EXPECT_EQ(s.totals().dictations, 3);
    EXPECT_EQ(s.totals().words, 6);
    EXPECT_EQ(s.totals().suggestions, 3);
    EXPECT_DOUBLE_EQ(s.totals().seconds, 6.0);
    EXPECT_EQ(s.totals().activeDays, (QStringList{QStringLiteral("2026-01-13"), QStringLiteral("2026-01-15")}));
    const auto saved = HistoryTotals::fromJson(
        QJsonDocument::fromJson(read(accountDir() + QStringLiteral("/totals.json"))).object());
    EXPECT_EQ(saved.value(), s.totals());

    // A readable file is used as it is.
    store.reset();
    // 99 words cannot come from the six in the history, so reading them back shows that the file
    // was used and nothing was rebuilt.
    put(accountDir() + QStringLiteral("/totals.json"), QJsonDocument(HistoryTotals{99, 9, 1, 0, {}}.toJson()).toJson());
    EXPECT_EQ(active().totals().words, 99);
}

TEST_F(HistoryStoreTest, MonthsAndDaysAreThoseOfTheLocalTimeZone)
{
    qputenv("TZ", "America/New_York"); // this test's process only
    clock->setWallClock(QDateTime(QDate(2026, 2, 1), QTime(2, 0), Qt::UTC)); // 21:00 on 31 January there
    archiveOn = true;
    HistoryStore& s = active();
    const QUuid id = s.record({QStringLiteral("Late at night.")}, wav, 1.0, std::nullopt, false);
    const QString month = HistoryStore::defaultRoot() + QStringLiteral("/archive/") +
        HistoryStore::folderName(kAccount) + QStringLiteral("/2026-01/");
    // In UTC the take belongs to February, so the January folder and the 31st below can come from
    // the local zone alone.
    EXPECT_TRUE(QFileInfo::exists(month + HistoryEntry::canonical(id) + QStringLiteral(".json")));
    EXPECT_EQ(s.totals().activeDays, QStringList{QStringLiteral("2026-01-31")});
    // The file keeps the instant in UTC.
    EXPECT_EQ(reloaded().first().toJson().value(QStringLiteral("createdAt")).toString(),
              QStringLiteral("2026-02-01T02:00:00Z"));
}

TEST_F(HistoryStoreTest, RecordingsOfAnUnreadableHistoryThatStaysInPlaceAreNeverDeleted)
{
    const HistoryEntry failed = made(3, {}, true, true);
    const HistoryEntry spoken = made(2, QStringLiteral("Kept words."), false, true);
    seed({spoken, failed});
    const QString historyFile = accountDir() + QStringLiteral("/history.json");
    QByteArray broken = read(historyFile);
    broken.replace("\"failed\":true", "\"failed\":\"yes\"");
    put(historyFile, broken);

    HistoryStore::Links l = links();
    int moves = 0;
    // Stands for a move that fails: the unreadable history stays where it is. Its recordings can
    // then be told neither from strays nor from wanted ones, so the store has to leave them all
    // alone.
    l.moveAside = [&](const QString&) -> std::optional<QString> {
        ++moves;
        return std::nullopt;
    };
    HistoryStore& s = start(std::move(l));
    s.activate(kAccount);
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(s.entries().isEmpty());

    // A new take, then the keep-audio switch going off, then clearing the list: only the new
    // take's own recording may go, and the unreadable file stays as it was.
    const QUuid fresh = s.record({QStringLiteral("A new start.")}, wav, 1.0, std::nullopt, true);
    EXPECT_EQ(read(wavOf(fresh)), wav);
    s.recordFailure(wav, 1.0);
    // Spares the failed take just filed and removes the fresh one's recording, while the old
    // recordings, which no entry in memory names, must stay.
    s.discardAllAudio();
    s.clear();
    EXPECT_TRUE(s.entries().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(wavOf(fresh)));
    for (const HistoryEntry& e : {failed, spoken})
        EXPECT_EQ(read(wavOf(e.id)), "RIFF" + e.idString().toLatin1()) << e.idString().toStdString();
    // Byte for byte the same, so neither the two new takes nor the clearing was saved over the
    // unreadable file.
    EXPECT_EQ(read(historyFile), broken);
    const auto entries = log->entries();
    // The notice is logged once, although several later steps pass over the old recordings.
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) { return e.text.contains(QStringLiteral("Keeping every recording")); }),
              1);
}

// A take's flushes wait until all its files are written, so the disk's journal never holds up a
// write of the take still to come.
TEST_F(HistoryStoreTest, ATakesFlushesStartOnceAllItsFilesAreWritten)
{
    // The flushes run on the store's writer and not on the test's thread, so both counters have to
    // be atomic.
    std::atomic<int> early = 0;
    // Flushes run in order and the history is a take's last file: once its flush has run, the
    // take's flushes are over. (Opening the new account writes totals.json, so counting every
    // flush would run one ahead of the takes.)
    std::atomic<int> historyFlushed = 0;
    HistoryStore::Links l = links();
    l.flush = [&](const QString& path) {
        // The history, the last file a take writes, already lists every take the totals count.
        const QByteArray history = read(accountDir() + QStringLiteral("/history.json"));
        const QByteArray totals = read(accountDir() + QStringLiteral("/totals.json"));
        // A take writes its totals before its history. A flush started between the two would find,
        // say, 3 dictations counted and 2 entries listed, and is counted as early.
        if (QJsonDocument::fromJson(history).array().size() < QJsonDocument::fromJson(totals)["dictations"].toInt())
            ++early;
        Result<void, Files::Error> flushed = Files::flush(path);
        if (path.endsWith(QStringLiteral("/history.json")))
            ++historyFlushed;
        return flushed;
    };
    HistoryStore& s = start(l);
    s.activate(kAccount);
    for (int i = 1; i <= 20; ++i) {
        s.record({QStringLiteral("One more take.")}, wav, 1.0, std::nullopt, true);
        // Waits for the take's last flush before filing the next. Otherwise a flush left over from
        // this take could meet the next one half written and be counted as early without cause.
        ASSERT_TRUE(QTest::qWaitFor([&] { return historyFlushed >= i; }, 30000)) << i;
    }
    EXPECT_EQ(early, 0);
}

// Filing writes every file in place before it returns and leaves only the wait for the disk to
// the store's writer, which a slow or failing disk must not turn into a lost take.
TEST_F(HistoryStoreTest, FiledTakesAreReadableAtOnceAndOnTheDiskWhenTheStoreEnds)
{
    std::promise<void> diskFree;
    std::shared_future<void> free = diskFree.get_future().share();
    std::mutex mutex;
    QStringList synced;
    // The first flush of the history reports an error, so the store has to try it again.
    int historyFailures = 1;
    HistoryStore::Links l = links();
    l.flush = [&](const QString& path) -> Result<void, Files::Error> {
        // Blocks the writer until the test frees the disk. The calls to record, recordFailure and
        // attachScore return in the meantime, which shows that they do not wait for a flush.
        free.wait();
        std::lock_guard lock(mutex);
        synced.append(QFileInfo(path).fileName());
        if (path.endsWith(QStringLiteral("history.json")) && historyFailures-- > 0)
            return Files::Error::cannotFlush;
        return Files::flush(path);
    };
    HistoryStore& s = start(l);
    s.activate(kAccount);
    const QUuid id = s.record({QStringLiteral("Written before the disk is free.")}, wav, 1.0, std::nullopt, true);

    // The disk has flushed nothing yet; every reader already finds the new files.
    EXPECT_EQ(read(wavOf(id)), wav);
    EXPECT_EQ(reloaded().size(), 1);
    s.recordFailure(wav, 2.0);
    s.attachScore(QStringLiteral("score-1"), id);
    // The file must be exactly the compact list of the current entries, including the failure and
    // the score that were added while no flush had finished.
    QJsonArray plain;
    for (const HistoryEntry& e : s.entries())
        plain.append(e.toJson());
    EXPECT_EQ(read(accountDir() + QStringLiteral("/history.json")),
              QJsonDocument(plain).toJson(QJsonDocument::Compact));
    const QList<HistoryEntry> again = reloaded();
    const auto scored = std::find_if(again.begin(), again.end(), [&](const HistoryEntry& e) { return e.id == id; });
    ASSERT_NE(scored, again.end());
    EXPECT_EQ(scored->scoreId, QStringLiteral("score-1"));

    // Has to come before the store ends: ending it waits for the outstanding flushes, and those
    // wait for this promise.
    diskFree.set_value();
    store.reset(); // as at quit
    // The list is filled on the writer's side under this mutex, so it is read under it as well.
    std::lock_guard lock(mutex);
    EXPECT_GE(synced.count(QStringLiteral("history.json")), 2); // the failed flush was tried again
    EXPECT_TRUE(synced.contains(HistoryEntry::canonical(id) + QStringLiteral(".wav")));
    EXPECT_TRUE(synced.contains(QStringLiteral("totals.json")));
    EXPECT_TRUE(log->contains(QStringLiteral("Could not flush")));
    EXPECT_EQ(reloaded().size(), 2);
}
