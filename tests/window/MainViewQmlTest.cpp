// The frame drawn for real (offscreen, Qt Quick's software renderer): the title bar's pills
// lead to the settings, the overlay host obeys the scrim and Escape, the narrow width collapses
// the sidebar, the window stays light on a dark desktop, and a picture of the window on every
// route, with the desktop light and dark, is written for a person to look at (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/Settings.h"
#include "audio/MicrophoneSelection.h"
#include "cards/SuggestionsCard.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakeMicrophones.h"
#include "kit/FrameTokens.h"
#include "onboarding/Onboarding.h"
#include "pill/TranslateTooltip.h"
#include "pill/TranslateWording.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/SidebarModel.h"
#include "window/TitleBarModel.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/MainWindowParts.h"
#include "support/ViewTest.h"

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)

using namespace vq;

namespace {

class MainViewQmlTest : public ::testing::Test, protected test::MainWindowParts {
protected:
    MainViewQmlTest()
    {
        // The sidebar as a signed-in person sees it: their habits and their name.
        SidebarModel::Links links;
        links.showTab = [this](MainTab tab) { model.setTab(tab); };
        links.version = QStringLiteral("1.2.3");
        sidebar = std::make_unique<SidebarModel>(model, std::move(links));
        SessionUser user;
        user.id = QStringLiteral("u1");
        user.displayName = QStringLiteral("Ada Lovelace");
        sidebar->setUser(user);
        LearningSidebarPayload habits;
        habits.belowThreshold = false;
        habits.workingOn = {{QStringLiteral("filler-words"), QStringLiteral("fluency"), QStringLiteral("Filler words"),
                             std::nullopt, 4, 9}};
        habits.fixed = {{QStringLiteral("run-ons"), QStringLiteral("clarity"), QStringLiteral("Run-ons"), std::nullopt,
                         3, std::nullopt}};
        sidebar->setPayload(habits);
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding};
        models.suggestions = &suggestions;
        models.sidebar = sidebar.get();
        window = makeMainView(models);
        view = static_cast<QQuickView*>(window.get());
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
        return root ? root->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    // The centre of an item, in the window.
    QPoint centreOf(const QQuickItem* i) const
    {
        return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint();
    }
    void click(const QPoint& at) { QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at); }
    void press(Qt::Key key) { QTest::keyClick(view, key); }
    // Waits for the window's size, the overlay's fade and the sidebar's slide to end before a
    // picture is taken.
    void settle()
    {
        QTRY_COMPARE(view->rootObject()->width(), qreal(view->width()));
        const QQuickItem* host = item("scrim")->parentItem();
        QTRY_VERIFY(!host->isVisible() || host->opacity() == 1.0);
        const QQuickItem* sidebar = item("sidebarPanel");
        QTRY_COMPARE(sidebar->width(), sidebar->parentItem()->property("sidebarWidth").toReal());
    }
    // The window's picture with the desktop light, then dark: the same picture.
    void screenshot(const QString& name)
    {
        settle();
        test::ViewTest::saveAlwaysLight(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                        QStringLiteral("main-window-") + name);
    }

    Onboarding onboarding;
    SuggestionsCard suggestions;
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
    QQmlComponent inWindow(view->engine());
    inWindow.setData(probe, QUrl());
    QQmlComponent elsewhere(&pillEngine);
    elsewhere.setData(probe, QUrl());
    const std::unique_ptr<QObject> window{inWindow.create()};
    const std::unique_ptr<QObject> other{elsewhere.create()};
    ASSERT_TRUE(window && other) << inWindow.errorString().toStdString() << elsewhere.errorString().toStdString();
    const auto colour = [](const std::unique_ptr<QObject>& o, const char* name) {
        return o->property(name).value<QColor>();
    };

    for (const auto scheme : {Appearance::Scheme::dark, Appearance::Scheme::light, Appearance::Scheme::dark}) {
        appearance->setDesktop(scheme);
        const bool dark = scheme == Appearance::Scheme::dark;
        EXPECT_FALSE(window->property("dark").toBool());
        EXPECT_EQ(colour(window, "page"), QColor(0xFA, 0xF9, 0xF2));
        EXPECT_EQ(colour(window, "ink"), QColor(0x1F, 0x2F, 0x24));
        EXPECT_EQ(colour(window, "tinted"), QColor(0x45, 0x6A, 0x85));
        EXPECT_EQ(other->property("dark").toBool(), dark) << "another window follows the desktop";
        EXPECT_EQ(colour(other, "page"), dark ? QColor(0x24, 0x26, 0x24) : QColor(0xFA, 0xF9, 0xF2));
        EXPECT_EQ(colour(other, "tinted"), dark ? QColor(0x8F, 0xB3, 0xCF) : QColor(0x45, 0x6A, 0x85));
    }
}

