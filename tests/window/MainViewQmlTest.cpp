// The frame drawn for real (offscreen, Qt Quick's software renderer): the title bar's pills
// lead to the settings, the overlay host obeys the scrim and Escape, the narrow width collapses
// the sidebar, the window stays light on a dark desktop, and a picture of the window on every
// page and overlay, each over the models the application hands it, with the desktop light and
// dark, is written for a person to look at (VQ_SCREENSHOT_DIR).
#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "app/launch/AppLanguage.h"
#include "app/launch/LaunchAtLogin.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "coach/CoachData.h"
#include "coach/LearningApi.h"
#include "coach/cards/SuggestionsCard.h"
#include "coach/pages/CoachPages.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictionary/DictionaryPages.h"
#include "dictionary/TermJson.h"
#include "dictionary/TermStore.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeAudioPlayer.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakeMicrophones.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSecretStore.h"
#include "history/AudioPreview.h"
#include "history/HistoryFixture.h"
#include "history/HistoryList.h"
#include "history/HistoryRetry.h"
#include "home/GetStarted.h"
#include "home/HomeModel.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "kit/FrameTokens.h"
#include "navigation/WindowSettings.h"
#include "onboarding/Onboarding.h"
#include "pill/sheets/TranslateTooltip.h"
#include "pill/sheets/TranslateWording.h"
#include "platform/AppCatalog.h"
#include "settings/page/SettingsPages.h"
#include "style/AppFixture.h"
#include "style/AppNames.h"
#include "style/DictationLanguage.h"
#include "style/StyleModel.h"
#include "style/StyleSettings.h"
#include "transforms/SheetLinks.h"
#include "transforms/TransformPages.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/SidebarModel.h"
#include "window/TitleBarModel.h"
#include "window/TranslateHover.h"

#include <QAccessible>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include "support/MainWindowParts.h"
#include "support/ServiceTest.h"
#include "support/ViewTest.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vq;

namespace {

// The sidebar as a signed-in person sees it: their name, and the habits of the fake service's
// report (two being worked on, one fixed).
std::unique_ptr<SidebarModel> signedInSidebar(MainWindowModel& model)
{
    SidebarModel::Links links;
    // Holds the model by reference, so the model has to outlive the sidebar returned here.
    links.showTab = [&model](MainTab tab) { model.setTab(tab); };
    links.version = QStringLiteral("1.2.3");
    auto sidebar = std::make_unique<SidebarModel>(model, std::move(links));
    SessionUser user;
    user.id = QStringLiteral("u1");
    user.displayName = QStringLiteral("Ada Lovelace");
    sidebar->setUser(user);
    LearningSidebarPayload habits;
    habits.belowThreshold = false;
    // The first id, filler-um, is the one the page tests open as the habit page.
    habits.workingOn = {
        {QStringLiteral("filler-um"), QStringLiteral("fluency"), QStringLiteral("Filler words"), std::nullopt, 4, 9},
        {QStringLiteral("hedging"), QStringLiteral("fluency"), QStringLiteral("Hedging"), std::nullopt, 2, 6}};
    habits.fixed = {{QStringLiteral("run-ons"), QStringLiteral("clarity"), QStringLiteral("Run-on sentences"),
                     std::nullopt, 3, std::nullopt}};
    sidebar->setPayload(habits);
    return sidebar;
}

// Waits for the window's size, the overlay's fade and the sidebar's slide to end, then saves the
// window's picture with the desktop light, then dark: the same picture.
void saveWindow(QQuickView& view, test::FakeAppearance& appearance, const QString& name)
{
    const auto item = [&view](const char* n) { return view.rootObject()->findChild<QQuickItem*>(QLatin1String(n)); };
    // A resize reaches the root item only after events have run, so a picture taken at once could
    // show the old layout in the new size.
    QTRY_COMPARE(view.rootObject()->width(), qreal(view.width()));
    const QQuickItem* host = item("scrim")->parentItem();
    // Either no overlay is shown or it has finished fading in; a half-faded one would make the
    // picture differ from run to run.
    QTRY_VERIFY(!host->isVisible() || host->opacity() == 1.0);
    const QQuickItem* sidebar = item("sidebarPanel");
    // The parent's sidebarWidth is the width aimed for, 212 open or 52 collapsed, and the panel's
    // own width slides towards it; the two are equal once the slide has ended.
    QTRY_COMPARE(sidebar->width(), sidebar->parentItem()->property("sidebarWidth").toReal());
    test::ViewTest::saveAlwaysLight(view, appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                    QStringLiteral("main-window-") + name);
}

// Shows the frame without page models and drives it with mouse and key events at positions worked
// out from the items themselves. The window model, the title bar and the settings come from
// MainWindowParts; as a base class it is built before the members here and destroyed after them.
// Tests therefore act on the view and read the result from the model, or change the model and read
// the items.
class MainViewQmlTest : public ::testing::Test, protected test::MainWindowParts {
protected:
    MainViewQmlTest()
    {
        sidebar = signedInSidebar(model);
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding};
        models.sidebar = sidebar.get();
        window = makeMainView(models);
        // The same object as `window`, which owns it; this pointer is only valid while `window`
        // is.
        view = static_cast<QQuickView*>(window.get());
        // The geometry test's numbers are counted from this size.
        view->resize(1200, 780);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        // The sidebar's rows come in on the first frames (at once, with still motion): drawn
        // twice, they have settled and their animation timer has stopped.
        EXPECT_TRUE(test::ViewTest::drawn(*view));
        EXPECT_TRUE(test::ViewTest::drawn(*view));
    }

