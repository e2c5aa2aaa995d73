// The consent sheet and the sign-in page drawn for real (offscreen, Qt Quick's software
// renderer) over the live models on the fake service: what they show while an agreement runs or
// fails, while a sign-in runs and waits for its browser, and a picture of each for a person to
// look at (VQ_SCREENSHOT_DIR).
#include "account/AIConsent.h"
#include "account/AccountActions.h"
#include "account/CreateAccountForm.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakeSecretStore.h"
#include "kit/KitAppearance.h"
#include "kit/OnboardingTokens.h"
#include "navigation/WindowSettings.h"
#include "onboarding/Onboarding.h"
#include "onboarding/SettingUpPause.h"
#include "support/ServiceTest.h"
#include "support/TestSettings.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <memory>

using namespace vq;
using namespace vq::test;

namespace {

// A person with no consent version leaves aiConsent unset, which is the state before agreeing.
// person(1) is the same user, "u-1", with a grant, so it can stand for the service's answer once
// the agreement is recorded.
SessionUser person(std::optional<qint64> consentVersion)
{
    SessionUser u;
    u.id = QStringLiteral("u-1");
    u.displayName = QStringLiteral("Ada");
    u.onboardingCompleted = true;
    if (consentVersion)
        u.aiConsent = SessionUser::AIConsentGrant{*consentVersion, QStringLiteral("2026-01-01T00:00:00Z")};
    return u;
}

// Puts the user under a "user" key. Both the read of /api/v1/me and the post to /api/v1/consents
// are answered in this shape.
FakeAnswer userAnswer(const SessionUser& user) { return FakeAnswer::json({{QStringLiteral("user"), user.toJson()}}); }

// Joins a real session store, consent model and account actions to the fake service, and shows one
// QML file at a time over them. Tests either drive the page and read the models, or set the store
// directly and read the page. Pages the models want to open are recorded in `opened`, so no
// browser starts.
class SignInViewsTest : public ServiceTest {
protected:
    SignInViewsTest()
    {
        AIConsent::Links links;
        links.openPage = [this](const QUrl& url) { opened << url; };
        consent = std::make_shared<AIConsent>(*store, gate, ServerClient::shared(), std::move(links));
        AccountActions::Links actionLinks;
        // Returning true reports the page as opened, so a sign-in goes on to wait for its browser.
        actionLinks.openPage = [this](const QUrl& url) {
            opened << url;
            return true;
        };
        actions = std::make_shared<AccountActions>(*store, ServerClient::shared(), gate, std::move(actionLinks));
    }
    // The view goes first because its QML properties hold plain pointers to the models. The models
    // go next, while the store and gate they were built on still exist.
    ~SignInViewsTest() override
    {
        view.reset();
        actions.reset();
        consent.reset();
    }

