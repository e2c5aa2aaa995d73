// The settings card drawn for real (offscreen, Qt Quick's software renderer) inside the main
// window: its sidebar switches the sections and builds each page, a switch writes its preference
// at once, the close button closes the card, and a picture of every section is written for a
// person to look at (VQ_SCREENSHOT_DIR).
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "app/launch/AppLanguage.h"
#include "app/launch/LaunchAtLogin.h"
#include "audio/MicrophoneSelection.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "dictation/AccessibilityPermission.h"
#include "dictionary/LearningSettings.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakeMicrophones.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSecretStore.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "navigation/WindowSettings.h"
#include "onboarding/Onboarding.h"
#include "pill/bar/BarAnchor.h"
#include "pill/bar/BarSettings.h"
#include "settings/page/SettingsPages.h"
#include "style/DictationLanguage.h"
#include "support/ServiceTest.h"
#include "support/TestSettings.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Builds the whole set of settings pages on fakes, signs a user in and shows the main window, so
// each test just opens a section and looks at the items. Items are found by object name, which
// ties these tests to the names used in the QML.
class SettingsViewQmlTest : public test::ServiceTest {
protected:
    SettingsViewQmlTest()
    {
        // Has to be filled before the account page's model and the window's models are made below,
        // since both are given this store.
        store = std::make_unique<SessionStore>(defaults, client(), keyring);
        SessionUser user;
        user.id = QStringLiteral("u1");
        user.username = QStringLiteral("ada");
        user.email = QStringLiteral("ada@example.org");
        store->store(QStringLiteral("tok"), user);
        // The microphone selection is already built at this point, so the device reaches it as one
        // newly plugged in.
        microphones.plug(QStringLiteral("usb"), QStringLiteral("USB Microphone"));

        pages.settings = settings.object();
        // The page models get the pages object as their parent, which owns and deletes them; the
        // fixture has no delete of its own.
        pages.card = new SettingsCard(model, QStringLiteral("1.4.0"), &pages);
        pages.general = new GeneralSettingsModel(settings.hotkeys(), settings.style(), settings.microphones(),
                                                 selection, language, layout, {}, &pages);
        pages.languages = new LanguagePicker(settings.style(), DictationLanguage::catalogue(), &pages);
        pages.highlight = new LanguagesHighlight(model, *clock, &pages);
        pages.system = new SystemSettingsModel(settings.bar(), launch, *clock, &pages);
        pages.coach = new CoachSettingsModel(settings.coach(), &pages);
        pages.shortcuts = new ShortcutSettingsModel(settings.hotkeys(), settings.style(), layout, capture, permission,
                                                    section, &pages);
        pages.experimental = new ExperimentalSettingsModel(settings.store(), defaults, &pages);
        pages.account = new AccountSettingsModel(*store, {}, QUrl(QStringLiteral("https://example.org/terms")),
                                                 QUrl(QStringLiteral("https://example.org/privacy")), &pages);
        UsernameAccountRows::Links rowLinks;
        // Answers at once with a fixed code of 16 lower-case letters. The card shows it in
        // capitals and in groups of four, which lets a test tell the shown form from the raw one.
        rowLinks.newRecoveryCode = []() -> QCoro::Task<AccountResult<QString>> {
            co_return QStringLiteral("abcdefghjkmnpqrs");
        };
        pages.username = new UsernameAccountRows(std::move(rowLinks), pasteboard, &pages);

        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding, store.get()};
        models.settingsPages = &pages;
        window = makeMainView(models);
        // The main view is handed over as a plain QWindow, but the tests need its root object and
        // its picture. The cast is unchecked and holds as long as makeMainView creates a
        // QQuickView.
        view = static_cast<QQuickView*>(window.get());
        // Larger than the card's limits of 800 by 680, so the size checks test the card's own
        // limit and not the edge of the window.
        view->resize(1200, 820);
        view->show();
        // Clicks and pictures need a window that is really on screen, so setup waits for that.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
    }
    ~SettingsViewQmlTest() override
    {
        // The window goes first, so no QML binding can still read the store or the models while
        // they are taken down.
        window.reset();
        store.reset();
    }

    QQuickItem* item(const QString& name) const
    {
        QQuickItem* root = view->rootObject();
        // Null when the root failed to load or the item is not there yet. The tests use this to
        // wait for a page: they ask again until the name turns up.
        return root ? root->findChild<QQuickItem*>(name) : nullptr;
    }
    // An item of that name in the visual tree (a repeater's items are not the root's children).
    QQuickItem* drawn(const QString& name) const
    {
        // Goes through the visual tree level by level from the window's content item, so when a
        // name occurs twice the one nearest the top is returned.
        QList<QQuickItem*> queue{view->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem* i = queue.takeFirst();
            if (i->objectName() == name)
                return i;
            queue << i->childItems();
        }
        return nullptr;
    }
    void click(const QQuickItem* i)
    {
        // Clicks the middle of the item. The point is worked out in the item's own coordinates and
        // mapped to the scene, so it is right wherever the layout has put the item; the item has
        // to be visible and uncovered to receive it.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint());
    }
    void screenshot(const QString& name)
    {
        const QQuickItem* host = item(QStringLiteral("scrim"))->parentItem();
        // Waits until the card has faded in fully, so the picture does not catch it half
        // transparent; a hidden host is not waited for. If the time runs out, the macro returns
        // from this helper and no picture is written.
        QTRY_VERIFY(!host->isVisible() || host->opacity() == 1.0);
        const QString dir = QStringLiteral(VQ_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        const QImage image = view->grabWindow();
        EXPECT_FALSE(image.isNull());
        // The name is put together from the section, so "general" is saved as
        // settings-general-light.png.
        EXPECT_TRUE(image.save(dir + QStringLiteral("/settings-") + name + QStringLiteral("-light.png")));
    }

    // The order of the members matters: each is built from those above it and destroyed before
    // them. The window comes after the pages and the models it shows.
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    MainWindowModel model{settings.window()};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    TitleBarModel titleBar{settings.hotkeys(), settings.style(), model, layout};
    SignInGate gate;
    Onboarding onboarding;
    test::FakeSecretStore keyring;
    std::unique_ptr<SessionStore> store;
    test::FakeMicrophoneDevices microphones;
    MicrophoneSelection selection{microphones, settings.microphones(), *clock};
    AppLanguage language{defaults, {QStringLiteral("en")}, {QStringLiteral("en")}};
    LaunchAtLogin launch{defaults, [] { return QStringLiteral("/opt/voxquill/bin/voxquill"); }};
    ShortcutCapture capture{*clock};
    std::shared_ptr<test::FakeAccessibilityTrust> trust = std::make_shared<test::FakeAccessibilityTrust>();
    AccessibilityPermission permission{trust};
    ShortcutSectionModel section{settings.hotkeys(), layout, capture};
    test::FakePasteboard pasteboard;
    SettingsPages pages;
    std::unique_ptr<QWindow> window;
    // Points to the same object as window, which owns it, so it must not be deleted and is not
    // valid after the window is reset.
    QQuickView* view = nullptr;
};