    QQuickItem* item(const char* name) const
    {
        QQuickItem* root = view->rootObject();
        // The root is null when the QML did not load, so tests assert the root before they use an
        // item.
        return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    // The centre of an item, in the window.
    QPoint centreOf(const QQuickItem* i) const
    {
        return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
    }
    void click(const QPoint& at) { QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at); }
    void press(Qt::Key key) { QTest::keyClick(view, key); }
    Onboarding onboarding;
    // Declared before the window, so the window is destroyed first and does not outlive the
    // sidebar model it shows.
    std::unique_ptr<SidebarModel> sidebar;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

TEST_F(MainViewQmlTest, TheFrameLoadsWithItsPanels)
{
    ASSERT_NE(view->rootObject(), nullptr) << "MainView.qml loads";
    ASSERT_TRUE(item("titleBar"));
    EXPECT_EQ(item("titleBar")->height(), 44);
    EXPECT_EQ(item("sidebarPanel")->width(), 212);
    EXPECT_EQ(item("sidebarPanel")->x(), 14);
    const QQuickItem* content = item("contentPanel");
    // Margin 14, sidebar 212 and gap 14 put the content's left edge at 240. Its right edge is 1200
    // - 14 = 1186, and it runs from 44, below the title bar, to 780 - 14 = 766.
    EXPECT_EQ(content->x(), 14 + 212 + 14);
    EXPECT_EQ(content->x() + content->width(), 1200 - 14);
    EXPECT_EQ(content->y(), 44);
    EXPECT_EQ(content->y() + content->height(), 780 - 14);
}

TEST_F(MainViewQmlTest, TheWindowsColoursStayLightOnADarkDesktopWhileOtherWindowsFollowIt)
{
    ASSERT_NE(view->rootObject(), nullptr);
    // The palette and a view's own dynamic colour as a view of each engine reads them.
    const QByteArray probe = "import QtQuick\nimport Voxquill\nQtObject {\n"
                             "  property bool dark: BrandPalette.dark\n"
                             "  property color page: BrandPalette.page\n"
                             "  property color ink: BrandPalette.ink\n"
                             "  property DynamicColor tint: DynamicColor { light: \"#456A85\"; dark: \"#8FB3CF\" }\n"
                             "  property color tinted: tint.value\n"
                             "}";
    QQmlEngine pillEngine; // another window's engine, as the pill's
    // The same source is created in both engines, so any difference between the two objects comes
    // from the engine they live in.
    QQmlComponent inWindow(view->engine());
    inWindow.setData(probe, QUrl());
    QQmlComponent elsewhere(&pillEngine);
    elsewhere.setData(probe, QUrl());
    // Hides the fixture's `window` inside this test: from here on the name means the probe object
    // in the window's engine.
    const std::unique_ptr<QObject> window{inWindow.create()};
    const std::unique_ptr<QObject> other{elsewhere.create()};
    ASSERT_TRUE(window && other) << inWindow.errorString().toStdString() << elsewhere.errorString().toStdString();
    const auto colour = [](const std::unique_ptr<QObject>& o, const char* name) {
        return o->property(name).value<QColor>();
    };

    // Dark comes twice so that the live objects are seen changing in both directions; the colours
    // have to follow a change and not just be right when created.
    for (const auto scheme : {Appearance::Scheme::dark, Appearance::Scheme::light, Appearance::Scheme::dark}) {
        appearance->setDesktop(scheme);
        const bool dark = scheme == Appearance::Scheme::dark;
        EXPECT_FALSE(window->property("dark").toBool());
        EXPECT_EQ(colour(window, "page"), QColor(0xFA, 0xF9, 0xF2));
        EXPECT_EQ(colour(window, "ink"), QColor(0x1F, 0x2F, 0x24));
        // A view's own DynamicColor must take its light value, #456A85, in this window too, and
        // not only the palette's colours.
        EXPECT_EQ(colour(window, "tinted"), QColor(0x45, 0x6A, 0x85));
        EXPECT_EQ(other->property("dark").toBool(), dark) << "another window follows the desktop";
        EXPECT_EQ(colour(other, "page"), dark ? QColor(0x24, 0x26, 0x24) : QColor(0xFA, 0xF9, 0xF2));
        EXPECT_EQ(colour(other, "tinted"), dark ? QColor(0x8F, 0xB3, 0xCF) : QColor(0x45, 0x6A, 0x85));
    }
}

TEST_F(MainViewQmlTest, TheTitleBarsPillsAreNamedForScreenReadersAndTheFallbackMicrophoneIsMarked)
{
    ASSERT_NE(view->rootObject(), nullptr);
    // French comes first and German second, so the pill reads as the first language followed by "+
    // Deutsch".
    settings.style().setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("de")});
    const auto name = [this](const char* pill) {
        return QAccessible::queryAccessibleInterface(item(pill))->text(QAccessible::Name);
    };
    const auto description = [this](const char* pill) {
        return QAccessible::queryAccessibleInterface(item(pill))->text(QAccessible::Description);
    };
    // A function and not a value, because the colour is read again after the microphones have
    // changed.
    const auto dot = [this] { return item("microphoneDot")->property("color").value<QColor>(); };

    EXPECT_EQ(name("microphonePill"), titleBar.microphoneName());
    EXPECT_EQ(name("keyPill"), qtTrId("frame.pill.key") + QLatin1Char(' ') + titleBar.keyLabel());
    EXPECT_EQ(name("languagesPill"), titleBar.firstLanguage() + QLatin1Char(' ') + titleBar.otherLanguages());
    EXPECT_TRUE(name("languagesPill").endsWith(QStringLiteral("+ Deutsch")));
    EXPECT_EQ(dot(), FrameTokens::accent());
    EXPECT_EQ(description("microphonePill"), qtTrId("frame.pill.microphone.help"));

    // A favourite that is not plugged in: another microphone stands in for it.
    test::FakeMicrophoneDevices devices;
    // The favourite usb-desk is not among the fake devices, so the selection resolves to a
    // fallback and still knows the favourite's name, which the description then mentions.
    settings.microphones().setFavouriteMicrophones(
        {AudioDevice{QStringLiteral("usb-desk"), QStringLiteral("Desk Mic")}});
    MicrophoneSelection selection(devices, settings.microphones());
    titleBar.setMicrophones(&selection);
    ASSERT_EQ(selection.resolved().reason.kind, MicReason::Kind::fallback);
    EXPECT_EQ(dot(), FrameTokens::poppy());
    EXPECT_EQ(description("microphonePill"), localized("mic.fallback %@", QStringLiteral("Desk Mic")));
    EXPECT_TRUE(description("microphonePill").contains(QStringLiteral("Desk Mic")));
    // The selection is local to this test while the title bar belongs to the fixture, so the title
    // bar lets go of it before it is destroyed.
    titleBar.setMicrophones(nullptr);
}