    // Each call replaces the former view, so a second load in one test acts as a closed and
    // reopened window over the same models. A failed ASSERT leaves only this helper; the calling
    // test carries on.
    void load(const char* file, const QVariantMap& properties, QSize size)
    {
        view = std::make_unique<QQuickView>();
        // Initial properties are given to the root object as it is created, so they have to be set
        // before setSource.
        view->setInitialProperties(properties);
        // The root item takes the view's size, which makes the size passed in the page's layout
        // size.
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setColor(QColor(0xED, 0xE8, 0xD8));
        // Drawn as the main window draws them.
        KitAppearance::drawAlwaysLight(*view->engine());
        view->setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/") + QLatin1String(file)));
        ASSERT_EQ(view->status(), QQuickView::Ready) << file;
        view->resize(size);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void loadConsent()
    {
        load("Account/account/ConsentSheet.qml", {{QStringLiteral("consent"), QVariant::fromValue(consent.get())}},
             QSize(440, 420));
    }
    void loadSignIn()
    {
        load("Account/account/SignInView.qml",
             {{QStringLiteral("session"), QVariant::fromValue(store.get())},
              {QStringLiteral("actions"), QVariant::fromValue(actions.get())},
              {QStringLiteral("gate"), QVariant::fromValue(&gate)}},
             QSize(1200, 780));
    }
    // findChild looks only below the object it is called on, so the root's own name is compared
    // first. The search runs anew on each call, because screens are made and removed during a
    // test; the result is null when nothing has that name.
    QQuickItem* item(const char* name) const
    {
        QQuickItem* root = view->rootObject();
        return root->objectName() == QLatin1String(name) ? root : root->findChild<QQuickItem*>(QLatin1String(name));
    }
    // An item that was never made counts as not shown, just like a hidden one. isVisible also
    // covers the ancestors: a visible item in a hidden parent gives false.
    bool shown(const char* name) const
    {
        const QQuickItem* i = item(name);
        return i && i->isVisible();
    }
    // Sends a real press and release through the window, so a disabled button or one covered by
    // another item does not react as it would to a direct call of its signal.
    void click(const char* name)
    {
        QQuickItem* i = item(name);
        ASSERT_TRUE(i) << name;
        // The item's centre in window coordinates: an item of 100 by 40 whose corner is at (20,
        // 30) is clicked at (70, 50).
        const QPoint at = i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // The token and the queued answer must both be in place before refresh() starts, since the
    // refresh is what uses them. Tests that skip this helper run signed out.
    void signIn(const SessionUser& user)
    {
        keyring.put(Keychain::tokenItem, QByteArrayLiteral("stored-token"));
        fake->queue("GET", QStringLiteral("/api/v1/me"), userAnswer(user));
        auto refresh = store->refresh();
        finish(refresh);
        ASSERT_TRUE(store->isSignedIn());
    }
    // How many pixels of the item's area in the window's picture are near `colour`.
    int pixelsNear(const QImage& image, const QQuickItem* i, const QColor& colour, QRect within = {}) const
    {
        // A given `within` is already in scene coordinates and replaces the item's own area.
        // QRect's bottom() and right() name the last row and column inside it, hence the <= in the
        // loops.
        const QRect area = within.isNull() ? i->mapRectToScene(QRectF(0, 0, i->width(), i->height())).toRect() : within;
        // The picture is in device pixels while the area is in logical ones. At a ratio of 2,
        // logical x 10 reads pixel 20, so the count is of logical points and does not grow with
        // the ratio.
        const qreal scale = image.devicePixelRatio();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(int(x * scale), int(y * scale));
                // The three channel differences are added up and must stay below 24: a colour off
                // by 7 in each channel (21) counts, one off by 8 in each (24) does not.
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                        std::abs(c.blue() - colour.blue()) <
                    24;
            }
        return n;
    }
    // The same picture in the light and in the dark desktop appearance, each once the window
    // drew it (drawings such as the code card's paper paint in the frame after their layout).
    void screenshots(const QString& name)
    {
        // QStringLiteral accepts only a literal, so VQ_SCREENSHOT_DIR has to be a macro set at
        // build time, not an environment variable read here.
        ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR), name);
    }

    StillMotion still;
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    // Declaration order matters from here on: each member is built from earlier ones (this scope
    // from the appearance, the store from defaults and keyring, its scope from the store) and is
    // destroyed before them.
    ScopedShared<Appearance> appearanceScope{appearance};
    Defaults defaults;
    FakeSecretStore keyring;
    SignInGate gate;
    std::shared_ptr<SessionStore> store = std::make_shared<SessionStore>(defaults, ServerClient::shared(), keyring);
    ScopedShared<TokenSource> storeScope{store};
    // Empty until the constructor's body fills them, as their links have to capture the fixture
    // first.
    std::shared_ptr<AIConsent> consent;
    std::shared_ptr<AccountActions> actions;
    // Pages asked for by the consent model and by the account actions, in the order they were
    // asked for.
    QList<QUrl> opened;
    std::unique_ptr<QQuickView> view;
};

TEST_F(SignInViewsTest, TheConsentSheetIsBusyWhileAgreeingAndShowsAFailure)
{
    signIn(person(std::nullopt));
    loadConsent();
    screenshots(QStringLiteral("consent-sheet"));
    EXPECT_FALSE(shown("consentBusy"));
    EXPECT_FALSE(shown("consentFailed"));

    // The answer is queued before the click, because the click itself sends the request.
    fake->queue("POST", QStringLiteral("/api/v1/consents"), FakeAnswer::error(503));
    click("consentAgree");
    EXPECT_TRUE(shown("consentBusy"));
    EXPECT_FALSE(item("consentAgree")->isEnabled()) << "one request at a time";
    EXPECT_TRUE(item("consentNotNow")->isEnabled()) << "not now stays usable";
    // The wait runs the event loop so that the 503 can arrive. The failure line and the button are
    // read only after the model has stopped being busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !consent->busy(); }, 10'000));
    EXPECT_TRUE(shown("consentFailed"));
    EXPECT_TRUE(item("consentAgree")->isEnabled());
    screenshots(QStringLiteral("consent-failed"));

    fake->queue("POST", QStringLiteral("/api/v1/consents"), userAnswer(person(1)));
    click("consentAgree");
    EXPECT_FALSE(shown("consentFailed")) << "agreeing again hides the line first";
    // Waits on the store rather than on the sheet: the user in the answer, now with a grant, has
    // to reach the session.
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->aiConsented(); }, 10'000));
    EXPECT_FALSE(consent->busy());
}