TEST_F(MainViewQmlTest, TheTitleBarsPillsAreNamedForScreenReadersAndTheFallbackMicrophoneIsMarked)
{
    ASSERT_NE(view->rootObject(), nullptr);
    settings.setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("de")});
    const auto name = [this](const char* pill) {
        return QAccessible::queryAccessibleInterface(item(pill))->text(QAccessible::Name);
    };
    const auto description = [this](const char* pill) {
        return QAccessible::queryAccessibleInterface(item(pill))->text(QAccessible::Description);
    };
    const auto dot = [this] { return item("microphoneDot")->property("color").value<QColor>(); };

    EXPECT_EQ(name("microphonePill"), titleBar.microphoneName());
    EXPECT_EQ(name("keyPill"), qtTrId("frame.pill.key") + QLatin1Char(' ') + titleBar.keyLabel());
    EXPECT_EQ(name("languagesPill"), titleBar.firstLanguage() + QLatin1Char(' ') + titleBar.otherLanguages());
    EXPECT_TRUE(name("languagesPill").endsWith(QStringLiteral("+ Deutsch")));
    EXPECT_EQ(dot(), FrameTokens::accent());
    EXPECT_EQ(description("microphonePill"), qtTrId("frame.pill.microphone.help"));

    // A favourite that is not plugged in: another microphone stands in for it.
    test::FakeMicrophoneDevices devices;
    settings.setFavouriteMicrophones({AudioDevice{QStringLiteral("usb-desk"), QStringLiteral("Desk Mic")}});
    MicrophoneSelection selection(devices, settings);
    titleBar.setMicrophones(&selection);
    ASSERT_EQ(selection.resolved().reason.kind, MicReason::Kind::fallback);
    EXPECT_EQ(dot(), FrameTokens::poppy());
    EXPECT_EQ(description("microphonePill"), localized("mic.fallback %@", QStringLiteral("Desk Mic")));
    EXPECT_TRUE(description("microphonePill").contains(QStringLiteral("Desk Mic")));
    titleBar.setMicrophones(nullptr);
}

