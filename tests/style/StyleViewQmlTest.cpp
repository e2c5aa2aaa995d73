// The style page and the style guide drawn for real in the main window (offscreen, Qt Quick's
// software renderer): the tab row follows the window's model both ways, a row's cards share one
// height, a card's click stores the choice, the guide answers Return and Escape; and pictures of
// the four category tabs, cleanup and the guide's pages, light and dark (VQ_SCREENSHOT_DIR).
#include "AppFixture.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "navigation/WindowSettings.h"
#include "onboarding/Onboarding.h"
#include "platform/AppCatalog.h"
#include "style/FormattingLevel.h"
#include "style/StyleModel.h"
#include "style/StyleSettings.h"
#include "style/StyleTab.h"
#include "support/TestSettings.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class StyleViewQmlTest : public ::testing::Test {
protected:
    StyleViewQmlTest()
    {
        // No icons here: the software renderer's textures of provider images are left to the
        // leak check (served icons are tested in AppCatalogTest).
        apps.entry(QStringLiteral("slack"), QStringLiteral("Slack"));
        apps.entry(QStringLiteral("org.example.Atlas"), QStringLiteral("Atlas"));
        auto map = settings.style().styleApps();
        // The map is a local copy: the insert reaches the settings only through setStyleApps
        // below.
        map.insert(QStringLiteral("org.example.Atlas"), StyleCategory::work);
        settings.style().setStyleApps(map);
        style = std::make_unique<StyleModel>(settings.style(), model, *catalog, StyleModel::Links{});
        model.setTab(MainTab::style);
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding};
        models.style = style.get();
        window = makeMainView(models);
        // An unchecked cast: it holds only while makeMainView really builds a QQuickView behind
        // the QWindow it returns.
        view = static_cast<QQuickView*>(window.get());
        // EXPECT and not ASSERT, since ASSERT returns from the function and a constructor cannot
        // compile that.
        EXPECT_TRUE(test::ViewTest::show(*view, {1200, 860}));
    }
    // The window goes first because it was given a raw pointer to the style model. The other
    // models it points to are members, destroyed only after this body.
    ~StyleViewQmlTest() override
    {
        window.reset();
        style.reset();
    }

    // Looks once, without waiting, so the list may be empty or still hold items of a page on its
    // way out.
    QList<QQuickItem*> visibleItems(const QString& name) const
    {
        return test::ViewTest::visible(view->rootObject(), name);
    }
    // Waits for the name to appear, then looks again and gives the first match. The wait's own
    // result is dropped: after a timeout the second look finds nothing and the caller gets null.
    QQuickItem* item(const QString& name) const
    {
        waitFor([&] { return !visibleItems(name).isEmpty(); });
        const QList<QQuickItem*> shown = visibleItems(name);
        return shown.isEmpty() ? nullptr : shown.first();
    }
    template <class F>
    static bool waitFor(F done)
    {
        return test::ViewTest::waitFor(done, 5000);
    }
    // A missing item fails the test but returns only from this helper, so the calling test carries
    // on with its next line.
    void click(const QString& name)
    {
        QQuickItem* i = item(name);
        ASSERT_NE(i, nullptr) << name.toStdString();
        test::ViewTest::click(*view, i);
    }
    void screenshot(const QString& state)
    {
        // The root item takes the window's width a little after a resize; a picture taken sooner
        // would show the old layout.
        EXPECT_TRUE(waitFor([&] { return view->rootObject()->width() == view->width(); }));
        test::ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                         QStringLiteral("style-") + state);
    }

    test::StillMotion still;
    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    // Declared ahead of the catalog, settings and models, so the fake is in place before they are
    // built and is withdrawn after they are gone.
    ScopedShared<Appearance> installedAppearance{appearance};
    test::AppFixture apps;
    std::shared_ptr<AppCatalog> catalog = makeAppCatalog();
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    MainWindowModel model{settings.window()};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    TitleBarModel titleBar{settings.hotkeys(), settings.style(), model, layout};
    SignInGate gate;
    Onboarding onboarding;
    std::unique_ptr<StyleModel> style;
    std::unique_ptr<QWindow> window;
    // The same object as window, which owns it; not to be used once window is reset.
    QQuickView* view = nullptr;
};