// A device's name reaches the microphone pill's hover text, which shows it as it stands.
TEST_F(MainViewQmlTest, AMicrophonesNameInThePillsHoverTextIsShownAsText)
{
    ASSERT_NE(view->rootObject(), nullptr);
    // Drawn as rich text, the tags would vanish from the words and the image would be looked up;
    // as plain text every character stays.
    const QString named = QStringLiteral("<b>Desk</b> <img src=\"x.png\"> Mic");
    test::FakeMicrophoneDevices devices;
    settings.microphones().setFavouriteMicrophones({AudioDevice{QStringLiteral("usb-desk"), named}});
    MicrophoneSelection selection(devices, settings.microphones());
    titleBar.setMicrophones(&selection);
    ASSERT_EQ(selection.resolved().reason.kind, MicReason::Kind::fallback);

    QTest::mouseMove(view, centreOf(item("microphonePill")));
    auto* tip = item("microphonePill")->property("toolTip").value<QObject*>();
    ASSERT_NE(tip, nullptr);
    // A tooltip opens some time after the pointer arrives, so its state is polled.
    QTRY_VERIFY(tip->property("opened").toBool());
    auto* words = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(words, nullptr);
    // The format is checked besides the text, since the text property would hold the same string
    // if it were drawn as markup.
    EXPECT_EQ(words->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(words->property("text").toString(), localized("mic.fallback %@", named));
    EXPECT_TRUE(words->property("text").toString().contains(named));
    // The pointer leaves the pill before the selection whose device the hover text names is taken
    // away.
    QTest::mouseMove(view, QPoint(600, 500));
    titleBar.setMicrophones(nullptr);
}

// Resting on the translate switch shows its card: the language translated from and whether it is
// on; with no language but English, why not and a button to the spoken languages.
TEST_F(MainViewQmlTest, TheTranslateSwitchsCardNamesItsSourceOrLeadsToTheSpokenLanguages)
{
    ASSERT_NE(view->rootObject(), nullptr);
    // English is not a language to translate from, so with English first the card has to name
    // French.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    QQuickItem* chip = item("translateChip");
    QQuickItem* card = item("translateCard");
    ASSERT_TRUE(chip && card);
    // Gives an empty text for an item that is missing or hidden, so a matching text also proves
    // that the line can be seen.
    const auto text = [card](const char* name) {
        const QQuickItem* i = test::ViewTest::first(card, QLatin1String(name));
        return i && i->isVisible() ? i->property("text").toString() : QString();
    };
    // Named by what the card says, on one line, and valued on or off.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name),
              TranslateTooltip::plain(true, false, QStringLiteral("fr")));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Description), localized("common.off"));
    QTest::mouseMove(view, centreOf(chip));
    QTRY_COMPARE(card->opacity(), 1.0);
    EXPECT_EQ(text("cardTitle"), TranslateWording::label(QStringLiteral("fr")));
    EXPECT_TRUE(text("cardTitle").contains(QStringLiteral("French"))) << text("cardTitle").toStdString();
    EXPECT_EQ(text("cardDetail"), localized("translate.tooltip.off"));
    EXPECT_FALSE(test::ViewTest::first(card, QStringLiteral("cardButtons"))->isVisible());

    // A regional form counts as English as well. The card is already open here, so its lines have
    // to change in place.
    settings.style().setPreferredLanguages({QStringLiteral("en-GB")});
    EXPECT_EQ(text("cardTitle"), localized("translate.tooltip.unavailable.title"));
    EXPECT_EQ(text("cardDetail"), localized("translate.tooltip.unavailable.body"));
    // The switch is at half strength, its card at full.
    EXPECT_EQ(chip->property("contentItem").value<QQuickItem*>()->opacity(), 0.5);
    // Opacity carries down to an item's children, so the dimming is looked for on the content item
    // while the switch itself stays at full strength.
    EXPECT_EQ(chip->opacity(), 1.0);
    EXPECT_EQ(card->opacity(), 1.0);
    QQuickItem* link = nullptr;
    // The button may not exist yet when the card's text has changed, so each try looks it up again
    // and the last one found is kept in `link`.
    QTRY_VERIFY((link = test::ViewTest::first(card, QStringLiteral("cardButton0"))) != nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name),
              localized("translate.tooltip.unavailable.link"));
    QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model.overlay(), WindowOverlay::settings());
    EXPECT_EQ(model.settingsSection(), SettingsSection::general);
    // Opening the general section is not enough: the press also has to name the spoken languages
    // as the place to focus.
    EXPECT_EQ(model.settingsFocus(), SettingsFocus::spokenLanguages);
    QTest::mouseMove(view, QPoint(600, 500));
}

