// The update window drawn for real (offscreen, Qt Quick's software renderer): each stage's
// texts and buttons, the release notes as plain text, the buttons pressed as a screen reader
// presses them, closing the window; with pictures of every stage, light and dark
// (VQ_SCREENSHOT_DIR).
#include "app/QmlPlugins.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "support/ViewTest.h"
#include "update/UpdateWindowModel.h"
#include "update/UpdateWindowView.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// One model is led through its stages by the same calls a driver makes, and the tests read the
// outcome from the QML items, which are found by object name. Presses go out through the
// accessibility interface and come back as entries in `answers` or as a count in `acks`. The view
// comes from the model's window, so the helpers can reach items only once a stage has been shown.
class UpdateWindowTest : public ::testing::Test {
protected:
    StillMotion still;
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    // Installed before the model is declared, so the view the model builds already finds the fake
    // appearance.
    ScopedShared<Appearance> installedAppearance{appearance};
    UpdateWindowModel model{[](UpdateWindowModel& m) { return makeUpdateWindowView(m); }};
    QList<UpdateChoice> answers;
    int acks = 0;

    UpdateReply record()
    {
        return [this](UpdateChoice c) { answers.append(c); };
    }
    // Gives null both when the model has no window and when the window is not a QQuickView; item()
    // and ready() count on that.
    QQuickView* view() const { return qobject_cast<QQuickView*>(model.window()); }
    QQuickItem* item(const char* name) const
    {
        return view() ? view()->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
    }
    QString text(const char* name) const
    {
        QQuickItem* i = item(name);
        // A missing item reads as an empty text, so a comparison with a real text fails instead of
        // crashing.
        return i ? i->property("text").toString() : QString();
    }
    QStringList shownButtons() const
    {
        QStringList names;
        // The result follows the order of this list, not the order on screen. isVisible() is also
        // false when a parent is hidden, so a button inside a hidden row is left out.
        for (const char* n : {"updateSkip", "updateLater", "updateInstall", "updateOk"})
            if (QQuickItem* i = item(n); i && i->isVisible())
                names << QString::fromLatin1(n);
        return names;
    }
    void ready()
    {
        ASSERT_TRUE(view());
        // QML errors are reported before the wait, because a view that failed to load might
        // otherwise show up only as a timeout.
        for (const QQmlError& error : view()->errors())
            ADD_FAILURE() << error.toString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view()));
    }
    static void pressAccessibly(QQuickItem* i)
    {
        ASSERT_NE(i, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(i);
        ASSERT_TRUE(a && a->actionInterface());
        EXPECT_EQ(a->role(), QAccessible::Button);
        // The spoken name has to be the very text on the button, so a change to one without the
        // other fails here.
        EXPECT_EQ(a->text(QAccessible::Name), i->property("text").toString());
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    void picture(const QString& state)
    {
        ViewTest::saveLightAndDark(*view(), *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                   QStringLiteral("update-") + state);
    }
};

TEST_F(UpdateWindowTest, EveryStageShowsItsTextsAndButtons)
{
    model.showChecking();
    ready();
    EXPECT_EQ(text("updateTitle"), localized("update.window.checking"));
    EXPECT_TRUE(shownButtons().isEmpty());
    picture("checking");

    model.showUpdateFound("2.0", "<b>Faster</b> takes & fixes", record());
    EXPECT_EQ(text("updateTitle"), localized("update.window.found %@", QStringLiteral("2.0")));
    EXPECT_EQ(text("updateMessage"), "<b>Faster</b> takes & fixes");
    // The text property returns the source string whichever way it is drawn, so the comparison
    // above cannot tell plain from rich text; the format is what proves that the tags are shown as
    // typed.
    EXPECT_EQ(item("updateMessage")->property("textFormat").toInt(), int(Qt::PlainText)) << "notes are never markup";
    EXPECT_EQ(shownButtons(), (QStringList{"updateSkip", "updateLater", "updateInstall"}));
    picture("found");

    pressAccessibly(item("updateInstall"));
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install});
    model.showDownloadProgress(40, 100);
    EXPECT_EQ(text("updateTitle"), localized("update.window.downloading %@", QStringLiteral("2.0")));
    EXPECT_TRUE(item("updateProgress")->isVisible());
    // 40 of 100 received is spoken as "40%", so the share is worked out before it reaches the
    // accessible name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(item("updateProgress"))->text(QAccessible::Name), "40%");
    picture("progress");

    model.showReady("2.0", record());
    EXPECT_EQ(text("updateInstall"), localized("update.ready.restart"));
    // The second question has no skip button: only later and install remain.
    EXPECT_EQ(shownButtons(), (QStringList{"updateLater", "updateInstall"}));
    picture("ready");
    pressAccessibly(item("updateInstall"));
    EXPECT_EQ(answers, (QList<UpdateChoice>{UpdateChoice::install, UpdateChoice::install}));

    model.showNotFound([this] { ++acks; });
    EXPECT_EQ(text("updateTitle"), localized("update.window.upToDate"));
    EXPECT_EQ(shownButtons(), QStringList{"updateOk"});
    picture("notfound");
    pressAccessibly(item("updateOk"));
    EXPECT_EQ(acks, 1);
    // OK hides the window and keeps the view, which is why the error stage below can make the same
    // view visible again.
    EXPECT_FALSE(view()->isVisible());

    model.showError("the signature does not match", [this] { ++acks; });
    EXPECT_TRUE(view()->isVisible());
    EXPECT_EQ(text("updateTitle"), localized("update.window.failed"));
    EXPECT_EQ(text("updateMessage"), "the signature does not match");
    picture("error");
    pressAccessibly(item("updateOk"));
    EXPECT_EQ(acks, 2);
}

TEST_F(UpdateWindowTest, SkipLaterAndClosingAnswerTheQuestion)
{
    struct Case {
        const char* how;
        UpdateChoice answer;
    };
    for (const Case& c : {Case{"updateSkip", UpdateChoice::skip}, Case{"updateLater", UpdateChoice::dismiss},
                          Case{"close", UpdateChoice::dismiss}}) {
        // Cleared each round, so the one-element comparison below also shows that a question is
        // answered once, and that closing the window does not add a second answer.
        answers.clear();
        model.showUpdateFound("2.0", {}, record());
        // The answer of the round before hid the window, so each round has to wait until it is
        // exposed again.
        ready();
        if (QByteArray(c.how) == "close")
            view()->close();
        else
            pressAccessibly(item(c.how));
        EXPECT_EQ(answers, QList<UpdateChoice>{c.answer}) << c.how;
        EXPECT_FALSE(view()->isVisible()) << c.how;
    }
}

} // namespace