TEST_F(SettingsViewQmlTest, TheSidebarSwitchesSectionsAndEachPageIsBuilt)
{
    ASSERT_NE(view->rootObject(), nullptr);
    model.openSettings(SettingsSection::general);
    // The card is built some time after the section opens, so it is waited for; the items read
    // next belong to the same card and are looked up directly.
    QTRY_VERIFY(item(QStringLiteral("settingsCard")));
    EXPECT_FALSE(item(QStringLiteral("sheet"))->isVisible()) << "the card stands in for the placeholder sheet";
    EXPECT_EQ(item(QStringLiteral("versionLine"))->property("text").toString(),
              SettingsCard::versionLine(QStringLiteral("1.4.0")));
    const QQuickItem* card = item(QStringLiteral("settingsCard"));
    EXPECT_LE(card->width(), 800);
    EXPECT_LE(card->height(), 680);

    const char* sections[] = {"general", "system", "coach", "shortcuts", "experimental", "account", "privacy"};
    for (const char* name : sections) {
        const QString section = QString::fromLatin1(name);
        // Selecting changes the window's section and the title at once, so both are checked
        // without waiting. The page itself may come later.
        pages.card->select(section);
        EXPECT_EQ(model.settingsSectionName(), section);
        EXPECT_EQ(item(QStringLiteral("sectionTitle"))->property("text").toString(),
                  SettingsCard::sectionTitle(section));
        const auto* body = item(QStringLiteral("sectionBody"));
        // Exactly one child means the previous page has gone and the new one is in place, and a
        // height above zero means it has been laid out. Without this wait the picture could show
        // the old page or an empty one.
        QTRY_VERIFY(body->childItems().size() == 1 && body->childItems()[0]->height() > 0);
        screenshot(section);
    }
}

TEST_F(SettingsViewQmlTest, SwitchesFollowTheirPreferencesAndTheCardCloses)
{
    ASSERT_NE(view->rootObject(), nullptr);
    model.openSettings(SettingsSection::experimental);
    // Waiting for one switch is enough to know the page is built; the other is then read directly.
    QTRY_VERIFY(item(QStringLiteral("learnSwitch")));
    EXPECT_TRUE(item(QStringLiteral("contextSwitch"))->property("checked").toBool());
    // A click flips the preference, and the switch follows it back.
    click(item(QStringLiteral("contextSwitch")));
    QTRY_VERIFY(!settings.learning().contextAccuracy());
    // Changed from the settings' side in both directions. This shows that the switch still follows
    // the preference after a click and does not keep a state of its own.
    settings.learning().setContextAccuracy(true);
    EXPECT_TRUE(item(QStringLiteral("contextSwitch"))->property("checked").toBool());
    settings.learning().setContextAccuracy(false);
    EXPECT_FALSE(item(QStringLiteral("contextSwitch"))->property("checked").toBool());
    EXPECT_FALSE(item(QStringLiteral("learnSwitch"))->isEnabled()) << "learning needs context accuracy";
    // The disabled switch is also dimmed, so the state can be seen and not just felt when
    // clicking.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("learnSwitch"))->opacity(), 0.45);

    pages.card->close();
    EXPECT_FALSE(model.overlay());
    // Closing through the card leaves the section in the window model, as it does without a drawn
    // window.
    EXPECT_EQ(model.settingsSection(), SettingsSection::experimental);
}

