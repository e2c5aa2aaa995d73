// The transforms tab and its try-it sheet drawn for real in the main window (offscreen, Qt Quick's
// software renderer) against the fake service: the cards' order and keys, the banner and a card
// opening their sheets, the try sending the sample the sheet shows and showing the answer, the
// steps, closing (mid-try too), what a screen reader reads and presses; and pictures of the page
// and the sheet, light and dark (VQ_SCREENSHOT_DIR).
#include "SheetLinks.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "navigation/WindowSettings.h"
#include "onboarding/Onboarding.h"
#include "support/ServiceTest.h"
#include "support/TestSettings.h"
#include "support/ViewTest.h"
#include "transforms/TransformPages.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QAccessible>
#include <QDeadlineTimer>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Fixture that builds the real window over models it owns. Tests find items by object name, act on
// them by pointer, key or accessibility, and read the result from the items, the window model or
// the fake service.
class TransformsViewQmlTest : public ServiceTest {
protected:
    TransformsViewQmlTest()
    {
        // Answers with the request's own kind and its text in capitals, so an outcome on screen
        // can be traced to the sample that was sent.
        fake->on("POST", QStringLiteral("/api/v1/transform"), [](const RecordedRequest& r) {
            const QString text = r.json().value(QStringLiteral("text")).toString();
            return FakeAnswer::json({{QStringLiteral("kind"), r.json().value(QStringLiteral("kind"))},
                                     {QStringLiteral("text"), text.toUpper()},
                                     {QStringLiteral("clean"), false}});
        });
        // Bound before the window exists, so the cards start with two keys on polish, one on
        // proofread and none on the other two.
        settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::polish,
                                        {Shortcut::key(96, 0), Shortcut::key(97, 0)});
        settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::proofread, {Shortcut::key(98, 0)});
        model.setTab(MainTab::transforms);
        // Holds plain pointers to the fixture's members, which therefore have to outlive the
        // window.
        MainViewModels models{&model, &titleBar, nullptr, &gate, &onboarding};
        models.transforms = &pages;
        window = makeMainView(models);
        // The cast is unchecked and relies on makeMainView() returning a QQuickView behind its
        // QWindow pointer. The view is only borrowed; window owns it.
        view = static_cast<QQuickView*>(window.get());
        // An EXPECT, since GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(ViewTest::show(*view, {1200, 860}));
    }
    // Drops the window while the models it draws are still alive; view must not be used after
    // this.
    ~TransformsViewQmlTest() override { window.reset(); }

    // Looks once, without waiting, below the given item or in the whole window. This is the call
    // for checking that something is absent.
    QList<QQuickItem*> shown(const QString& name, QQuickItem* under = nullptr) const
    {
        return ViewTest::shown(under ? under : view->rootObject(), name);
    }
    template <class F>
    static bool waitFor(F done, int ms = 5000)
    {
        return ViewTest::waitFor(done, ms);
    }
    // Waits up to five seconds for the name to show and returns the first match, or null on
    // timeout. Checking absence with it would cost the full wait, which is why those checks use
    // shown().
    QQuickItem* item(const QString& name, QQuickItem* under = nullptr) const
    {
        waitFor([&] { return !shown(name, under).isEmpty(); });
        const QList<QQuickItem*> list = shown(name, under);
        return list.isEmpty() ? nullptr : list.first();
    }
    // Scene coordinates make items under different parents comparable, and serve as window
    // positions for the mouse.
    QRectF inScene(const QQuickItem* i) const { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); }
    void click(QQuickItem* i)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_NE(i, nullptr);
        // A sheet just shown is laid out on its first frames: click where the item came to rest,
        // the same after a frame as before it.
        QRectF before;
        // Each pass compares the place with that of the pass before and, if it moved, has another
        // frame drawn. Since before starts empty, a normal item needs at least two passes: tops of
        // 300, 280 and 280 end on the third. A false from drawn() ends the wait as well.
        waitFor([&] {
            const QRectF now = inScene(i);
            const bool still = now == before;
            before = now;
            return still || !ViewTest::drawn(*view);
        });
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inScene(i).center().toPoint());
    }
    static QAccessibleInterface* accessible(QQuickItem* i) { return QAccessible::queryAccessibleInterface(i); }
    // Presses through the interface a screen reader uses. No position is involved, so there is no
    // need to wait for the layout to settle.
    static void pressAccessibly(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        QAccessibleInterface* a = accessible(i);
        ASSERT_TRUE(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // A missing item gives an empty string, so a comparison with the expected text fails instead
    // of dereferencing null.
    QString text(const QString& name, QQuickItem* under = nullptr) const
    {
        QQuickItem* i = item(name, under);
        return i ? i->property("text").toString() : QString();
    }
    QQuickItem* sheet() const { return item(QStringLiteral("transformSheet")); }
    // Saves the view's present state under a name starting with "transforms-". VQ_SCREENSHOT_DIR
    // must be defined by the build as a string literal, because QStringLiteral takes nothing else.
    void screenshot(const QString& state)
    {
        ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                   QStringLiteral("transforms-") + state);
    }

    // The declaration order is the order of construction: the appearance is installed and the
    // settings exist before the models that read them, and the window comes after the models.
    StillMotion still;
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    ScopedShared<Appearance> installedAppearance{appearance};
    Defaults defaults;
    TestSettings settings{defaults, TestSettings::Scope::own};
    MainWindowModel model{settings.window()};
    FakeKeyLayout layout{FakeKeyLayout::us()};
    TitleBarModel titleBar{settings.hotkeys(), settings.style(), model, layout};
    ShortcutCapture capture{*clock};
    TransformPages pages{settings.hotkeys(), layout, capture, serviceSheetLinks()};
    SignInGate gate;
    Onboarding onboarding;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

TEST_F(TransformsViewQmlTest, TheCardsComeInOrderThreeToARowWithTheirKeys)
{
    const char* names[] = {"proofread", "polish", "prompt", "nativize"};
    QList<QRectF> places;
    for (const char* name : names) {
        QQuickItem* card = item(QStringLiteral("transformCard_") + QLatin1String(name));
        ASSERT_NE(card, nullptr) << name;
        places.append(inScene(card));
        EXPECT_GE(card->height(), 132);
        EXPECT_EQ(accessible(card)->role(), QAccessible::Button) << name;
        // The names in the list are exact wire names, so fromWire() has a value to dereference
        // here.
        EXPECT_EQ(accessible(card)->text(QAccessible::Name),
                  Transforms::title(*fromWire<Transform>(QString::fromLatin1(name))));
    }
    // Three equal tops with growing left edges make one row; the fourth card lies below the first
    // and shares its left edge.
    EXPECT_EQ(places[0].top(), places[1].top());
    EXPECT_EQ(places[1].top(), places[2].top());
    EXPECT_LT(places[0].left(), places[1].left());
    EXPECT_LT(places[1].left(), places[2].left());
    EXPECT_GT(places[3].top(), places[0].bottom()) << "the fourth starts the second row";
    EXPECT_EQ(places[3].left(), places[0].left());

    QQuickItem* polish = item(QStringLiteral("transformCard_polish"));
    // Two keys are bound: the first is drawn and the rest are counted, 2 - 1 = 1.
    EXPECT_EQ(text(QStringLiteral("transformMoreKeys"), polish), QStringLiteral("+1"));
    EXPECT_TRUE(shown(QStringLiteral("transformNoKey"), polish).isEmpty());
    QQuickItem* proofread = item(QStringLiteral("transformCard_proofread"));
    EXPECT_TRUE(shown(QStringLiteral("transformMoreKeys"), proofread).isEmpty()) << "one key: nothing after it";
    QQuickItem* prompt = item(QStringLiteral("transformCard_prompt"));
    ASSERT_NE(item(QStringLiteral("transformNoKey"), prompt), nullptr) << "the dashed chip";
    EXPECT_TRUE(shown(QStringLiteral("transformKeyCaps"), prompt).isEmpty());

    // The note sits at the foot of the proofread card only.
    QQuickItem* note = item(QStringLiteral("transformNote"), proofread);
    ASSERT_NE(note, nullptr);
    // The note ends 18 above the card's lower edge, give or take 1.5: with the card's bottom at
    // 300 it may end between 280.5 and 283.5.
    EXPECT_NEAR(inScene(note).bottom(), inScene(proofread).bottom() - 18, 1.5);
    for (const char* other : {"polish", "prompt", "nativize"})
        EXPECT_TRUE(
            shown(QStringLiteral("transformNote"), item(QStringLiteral("transformCard_") + QLatin1String(other)))
                .isEmpty())
            << other;

    // The pointer over a card darkens its border, and only that.
    QQuickItem* fill = item(QStringLiteral("cardFill"), polish);
    ASSERT_NE(fill, nullptr);
    // Taken before the pointer arrives, to prove afterwards that the fill did not change with the
    // border.
    const QVariant colour = fill->property("color");
    QTest::mouseMove(view, inScene(polish).center().toPoint());
    EXPECT_TRUE(waitFor([&] { return polish->property("hovered").toBool(); }));
    // The border is an object of its own behind the property, so its colour is read through a
    // second lookup and follows later changes.
    QObject* border = fill->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->property("color").value<QColor>(), QColor(0x1F, 0x2F, 0x24)) << "the ink";
    EXPECT_EQ(fill->property("color"), colour);
    // Near the bottom left corner, away from the polish card, to end the hover.
    QTest::mouseMove(view, QPoint(5, view->height() - 5));
    EXPECT_TRUE(waitFor([&] { return !polish->property("hovered").toBool(); }));
    EXPECT_NE(border->property("color").value<QColor>(), QColor(0x1F, 0x2F, 0x24));

    // A shortcut bound elsewhere shows at once.
    settings.hotkeys().setShortcuts(ShortcutSettings::ShortcutList::promptTransform, {Shortcut::key(99, 0)});
    // The search runs inside the card item fetched earlier, so the keys have to appear in the
    // existing card without the page being rebuilt.
    EXPECT_TRUE(waitFor([&] { return item(QStringLiteral("transformKeyCaps"), prompt) != nullptr; }));
}

