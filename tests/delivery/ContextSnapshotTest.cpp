// The context snapshot on the fake layer: what is read from which kind of field, the cuts at the
// limits, the caret split inside characters, and the terms (with the secret-shaped ones left out).
#include "delivery/ContextSnapshot.h"

#include "fakes/FakeAccessibility.h"
#include "support/TestStrings.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;
namespace CS = vq::ContextSnapshot;

namespace {

Accessibility::Focus textField(QString value, qsizetype caret, qsizetype selected = 0)
{
    Accessibility::Focus f;
    f.identity = 42;
    f.kind = Accessibility::Kind::text;
    f.value = std::move(value);
    f.selection = Accessibility::Range{caret, selected};
    f.windowTitle = QStringLiteral("notes_2024.md - Editor");
    return f;
}

CS::Capture captured(FakeAccessibility& fake, std::optional<QString> app = QStringLiteral("Mousepad"))
{
    return QCoro::waitFor(CS::capture(fake, std::move(app)));
}

TEST(ContextSnapshotTest, TextFieldGivesValueAndBothSidesOfTheCaret)
{
    FakeAccessibility fake;
    fake.focus = textField(QStringLiteral("Ship the parseConfig fix and then"), 20);
    const CS::Capture c = captured(fake);
    EXPECT_EQ(c.focusedElement, 42u);
    EXPECT_EQ(c.fieldValue, QStringLiteral("Ship the parseConfig fix and then"));
    EXPECT_EQ(c.beforeCursor, QStringLiteral("Ship the parseConfig"));
    EXPECT_EQ(c.afterCursor, QStringLiteral(" fix and then"));
    EXPECT_EQ(c.terms, (QStringList{QStringLiteral("notes_2024.md"), QStringLiteral("parseConfig")}));
    ASSERT_TRUE(fake.lastRequest);
    EXPECT_TRUE(fake.lastRequest->value && fake.lastRequest->selection && fake.lastRequest->placeholder &&
                fake.lastRequest->windowTitle);
}

TEST(ContextSnapshotTest, SecureOtherAndMissingFieldsGiveNoText)
{
    FakeAccessibility fake;
    // A password field: the element, and terms from the application name and title only.
    fake.focus = textField(QStringLiteral("hunter2Secret"), 3);
    fake.focus->kind = Accessibility::Kind::secure;
    fake.focus->windowTitle = QStringLiteral("Log in to GitLab");
    CS::Capture c = captured(fake, QStringLiteral("KeePassXC"));
    EXPECT_EQ(c.focusedElement, 42u);
    EXPECT_EQ(c.fieldValue, std::nullopt);
    EXPECT_EQ(c.beforeCursor, std::nullopt);
    EXPECT_EQ(c.afterCursor, std::nullopt);
    EXPECT_EQ(c.terms, (QStringList{QStringLiteral("KeePassXC"), QStringLiteral("GitLab")}));

    // A terminal or a button: not a text element.
    fake.focus->kind = Accessibility::Kind::other;
    c = captured(fake);
    EXPECT_EQ(c.focusedElement, 42u);
    EXPECT_EQ(c.fieldValue, std::nullopt);

    // A field that shows only its placeholder.
    fake.focus = textField(QStringLiteral("Search"), 0);
    fake.focus->placeholder = QStringLiteral("Search");
    c = captured(fake);
    EXPECT_EQ(c.fieldValue, std::nullopt);
    EXPECT_EQ(c.beforeCursor, std::nullopt);

    // Nothing focused.
    fake.focus.reset();
    c = captured(fake, std::nullopt);
    EXPECT_EQ(c, CS::Capture{});
}

TEST(ContextSnapshotTest, LongFieldIsCutWhereTheLimitsSay)
{
    FakeAccessibility fake;
    QString value;
    for (int i = 0; i < 3000; ++i)
        value += QStringLiteral("abcdefghi ");
    ASSERT_EQ(value.size(), 30000);
    fake.focus = textField(value, value.size());
    const CS::Capture c = captured(fake);
    EXPECT_EQ(c.fieldValue, value.left(20000));
    EXPECT_EQ(c.beforeCursor, value.right(1000));
    EXPECT_EQ(c.afterCursor, QString());

    // The limits count characters: 1000 emoji before the caret are 4000 UTF-16 units.
    QString emoji;
    for (int i = 0; i < 1200; ++i)
        emoji += u8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
    fake.focus = textField(emoji + QStringLiteral("tail"), emoji.size());
    const CS::Capture e = captured(fake);
    EXPECT_EQ(e.beforeCursor, emoji.right(4000));
    EXPECT_EQ(e.afterCursor, QStringLiteral("tail"));
}

TEST(ContextSnapshotTest, CaretSplit)
{
    using R = Accessibility::Range;
    struct Case {
        const char* value;
        std::optional<R> selection;
        std::optional<std::pair<const char*, const char*>> split;
    };
    const Case cases[] = {
        {"Hello brave world", R{6, 5}, std::pair{"Hello ", " world"}}, // the selection belongs to neither
        {"Hello", R{5, 0}, std::pair{"Hello", ""}},
        {"Hello", R{0, 0}, std::pair{"", "Hello"}},
        // Inside the surrogate pair of an emoji, and inside its modifier: back to its start.
        {"a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "b",
         R{2, 0},
         std::pair{"a",
                   "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
                   "b"}},
        {"a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
         "b",
         R{3, 0},
         std::pair{"a",
                   "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
                   "b"}},
        // Between a letter and its combining mark.
        {"cafe\xCC\x81 noir", R{4, 0}, std::pair{"caf", "e\xCC\x81 noir"}},
        // A selection ending inside a character: its end moves back too.
        {"xe\xCC\x81y", R{0, 2}, std::pair{"", "e\xCC\x81y"}},
        {"Hello", R{3, 3}, std::nullopt},
        {"Hello", R{-1, 0}, std::nullopt},
        {"Hello", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto split = CS::caretSplit(u8(c.value), c.selection);
        ASSERT_EQ(split.has_value(), c.split.has_value()) << c.value;
        if (split) {
            EXPECT_EQ(split->first, u8(c.split->first)) << c.value;
            EXPECT_EQ(split->second, u8(c.split->second)) << c.value;
        }
    }
}

TEST(ContextSnapshotTest, ExtractTerms)
{
    const QString text = u8("Open user_settings.json and config.yaml in VSCode; ask NASA about gpt4o and the "
                            "API. Ordinary Words like Monday, numbers 2024 or 3.5, single x y letters, "
                            "中文词语 日本語テキスト, vscode again, Data-Loader v2, src/core/Clock.cpp");
    EXPECT_EQ(
        CS::extractTerms(text),
        (QStringList{QStringLiteral("user_settings.json"), QStringLiteral("config.yaml"), QStringLiteral("VSCode"),
                     QStringLiteral("NASA"), QStringLiteral("gpt4o"), QStringLiteral("API"),
                     QStringLiteral("Data-Loader"), QStringLiteral("v2"), QStringLiteral("src/core/Clock.cpp")}));
    EXPECT_TRUE(CS::extractTerms(QString()).isEmpty());

    // 40 distinctive words give the first 30.
    QString many;
    for (int i = 0; i < 40; ++i)
        many += QStringLiteral("term%1x ").arg(i);
    const QStringList terms = CS::extractTerms(many);
    ASSERT_EQ(terms.size(), 30);
    EXPECT_EQ(terms.first(), QStringLiteral("term0x"));
    EXPECT_EQ(terms.last(), QStringLiteral("term29x"));
}

TEST(ContextSnapshotTest, SecretShapedWordsAreNeverTerms)
{
    const QString text = QStringLiteral(
        "export OPENAI_KEY=sk-proj-4f9aQ2x7Lm3Zk8Rt1Wv6 token eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0In0 "
        "AKIAIOSFODNN7EXAMPLE ghp_a1B2c3D4e5F6g7H8i9J0kLmN d41d8cd98f00b204e9800998ecf8427e "
        "x7Kq9Lm2Pz4Rw8Tn keep parseConfig and sk-learn");
    EXPECT_EQ(CS::extractTerms(text),
              (QStringList{QStringLiteral("OPENAI_KEY"), QStringLiteral("parseConfig"), QStringLiteral("sk-learn")}));
    const std::pair<const char*, bool> words[] = {
        {"iPhone15", false},
        {"windows11Settings2024", false},
        {"base64", false},
        {"a1b2c3d4e5f6g7h8", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", true},
        {"eyJhbGciOiJIUzI1NiJ9", true},
        {"eyJ", false},
    };
    for (const auto& [word, secret] : words)
        EXPECT_EQ(CS::looksLikeSecret(QString::fromLatin1(word)), secret) << word;
}

TEST(ContextSnapshotTest, IsDistinctive)
{
    const std::pair<const char*, bool> words[] = {
        {"snake_case", true}, {"notes.txt", true}, {"2.5", false},    {"a-", true},     {"iOS", true},
        {"NASA", true},       {"gpt4", true},      {"Monday", false}, {"hello", false}, {"2024", false},
        {"x", false},         {"a1", true},        {"Été", false},    {"éTé", true},
    };
    for (const auto& [word, distinctive] : words)
        EXPECT_EQ(CS::isDistinctive(QString::fromUtf8(word)), distinctive) << word;
    EXPECT_FALSE(CS::isDistinctive(QString(65, u'A')));
    EXPECT_TRUE(CS::isDistinctive(QString(64, u'A')));
}

TEST(ContextSnapshotTest, SelectedWordCount)
{
    FakeAccessibility fake;
    EXPECT_EQ(QCoro::waitFor(CS::selectedWordCount(fake)), 0);
    fake.focus = textField(QStringLiteral("one two three four"), 0);
    EXPECT_EQ(QCoro::waitFor(CS::selectedWordCount(fake)), 0) << "nothing selected";
    fake.focus->selectedText = u8("two three 漢字");
    EXPECT_EQ(QCoro::waitFor(CS::selectedWordCount(fake)), 4);
    fake.focus->kind = Accessibility::Kind::secure;
    EXPECT_EQ(QCoro::waitFor(CS::selectedWordCount(fake)), 0);
}

} // namespace