// A device's name reaches the microphone pill's hover text, which shows it as it stands.
TEST_F(MainViewQmlTest, AMicrophonesNameInThePillsHoverTextIsShownAsText)
{
    ASSERT_NE(view->rootObject(), nullptr);
    const QString named = QStringLiteral("<b>Desk</b> <img src=\"x.png\"> Mic");
    test::FakeMicrophoneDevices devices;
    settings.setFavouriteMicrophones({AudioDevice{QStringLiteral("usb-desk"), named}});
    MicrophoneSelection selection(devices, settings);
    titleBar.setMicrophones(&selection);
    ASSERT_EQ(selection.resolved().reason.kind, MicReason::Kind::fallback);

    QTest::mouseMove(view, centreOf(item("microphonePill")));
    auto* tip = item("microphonePill")->property("toolTip").value<QObject*>();
    ASSERT_NE(tip, nullptr);
    QTRY_VERIFY(tip->property("opened").toBool());
    auto* words = tip->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(words->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(words->property("text").toString(), localized("mic.fallback %@", named));
    EXPECT_TRUE(words->property("text").toString().contains(named));
    QTest::mouseMove(view, QPoint(600, 500));
    titleBar.setMicrophones(nullptr);
}

// Resting on the translate switch shows its card: the language translated from and whether it is
// on; with no language but English, why not and a button to the spoken languages.
TEST_F(MainViewQmlTest, TheTranslateSwitchsCardNamesItsSourceOrLeadsToTheSpokenLanguages)
{
    ASSERT_NE(view->rootObject(), nullptr);
    settings.setPreferredLanguages({QStringLiteral("en"), QStringLiteral("fr")});
    QQuickItem* chip = item("translateChip");
    QQuickItem* card = item("translateCard");
    ASSERT_TRUE(chip && card);
    const auto text = [card](const char* name) {
        const QQuickItem* i = test::ViewTest::first(card, QLatin1String(name));
        return i && i->isVisible() ? i->property("text").toString() : QString();
    };
    EXPECT_EQ(QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name),
              TranslateTooltip::plain(true, false, QStringLiteral("fr")));
    QTest::mouseMove(view, centreOf(chip));
    QTRY_COMPARE(card->opacity(), 1.0);
    EXPECT_EQ(text("cardTitle"), TranslateWording::label(QStringLiteral("fr")));
    EXPECT_TRUE(text("cardTitle").contains(QStringLiteral("French"))) << text("cardTitle").toStdString();
    EXPECT_EQ(text("cardDetail"), localized("translate.tooltip.off"));
    EXPECT_FALSE(test::ViewTest::first(card, QStringLiteral("cardButtons"))->isVisible());
    screenshot(QStringLiteral("translate-card"));

    settings.setPreferredLanguages({QStringLiteral("en-GB")});
    EXPECT_EQ(text("cardTitle"), localized("translate.tooltip.unavailable.title"));
    EXPECT_EQ(text("cardDetail"), localized("translate.tooltip.unavailable.body"));
    // The switch is at half strength, its card at full.
    EXPECT_EQ(chip->property("contentItem").value<QQuickItem*>()->opacity(), 0.5);
    EXPECT_EQ(chip->opacity(), 1.0);
    EXPECT_EQ(card->opacity(), 1.0);
    screenshot(QStringLiteral("translate-card-unavailable"));
    QQuickItem* link = nullptr;
    QTRY_VERIFY((link = test::ViewTest::first(card, QStringLiteral("cardButton0"))) != nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(link)->text(QAccessible::Name),
              localized("translate.tooltip.unavailable.link"));
    QAccessible::queryAccessibleInterface(link)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model.overlay(), WindowOverlay::settings());
    EXPECT_EQ(model.settingsSection(), SettingsSection::general);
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
    EXPECT_EQ(inScene, QRectF(content->x() + 16, content->y() + 16, content->width() - 32, content->height() - 32));

    click(centreOf(item("languagesPill")));
    EXPECT_EQ(model.settingsSection(), SettingsSection::general) << "the title bar stays usable under an overlay";
    click(centreOf(item("settingsPill")));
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
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
        model.setOverlay(WindowOverlay::consent());
        QQuickItem* close = item("sheetClose");
        QTRY_VERIFY(close->isVisible());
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
    model.setWindowIsNarrow(true);
    EXPECT_EQ(frame->property("sidebarWidth").toInt(), 52);
    click(centreOf(item("sidebarToggle")));
    EXPECT_EQ(frame->property("sidebarWidth").toInt(), 212);
    model.setWindowIsNarrow(false);
    click(centreOf(item("sidebarToggle")));
    EXPECT_EQ(frame->property("sidebarWidth").toInt(), 52) << "wide: the stored choice";
    EXPECT_TRUE(settings.sidebarCollapsed());
}

TEST_F(MainViewQmlTest, APictureOfEveryRoute)
{
    ASSERT_NE(view->rootObject(), nullptr);
    settings.setPreferredLanguages({QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("es")});
    for (const MainTab tab :
         {MainTab::home, MainTab::coach, MainTab::dictionary, MainTab::style, MainTab::transforms}) {
        model.setTab(tab);
        screenshot(toWire(tab));
    }
    model.showHabit(QStringLiteral("filler-words"));
    screenshot(QStringLiteral("habit"));
    model.setHabitId(std::nullopt);
    model.setTab(MainTab::home);
    model.openSettings(SettingsSection::general);
    screenshot(QStringLiteral("settings"));
    model.setOverlay(WindowOverlay::consent());
    screenshot(QStringLiteral("consent"));
    model.setOverlay(std::nullopt);
    // A past take's suggestions over the window.
    HistoryEntry entry;
    entry.id = QUuid::createUuid();
    entry.text = QStringLiteral("I goed to the shop yesterday and buyed some bread");
    entry.createdAt = QDateTime(QDate(2026, 3, 12), QTime(21, 41));
    CoachTip tip;
    tip.kind = CoachTipKind::grammar;
    tip.before = QStringLiteral("I goed");
    tip.after = QStringLiteral("I went");
    tip.headline = QStringLiteral("Past tense of go");
    tip.explanation = QStringLiteral("The past of **go** is *went*.");
    entry.tip = tip;
    CoachAside aside;
    aside.before = QStringLiteral("buyed");
    aside.after = QStringLiteral("bought");
    aside.headline = QStringLiteral("Past tense of buy");
    entry.also = {aside};
    suggestions.setEntry(entry);
    QTRY_VERIFY(item("suggestionsCard") && item("suggestionsCard")->parentItem()->opacity() == 1.0);
    screenshot(QStringLiteral("suggestions"));
    suggestions.setEntry(std::nullopt);
    settings.setTranslateEnabled(true);
    view->resize(1000, 700);
    model.setWindowIsNarrow(true);
    screenshot(QStringLiteral("narrow"));
}

} // namespace