TEST_F(TransformsViewQmlTest, TheBannerOpensPolishAndACardOpensItsOwnSheet)
{
    pressAccessibly(item(QStringLiteral("transformCard_nativize")));
    // An ASSERT, since the overlay is optional and the next line dereferences it.
    ASSERT_TRUE(model.overlay());
    EXPECT_EQ(model.overlay()->transform, Transform::nativize);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(text(QStringLiteral("sheetTitle")), Transforms::title(Transform::nativize));
    click(item(QStringLiteral("sheetClose")));
    EXPECT_FALSE(model.overlay()) << "the close button clears the overlay";
    EXPECT_EQ(model.tab(), MainTab::transforms) << "nothing else changes";
    // The next click goes to the page underneath, so the scrim has to be gone first.
    ASSERT_TRUE(waitFor([&] { return shown(QStringLiteral("scrim")).isEmpty(); })) << "the scrim fades away";

    click(item(QStringLiteral("transformsTryIt")));
    ASSERT_TRUE(model.overlay());
    EXPECT_EQ(model.overlay()->transform, Transform::polish) << "the banner always tries polish";
    EXPECT_EQ(text(QStringLiteral("sheetSample")), TransformSheetModel::sampleOf(Transform::polish));
}

TEST_F(TransformsViewQmlTest, ThePolishCardsTrySendsTheSampleItShowsAndShowsTheAnswer)
{
    click(item(QStringLiteral("transformCard_polish")));
    ASSERT_NE(sheet(), nullptr);
    const QString sample = text(QStringLiteral("sheetSample"));
    EXPECT_EQ(sample, TransformSheetModel::sampleOf(Transform::polish));
    EXPECT_EQ(accessible(item(QStringLiteral("sheetSample")))->text(QAccessible::Name), sample);
    // Polish has two keys bound in the constructor; the sheet shows the first and leaves out the
    // second.
    EXPECT_EQ(text(QStringLiteral("sheetKeyCap")), Shortcut::key(96, 0).displayString(layout)) << "the first key only";
    EXPECT_EQ(text(QStringLiteral("sheetStep3")), localized("transforms.step.replace"));

    QQuickItem* button = item(QStringLiteral("sheetTry"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), localized("transforms.seeIt"));
    EXPECT_EQ(accessible(button)->role(), QAccessible::Button);
    pressAccessibly(button);
    // Checked straight after the press, before the event loop can deliver an answer: the label and
    // the disabled state must follow at once.
    EXPECT_EQ(button->property("text").toString(), localized("transforms.running"));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("sheetOutcomeText")) != nullptr; }, 10'000));
    ASSERT_EQ(fake->requests().size(), 1);
    EXPECT_EQ(fake->requests().first().json().value(QStringLiteral("text")).toString(), sample);
    EXPECT_EQ(fake->requests().first().json().value(QStringLiteral("kind")).toString(), QStringLiteral("polish"));
    // The capitals come from the fake, so this text can only be the answer and not the sample
    // shown again.
    EXPECT_EQ(text(QStringLiteral("sheetOutcomeText")), sample.toUpper());
    EXPECT_EQ(text(QStringLiteral("sheetOutcomeTitle")), localized("transforms.rewritten"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->property("text").toString(), localized("transforms.seeIt"));
}

