/*
 * Checks how texts are found by their key and how values are put into their placeholders.
 * Substitution is run over a table of patterns, without any lookup. Lookups go through a Texts
 * made in the test, through localized(), which reads the table the application has started, and
 * through a QML document created in the test's own engine. Cases on localized() therefore need the
 * test main to have started that table first, and the one that adds a further table does so in an
 * inner scope, then checks that the built-in text is back.
 */
#include "core/Texts.h"
#include "app/QmlPlugins.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

using namespace vq;

namespace {

struct SubstituteCase {
    // Becomes the last part of the generated test's name, so gtest needs it unique and made of
    // letters, digits or underscores.
    const char* name;
    QString pattern;
    // In order of position: the first answers to %1$, the second to %2$.
    QList<QString> values;
    QString expected;
};

class SubstituteTest : public ::testing::TestWithParam<SubstituteCase> { };

TEST_P(SubstituteTest, FillsPlaceholdersInOnePass)
{
    const SubstituteCase& c = GetParam();
    EXPECT_EQ(Texts::substitute(c.pattern, c.values), c.expected);
}

// Decodes as UTF-8, which the guillemets and the emoji of the last case need.
QString s(const char* text) { return QString::fromUtf8(text); }

// %@ and %lld alike take the next value, whatever their type, and positions count from 1, so %0$@
// stays as written. In valueKeepsPlaceholders the spare value "no" is the trap: a second pass over
// the result would put it where the first value's own %@ stands.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SubstituteTest,
    ::testing::Values(
        SubstituteCase{"string", s("Using %@"), {s("Yeti")}, s("Using Yeti")},
        SubstituteCase{"inOrder", s("%@ of %lld, then %lld"), {s("a"), s("3"), s("4")}, s("a of 3, then 4")},
        SubstituteCase{"positional", s("%2$@ before %1$lld"), {s("7"), s("b")}, s("b before 7")},
        SubstituteCase{"percent", s("100%% sure, %@"), {s("x")}, s("100% sure, x")},
        // A value is plain text: its own placeholders are never expanded.
        SubstituteCase{"valueKeepsPlaceholders",
                       s("Using %@ now"),
                       {s("%@ %lld %1$@ %%"), s("no")},
                       s("Using %@ %lld %1$@ %% now")},
        SubstituteCase{"missingValueIsKept", s("At %@ and %lld."), {s("x")}, s("At x and %lld.")},
        SubstituteCase{"positionOutOfRange", s("[%3$@]"), {s("x")}, s("[%3$@]")},
        SubstituteCase{"otherSequencesKept", s("50% off %d %s %0$@ %"), {s("x")}, s("50% off %d %s %0$@ %")},
        SubstituteCase{"noPlaceholders", s("Plain"), {s("unused")}, s("Plain")},
        SubstituteCase{"unicodeValue", s("«%@»"), {s("Micro 🎤")}, s("«Micro 🎤»")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextsTest, LooksUpTheBuiltInTable)
{
    Texts texts;
    ASSERT_TRUE(texts.isLoaded());
    EXPECT_TRUE(texts.has(QStringLiteral("pill.msg.micDead")));
    EXPECT_EQ(texts.text(QStringLiteral("pill.msgAction.retry")), QStringLiteral("Retry"));
    EXPECT_EQ(texts.text(QStringLiteral("shortcuts.list.separator")), QStringLiteral(", ")); // blanks kept
    // The application reads the same table once started (the test main starts it).
    EXPECT_EQ(localized("pill.msgAction.retry"), QStringLiteral("Retry"));
    // The placeholder is part of the key, so it is written out in the lookup as well.
    EXPECT_EQ(localized(QStringLiteral("pill.msg.micUsing %@"), {QStringLiteral("Yeti")}),
              QStringLiteral("Using Yeti"));
    // Neither the %@ nor the markup in the value is touched: no expanding and no escaping.
    EXPECT_EQ(localized("pill.msg.micUsing %@", QStringLiteral("%@ <b>")), QStringLiteral("Using %@ <b>"));
}

TEST(TextsTest, ATableInstalledLaterComesFirst)
{
    {
        test::TestTexts texts({{QStringLiteral("pill.msgAction.retry"), QStringLiteral("Again")},
                               {QStringLiteral("test.count %lld of %lld"), QStringLiteral("%2$lld, %1$lld")}});
        EXPECT_EQ(localized("pill.msgAction.retry"), QStringLiteral("Again"));
        // The text may reorder what the code passes: 3 and 4 go in as first and second, and
        // "%2$lld, %1$lld" gives "4, 3".
        EXPECT_EQ(localized(QStringLiteral("test.count %lld of %lld"), {3, qint64(4)}), QStringLiteral("4, 3"));
        // A key the installed table lacks still gets its built-in text.
        EXPECT_EQ(localized("pill.msgAction.signIn"), QStringLiteral("Sign In"));
    }
    EXPECT_EQ(localized("pill.msgAction.retry"), QStringLiteral("Retry"));
}

TEST(TextsTest, AMissingKeyShowsTheKey)
{
    Texts texts;
    EXPECT_FALSE(texts.has(QStringLiteral("pill.msg.noSuchMessage")));
    // The key itself comes back rather than an empty string, so a gap shows on screen.
    EXPECT_EQ(texts.text(QStringLiteral("pill.msg.noSuchMessage")), QStringLiteral("pill.msg.noSuchMessage"));
    // The key without its placeholder is another key.
    EXPECT_FALSE(texts.has(QStringLiteral("pill.msg.micUsing")));
}

TEST(TextsTest, AnUnreadableTableLeavesEveryKeyWithoutText)
{
    Texts texts(QStringLiteral("/nonexistent/voxquill_en.qm"));
    EXPECT_FALSE(texts.isLoaded());
    // This key has a built-in text, so the failed table is not quietly replaced by the built-in
    // one.
    EXPECT_FALSE(texts.has(QStringLiteral("pill.msg.micDead")));
    EXPECT_EQ(texts.text(QStringLiteral("pill.msg.micDead")), QStringLiteral("pill.msg.micDead"));
}

TEST(TextsTest, NumbersAreInsertedAsWholeNumbers)
{
    // A signed 64-bit and an unsigned value both pass through TextArg, and the minus sign is kept.
    EXPECT_EQ(Texts::substitute(u"%lld / %lld", {TextArg(qint64(-5)).text(), TextArg(3u).text()}),
              QStringLiteral("-5 / 3"));
}

TEST(TextsTest, QmlFindsTextsThroughQsTrIdAndTheTextsSingleton)
{
    ScopedShared<Texts> texts{std::make_shared<Texts>()};
    // Started before create(), which is when the bindings below are evaluated.
    Texts::start();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Voxquill
        Item {
            property string plain: qsTrId("pill.msg.micDead")
            property string named: Texts.format("pill.msg.micUsing %@", ["Yeti %@ <b>"])
            property string number: Texts.format("pill.msg.micUsing %@", [3])
            property string viaText: Texts.text("pill.msgAction.signIn")
        })",
                      QUrl());
    // The caller owns what create() returns; declared after the engine, it is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << qPrintable(component.errorString());
    EXPECT_EQ(object->property("plain").toString(), Texts::shared().text(QStringLiteral("pill.msg.micDead")));
    // qsTrId gives back the id when it finds no text, as Texts does, so the comparison above would
    // also hold if both had failed.
    EXPECT_NE(object->property("plain").toString(), QStringLiteral("pill.msg.micDead"));
    EXPECT_EQ(object->property("named").toString(), QStringLiteral("Using Yeti %@ <b>"));
    // A JavaScript number arrives without a fraction: "3", not "3.0".
    EXPECT_EQ(object->property("number").toString(), QStringLiteral("Using 3"));
    EXPECT_EQ(object->property("viaText").toString(), QStringLiteral("Sign In"));
}

} // namespace