TEST_F(MainViewQmlTest, PillsOpenTheirSettingsAndTheSheetCoversOnlyTheContent)
{
    ASSERT_NE(view->rootObject(), nullptr);
    click(centreOf(item("keyPill")));
    EXPECT_EQ(model.overlay(), WindowOverlay::settings());
    EXPECT_EQ(model.settingsSection(), SettingsSection::shortcuts);
    const QQuickItem* sheet = item("sheet");
    const QRectF inScene = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
    const QQuickItem* content = item("contentPanel");
    // An inset of 16 on each side takes 32 off both measures. The content is 946 by 722 at (240,
    // 44), so the sheet is 914 by 690 at (256, 60) and leaves the title bar and the sidebar
    // uncovered.
    EXPECT_EQ(inScene, QRectF(content->x() + 16, content->y() + 16, content->width() - 32, content->height() - 32));

    click(centreOf(item("languagesPill")));
    EXPECT_EQ(model.settingsSection(), SettingsSection::general) << "the title bar stays usable under an overlay";
    click(centreOf(item("settingsPill")));
    // This pill names no section, so the one opened by the languages pill just before has to be
    // kept.
    EXPECT_EQ(model.settingsSection(), SettingsSection::general) << "the section shown last";
}

TEST_F(MainViewQmlTest, EscapeAndTheScrimCloseEveryOverlayButTheConsentSheet)
{
    ASSERT_NE(view->rootObject(), nullptr);
    const QQuickItem* content = item("contentPanel");
    // Inside the content panel but outside the sheet (inset 16).
    const QPoint onScrim = content->mapToScene(QPointF(8, 8)).toPoint();

    model.openSettings();
    press(Qt::Key_Escape);
    EXPECT_FALSE(model.overlay()) << "Escape closes the settings";
    model.setOverlay(WindowOverlay::feedback());
    click(onScrim);
    EXPECT_FALSE(model.overlay()) << "so does a click on the scrim";

    // Both ways out are tried before the one check, so it fails if either of them closes the
    // sheet.
    model.setOverlay(WindowOverlay::consent());
    press(Qt::Key_Escape);
    click(onScrim);
    EXPECT_EQ(model.overlay(), WindowOverlay::consent()) << "the consent sheet stays";
    click(centreOf(item("sheetClose")));
    EXPECT_FALSE(model.overlay()) << "its own button closes it";
}

TEST_F(MainViewQmlTest, TheSheetsCloseButtonIsReachedByTabAndPressedByEnter)
{
    ASSERT_NE(view->rootObject(), nullptr);
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so a handler for
    // just one of them would pass half of this test.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        model.setOverlay(WindowOverlay::consent());
        QQuickItem* close = item("sheetClose");
        // A hidden item cannot take the focus, so tabbing starts only when the button is visible.
        QTRY_VERIFY(close->isVisible());
        // Twenty presses are the limit, so a focus chain that does not include the button ends in
        // the assertion below and not in an endless loop.
        for (int i = 0; i < 20 && !close->hasActiveFocus(); ++i)
            press(Qt::Key_Tab);
        ASSERT_TRUE(close->hasActiveFocus()) << "Tab reaches the close button";
        press(enter);
        EXPECT_FALSE(model.overlay()) << "and Enter presses it";
    }
}

TEST_F(MainViewQmlTest, ANarrowWindowCollapsesTheSidebarAndItsToggleOpensIt)
{
    ASSERT_NE(view->rootObject(), nullptr);
    QQuickItem* frame = item("sidebarPanel")->parentItem();
    // Narrow collapses to 52 without being asked, and the toggle then opens to 212. Back at wide,
    // the stored choice is still open, so the next press collapses to 52, and that press is the
    // one found in the settings.
    model.setWindowIsNarrow(true);
    EXPECT_EQ(frame->property("sidebarWidth").toInt(), 52);
    click(centreOf(item("sidebarToggle")));
    EXPECT_EQ(frame->property("sidebarWidth").toInt(), 212);
    model.setWindowIsNarrow(false);
    click(centreOf(item("sidebarToggle")));
    EXPECT_EQ(frame->property("sidebarWidth").toInt(), 52) << "wide: the stored choice";
    EXPECT_TRUE(settings.window().sidebarCollapsed());
}