TEST_F(SignInViewsTest, TheConsentSheetsLinksAndNotNow)
{
    signIn(person(std::nullopt));
    consent->ask();
    ASSERT_TRUE(consent->sheetShown());
    // The signals are emitted directly, as the link is a stretch of text inside the item with no
    // item of its own to click at.
    loadConsent();
    // The sentence's link for the pointer, and the same link for the keyboard and screen readers.
    QMetaObject::invokeMethod(item("disclosure"), "linkActivated", Q_ARG(QString, consent->privacyUrl().toString()));
    QMetaObject::invokeMethod(item("policyLink"), "clicked");
    EXPECT_EQ(opened, (QList<QUrl>{consent->privacyUrl(), consent->privacyUrl()}));
    click("consentNotNow");
    EXPECT_FALSE(consent->sheetShown());
    // The fake service keeps the requests it received by path, so an empty list shows that
    // declining sent nothing.
    EXPECT_TRUE(fake->requests(QStringLiteral("/api/v1/consents")).isEmpty()) << "nothing is recorded";
}

TEST_F(SignInViewsTest, TheSignInPageFollowsTheSession)
{
    gate.setActive(true);
    loadSignIn();
    // The view is 1200 wide, and 0.45 × 1200 = 540.
    EXPECT_EQ(item("signInColumn")->width(), 540) << "45% of the width";
    EXPECT_TRUE(item("signInButtons")->isEnabled());
    EXPECT_FALSE(shown("waitingText"));
    EXPECT_FALSE(shown("signInError"));
    screenshots(QStringLiteral("signin-chooser"));

    // The store's state is set by hand and no request runs, so these checks cover only how the
    // page's bindings follow the store.
    store->setBusy(true);
    // The markup in the browser's name must come through as typed characters, so the text below is
    // expected to contain the very same "<b>".
    store->setSignInBrowser(QStringLiteral("Firefox <b>"));
    EXPECT_FALSE(item("signInButtons")->isEnabled()) << "no second sign-in while one runs";
    ASSERT_TRUE(shown("waitingText"));
    EXPECT_EQ(item("waitingText")->property("text").toString(), QStringLiteral("Waiting for Firefox <b>…"));
    EXPECT_TRUE(item("cancelSignIn")->isEnabled());
    screenshots(QStringLiteral("signin-waiting"));

    store->setSignInBrowser(std::nullopt);
    store->setBusy(false);
    store->setLastError(QStringLiteral("The service answered <i>503</i>."));
    EXPECT_FALSE(shown("waitingText"));
    ASSERT_TRUE(shown("signInError"));
    EXPECT_EQ(item("signInError")->property("text").toString(), QStringLiteral("The service answered <i>503</i>."));
    EXPECT_EQ(item("signInError")->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(item("signInButtons")->isEnabled());
    screenshots(QStringLiteral("signin-error"));

    click("lookAround");
    EXPECT_FALSE(gate.isActive()) << "look around closes the gate";
}

TEST_F(SignInViewsTest, TheSignInButtonsBlockDimsItsGoogleButtonWhileBusy)
{
    load("Account/account/SignInButtons.qml",
         {{QStringLiteral("session"), QVariant::fromValue(store.get())},
          {QStringLiteral("actions"), QVariant::fromValue(actions.get())}},
         QSize(300, 160));
    EXPECT_EQ(item("googleButton")->opacity(), 1.0);
    EXPECT_FALSE(shown("waitingText")) << "no browser: only the two buttons";
    store->setBusy(true);
    // Read straight after setBusy with no wait in between, so the dimming has to take effect at
    // once and not through a running fade.
    EXPECT_EQ(item("googleButton")->opacity(), 0.5);
    EXPECT_FALSE(item("googleButton")->isEnabled());
    store->setSignInBrowser(QStringLiteral("Firefox"));
    EXPECT_TRUE(shown("waitingText"));
    screenshots(QStringLiteral("signin-buttons-waiting"));
}

TEST_F(SignInViewsTest, TheMainWindowShowsTheSignInPageAndTheConsentSheet)
{
    // These locals are declared before the window, which is given plain pointers to several of
    // them. Locals are destroyed in reverse order, so the window goes first.
    TestSettings settings{defaults, TestSettings::Scope::own};
    MainWindowModel model{settings.window()};
    FakeKeyLayout layout{FakeKeyLayout::us()};
    TitleBarModel titleBar{settings.hotkeys(), settings.style(), model, layout};
    Onboarding onboarding;
    gate.setActive(true);
    std::unique_ptr<QWindow> window = makeMainView(
        {&model, &titleBar, nullptr, &gate, &onboarding, store.get(), actions.get(), consent.get()});
    // The cast is unchecked and relies on makeMainView returning a QQuickView behind its QWindow
    // pointer.
    auto* main = static_cast<QQuickView*>(window.get());
    main->resize(1200, 780);
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // Looks the item up again on every call, as pages come and go with the gate and the overlay; a
    // pointer kept from before could be dangling.
    const auto find = [main](const char* name) {
        return main->rootObject()->findChild<QQuickItem*>(QLatin1String(name));
    };
    ASSERT_TRUE(find("signInPage"));
    EXPECT_TRUE(find("signInPage")->isVisible()) << "nobody signed in: the chooser";
    EXPECT_EQ(find("contentPanel"), nullptr) << "the pages are not made under the sign-in page";
    // Nothing stands in front of the page's controls.
    QQuickItem* google = find("googleButton");
    ASSERT_TRUE(google);
    // The click goes to a point in the window and not to the button itself, so an item lying over
    // the button would take it and no request would follow.
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier,
                      google->mapToScene(QPointF(google->width() / 2, google->height() / 2)).toPoint());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !fake->requests(QStringLiteral("/api/v1/auth/google")).isEmpty(); }, 10'000))
        << "the Google button starts the sign-in";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    // Ends the sign-in that is waiting for its browser, so that the store is idle again before the
    // gate is closed.
    actions->cancelPending();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isBusy(); }, 10'000));

    gate.setActive(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !find("signInPage"); }, 5'000)) << "the page goes with the gate";
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("contentPanel") && find("contentPanel")->isVisible(); }, 5'000))
        << "the pages are made as the gate goes";
    // Until the account settings are built, their section offers the sign-ins to a signed-out person.
    model.openSettings(SettingsSection::account);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("accountSignIn") && find("accountSignIn")->isVisible(); }, 5'000));
    store->setLastError(QStringLiteral("Couldn't open your browser."));
    EXPECT_TRUE(find("accountSignInError")->isVisible());
    // Leaves the settings before the consent overlay is set, so the sheet is tested on its own
    // over the pages.
    model.setOverlay(std::nullopt);

    model.setOverlay(WindowOverlay::consent());
    QQuickItem* sheet = nullptr;
    // The assignment inside the condition keeps the item found by the last try, so `sheet` is set
    // and visible once the wait succeeds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (sheet = find("consentSheet")) && sheet->isVisible(); }, 10'000));
    EXPECT_EQ(sheet->width(), 440);
    EXPECT_FALSE(find("sheet")->isVisible()) << "not the placeholder";
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_EQ(model.overlay(), WindowOverlay::consent()) << "Escape never closes the consent sheet";
}

} // namespace

