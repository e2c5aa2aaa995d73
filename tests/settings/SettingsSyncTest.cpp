// Settings that follow the account, against the fake service on the manual clock: the outcomes of
// a pull, the debounced push, the flush at quit, sign-out, and the mends (no push before the
// account was read, a failed fetch never read as "nothing stored", the account's keepAudio:false
// told apart from the person's).
#include "settings/SettingsSync.h"
#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "pill/bar/BarSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsSnapshot.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"

#include <QJsonArray>

using namespace vq;
using namespace vq::test;

namespace {

const QString kPath = QStringLiteral("/api/v1/settings");

enum class Held {
    stored,
    nothing,
    fails
};

FakeAnswer answer(Held held, const QJsonObject& snapshot)
{
    switch (held) {
    case Held::stored: return FakeAnswer::json({{QStringLiteral("settings"), snapshot}});
    case Held::nothing: return FakeAnswer::json({});
    case Held::fails: return FakeAnswer::error(500, QStringLiteral("down"));
    }
    return FakeAnswer::json({});
}

class SettingsSyncTest : public ServiceTest {
protected:
    SettingsSyncTest()
    {
        SettingsSync::Links links;
        links.isSignedIn = [this] { return signedIn; };
        links.isWindowPreview = [] { return false; };
        sync = std::make_unique<SettingsSync>(*settings, client(), links, *clock);
        sync->start();
    }
    ~SettingsSyncTest() override { sync.reset(); }

    QList<RecordedRequest> puts() const
    {
        QList<RecordedRequest> found;
        const QList<RecordedRequest> all = fake->requests(kPath);
        for (qsizetype i = mark; i < all.size(); ++i)
            if (all[i].method == "PUT")
                found << all[i];
        return found;
    }
    qsizetype gets() const { return fake->requests(kPath).size() - mark - puts().size(); }
    // Advances the clock by `ms` and lets whatever it started run out: the requests it sent
    // answered and handled, and those that their answers sent in turn.
    void pass(qint64 ms)
    {
        clock->advance(ms);
        ASSERT_TRUE(settleNetwork()) << "a request is still running";
    }
    // Queues the answers of the next pull, account first.
    void script(Held account, Held release)
    {
        fake->queue("GET", kPath, answer(account, {{QStringLiteral("coaching"), !settings->coach().coaching()}}));
        fake->queue("GET", kPath, answer(release, {{QStringLiteral("showTips"), !settings->coach().showTips()}}));
    }

    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    Defaults defaults;
    std::unique_ptr<Settings> settings = std::make_unique<Settings>(defaults);
    bool signedIn = true;
    qsizetype mark = 0; // requests before this index belong to an earlier round
    std::unique_ptr<SettingsSync> sync;
};

} // namespace

TEST_F(SettingsSyncTest, ThePullOutcomesAdoptSeedOrHoldByWhatTheFetchesAnswered)
{
    struct Case {
        Held account;
        Held release;
        bool seeds; // a push is scheduled and sent 2 s later
        const char* infoLine; // none: no info line at all
    };
    const char* adopted = "Adopted settings from the account";
    const char* keeping = "No stored settings for this account yet; keeping local";
    // A failed fetch seeds nothing and lets no push out (both mends).
    const Case cases[] = {
        {Held::stored, Held::stored, false, adopted},  {Held::stored, Held::nothing, false, adopted},
        {Held::stored, Held::fails, false, nullptr},   {Held::nothing, Held::stored, true, adopted},
        {Held::nothing, Held::nothing, true, keeping}, {Held::nothing, Held::fails, false, nullptr},
        {Held::fails, Held::stored, false, nullptr},   {Held::fails, Held::nothing, false, nullptr},
        {Held::fails, Held::fails, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.account) << "/" << int(c.release));
        sync->cancelPendingPush(); // a new account each round
        mark = fake->requests(kPath).size();
        log->clear();
        const bool coaching = settings->coach().coaching();
        const bool showTips = settings->coach().showTips();
        script(c.account, c.release);
        finish(sync->pull());
        settle();
        EXPECT_EQ(settings->coach().coaching() != coaching, c.account == Held::stored)
            << "the account scope is applied";
        EXPECT_EQ(settings->coach().showTips() != showTips, c.release == Held::stored)
            << "the release scope is applied";
        EXPECT_EQ(sync->hasPendingPush(), c.seeds);
        if (c.infoLine) {
            EXPECT_TRUE(log->contains(QString::fromLatin1(c.infoLine)));
        }
        EXPECT_EQ(log->contains(QStringLiteral("Seeding the account profile")),
                  c.account == Held::nothing && c.release == Held::stored);
        EXPECT_EQ(log->contains(QStringLiteral("Couldn't fetch account settings: ")), c.account == Held::fails);
        EXPECT_EQ(log->contains(QStringLiteral("Couldn't fetch settings: ")), c.release == Held::fails);
        pass(SettingsSync::kDebounceMs);
        EXPECT_EQ(puts().size(), c.seeds ? 2 : 0);
        // The values adopted are not sent straight back.
        if (c.seeds && puts().size() == 2) {
            EXPECT_EQ(puts()[0].json().value(QStringLiteral("coaching")).toBool(), settings->coach().coaching());
            EXPECT_EQ(puts()[1].json().value(QStringLiteral("showTips")).toBool(), settings->coach().showTips());
            EXPECT_EQ(puts()[1].json().keys().size(), SettingsSnapshot::keys().size());
        }
    }
}