// The window a signed-in person sees, each page and overlay over the models the application hands
// it: a history of takes, the coach's report, the dictionary's terms and the transforms, served by
// the fake service; the style page over installed applications; the settings card; the consent
// sheet over the session; the translate switch's card over the home page.
class MainWindowPagesTest : public test::HistoryFixture<test::ServiceTest>, protected test::MainWindowParts {
protected:
    // Everything the pages read is put in place before the models and the view exist: the history,
    // the signed-in user, the service's terms and the installed applications. The view comes last
    // because showing it makes the first page read its data.
    MainWindowPagesTest()
    {
        // Dates and numbers then look alike on every machine. The default locale belongs to the
        // whole process, not just to this fixture.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        seedHistory();
        SessionUser user;
        user.id = kUser;
        user.username = QStringLiteral("ada");
        user.displayName = QStringLiteral("Ada Lovelace");
        user.email = QStringLiteral("ada@example.org");
        session.store(QStringLiteral("tok"), user);
        fake->on("GET", QStringLiteral("/api/v1/terms"),
                 test::FakeAnswer::json(test::payloadJson(
                     {test::termJson(QStringLiteral("Anya Petrova"), {}, QStringLiteral("learned")),
                      test::termJson(QStringLiteral("Kubernetes"), {QStringLiteral("cooper netties")}),
                      test::termJson(QStringLiteral("Zephyr Row"))})));
        apps.entry(QStringLiteral("slack"), QStringLiteral("Slack"));
        apps.entry(QStringLiteral("org.gnome.Evolution"), QStringLiteral("Evolution"));
        // seedHistory() has to have run by now, since both the home and the coach models are built
        // on its store.
        makeHome();
        makeCoach();
        makeSettingsPages();
        style = std::make_unique<StyleModel>(settings.style(), model, *catalog, StyleModel::Links{});
        sidebar = signedInSidebar(model);

        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding, &session};
        models.consent = &consent;
        models.home = home.get();
        models.dictionary = &dictionary;
        models.settingsPages = &settingsPages;
        models.style = style.get();
        models.sidebar = sidebar.get();
        models.transforms = &transforms;
        models.coach = coachPages.get();
        models.suggestions = &suggestions;
        window = makeMainView(models);
        view = static_cast<QQuickView*>(window.get());
        EXPECT_TRUE(test::ViewTest::show(*view, {1200, 780}));
    }
    // Takes things down from the user to the used: first the window that shows all the models,
    // then the coach's pages before their data, and the home model before the list, which itself
    // refers to the retry.
    ~MainWindowPagesTest() override
    {
        window.reset();
        coachPages.reset();
        coach.reset();
        home.reset();
        list.reset();
        retry.reset();
    }

    // Today's takes (a translated one, one with a suggestion) and yesterday's, with their totals.
    void seedHistory()
    {
        start();
        // The first argument is how many minutes ago the take was made: 5 and 45 for the recent
        // ones, 60 * 24 = 1440 for the one a day back.
        HistoryEntry translated = made(5, QStringLiteral("Could you send me the bill, please?"));
        // The spoken Spanish is kept beside the English text, and the flag marks the take as
        // translated.
        translated.rawText = QStringLiteral("¿Me puedes mandar la cuenta, por favor?");
        translated.translated = true;
        HistoryEntry tipped = made(45, QStringLiteral("I goed to the meeting early and took notes."));
        CoachTip tip;
        tip.kind = CoachTipKind::grammar;
        // The word occurs as it stands in the take's text, so the suggestion has something to
        // point at.
        tip.before = QStringLiteral("goed");
        tip.after = QStringLiteral("went");
        tipped.tip = tip;
        const HistoryEntry yesterday = made(
            60 * 24, QStringLiteral("The quarterly numbers are in; I will share them after lunch."));
        seed({translated, tipped, yesterday});
        // The totals are written by hand and not counted from the takes: the 3 dictations and 1
        // suggestion agree with what is seeded, while the 1234 words do not come from these texts.
        put(accountDir() + QStringLiteral("/totals.json"),
            R"({"words":1234,"dictations":3,"seconds":95,"suggestions":1,"activeDays":[]})");
        // Comes last, so the takes and the totals are already on disk when the account is opened.
        store->activate(kAccount);
    }
    void makeHome()
    {
        retry = std::make_unique<HistoryRetry>(*store, HistoryRetry::Links{});
        HistoryList::Links l;
        l.keepAudio = [] { return true; };
        l.dictationKeys = [] { return QStringLiteral("Right Ctrl"); };
        l.translateBadge = [] { return TranslateWording::badge(QStringLiteral("es")); };
        list = std::make_unique<HistoryList>(*store, *retry, preview, std::move(l), *clock);
        HomeModel::Links h;
        // Fixed answers, so the home page does not depend on what the session or the consent says.
        h.signedIn = [] { return true; };
        h.aiConsented = [] { return true; };
        h.displayName = [] { return std::optional<QString>(QStringLiteral("Ada Lovelace")); };
        home = std::make_unique<HomeModel>(*store, *list, steps, std::move(h), *clock);
    }
    void makeCoach()
    {
        // The reads go through the client to the fake service; only the user's id is answered
        // here, with the same id that is stored in the session.
        CoachData::Links links = LearningApi::coachReads(client());
        links.userId = [] { return std::optional<QString>(kUser); };
        coach = std::make_unique<CoachData>(std::move(links), *clock);
        CoachPages::Links p;
        p.signedIn = [] { return true; };
        p.showHabit = [this](const QString& id) { model.showHabit(id); };
        // std::function needs something it can copy, so the names sit behind a shared pointer; one
        // AppNames then serves every call for as long as the link lives.
        p.appName = [names = std::make_shared<AppNames>(*catalog)](const QString& id) {
            return names->lookup(id).name;
        };
        p.history = store.get();
        p.showSuggestionsCard = [this](const QUuid& id) { model.showSuggestionsCard(id); };
        p.navigator = &model;
        coachPages = std::make_unique<CoachPages>(*coach, std::move(p), *clock);
    }
    void makeSettingsPages()
    {
        // Plugged in before the general settings are built on the selection, so there is a
        // microphone to list.
        microphones.plug(QStringLiteral("usb"), QStringLiteral("USB Microphone"));
        SettingsPages& p = settingsPages;
        p.settings = settings.object();
        // Each model made with new takes the settings pages as its parent, which deletes it; the
        // fields are plain pointers and nothing here frees them.
        p.card = new SettingsCard(model, QStringLiteral("1.2.3"), &p);
        p.general = new GeneralSettingsModel(settings.hotkeys(), settings.style(), settings.microphones(), selection,
                                             language, layout, {}, &p);
        p.languages = new LanguagePicker(settings.style(), DictationLanguage::catalogue(), &p);
        p.highlight = new LanguagesHighlight(model, *clock, &p);
        p.system = new SystemSettingsModel(settings.bar(), launch, *clock, &p);
        p.coach = new CoachSettingsModel(settings.coach(), &p);
        p.shortcuts = new ShortcutSettingsModel(settings.hotkeys(), settings.style(), layout, capture, permission,
                                                section, &p);
        p.experimental = new ExperimentalSettingsModel(settings.store(), defaults, &p);
        p.account = new AccountSettingsModel(session, {}, QUrl(QStringLiteral("https://example.org/terms")),
                                             QUrl(QStringLiteral("https://example.org/privacy")), &p);
        p.username = new UsernameAccountRows({}, pasteboard, &p);
    }

    QList<QQuickItem*> shown(const char* name) const
    {
        return test::ViewTest::shown(view->rootObject(), QLatin1String(name));
    }
    // A way into the window's content: what opens it, and the item it shows.
    struct Route {
        const char* name;
        std::function<void()> open;
        const char* shows;
    };
    // Returns the action instead of doing it, so that a table of routes can be built first and
    // each tab opened in its turn.
    std::function<void()> tab(MainTab t)
    {
        return [this, t] { model.setTab(t); };
    }
    // What the page asked of the service was answered, and the window drew it.
    bool settled() const
    {
        // The first drawing lets a page that was just opened send its requests; without it
        // settleNetwork() could find nothing to wait for. The later drawings put the answers on
        // screen. A step that fails ends the chain.
        return test::ViewTest::drawn(*view) && settleNetwork() && test::ViewTest::drawn(*view) &&
            test::ViewTest::drawn(*view);
    }
    void screenshot(const QString& name) { saveWindow(*view, *appearance, name); }

    // Static, so the lambdas can use it without capturing it and it is ready before any member is
    // built.
    static inline const QString kUser = QStringLiteral("user-1");
    Onboarding onboarding;
    test::FakeSecretStore keyring;
    // From here down the order of the members matters: the consent is built on the session, the
    // preview on the player, and the settings models on the microphones, the language and the
    // launch setting.
    SessionStore session{defaults, client(), keyring};
    AIConsent consent{session, gate, client()};
    GetStarted steps{defaults, 3};
    test::FakeAudioPlayer player;
    AudioPreview preview{player};
    std::unique_ptr<HistoryRetry> retry;
    std::unique_ptr<HistoryList> list;
    std::unique_ptr<HomeModel> home;
    test::AppFixture apps;
    std::shared_ptr<AppCatalog> catalog = makeAppCatalog();
    std::unique_ptr<CoachData> coach;
    std::unique_ptr<CoachPages> coachPages;
    TermStore terms{{&client(), &defaults, [] { return std::optional<QString>(kUser); }}};
    DictionaryPages dictionary{terms, settings.learning(), defaults, {[] { return true; }, {}}, *clock};
    std::unique_ptr<StyleModel> style;
    ShortcutCapture capture{*clock};
    TransformPages transforms{settings.hotkeys(), layout, capture, test::serviceSheetLinks()};
    test::FakeMicrophoneDevices microphones;
    MicrophoneSelection selection{microphones, settings.microphones(), *clock};
    AppLanguage language{defaults, {QStringLiteral("en")}, {QStringLiteral("en")}};
    LaunchAtLogin launch{defaults, [] { return QStringLiteral("/opt/voxquill/bin/voxquill"); }};
    std::shared_ptr<test::FakeAccessibilityTrust> trust = std::make_shared<test::FakeAccessibilityTrust>();
    AccessibilityPermission permission{trust};
    ShortcutSectionModel section{settings.hotkeys(), layout, capture};
    test::FakePasteboard pasteboard;
    // Declared after the objects its models refer to, so the models it owns are deleted before
    // those objects are.
    SettingsPages settingsPages;
    SuggestionsCard suggestions;
    std::unique_ptr<SidebarModel> sidebar;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

