#include "X11Peers.h"

#include "core/Shared.h"
#include "hotkeys/Shortcut.h"
#include "platform/KeyLayout.h"

using namespace vq;
using namespace vq::test;

namespace {

class KeyLayoutTest : public X11Test { };

std::optional<QString> text(const char* s) { return QString::fromUtf8(s); }

TEST_F(KeyLayoutTest, CharactersFollowTheLayoutOfTheDisplay)
{
    auto reader = makeKeyLayout();
    struct Case {
        quint16 code;
        std::optional<QString> us, fr;
    };
    const Case cases[] = {
        {12, text("q"), text("a")}, // the Q position
        {0, text("a"), text("q")}, // the A position
        {46, text("m"), text(",")}, // the M position
        {18, text("1"), text("&")}, // the top row types symbols unshifted in French
        {33, text("["), text("^")}, // a dead circumflex shows as the accent
        {49, text(" "), text(" ")}, // space types a space
        {96, std::nullopt, std::nullopt}, // F5 types nothing
        {53, std::nullopt, std::nullopt}, // Escape types a control character
        {62, std::nullopt, std::nullopt}, // right Ctrl
        {63, std::nullopt, std::nullopt}, // fn: no such key here
    };
    ASSERT_EQ(setxkbmap("us"), 0);
    for (const Case& c : cases)
        EXPECT_EQ(reader->character(c.code), c.us) << "us " << c.code;
    ASSERT_EQ(setxkbmap("fr"), 0);
    for (const Case& c : cases)
        EXPECT_EQ(reader->character(c.code), c.fr) << "fr " << c.code;
    ASSERT_EQ(setxkbmap("us"), 0);
    EXPECT_EQ(reader->character(12), text("q"));
}

TEST_F(KeyLayoutTest, ShortcutLabelsFollowTheLayout)
{
    const auto layout = makeKeyLayout();
    ASSERT_EQ(setxkbmap("us"), 0);
    EXPECT_EQ(KeyLabel::label(12, *layout), "Q");
    EXPECT_TRUE(Shortcut::key(12, EventFlag::control).displayString(*layout).endsWith("+Q"));
    ASSERT_EQ(setxkbmap("fr"), 0);
    EXPECT_EQ(KeyLabel::label(12, *layout), "A");
}

TEST_F(KeyLayoutTest, TheActiveGroupDecides)
{
    auto reader = makeKeyLayout();
    // Two layouts; the second becomes active with a group lock, as a layout switcher does.
    ASSERT_EQ(run("setxkbmap", {"-layout", "us,fr"}), 0);
    EXPECT_EQ(reader->character(12), text("q"));
    ASSERT_TRUE(lockKeyboardGroup(1));
    EXPECT_EQ(reader->character(12), text("a"));
    ASSERT_TRUE(lockKeyboardGroup(0));
    EXPECT_EQ(reader->character(12), text("q"));
}

TEST(KeyLayoutWithoutDisplayTest, KnowsNoCharacters)
{
    qunsetenv("DISPLAY");
    auto reader = makeKeyLayout();
    EXPECT_EQ(reader->character(12), std::nullopt);
}

} // namespace
