// The small views of the practice screens drawn offscreen: the notes under a take on a row or in
// a column, the read-aloud card in its states, the guide sentence's pieces and the translate
// chip pressed as a screen reader presses it; with pictures for a person to look at.
#include "app/QmlPlugins.h"
#include "core/Localized.h"
#include "kit/FrameTokens.h"
#include "kit/KitAppearance.h"
#include "kit/OnboardingTokens.h"
#include "onboarding/GuideParts.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAnswers.h"
#include "style/StyleSettings.h"
#include "support/MainWindowParts.h"
#include "support/TestClock.h"
#include "support/ViewTest.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace vq;
using namespace vq::test;

// Keeps Qt's event loop running while it polls the condition, for up to five seconds. The
// condition is evaluated again on each poll, so it may look items up afresh. ASSERT_TRUE returns
// from the enclosing function when it fails, so the macro fits only functions that return void.
#define WAIT_FOR(cond) ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cond); }, 5000)) << #cond

namespace {

QStringList parts(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

TEST(GuidePartsTest, SentencesSplitAroundThePlaceholders)
{
    // The edge cases are the point of the table: adjacent placeholders leave no empty piece
    // between them, a repeated placeholder is a piece each time, and a name with other case, an
    // extra letter or a space stays plain text. An empty sentence gives an empty list, not a list
    // holding one empty string.
    const struct {
        const char* sentence;
        QStringList parts;
    } rows[] = {
        {"Hold {key} and say it", parts({"Hold ", "{key}", " and say it"})},
        {"{key}{translate}", parts({"{key}", "{translate}"})},
        {"Turn on {translate}, then hold {key} and let go of {key}.",
         parts({"Turn on ", "{translate}", ", then hold ", "{key}", " and let go of ", "{key}", "."})},
        {"{keys} is not a placeholder", parts({"{keys} is not a placeholder"})},
        {"{Key} {translate }", parts({"{Key} {translate }"})},
        {"Just words", parts({"Just words"})},
        {"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.sentence);
        EXPECT_EQ(GuideParts::of(QString::fromUtf8(row.sentence)), row.parts);
    }
}

class TakeViewsQmlTest : public ClockTest, protected MainWindowParts {
protected:
    ~TakeViewsQmlTest() override { view.reset(); }

    // Must run before root() or any helper built on it, since those go through the view made here.
    // Calling it again replaces the view.
    void load(const char* file, const QVariantMap& properties, QSize size)
    {
        view = std::make_unique<QQuickView>();
        // Initial properties are applied while the root object is being created, so they have to
        // be set before setSource.
        view->setInitialProperties(properties);
        // The root item follows the window's size, so resizing the view is how a test offers a
        // component more or less room.
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->setColor(OnboardingTokens::sand());
        KitAppearance::drawAlwaysLight(*view->engine());
        view->setSource(
            QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Onboarding/onboarding/") + QLatin1String(file)));
        ASSERT_EQ(view->status(), QQuickView::Ready) << file;
        view->resize(size);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    QQuickItem* root() const { return view->rootObject(); }
    // Draws a frame, which lays out what changed (positioners place their items then).
    void drawFrame() { view->grabWindow(); }
    // The window as tall as its view asks, once laid out.
    void fitHeight()
    {
        // The first frame settles the layout, and with it the implicit height. That is rounded up
        // so a fraction is not cut off: 123.4 asks for a window of 124. The root takes the new
        // size through events, hence the wait, and the second frame places the items at that size.
        drawFrame();
        view->resize(view->width(), int(std::ceil(root()->implicitHeight())));
        WAIT_FOR(root()->height() == std::ceil(root()->implicitHeight()));
        drawFrame();
    }
    // Walks the visual tree breadth first, so siblings of one name come back in child order, which
    // is what lets tests index notes and pieces from left to right. isVisible also takes the
    // ancestors into account, so an item in a hidden branch is left out; one that is merely
    // transparent still counts.
    QList<QQuickItem*> all(const char* name) const
    {
        QList<QQuickItem*> found;
        QList<QQuickItem*> queue{root()};
        while (!queue.isEmpty()) {
            QQuickItem* i = queue.takeFirst();
            if (i->objectName() == QLatin1String(name) && i->isVisible())
                found << i;
            queue << i->childItems();
        }
        return found;
    }
    // Null when nothing visible has the name, so the result serves directly as a condition, both
    // for waiting and for checking absence.
    QQuickItem* shown(const char* name) const
    {
        const auto found = all(name);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Qt's accessibility cache owns the interface, so callers do not delete it.
    static QAccessibleInterface* accessible(QQuickItem* i) { return QAccessible::queryAccessibleInterface(i); }
    // Goes through the accessible action instead of a mouse event, so it fails if the item offers
    // no actions to assistive technology, even where a click would work.
    static void pressAccessibly(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        QAccessibleInterface* a = accessible(i);
        ASSERT_TRUE(a && a->actionInterface());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    // walkthrough-<name>-light.png and -dark.png: the same picture, the walkthrough being light.
    void screenshot(const QString& name)
    {
        ViewTest::saveAlwaysLight(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                  QStringLiteral("walkthrough-") + name);
    }

    std::unique_ptr<QQuickView> view;
};

QVariantMap notes(const QStringList& lines) { return {{QStringLiteral("lines"), lines}}; }

// One view goes through all three stages, wide, narrow and emptied, so the switch between layouts
// is tested on live items and not just on freshly loaded ones.
TEST_F(TakeViewsQmlTest, NotesSitOnOneRowWhenItFitsElseInAColumnThatWraps)
{
    const QStringList lines{localized("onboarding.lines.fillers %lld", 2), localized("onboarding.lines.punctuation"),
                            localized("onboarding.lines.allWordsKept")};
    load("TakeLinesView.qml", notes(lines), QSize(720, 60));
    WAIT_FOR(all("takeLine").size() == 3);
    drawFrame();
    EXPECT_TRUE(root()->property("fitsRow").toBool());
    auto row = all("takeLine");
    for (QQuickItem* note : row) {
        EXPECT_EQ(note->y(), row.first()->y()) << "one row";
        EXPECT_EQ(note->height(), row.first()->height());
    }
    EXPECT_LT(row[0]->x(), row[1]->x());
    // The row is centred in the width it is offered, 22 between notes.
    const QRectF first = row.first()->mapRectToScene(row.first()->boundingRect());
    const QRectF last = row.last()->mapRectToScene(row.last()->boundingRect());
    // Equal margins mean centred: a first note starting at 100 needs the last to end at 620,
    // within a pixel.
    EXPECT_NEAR(first.left(), 720 - last.right(), 1.0);
    EXPECT_NEAR(row[1]->x() - (row[0]->x() + row[0]->width()), 22, 0.5);
    EXPECT_EQ(accessible(row[1])->text(QAccessible::Name), lines[1]);
    screenshot(QStringLiteral("takelines-row"));

    // Too narrow for the row at its ideal width: a column, each note wrapping within the width.
    view->resize(QSize(150, 160));
    WAIT_FOR(!root()->property("fitsRow").toBool());
    drawFrame();
    const auto column = all("takeLine");
    ASSERT_EQ(column.size(), 3);
    for (int i = 0; i < column.size(); ++i) {
        EXPECT_EQ(column[i]->x(), column.first()->x()) << "leading-aligned";
        EXPECT_LE(column[i]->width(), 150);
        if (i > 0) {
            // Heights are read from the items because wrapped notes differ: one 32 high at 0 puts
            // the next at 38.
            EXPECT_NEAR(column[i]->y(), column[i - 1]->y() + column[i - 1]->height() + 6, 0.5);
        }
    }
    EXPECT_GT(column[0]->height(), row[2]->height()) << "the longest note wraps onto a second line";
    screenshot(QStringLiteral("takelines-column"));

    // No notes draw nothing.
    root()->setProperty("lines", QStringList());
    WAIT_FOR(all("takeLine").isEmpty());
    // With no implicit height, an empty list asks for no room from whatever lays the view out.
    EXPECT_EQ(root()->implicitHeight(), 0);
}

TEST_F(TakeViewsQmlTest, TheReadAloudCardFollowsItsState)
{
    // The rows are applied in turn to one card, so each also tests the change from the state
    // before it. The last sets both flags to show that said wins over ownWords.
    const struct {
        const char* name;
        bool said;
        bool ownWords;
        const char* header;
        double size;
        QColor ink;
    } rows[] = {
        {"read", false, false, "onboarding.takes.readAloud", 17, FrameTokens::ink()},
        {"own words", false, true, "onboarding.takes.ownWords", 15.5, FrameTokens::ink()},
        // What was said ignores the own-words wording.
        {"said", true, true, "onboarding.takes.youSaid", 14, FrameTokens::text3()},
    };
    load("ReadAloudCard.qml", {{QStringLiteral("text"), QStringLiteral("Sorry <b>everyone</b>, I'm running late.")}},
         QSize(460, 200));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        root()->setProperty("said", row.said);
        root()->setProperty("ownWords", row.ownWords);
        // No wait is needed: setting a property from C++ updates the bindings that depend on it
        // before the call returns.
        QQuickItem* header = shown("readAloudHeaderLabel");
        ASSERT_NE(header, nullptr);
        // The capitals are in the text itself, not just in the font, so the localized string is
        // raised before comparing.
        EXPECT_EQ(header->property("text").toString(), localized(row.header).toUpper());
        QQuickItem* text = shown("readAloudText");
        EXPECT_DOUBLE_EQ(text->property("size").toDouble(), row.size);
        EXPECT_EQ(text->property("color").value<QColor>(), row.ink);
        // Shown as it stands: the tags are words, not markup.
        EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
        EXPECT_EQ(accessible(text)->text(QAccessible::Name),
                  QStringLiteral("Sorry <b>everyone</b>, I'm running late."));
        // Neither half of the correction has been set yet, so the rule stays away even in the said
        // state.
        EXPECT_EQ(shown("nextTimeRule"), nullptr);
    }
    // The table's last row left both flags on; they are cleared so the picture shows the plain
    // reading state.
    root()->setProperty("said", false);
    root()->setProperty("ownWords", false);
    root()->setProperty("text", QStringLiteral("Sorry everyone, I'm running late. Start without me."));
    fitHeight();
    screenshot(QStringLiteral("readaloud"));

    root()->setProperty("said", true);
    root()->setProperty("text", QStringLiteral("Sorry everyone, I am running late, start without me."));
    root()->setProperty("nextSaid", QStringLiteral("I am running late"));
    root()->setProperty("nextEnglish", QStringLiteral("I'm running late"));
    WAIT_FOR(shown("nextTimeRule"));
    EXPECT_EQ(shown("nextTimeLabel")->property("text").toString(), localized("onboarding.takes.nextTime").toUpper());
    // Both halves and the arrow form a single accessible name, so a screen reader gets the
    // correction as one line.
    EXPECT_EQ(accessible(shown("nextTimeLine"))->text(QAccessible::Name),
              QStringLiteral("I am running late \u2192 I'm running late"));
    // The card grows to hold everything: its last line sits 18 above its edge.
    fitHeight();
    const QQuickItem* line = shown("nextTimeLine");
    EXPECT_NEAR(line->mapRectToScene(line->boundingRect()).bottom(), root()->height() - 18, 1.0);
    screenshot(QStringLiteral("readaloud-said"));
}

class TranslateChipQmlTest : public TakeViewsQmlTest {
protected:
    // Declared before answers, whose constructor takes it: members are initialized in declaration
    // order.
    Onboarding flow{{}, defaults, *clock};
    OnboardingAnswers answers{settings.hotkeys(), settings.style(), settings.coach(), settings.onboarding(), flow};
};

TEST_F(TranslateChipQmlTest, TheGuideSentenceDrawsItsPiecesAndTheChipFlipsTheSetting)
{
    load("GuideSentence.qml",
         {{QStringLiteral("sentence"), QStringLiteral("Turn on {translate}, hold {key} and let go of {key}.")},
          {QStringLiteral("key"), QStringLiteral("Right Ctrl")},
          {QStringLiteral("answers"), QVariant::fromValue(&answers)}},
         QSize(620, 40));
    // The sentence splits into seven pieces: four texts ("Turn on ", ", hold ", " and let go of "
    // and the full stop), one chip and two key caps.
    WAIT_FOR(all("guideText").size() == 4);
    EXPECT_EQ(all("guideKey").size(), 2) << "the same placeholder twice shows two caps";
    ASSERT_EQ(all("translateChip").size(), 1);
    EXPECT_EQ(all("guideText")[1]->property("text").toString(), QStringLiteral(", hold "));
    // Pieces follow each other on the line.
    const auto texts = all("guideText");
    // Scene coordinates make the comparison hold even if the pieces have different parents.
    EXPECT_LT(texts[0]->mapToScene({}).x(), all("translateChip")[0]->mapToScene({}).x());
    EXPECT_LT(all("translateChip")[0]->mapToScene({}).x(), texts[1]->mapToScene({}).x());

    QQuickItem* chip = shown("translateChip");
    QAccessibleInterface* a = accessible(chip);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), localized("translate.chip.on"));
    EXPECT_FALSE(a->state().checked);
    EXPECT_EQ(chip->property("on").toBool(), false);

    pressAccessibly(chip);
    // The setting has changed by the time the press returns, while the checked state is given time
    // to follow.
    EXPECT_TRUE(settings.style().translateEnabled());
    WAIT_FOR(accessible(chip)->state().checked);
    screenshot(QStringLiteral("guide-translate-on"));

    // Any other view of the setting turns it off: the chip follows.
    settings.style().setTranslateEnabled(false);
    WAIT_FOR(!accessible(chip)->state().checked);
    screenshot(QStringLiteral("guide-translate-off"));
    // Starting from off, two presses go on and off again. A lost press, or a chip still acting on
    // its state before the outside change, would leave the setting on.
    pressAccessibly(chip);
    pressAccessibly(chip);
    EXPECT_FALSE(settings.style().translateEnabled());
}

} // namespace