// Every object of the window's content: the root item and all it holds.
QList<QPointer<QObject>> contentOf(QQuickView& view)
{
    // A QPointer turns null when its object is deleted, so the list can later tell what is left
    // without touching freed memory.
    QList<QPointer<QObject>> objects;
    if (QQuickItem* root = view.rootObject()) {
        objects.append(root);
        for (QObject* o : root->findChildren<QObject*>())
            objects.append(o);
    }
    return objects;
}

bool allGone(const QList<QPointer<QObject>>& objects)
{
    // An empty list counts as all gone, so callers first make sure that they collected something.
    return std::all_of(objects.begin(), objects.end(), [](const QPointer<QObject>& o) { return o.isNull(); });
}

// A closed window keeps none of its content (its pages, the walkthrough once it ended) and, opened
// again, shows what its models say: the same page, overlay or walkthrough step.
TEST_F(MainWindowPagesTest, AClosedWindowKeepsNoContentAndShowsTheSameAgainWhenItOpens)
{
    // The routes build on one another and nothing is reset in between: the settings open over the
    // habit page, and the walkthrough begins with the settings still open. The end of the test
    // relies on that.
    const Route routes[] = {
        {"home", tab(MainTab::home), "transcript"},
        {"dictionary", tab(MainTab::dictionary), "entryTerm"},
        {"habit", [this] { model.showHabit(QStringLiteral("filler-um")); }, "habitRule"},
        {"settings", [this] { model.openSettings(SettingsSection::general); }, "settingsCard"},
        {"walkthrough", [this] { onboarding.begin(OnboardingRun::full, true); }, "walkthroughScreen"},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        route.open();
        const auto showsIt = [&] { return !shown(route.shows).isEmpty(); };
        ASSERT_TRUE(test::ViewTest::waitFor(showsIt)) << route.shows;
        // Objects created after the list is taken would not be watched, so the page has to have
        // its data and be drawn first.
        ASSERT_TRUE(settled());
        const QList<QPointer<QObject>> before = contentOf(*view);
        // Guards the check below, which a nearly empty window would pass without proving anything.
        ASSERT_GT(before.size(), 100);

        view->close();
        // Deletion may wait for the event loop, so it is polled; on failure the message counts the
        // objects still alive.
        EXPECT_TRUE(test::ViewTest::waitFor([&] { return allGone(before); }))
            << std::count_if(before.begin(), before.end(), [](const QPointer<QObject>& o) { return !o.isNull(); })
            << " of " << before.size() << " objects left";
        EXPECT_EQ(view->rootObject(), nullptr);

        // The route is not opened a second time, so whatever appears now can only come from the
        // models' state.
        EXPECT_TRUE(test::ViewTest::show(*view, {1200, 780}));
        EXPECT_TRUE(test::ViewTest::waitFor(showsIt)) << "shown again";
        ASSERT_TRUE(settled());
    }
    // The walkthrough's end lets its view go with it.
    QQuickItem* loader = test::ViewTest::first(view->rootObject(), QStringLiteral("walkthroughLoader"));
    ASSERT_NE(loader, nullptr);
    // Looked up after the last reopening, because the walkthrough collected in the loop went away
    // with the closed window.
    QObject* walkthroughView = loader->property("item").value<QObject*>();
    ASSERT_NE(walkthroughView, nullptr);
    // Hides the fixture's `steps` for the rest of this test; here it is the list of the
    // walkthrough's objects.
    QList<QPointer<QObject>> steps{walkthroughView};
    for (QObject* o : walkthroughView->findChildren<QObject*>())
        steps.append(o);
    ASSERT_FALSE(steps.isEmpty());
    onboarding.dismissForNow();
    EXPECT_TRUE(test::ViewTest::waitFor([&] { return allGone(steps); }));
    // The settings were opened by the fourth route and not closed since, so their card is what
    // lies under the walkthrough.
    EXPECT_TRUE(test::ViewTest::waitFor([&] { return !shown("settingsCard").isEmpty(); }))
        << "the window goes back to what it showed";
}