TEST_F(StyleViewQmlTest, TheTabRowFollowsTheModelBothWaysAndCardsShareOneHeight)
{
    QQuickItem* tabs = item(QStringLiteral("styleTabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->property("current").toString(), QStringLiteral("personal"));
    model.setStyleTab(StyleTab::category(StyleCategory::email));
    EXPECT_EQ(tabs->property("current").toString(), QStringLiteral("email"));
    // Called by name, with the id wrapped in a QVariant because that is how an untyped QML
    // parameter is passed from C++.
    QMetaObject::invokeMethod(tabs, "picked", Q_ARG(QVariant, QVariant(QStringLiteral("cleanup"))));
    EXPECT_TRUE(model.styleTab().isCleanup());
    EXPECT_EQ(tabs->property("current").toString(), QStringLiteral("cleanup")) << "the binding is kept";
    ASSERT_NE(item(QStringLiteral("cleanupCards")), nullptr);

    model.setStyleTab(StyleTab::category(StyleCategory::work));
    // Work allows "excited" while personal and email do not, so this card showing up tells that
    // the work row has replaced the previous page.
    ASSERT_TRUE(waitFor([&] { return visibleItems(QStringLiteral("styleCard_excited")).size() == 1; }));
    const qreal h = item(QStringLiteral("styleCard_formal"))->height();
    EXPECT_GE(h, 250);
    for (const char* key : {"casual", "excited"})
        EXPECT_EQ(item(QStringLiteral("styleCard_") + QLatin1String(key))->height(), h) << key;

    // Email's formal sample is the longest: come from another tab, the row grows to hold it.
    model.setStyleTab(StyleTab::category(StyleCategory::email));
    QQuickItem* formal = nullptr;
    // Both tabs have a formal card, so the name alone could match the old row. Exactly one visible
    // card whose implicit height exceeds the work row's h must be email's, and the lambda leaves
    // it in formal for the checks below.
    ASSERT_TRUE(waitFor([&] {
        const QList<QQuickItem*> shown = visibleItems(QStringLiteral("styleCard_formal"));
        formal = shown.size() == 1 ? shown.first() : nullptr;
        return formal && formal->implicitHeight() > h;
    }));
    // The actual height follows the implicit one only when the layout next runs, hence a second
    // wait.
    EXPECT_TRUE(waitFor([&] { return formal->height() == formal->implicitHeight(); }))
        << formal->height() << " for a card of " << formal->implicitHeight();
    EXPECT_EQ(visibleItems(QStringLiteral("styleCard_casual")).value(0)->height(), formal->height());
}

TEST_F(StyleViewQmlTest, ClickingACardStoresTheChoiceAndTheNoticeLeadsToCleanup)
{
    // The page opens on the personal tab, so this formal card is personal's.
    click(QStringLiteral("styleCard_formal"));
    EXPECT_EQ(settings.style().styles().choice(StyleCategory::personal), StyleChoice::formal);
    // Switching cleanup off is what brings up the notice whose button is clicked next.
    settings.style().setFormatting(FormattingLevel::off);
    click(QStringLiteral("cleanupNoticeButton"));
    EXPECT_TRUE(model.styleTab().isCleanup());
    click(QStringLiteral("styleCard_high"));
    EXPECT_EQ(settings.style().formatting(), FormattingLevel::high);
    // Read past the settings object, straight from the store: the key ends in "enabled" but holds
    // the level's word.
    EXPECT_EQ(defaults.string(QStringLiteral("formatting.enabled")), QStringLiteral("high"));
}

TEST_F(StyleViewQmlTest, TheGuideOpensFromTheHeaderReturnStartsAndEscapeStoresNothing)
{
    // An absent key reads as empty bytes here and at the end, so a store that never had picks
    // compares equal too.
    const QByteArray before = defaults.data(QStringLiteral("style.picks")).value_or(QByteArray());
    click(QStringLiteral("guideButton"));
    // Waits for the guide's start button, since a key sent earlier would go to the page behind.
    ASSERT_NE(item(QStringLiteral("guideStart")), nullptr);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(style->guide()->step(), 0);
    ASSERT_NE(item(QStringLiteral("guideCards")), nullptr) << "the first question's cards";
    // Gives Escape an answer to discard; without a pick the final comparison would prove little.
    style->guide()->pick(QStringLiteral("very-casual"));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(model.overlay());
    EXPECT_EQ(defaults.data(QStringLiteral("style.picks")).value_or(QByteArray()), before);
}

TEST_F(StyleViewQmlTest, PicturesOfEveryTabAndTheGuide)
{
    for (const StyleTab& tab : StyleTab::all()) {
        model.setStyleTab(tab);
        screenshot(tab.id());
    }
    model.setStyleTab(StyleTab::category(StyleCategory::personal));
    settings.style().setFormatting(FormattingLevel::off);
    screenshot(QStringLiteral("personal-cleanupoff"));
    // Cleanup goes back on, so the guide is not pictured over the page's cleanup-off state.
    settings.style().setFormatting(FormattingLevel::light);
    model.setOverlay(WindowOverlay::styleGuide());
    screenshot(QStringLiteral("guide-step-1"));
    // Start leads to step 0 and three calls of next() to step 3, with no answer picked on the way.
    // The picture names are fixed text, so they must be kept in line with these calls by hand.
    style->guide()->start();
    screenshot(QStringLiteral("guide-step0"));
    style->guide()->next();
    style->guide()->next();
    style->guide()->next();
    screenshot(QStringLiteral("guide-step3"));
    style->guide()->next();
    screenshot(QStringLiteral("guide-step4"));
}

} // namespace
