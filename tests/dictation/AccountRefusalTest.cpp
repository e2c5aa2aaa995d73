// The start of a take meets the real account: a person who is not signed in is told to sign in,
// one without consent to the AI providers gets the consent sheet, and neither records.
#include "TakeFakes.h"
#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSecretStore.h"
#include "pill/messages/MessageState.h"
#include "shell/LiveAccountGate.h"
#include "support/LogCapture.h"
#include "support/ServiceTest.h"
#include "support/TestSettings.h"

using namespace vq;
using namespace vq::test;
using Phase = DictationSession::Phase;

namespace {

// Joins a real SessionStore, AIConsent and LiveAccountGate to a DictationSession whose recorder,
// delivery, pasteboard, keyring and server answers are fakes. A test signs in or not, begins a
// take, and reads the outcome from the pill, the consent sheet and the session's phase.
class AccountRefusalTest : public ServiceTest {
protected:
    AccountRefusalTest()
    {
        AIConsent::Links links;
        links.showHome = [this] { ++homes; };
        consent = std::make_shared<AIConsent>(*store, gate, ServerClient::shared(), std::move(links));

        SessionParts parts;
        // The gate gets functions that read the fixture's members when called, not the pointers
        // themselves.
        auto account = std::make_shared<LiveAccountGate>([this] { return store; }, [this] { return consent; });
        DictationSession::Collaborators with = sessionCollaborators(parts, std::make_unique<FakeDelivery>(), account,
                                                                    &pasteboard, defaults.get());
        // Has to be set before the collaborators are moved into the session. Only the sign-in
        // place is counted, so a button that led elsewhere would leave the count at 0.
        with.messages.openPlace = [this](const DetailAction& place) {
            if (place == DetailAction::signIn())
                ++accountSettingsOpened;
        };
        session = std::make_unique<DictationSession>(std::move(with));
        recorder = parts.recorder;
        // Borrowed from the session, so it must not be used once the session is reset.
        pill = &session->pill();
        session->start();
    }
    ~AccountRefusalTest() override
    {
        // The session goes first, then the clock runs whatever is due at once while the consent
        // and the other members still exist, and only then is the consent released.
        session.reset();
        clock->advance(0);
        consent.reset();
    }

    // Signs in by way of a refresh: the store finds a token in the keyring and gets the user from
    // the queued answer. The user requires policy version 2, and a consented one holds a grant for
    // exactly that version; otherwise the grant stays empty. Token and answer are in place before
    // the refresh asks for them.
    void signIn(bool consented)
    {
        SessionUser user;
        user.id = QStringLiteral("u-1");
        user.onboardingCompleted = true;
        user.requiredAiPolicyVersion = 2;
        if (consented)
            user.aiConsent = SessionUser::AIConsentGrant{2, QStringLiteral("2026-01-01T00:00:00Z")};
        keyring->put(Keychain::tokenItem, "stored-token");
        fake->queue("GET", QStringLiteral("/api/v1/me"), FakeAnswer::json({{QStringLiteral("user"), user.toJson()}}));
        finish(store->refresh());
    }

    // Comes first because the settings, the scope and the store below are built from it.
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<Defaults> defaultsScope{defaults};
    TestSettings settings{*defaults};
    ScopedShared<SystemLog> logScope{log};
    std::shared_ptr<FakeSecretStore> keyring = std::make_shared<FakeSecretStore>();
    // Trusted from the start, so that a missing accessibility permission is not what stops a take.
    std::shared_ptr<FakeAccessibilityTrust> trust = FakeAccessibilityTrust::granted();
    ScopedShared<AccessibilityPermission> permission{std::make_shared<AccessibilityPermission>(trust)};
    FakePasteboard pasteboard;
    std::shared_ptr<SessionStore> store = std::make_shared<SessionStore>(*defaults, ServerClient::shared(), *keyring);
    ScopedShared<TokenSource> storeScope{store};
    SignInGate gate;
    std::shared_ptr<AIConsent> consent;
    std::unique_ptr<DictationSession> session;
    FakeTakeRecorder* recorder = nullptr;
    PillState* pill = nullptr;
    int homes = 0;
    int accountSettingsOpened = 0;
};

} // namespace

TEST_F(AccountRefusalTest, ATakeStartsOnlyForASignedInPersonWhoAgreed)
{
    struct Case {
        const char* name;
        std::optional<bool> signedIn; // none: signed out; else whether consented
        std::optional<PillMessage> message;
        bool sheet;
        bool records;
    };
    // The order matters, as the cases share one session and store. Signed out must come first,
    // since nothing here signs the person out again, and the recording case last, since nothing
    // ends its take.
    const Case cases[] = {
        {"signed out", std::nullopt, PillMessage::signInToDictate, false, false},
        {"no consent at the required version", false, std::nullopt, true, false},
        {"signed in and agreed", true, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the sheet that the case before may have left open, so that sheetShown()
        // speaks for this case alone.
        consent->closeSheet();
        if (c.signedIn)
            signIn(*c.signedIn);
        session->beginRecording(TakeTrigger::hold);
        // Moves no time, but runs the work that beginRecording left due at once.
        clock->advance(0);
        EXPECT_EQ(pill->message().shown() ? std::optional(pill->message().shown()->def.id) : std::nullopt, c.message);
        EXPECT_EQ(consent->sheetShown(), c.sheet);
        EXPECT_EQ(session->phase() != Phase::idle, c.records);
    }
    // The sum over the three cases: 0 + 1 + 0.
    EXPECT_EQ(homes, 1) << "only the person without consent was shown the window";
    EXPECT_TRUE(log->contains(QStringLiteral("no consent to the AI providers — not recording; asking")));
}

TEST_F(AccountRefusalTest, TheSignInButtonOpensTheAccountSettingsAndTheMessageStays)
{
    session->beginRecording(TakeTrigger::hold);
    clock->advance(0);
    ASSERT_TRUE(pill->message().shown());
    ASSERT_EQ(pill->message().shown()->def.id, PillMessage::signInToDictate);
    pill->message().messageAction();
    clock->advance(0);
    EXPECT_EQ(accountSettingsOpened, 1);
    ASSERT_TRUE(pill->message().shown()) << "it stays until the person is signed in";
    EXPECT_EQ(pill->message().shown()->def.id, PillMessage::signInToDictate);
}