// Every route the sidebar and the shell open shows its own page once its data came: the item
// named in the row is the page's, drawn over what the model read.
TEST_F(MainWindowPagesTest, APictureOfEveryPageAndOverlay)
{
    ASSERT_NE(view->rootObject(), nullptr);
    settings.style().setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es")});
    const Route pages[] = {
        {"home", tab(MainTab::home), "transcript"},
        {"coach", tab(MainTab::coach), "weekSentence"},
        {"dictionary", tab(MainTab::dictionary), "entryTerm"},
        {"style", tab(MainTab::style), "styleTabs"},
        {"transforms", tab(MainTab::transforms), "transformCards"},
        {"habit", [this] { model.showHabit(QStringLiteral("filler-um")); }, "habitRule"},
    };
    for (const Route& page : pages) {
        SCOPED_TRACE(page.name);
        page.open();
        ASSERT_TRUE(test::ViewTest::waitFor([&] { return !shown(page.shows).isEmpty(); })) << page.shows;
        ASSERT_TRUE(settled());
        // Some of the named items are containers without a text property, which gives an invalid
        // value and passes; an item that does have a text must not be empty, or the page was drawn
        // before its data came.
        const QVariant text = shown(page.shows).first()->property("text");
        EXPECT_TRUE(!text.isValid() || !text.toString().isEmpty()) << "drawn over what the page read";
        screenshot(QString::fromLatin1(page.name));
    }
    // The habit page was the last one opened; it is cleared and the home tab chosen, so the
    // overlays below are pictured over the home page.
    model.setHabitId(std::nullopt);
    model.setTab(MainTab::home);
    model.openSettings(SettingsSection::general);
    ASSERT_TRUE(test::ViewTest::waitFor([&] { return !shown("settingsCard").isEmpty(); }));
    screenshot(QStringLiteral("settings"));
    // The model holds one overlay at a time, so this replaces the settings without closing them
    // first.
    model.setOverlay(WindowOverlay::consent());
    ASSERT_TRUE(test::ViewTest::waitFor([&] { return !shown("consentSheet").isEmpty(); }));
    screenshot(QStringLiteral("consent"));
    model.setOverlay(std::nullopt);
    // A past take's suggestions over the window.
    HistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.text = QStringLiteral("I goed to the shop yesterday and buyed some bread");
    // A fixed date and time instead of the current one, so that the picture is the same on every
    // run.
    entry.createdAt = QDateTime(QDate(2026, 3, 12), QTime(21, 41));
    CoachTip tip;
    tip.kind = CoachTipKind::grammar;
    tip.before = QStringLiteral("I goed");
    tip.after = QStringLiteral("I went");
    tip.headline = QStringLiteral("Past tense of go");
    // Carries emphasis marks, so the picture shows how the card draws them.
    tip.explanation = QStringLiteral("The past of **go** is *went*.");
    entry.tip = tip;
    CoachAside aside;
    aside.before = QStringLiteral("buyed");
    aside.after = QStringLiteral("bought");
    aside.headline = QStringLiteral("Past tense of buy");
    // A second suggestion for the same take, given without an explanation, so the card is drawn
    // with both a full and a short entry.
    entry.also = {aside};
    suggestions.setEntry(entry);
    // The card counts as shown while its parent is still fading in, so the parent's opacity is
    // awaited too.
    ASSERT_TRUE(test::ViewTest::waitFor([&] {
        return !shown("suggestionsCard").isEmpty() && shown("suggestionsCard")[0]->parentItem()->opacity() == 1.0;
    }));
    screenshot(QStringLiteral("suggestions"));
    // Taken away again, since the card would otherwise lie over the pictures that follow.
    suggestions.setEntry(std::nullopt);
    // The translate switch's card, the pointer resting on the switch; then with English alone.
    settings.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    // value(0) gives null for an empty list, where an index would be out of range; the assertion
    // below then reports it.
    QQuickItem* chip = shown("translateChip").value(0);
    QQuickItem* card = test::ViewTest::first(view->rootObject(), QStringLiteral("translateCard"));
    ASSERT_TRUE(chip && card);
    QTest::mouseMove(view, chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2)).toPoint());
    // The show delay runs on the test's clock and begins with the hover. Advancing the clock
    // before the hover has arrived would spend the time too early, and the card would not open.
    ASSERT_TRUE(test::ViewTest::waitFor([&] { return chip->property("hovered").toBool(); }));
    clock->advance(TranslateHover::kShowDelayMs);
    ASSERT_TRUE(test::ViewTest::waitFor([&] { return card->opacity() == 1.0; }));
    screenshot(QStringLiteral("translate-card"));
    settings.style().setPreferredLanguages({QStringLiteral("en-GB")});
    // The button appears only when English stands alone, so waiting for it also makes sure the
    // card has changed over before the picture.
    ASSERT_TRUE(
        test::ViewTest::waitFor([&] { return !test::ViewTest::shown(card, QStringLiteral("cardButton0")).isEmpty(); }));
    screenshot(QStringLiteral("translate-card-unavailable"));
    QTest::mouseMove(view, QPoint(600, 500));
    // Hiding has a delay of its own on the same clock, so moving the pointer away is not enough.
    clock->advance(TranslateHover::kHideDelayMs);
    ASSERT_TRUE(test::ViewTest::waitFor([&] { return card->opacity() == 0.0; }));
    settings.style().setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es")});
    settings.style().setTranslateEnabled(true);
    // The narrow layout is set on the model here as well as the size on the view; the screenshot
    // then waits for the new width and for the sidebar to finish its slide.
    view->resize(1000, 700);
    model.setWindowIsNarrow(true);
    screenshot(QStringLiteral("narrow"));
}
} // namespace