TEST_F(TransformsViewQmlTest, TheProofreadSheetEndsOnThePillAndClosesMidTry)
{
    // The constructor sets no answer for proofread; this one holds the request open until the
    // sheet is closed.
    fake->on("POST", QStringLiteral("/api/v1/proofread"), FakeAnswer::stall());
    model.openTransform(QStringLiteral("proofread"));
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(text(QStringLiteral("sheetStep3")), localized("transforms.step.card"));
    click(item(QStringLiteral("sheetTry")));
    // Escape must come after the request has arrived, or there would be no open connection to see
    // closing.
    ASSERT_TRUE(waitFor([&] { return fake->requests().size() == 1; }, 10'000));
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(model.overlay());
    EXPECT_TRUE(waitFor([&] { return fake->closedBeforeAnswer(0); }, 10'000)) << "the try went with its sheet";

    // A new sheet starts fresh.
    model.openTransform(QStringLiteral("proofread"));
    ASSERT_NE(sheet(), nullptr);
    // The sheet was found just above, so looking once is enough here; item() would spend its whole
    // timeout on something that should not exist.
    EXPECT_TRUE(shown(QStringLiteral("sheetOutcomeText")).isEmpty());
    EXPECT_TRUE(item(QStringLiteral("sheetTry"))->isEnabled());
}

TEST_F(TransformsViewQmlTest, PicturesOfThePageAndTheSheet)
{
    // Waiting for the last card makes sure the page is filled before its picture is taken.
    ASSERT_NE(item(QStringLiteral("transformCard_nativize")), nullptr);
    screenshot(QStringLiteral("page"));
    model.openTransform(QStringLiteral("polish"));
    ASSERT_NE(sheet(), nullptr);
    screenshot(QStringLiteral("sheet-polish"));
    click(item(QStringLiteral("sheetTry")));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("sheetOutcomeText")) != nullptr; }, 10'000));
    screenshot(QStringLiteral("sheet-rewritten"));
    model.closeOverlay();
    // Set after the polish pictures and before the proofread sheet is tried, so the last picture
    // shows a failure carrying the service's own message.
    fake->on("POST", QStringLiteral("/api/v1/proofread"),
             FakeAnswer::error(500, QStringLiteral("The proofreader is down.")));
    model.openTransform(QStringLiteral("proofread"));
    ASSERT_NE(sheet(), nullptr);
    click(item(QStringLiteral("sheetTry")));
    // A failure appears in the same item as a rewritten text, so one wait covers both outcomes.
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("sheetOutcomeText")) != nullptr; }, 10'000));
    EXPECT_EQ(text(QStringLiteral("sheetOutcomeText")), QStringLiteral("The proofreader is down."));
    screenshot(QStringLiteral("sheet-failed"));
}

} // namespace