TEST_F(SettingsSyncTest, ThreeChangesHalfASecondApartMakeOnePushTwoSecondsAfterTheLast)
{
    script(Held::stored, Held::stored);
    finish(sync->pull());
    pass(SettingsSync::kDebounceMs);
    ASSERT_EQ(puts().size(), 0) << "a pull that adopts schedules no push of its own";

    for (int i = 0; i < 3; ++i) {
        settings->coach().setShowTips(!settings->coach().showTips());
        settle();
        pass(500);
    }
    pass(SettingsSync::kDebounceMs - 600);
    EXPECT_EQ(puts().size(), 0) << "not yet 2 s after the third";
    pass(100);
    ASSERT_EQ(puts().size(), 2);
    EXPECT_EQ(puts()[0].query.queryItemValue(QStringLiteral("scope")), QStringLiteral("account"));
    EXPECT_EQ(puts()[1].json().value(QStringLiteral("showTips")).toBool(), settings->coach().showTips());
}

TEST_F(SettingsSyncTest, AChangeBeforeTheAccountWasReadIsHeldAndPulledOverFirst)
{
    // The launch pull fails: the change is held, and each debounce tries to read the account.
    script(Held::fails, Held::fails);
    finish(sync->pull());
    settings->bar().setPointerMic(!settings->bar().pointerMic());
    settle();
    script(Held::fails, Held::nothing);
    pass(SettingsSync::kDebounceMs);
    EXPECT_EQ(puts().size(), 0) << "nothing overwrites an account that could not be read";
    EXPECT_TRUE(log->contains(QStringLiteral("Holding the settings push")));

    // Once the account answers, what it holds is adopted and then pushed with the local change.
    const qsizetype getsBefore = gets();
    const bool coaching = settings->coach().coaching();
    settings->microphones().setDuckOtherAudio(!settings->microphones().duckOtherAudio());
    settle();
    script(Held::stored, Held::nothing);
    pass(SettingsSync::kDebounceMs);
    EXPECT_EQ(gets(), getsBefore + 2) << "pulled again before pushing";
    EXPECT_NE(settings->coach().coaching(), coaching);
    ASSERT_EQ(puts().size(), 2);
    EXPECT_EQ(puts()[0].json().value(QStringLiteral("coaching")).toBool(), settings->coach().coaching());
    EXPECT_EQ(puts()[1].json().value(QStringLiteral("duckOtherAudio")).toBool(),
              settings->microphones().duckOtherAudio());
}

TEST_F(SettingsSyncTest, SignOutCancelsAWaitingPushAndChangesWhileSignedOutScheduleNothing)
{
    script(Held::stored, Held::stored);
    finish(sync->pull());
    settings->coach().setShowTips(!settings->coach().showTips());
    settle();
    ASSERT_TRUE(sync->hasPendingPush());
    sync->cancelPendingPush();
    signedIn = false;
    settings->resetAccountPreferences();
    settings->bar().setPointerMic(!settings->bar().pointerMic());
    settle();
    pass(SettingsSync::kDebounceMs * 2);
    EXPECT_FALSE(sync->hasPendingPush());
    EXPECT_EQ(puts().size(), 0);
    finish(sync->flush());
    EXPECT_EQ(fake->requests(kPath).size(), 2) << "the two fetches of the pull only";
}

TEST_F(SettingsSyncTest, FlushPushesAtOnceAndAStalledPushEndsAfterThreeSeconds)
{
    finish(sync->flush()); // nothing pending: no request
    EXPECT_EQ(fake->requests(kPath).size(), 0);

    script(Held::stored, Held::stored);
    finish(sync->pull());
    settings->coach().setShowTips(!settings->coach().showTips());
    settle();
    pass(1000);
    finish(sync->flush());
    EXPECT_EQ(puts().size(), 2) << "pushed at once, not after the debounce";
    EXPECT_FALSE(sync->hasPendingPush());
    pass(SettingsSync::kDebounceMs);
    EXPECT_EQ(puts().size(), 2) << "the debounced push was cancelled";

    settings->coach().setShowTips(!settings->coach().showTips());
    settle();
    fake->queue("PUT", kPath, FakeAnswer::stall());
    auto flushing = sync->flush();
    ASSERT_TRUE(fake->waitForRequests(int(fake->requests().size()) + 1));
    EXPECT_FALSE(flushing.isReady());
    clock->advance(SettingsSync::kFlushMs);
    finish(flushing);
    EXPECT_TRUE(log->contains(QStringLiteral("Gave up saving the settings")));
    EXPECT_EQ(puts().size(), 3) << "the release save never started";
}

TEST_F(SettingsSyncTest, TheAccountsValuesAreAppliedAsTheAccountsNotThePersons)
{
    settings->setKeepAudio(true);
    settle();
    std::optional<bool> applyingWhenTurnedOff;
    QObject::connect(settings.get(), &Settings::keepAudioChanged, settings.get(),
                     [&](bool keep) { applyingWhenTurnedOff = !keep && sync->isApplying(); });
    fake->queue("GET", kPath, answer(Held::stored, {{QStringLiteral("keepAudio"), false}}));
    fake->queue("GET", kPath, answer(Held::nothing, {}));
    finish(sync->pull());
    EXPECT_FALSE(settings->keepAudio());
    EXPECT_EQ(applyingWhenTurnedOff, true) << "a synced keepAudio:false is told apart from the person's switch";
    settle();
    EXPECT_FALSE(sync->isApplying());
    settings->setKeepAudio(false);
    settings->setKeepAudio(true);
    settings->setKeepAudio(false);
    EXPECT_EQ(applyingWhenTurnedOff, false) << "the person's own switch";
}