namespace {

// Linux lists the files mapped into the process in /proc/self/maps, so a loaded web engine library
// shows up there by name. If the list can't be opened the answer is false, the same as for not
// mapped.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

// Sets the property instead of typing: the field needs no focus and gets no key events, but
// bindings on its text still update. A missing field fails the test here instead of crashing it.
void setText(QQuickItem* field, const QString& text)
{
    ASSERT_TRUE(field);
    field->setProperty("text", text);
}

} // namespace

TEST_F(SignInViewsTest, AUsernameAccountIsCreatedAndItsCodeShownUntilThePersonContinues)
{
    gate.setActive(true);
    loadSignIn();
    ASSERT_FALSE(webEngineMapped()) << "the page at rest maps no web engine";
    click("usernameButton");
    ASSERT_TRUE(shown("createScreen"));
    EXPECT_FALSE(shown("signInColumn"));
    EXPECT_FALSE(shown("signInHero"));
    // Opening the screen already sends a request to the register path, before anything is typed.
    // Its answer decides whether a verification box is needed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !fake->requests(QStringLiteral("/api/v1/auth/username/register")).isEmpty(); }, 10'000));
    ASSERT_TRUE(settleNetwork()) << "the answer is handled";
    ASSERT_TRUE(ViewTest::drawn(*view));
    EXPECT_FALSE(shown("turnstileBox")) << "no site key, no verification";
    EXPECT_FALSE(webEngineMapped());
    EXPECT_FALSE(item("authAction")->isEnabled());
    screenshots(QStringLiteral("signin-create"));

    setText(item("usernameField"), QStringLiteral("ada"));
    // The name is checked only after a pause in typing. Moving the test clock by exactly that
    // delay starts the check without any real waiting.
    clock->advance(CreateAccountForm::kCheckDelayMs);
    // Searched as a QObject because item() finds only visual items, and the form is a model.
    const QObject* form = view->rootObject()->findChild<QObject*>(QStringLiteral("createForm"));
    ASSERT_TRUE(form);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->property("availability").toInt() == int(CreateAccountForm::Availability::Available); },
        10'000));
    setText(item("passwordField"), QStringLiteral("12345678"));
    EXPECT_TRUE(item("authAction")->isEnabled());
    screenshots(QStringLiteral("signin-create-ready"));
    click("authAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("saveCodeScreen"); }, 10'000));
    // The account exists by now, but the session starts only when the person continues from the
    // code.
    EXPECT_FALSE(store->isSignedIn());
    EXPECT_EQ(item("codeText")->property("text").toString(), QStringLiteral("FAKE-REC0-VERY-C0DE"));
    EXPECT_FALSE(shown("authBack")) << "no way back from the code";
    screenshots(QStringLiteral("signin-savecode"));
    {
        // The card has its dashed edge, and the tip its phone.
        const QImage image = view->grabWindow();
        const QQuickItem* card = item("recoveryCodeCard");
        const QRect box = card->mapRectToScene(QRectF(0, 0, card->width(), card->height())).toRect();
        // A strip 2 pixels high along the top edge, 14 in from each side to keep clear of the
        // corners. For a card 400 wide it is 372 by 2, or 744 points: more than 124 must have the
        // line's colour and fewer than 651, so neither a missing edge nor a solid one passes.
        const QRect topEdge(box.left() + 14, box.top(), box.width() - 28, 2);
        const int edge = pixelsNear(image, card, OnboardingTokens::codeCardLine(), topEdge);
        EXPECT_GT(edge, topEdge.width() / 3) << "the edge is drawn";
        EXPECT_LT(edge, topEdge.width() * 2 - topEdge.width() / 4) << "in dashes";
        EXPECT_GT(pixelsNear(image, item("phoneGlyph"), OnboardingTokens::phoneBody()), 40) << "the phone";
    }

    // The page is rebuilt (the window closed and opened): the code is still there.
    loadSignIn();
    // The new page comes up on the code because the account actions hold it, not the page that was
    // thrown away.
    ASSERT_TRUE(shown("saveCodeScreen"));
    click("copyCode");
    EXPECT_EQ(item("copyCode")->property("text").toString(), localized("account.code.copied"));
    // Continuing is what adopts the code: the session starts, the gate closes and the pending code
    // is dropped.
    click("authAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->isSignedIn() && !gate.isActive(); }, 10'000));
    EXPECT_FALSE(actions->hasPendingCode());
}

TEST_F(SignInViewsTest, TheSignInAndRecoveryScreens)
{
    gate.setActive(true);
    loadSignIn();
    click("usernameButton");
    ASSERT_TRUE(shown("createScreen"));
    // Several screens share the names authLink and authAction, and the one now up decides what
    // they do. Here the link leads from creating an account to signing in; on the sign-in screen
    // it leads on to recovery.
    click("authLink");
    ASSERT_TRUE(shown("usernameSignInScreen"));
    fake->queue("POST", QStringLiteral("/api/v1/auth/username/login"),
                FakeAnswer::error(401, QStringLiteral("Wrong <b>username</b> or password")));
    setText(item("usernameField"), QStringLiteral("ada"));
    // One character is enough to sign in with; the service judges the password, and its refusal is
    // what this step is after.
    setText(item("passwordField"), QStringLiteral("x"));
    click("authAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("authError"); }, 10'000));
    EXPECT_EQ(item("authError")->property("textFormat").toInt(), int(Qt::PlainText));
    screenshots(QStringLiteral("signin-username"));

    click("authLink");
    ASSERT_TRUE(shown("recoverCodeScreen"));
    EXPECT_FALSE(item("authAction")->isEnabled());
    // Lower case and spaces are accepted, though codes are shown in capitals with hyphens.
    setText(item("codeField"), QStringLiteral("abcd efgh jkmn pqrs"));
    EXPECT_TRUE(item("authAction")->isEnabled());
    screenshots(QStringLiteral("signin-recover"));
    click("authAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("recoverPasswordScreen"); }, 10'000));
    EXPECT_EQ(item("foundUsername")->property("text").toString(), QStringLiteral("fake.person"));
    setText(item("passwordField"), QStringLiteral("new-password"));
    QQuickItem* eye = item("revealButton");
    ASSERT_TRUE(eye);
    QMetaObject::invokeMethod(eye, "clicked");
    screenshots(QStringLiteral("signin-found"));
    click("authAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown("saveCodeScreen"); }, 10'000));
    // Recovery ends on the same code screen as a new account. This flag tells the two apart, and
    // the button's text differs with it.
    EXPECT_TRUE(actions->pendingRecovered());
    EXPECT_EQ(item("authAction")->property("text").toString(), localized("account.recovered.action"));
    screenshots(QStringLiteral("signin-newcode"));

    // Back from a screen to the chooser, and the lost-account link.
    actions->adoptPendingCode();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->isSignedIn(); }, 10'000));
    // Signing in closes the gate, so it is opened again to bring back the chooser.
    gate.setActive(true);
    loadSignIn();
    click("lostAccount");
    ASSERT_TRUE(shown("recoverCodeScreen"));
    click("authBack");
    EXPECT_TRUE(shown("signInColumn"));
}

// The chooser's first frame makes none of the username screens: they are made when one is asked
// for, and go when the person is back at the chooser.
TEST_F(SignInViewsTest, TheUsernameScreensAreMadeOnlyWhileOneIsUp)
{
    gate.setActive(true);
    loadSignIn();
    QQuickItem* screens = item("authStepView");
    ASSERT_TRUE(screens);
    // This is the loader's own `item` property, the object it has made; null means that no screen
    // exists, not merely that none is visible.
    EXPECT_EQ(screens->property("item").value<QObject*>(), nullptr);
    EXPECT_FALSE(item("authScreen"));

    click("usernameButton");
    ASSERT_TRUE(shown("createScreen"));
    EXPECT_NE(screens->property("item").value<QObject*>(), nullptr);

    click("authBack");
    EXPECT_TRUE(shown("signInColumn"));
    EXPECT_EQ(screens->property("item").value<QObject*>(), nullptr);
    // The loader lets go of its item at once, but the object itself may be deleted only in a later
    // turn of the event loop, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !item("createScreen"); }, 10'000));
}

TEST_F(SignInViewsTest, TheSettingUpScreenSlidesItsBarAndMovesOnWhenItGoes)
{
    int movedOn = 0;
    SettingUpPause::Links links;
    // Setting up never finishes in this test, so a move onwards can come only from the pause's
    // time or from the screen going away.
    links.stillSettingUp = [] { return true; };
    links.moveOn = [&] { ++movedOn; };
    SettingUpPause pause(std::move(links), *clock);

    // Drawn flat: the bar rests at the left and nothing moves on.
    load("Onboarding/onboarding/SettingUpScreen.qml",
         {{QStringLiteral("pause"), QVariant::fromValue(&pause)}, {QStringLiteral("flat"), true}}, QSize(900, 600));
    EXPECT_EQ(item("settingUpTitle")->property("text").toString(), QStringLiteral("Setting up Voxquill…"));
    EXPECT_EQ(item("settingUpBar")->x(), 0);
    EXPECT_FALSE(pause.phase());
    screenshots(QStringLiteral("signin-settingup"));
    view.reset();
    // A whole pause passes on the test clock. Had the flat screen started the pause, the count
    // would now be 1.
    clock->advance(SettingUpPause::kPauseMs);
    EXPECT_EQ(movedOn, 0);

    load("Onboarding/onboarding/SettingUpScreen.qml", {{QStringLiteral("pause"), QVariant::fromValue(&pause)}},
         QSize(900, 600));
    EXPECT_TRUE(pause.phase()) << "the bar slides";
    view.reset();
    // Gives a move that was posted during the teardown the chance to run. The clock is not
    // advanced this time, so the count of 1 comes from the screen's going and not from the pause
    // running out.
    QCoreApplication::processEvents();
    EXPECT_EQ(movedOn, 1) << "a screen that goes early moves the walkthrough on at once";
}