TEST_F(SettingsViewQmlTest, TheAccountPageShowsTheUsernameRowsAndTheSessionError)
{
    ASSERT_NE(view->rootObject(), nullptr);
    model.openSettings(SettingsSection::account);
    QTRY_VERIFY(item(QStringLiteral("accountRow")));
    // The title is the username of the user stored in the constructor, not the email address.
    EXPECT_EQ(item(QStringLiteral("accountRow"))->property("title").toString(), QStringLiteral("ada"));
    QTRY_VERIFY(item(QStringLiteral("passwordRow")));
    // The error text sits in a container that is shown or hidden as a whole, so the parent is what
    // gets checked.
    EXPECT_FALSE(item(QStringLiteral("sessionError"))->parentItem()->isVisible());
    // The page has to follow the store's error directly: the check comes right after the call,
    // with no waiting and no reload.
    store->setLastError(QStringLiteral("The service is down"));
    EXPECT_TRUE(item(QStringLiteral("sessionError"))->parentItem()->isVisible());

    click(item(QStringLiteral("changePasswordStart")));
    // The password fields exist before the form is opened, so the wait is for being visible and
    // not for being found.
    QTRY_VERIFY(item(QStringLiteral("currentPassword"))->isVisible());
    screenshot(QStringLiteral("account-password"));
    // No error is a missing value, not an empty text, and it hides the container again.
    store->setLastError(std::nullopt);
    EXPECT_FALSE(item(QStringLiteral("sessionError"))->parentItem()->isVisible());
}

TEST_F(SettingsViewQmlTest, ANewRecoveryCodeShowsOnTheAccountsCodeCardWithThePhotoTip)
{
    ASSERT_NE(view->rootObject(), nullptr);
    model.openSettings(SettingsSection::account);
    QTRY_VERIFY(item(QStringLiteral("newCodeStart")));
    EXPECT_EQ(item(QStringLiteral("newPassword"))->property("placeholder").toString(),
              localized("account.newPassword"));
    // A new code takes two steps: the first button just brings up the confirmation, and the code
    // is asked for when that is clicked.
    click(item(QStringLiteral("newCodeStart")));
    QTRY_VERIFY(item(QStringLiteral("newCodeConfirm"))->isVisible());
    click(item(QStringLiteral("newCodeConfirm")));
    QTRY_VERIFY(item(QStringLiteral("codeCard"))->isVisible());
    // The service's answer "abcdefghjkmnpqrs" is shown as four groups of four capitals joined by
    // dashes.
    EXPECT_EQ(item(QStringLiteral("codeText"))->property("text").toString(), QStringLiteral("ABCD-EFGH-JKMN-PQRS"));
    EXPECT_EQ(item(QStringLiteral("codeUsername"))->property("text").toString(), QStringLiteral("ada"));
    // The tip's picture may appear later than the card, so it is awaited before the screenshot.
    QTRY_VERIFY(item(QStringLiteral("phoneGlyph"))->isVisible());
    screenshot(QStringLiteral("account-newcode"));
    click(item(QStringLiteral("copyCode")));
    // Comparing the whole list also proves that there was a single write, and that the code is
    // copied in the form shown, dashes included.
    EXPECT_EQ(pasteboard.secretWrites, QStringList{QStringLiteral("ABCD-EFGH-JKMN-PQRS")}) << "copied as a secret";
    EXPECT_EQ(item(QStringLiteral("copyCode"))->property("text").toString(), localized("account.code.copied"));
    click(item(QStringLiteral("codeDone")));
    QTRY_VERIFY(!item(QStringLiteral("codeCard"))->isVisible());
}

TEST_F(SettingsViewQmlTest, TheBarPositionIsPickedOnTheThreeScreens)
{
    ASSERT_NE(view->rootObject(), nullptr);
    model.openSettings(SettingsSection::system);
    QTRY_VERIFY(item(QStringLiteral("positionPicker")));
    // The regular size: full-size screens with their captions.
    const QQuickItem* right = drawn(QStringLiteral("position-right"));
    // Stops the test here when the item is missing, as the lines below use the pointer.
    ASSERT_TRUE(right);
    EXPECT_EQ(right->width(), 84 + 8);
    EXPECT_GT(right->height(), 56 + 8) << "a caption under the screen";
    // Nothing has been picked yet, so the centre is the position that applies by default.
    EXPECT_TRUE(drawn(QStringLiteral("position-center"))->property("isSelected").toBool());
    click(right);
    // The click has to reach the stored setting, not just the look of the picker.
    QTRY_COMPARE(settings.bar().barAnchor(), BarAnchor::right);
    // The pointer was taken before the click, so this relies on the three screens staying the same
    // items when the position changes.
    EXPECT_TRUE(right->property("isSelected").toBool());
    screenshot(QStringLiteral("system-position"));
}

} // namespace
