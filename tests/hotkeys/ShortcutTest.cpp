/*
 * Checks the Shortcut value type in its four kinds: modifier chords, keys, mouse buttons and mouse
 * chords. One table, kCases, gives each sample with its display text, grace key and stored JSON,
 * and several tests run over it for round trips, hashing and availability. Other tests cover key
 * labels, modifier names and device masks, and the last group decodes JSON by hand to fix which
 * input is refused, with which error, and which is tolerated. The display texts need the
 * translations that a global test environment installs first.
 */
#include "hotkeys/Shortcut.h"
#include "core/Shared.h"

#include "fakes/FakeKeyLayout.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSet>

#include <limits>
#include <unordered_set>

using namespace vq;

namespace {

// The modifier labels are built once per process, so the texts are in place before any test.
class ShortcutTexts : public ::testing::Environment {
public:
    // The environment object is created during static initialisation. The texts wait for SetUp(),
    // which GoogleTest calls after main() has begun and before the first test.
    void SetUp() override
    {
        texts = std::make_unique<test::TestTexts>(QHash<QString, QString>{
            {QStringLiteral("shortcuts.modifier.left %@"), QStringLiteral("Left %@")},
            {QStringLiteral("shortcuts.modifier.right %@"), QStringLiteral("Right %@")},
            {QStringLiteral("shortcuts.mouse.middle"), QStringLiteral("Middle button")},
            {QStringLiteral("shortcuts.mouse.button %lld"), QStringLiteral("Button %lld")},
            {QStringLiteral("shortcuts.key.unknown %lld"), QStringLiteral("Key %lld")},
            {QStringLiteral("shortcuts.list.separator"), QStringLiteral(", ")},
        });
    }
    void TearDown() override { texts.reset(); }
    std::unique_ptr<test::TestTexts> texts;
};
// GoogleTest takes ownership of the environment, so nothing here deletes it. The variable exists
// because its initialiser is what registers the environment before main().
const auto* const kTexts = ::testing::AddGlobalTestEnvironment(new ShortcutTexts);

class ShortcutTest : public ::testing::Test {
protected:
    // Each test gets a layout of its own, so a test that changes the characters cannot affect the
    // next.
    std::shared_ptr<test::FakeKeyLayout> layout = std::make_shared<test::FakeKeyLayout>(test::FakeKeyLayout::us());
};

// Text that does not parse gives an empty object, not an error, so a slip in a table row shows up
// as a failed comparison.
QJsonObject object(const char* json) { return QJsonDocument::fromJson(json).object(); }

// 262144 + 524288 + 131072 + 1048576 = 1966080, the number in the grace key and JSON of the row
// with all four modifiers.
constexpr quint64 kAllFour = EventFlag::control | EventFlag::option | EventFlag::shift | EventFlag::command;

struct Case {
    const char* name;
    Shortcut shortcut;
    const char* display;
    // Does not depend on the layout, the language or the order of a chord: the codes are sorted,
    // so {61, 58} gives mod-58-61. Buttons count from one here as in the display, and a mouse
    // chord without a key has x in the key's place.
    const char* graceKey;
    const char* json; // the stored form
};

// The three texts differ on purpose. The chord {61, 57} shows only "Right Alt", yet its grace key
// and JSON keep code 57. The JSON also keeps the press order and the button number counted from
// zero, so button 3 is stored as 3 but shown as 4. A new row must not equal an existing one,
// because the hashing test counts them.
const Case kCases[] = {
    {"right Alt alone", Shortcut::modifiers({61}), "Right Alt", "mod-61", R"({"modifiers":{"_0":[61]}})"},
    {"empty chord", Shortcut::modifiers({}), "—", "mod-", R"({"modifiers":{"_0":[]}})"},
    {"chord in press order", Shortcut::modifiers({61, 58}), "Right Alt + Left Alt", "mod-58-61",
     R"({"modifiers":{"_0":[61,58]}})"},
    {"chord with Caps Lock", Shortcut::modifiers({61, 57}), "Right Alt", "mod-57-61",
     R"({"modifiers":{"_0":[61,57]}})"},
    {"left Ctrl and right Super", Shortcut::modifiers({59, 54}), "Left Ctrl + Right Super", "mod-54-59",
     R"({"modifiers":{"_0":[59,54]}})"},
    {"fn", Shortcut::modifiers({63}), "fn", "mod-63", R"({"modifiers":{"_0":[63]}})"},
    {"Super+Space", Shortcut::key(49, EventFlag::command), "Super+Space", "key-49-1048576",
     R"({"key":{"code":49,"modifiers":1048576}})"},
    {"all four modifiers", Shortcut::key(40, kAllFour), "Ctrl+Alt+Shift+Super+K", "key-40-1966080",
     R"({"key":{"code":40,"modifiers":1966080}})"},
    {"a letter from the layout", Shortcut::key(12), "Q", "key-12-0", R"({"key":{"code":12,"modifiers":0}})"},
    {"a key nothing names", Shortcut::key(10, EventFlag::shift), "Shift+Key 10", "key-10-131072",
     R"({"key":{"code":10,"modifiers":131072}})"},
    {"a function key", Shortcut::key(96), "F5", "key-96-0", R"({"key":{"code":96,"modifiers":0}})"},
    {"middle button", Shortcut::mouseButton(2), "Middle button", "mouse3", R"({"mouseButton":{"_0":2}})"},
    {"button 3 shows as 4", Shortcut::mouseButton(3), "Button 4", "mouse4", R"({"mouseButton":{"_0":3}})"},
    {"button with Super", Shortcut::mouseChord(3, std::nullopt, EventFlag::command), "Super + Button 4",
     "mouse4-x-1048576", R"({"mouseChord":{"button":3,"modifiers":1048576}})"},
    {"button with a key", Shortcut::mouseChord(2, 12, 0), "Middle button + Q", "mouse3-12-0",
     R"({"mouseChord":{"button":2,"code":12,"modifiers":0}})"},
    {"button, modifiers and key", Shortcut::mouseChord(4, 12, EventFlag::control | EventFlag::shift),
     "Ctrl+Shift + Button 5 + Q", "mouse5-12-393216", R"({"mouseChord":{"button":4,"code":12,"modifiers":393216}})"},
    // The widest button number a stored shortcut can hold still counts one up.
    {"the last button number", Shortcut::mouseButton(std::numeric_limits<qint64>::max()), "Button 9223372036854775808",
     "mouse9223372036854775808", R"({"mouseButton":{"_0":9223372036854775807}})"},
    {"the last button with a key", Shortcut::mouseChord(std::numeric_limits<qint64>::max(), 12, 0),
     "Button 9223372036854775808 + Q", "mouse9223372036854775808-12-0",
     R"({"mouseChord":{"button":9223372036854775807,"code":12,"modifiers":0}})"},
    {"a negative button", Shortcut::mouseButton(-3), "Button -2", "mouse-2", R"({"mouseButton":{"_0":-3}})"},
};

TEST_F(ShortcutTest, DisplayGraceKeyAndJsonOfEveryKind)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The shown button number is one more than the stored one. For 9223372036854775807 that no
        // longer fits a signed 64-bit number, and -3 still has to give -2, so neither plain signed
        // nor plain unsigned counting would do for both.
        EXPECT_EQ(c.shortcut.displayString(*layout), QString::fromUtf8(c.display));
        EXPECT_EQ(c.shortcut.graceKey(), QLatin1String(c.graceKey));
        EXPECT_EQ(c.shortcut.toJson(), object(c.json));
        const Decoded<Shortcut> fromStored = Shortcut::fromJson(object(c.json));
        // value() is read next, so a failed decode has to stop the test here.
        ASSERT_TRUE(fromStored.ok()) << fromStored.error().description().toStdString();
        EXPECT_EQ(fromStored.value(), c.shortcut);
        // Through the stored bytes as well.
        const Decoded<QJsonValue> parsed = Json::parse(Json::text(c.shortcut.toJson()));
        ASSERT_TRUE(parsed.ok());
        // A double cannot hold 9223372036854775807 and would round it up by one, so equality here
        // shows that writing and parsing keep whole numbers exact.
        EXPECT_EQ(Shortcut::fromJson(parsed.value()).value(), c.shortcut);
    }
}

TEST_F(ShortcutTest, LettersFollowTheCurrentLayout)
{
    // The shortcut holds the key position 12 only. The letter is looked up at each call, so the
    // same value reads Q on the US layout and A on the French one.
    const Shortcut q = Shortcut::key(12, EventFlag::control);
    EXPECT_EQ(q.displayString(*layout), QStringLiteral("Ctrl+Q"));
    layout->setCharacters(test::FakeKeyLayout::french());
    EXPECT_EQ(q.displayString(*layout), QStringLiteral("Ctrl+A"));
    layout->setCharacters({{12, QStringLiteral("ß")}, {13, QString()}});
    EXPECT_EQ(KeyLabel::label(12, *layout), QStringLiteral("SS")); // upper-cased, whatever its length
    EXPECT_EQ(KeyLabel::label(13, *layout), QStringLiteral("Key 13")); // an empty character names nothing
    // Fixed labels win over the layout.
    layout->setCharacters({{49, QStringLiteral(" ")}, {36, QStringLiteral("\r")}});
    // The layout does have characters for these keys, a space and a carriage return, but neither
    // could be read as a label.
    EXPECT_EQ(KeyLabel::label(49, *layout), QStringLiteral("Space"));
    EXPECT_EQ(KeyLabel::label(36, *layout), QStringLiteral("Enter"));
}

TEST_F(ShortcutTest, FixedLabelsCoverThirtySevenKeys)
{
    EXPECT_EQ(KeyLabel::named().size(), 37);
    // The codes stand in the order F1 to F20. They follow no formula, F9 being 101 and F10 109, so
    // the labels have to come from a table. The loop checks the first letter only; F20 is compared
    // in full below.
    for (quint16 code : {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90})
        EXPECT_TRUE(KeyLabel::label(code, *layout).startsWith(QLatin1Char('F'))) << code;
    EXPECT_EQ(KeyLabel::label(90, *layout), QStringLiteral("F20"));
    EXPECT_EQ(KeyLabel::label(126, *layout), QStringLiteral("↑"));
}

TEST_F(ShortcutTest, ListsJoinWithTheSeparator)
{
    // No shortcuts give an empty text, with no dash as for an empty chord.
    EXPECT_EQ(Shortcut::displayString({}, *layout), QString());
    EXPECT_EQ(Shortcut::displayString({Shortcut::modifiers({62}), Shortcut::mouseButton(2)}, *layout),
              QStringLiteral("Right Ctrl, Middle button"));
}

TEST_F(ShortcutTest, ModifierNamesFollowTheFixedOrderAndIgnoreOtherBits)
{
    EXPECT_EQ(ModifierKey::symbols(0), QString());
    // The flags are bits, so the order in which they are joined here is lost. The fixed order
    // Ctrl, Alt, Shift, Super decides.
    EXPECT_EQ(ModifierKey::symbols(EventFlag::command | EventFlag::shift), QStringLiteral("Shift+Super"));
    // Only the four modifier flags are named. The other three bits must neither add a name nor
    // leave a stray plus sign.
    EXPECT_EQ(ModifierKey::symbols(EventFlag::command | 0x1 | 0x800000 | 0x100), QStringLiteral("Super"));
    EXPECT_EQ(ModifierKey::symbols(kAllFour), QStringLiteral("Ctrl+Alt+Shift+Super"));
}

TEST_F(ShortcutTest, DeviceMasks)
{
    // Each key has its own bit and the mask joins them: 61 gives 0x40 and 58 gives 0x20, together
    // 0x60 in either order. One code without a bit makes the whole mask 0. Leaving such a code out
    // instead would give {61, 57} the mask 0x40, the same as right Alt alone.
    const struct {
        QList<quint16> codes;
        quint64 mask;
    } cases[] = {
        {{}, 0},          {{61}, 0x40},       {{61, 58}, 0x60},
        {{58, 61}, 0x60}, {{61, 57}, 0}, // Caps Lock is no modifier key: the chord never matches by device bits
        {{99, 61}, 0},    {{62, 59}, 0x2001}, {{56, 60, 55, 54}, 0x2 | 0x4 | 0x8 | 0x10},
        {{63}, 0x800000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shortcut::deviceMask(c.codes), c.mask) << "chord of " << c.codes.size() << " keys";
}

TEST_F(ShortcutTest, EqualityKeepsChordOrderWhileGraceKeyAndMaskDoNot)
{
    // The same two keys in another order are a different value, because the press order is
    // displayed and stored. What identifies the chord in use, grace key and mask, is the same for
    // both.
    const Shortcut a = Shortcut::modifiers({61, 58});
    const Shortcut b = Shortcut::modifiers({58, 61});
    EXPECT_NE(a, b);
    EXPECT_EQ(a.graceKey(), b.graceKey());
    // as() gives a pointer to the kind asked for. Both values were made by modifiers() just above,
    // so it can be followed without a check.
    EXPECT_EQ(Shortcut::deviceMask(a.as<Shortcut::Modifiers>()->codes),
              Shortcut::deviceMask(b.as<Shortcut::Modifiers>()->codes));

    // A chord without a key is not a chord with key code 0; a button alone is not a chord.
    EXPECT_NE(Shortcut::mouseChord(3, std::nullopt, 0), Shortcut::mouseChord(3, 0, 0));
    EXPECT_NE(Shortcut::mouseButton(3), Shortcut::mouseChord(3, std::nullopt, 0));
    // The same key with other modifiers is another shortcut, so a comparison of the code alone
    // would not do.
    EXPECT_NE(Shortcut::key(49, 0), Shortcut::key(49, EventFlag::command));
    EXPECT_EQ(Shortcut::key(49, EventFlag::command), Shortcut::key(49, EventFlag::command));

    QSet<Shortcut> set;
    std::unordered_set<Shortcut> stdSet;
    for (const Case& c : kCases) {
        set.insert(c.shortcut);
        stdSet.insert(c.shortcut);
    }
    // Equal to the first row of the table, so the set must not grow. The size check therefore
    // needs two things: equal values fall together, and all rows of kCases differ from each other.
    set.insert(Shortcut::modifiers({61}));
    EXPECT_EQ(set.size(), qsizetype(std::size(kCases)));
    EXPECT_EQ(stdSet.size(), std::size(kCases));
    // Equal values must have equal hashes, or a hashed container would not find a shortcut it
    // holds.
    EXPECT_EQ(qHash(Shortcut::key(49, 1)), qHash(Shortcut::key(49, 1)));
}

TEST_F(ShortcutTest, OnlyFnIsUnavailableHere)
{
    EXPECT_FALSE(Shortcut::modifiers({63}).isAvailableHere());
    // One key that is not available makes the whole chord unavailable, even though right Alt alone
    // would work.
    EXPECT_FALSE(Shortcut::modifiers({61, 63}).isAvailableHere());
    EXPECT_FALSE(ModifierKey::find(63)->availableHere);
    // Compares with the fn row itself, since no other row contains code 63. A row that combines fn
    // with another key would need a different condition here. The empty chord and the chord with
    // Caps Lock count as available.
    for (const Case& c : kCases)
        EXPECT_EQ(c.shortcut.isAvailableHere(), c.shortcut != Shortcut::modifiers({63})) << c.name;
}

TEST(ShortcutDecoding, BadJsonFailsWithItsReason)
{
    using K = DecodeError::Kind;
    // The kinds are told apart by what is wrong: keyNotFound for a required key that is absent,
    // valueNotFound for a null where a value is required, and typeMismatch for a wrong type, a
    // number that is out of range or not whole, or more or fewer than one kind of shortcut. A
    // mouse chord with only a button is refused for its missing modifiers, not for its code, which
    // is optional.
    const struct {
        const char* json;
        K kind;
        // A null pointer means that the row fixes only the kind of the error.
        const char* description; // when it matters
    } cases[] = {
        {R"({"key":{"code":49,"modifiers":0},"modifiers":{"_0":[61]}})", K::typeMismatch,
         "expected exactly one of modifiers, key, mouseButton or mouseChord, found 2"},
        {R"({})", K::typeMismatch, "expected exactly one of modifiers, key, mouseButton or mouseChord, found 0"},
        {R"({"shortcut":{"_0":[61]}})", K::typeMismatch,
         "expected exactly one of modifiers, key, mouseButton or mouseChord, found 0"},
        {R"([{"modifiers":{"_0":[61]}}])", K::typeMismatch, nullptr},
        {R"("modifiers")", K::typeMismatch, nullptr},
        {R"({"modifiers":[61]})", K::typeMismatch, nullptr},
        {R"({"modifiers":{"_0":61}})", K::typeMismatch, nullptr},
        {R"({"modifiers":{"_0":null}})", K::valueNotFound, nullptr},
        {R"({"modifiers":{"_0":[61,65536]}})", K::typeMismatch, nullptr},
        {R"({"modifiers":{"_0":[61,"58"]}})", K::typeMismatch,
         "modifiers._0[1]: expected a whole number from 0 to 65535, found a string"},
        {R"({"modifiers":{}})", K::keyNotFound, nullptr},
        {R"({"key":{"code":49}})", K::keyNotFound, nullptr},
        {R"({"key":{"modifiers":0}})", K::keyNotFound, nullptr},
        {R"({"key":{"code":null,"modifiers":0}})", K::valueNotFound, nullptr},
        {R"({"key":{"code":-1,"modifiers":0}})", K::typeMismatch, nullptr},
        {R"({"key":{"code":65536,"modifiers":0}})", K::typeMismatch,
         "key.code: expected a whole number from 0 to 65535, found 65536"},
        {R"({"key":{"code":1.5,"modifiers":0}})", K::typeMismatch, nullptr},
        {R"({"key":{"code":"49","modifiers":0}})", K::typeMismatch, nullptr},
        {R"({"key":{"code":49,"modifiers":-1}})", K::typeMismatch, nullptr},
        {R"({"key":{"code":49,"modifiers":true}})", K::typeMismatch, nullptr},
        {R"({"mouseButton":{"_0":2.5}})", K::typeMismatch, nullptr},
        {R"({"mouseButton":{}})", K::keyNotFound, nullptr},
        {R"({"mouseChord":{"button":3}})", K::keyNotFound, "mouseChord.modifiers: missing"},
        {R"({"mouseChord":{"button":3,"code":70000,"modifiers":0}})", K::typeMismatch, nullptr},
        {R"({"mouseChord":{"code":12,"modifiers":0}})", K::keyNotFound, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Decoded<QJsonValue> parsed = Json::parse(c.json);
        // Every row is valid JSON, even the bare string and the array, so the refusal has to come
        // from Shortcut::fromJson().
        ASSERT_TRUE(parsed.ok());
        const Decoded<Shortcut> d = Shortcut::fromJson(parsed.value());
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(d.error().kind, c.kind);
        // Without an expected text the description is compared with itself, which always holds;
        // the next line still demands that it is not empty.
        EXPECT_EQ(d.error().description(), c.description ? QLatin1String(c.description) : d.error().description());
        EXPECT_FALSE(d.error().description().isEmpty());
    }
}

TEST(ShortcutDecoding, LenientWhereTheFormAllowsIt)
{
    // A null code means the same as no code, and 49.0 counts as the whole number 49. The modifiers
    // in the last row are 2^64 - 2048, the largest number below 2^64 that a double holds exactly.
    // It is beyond the signed 64-bit range, so it shows that the flags are read as unsigned.
    const struct {
        const char* json;
        Shortcut expected;
    } cases[] = {
        {R"({"mouseChord":{"button":3,"code":null,"modifiers":0}})", Shortcut::mouseChord(3, std::nullopt, 0)},
        {R"({"note":"x","mouseButton":{"_0":3}})", Shortcut::mouseButton(3)}, // other keys ignored
        {R"({"key":{"code":49,"modifiers":1048576,"extra":1}})", Shortcut::key(49, EventFlag::command)},
        {R"({"key":{"code":49.0,"modifiers":0}})", Shortcut::key(49)}, // a whole number
        {R"({"mouseButton":{"_0":-1}})", Shortcut::mouseButton(-1)}, // signed
        {R"({"key":{"code":65535,"modifiers":18446744073709549568}})", Shortcut::key(65535, 18446744073709549568ull)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Decoded<Shortcut> d = Shortcut::fromJson(Json::parse(c.json).value());
        ASSERT_TRUE(d.ok()) << d.error().description().toStdString();
        EXPECT_EQ(d.value(), c.expected);
        // What was read leniently is written in the regular form, and that form has to give the
        // same shortcut again.
        EXPECT_EQ(Shortcut::fromJson(d.value().toJson()).value(), c.expected);
    }
}

TEST(ShortcutDecoding, OneBadElementFailsTheWholeList)
{
    // One shortcut of each kind, so the list also shows that the kinds can be mixed.
    const QList<Shortcut> list{Shortcut::modifiers({61}), Shortcut::key(49, EventFlag::command),
                               Shortcut::mouseButton(3), Shortcut::mouseChord(3, 12, 0)};
    const QJsonArray stored = Shortcut::toJson(list);
    EXPECT_EQ(Json::decode<QList<Shortcut>>(stored).value(), list);
    // An empty array is a valid list without shortcuts, not a failure.
    EXPECT_EQ(Json::decode<QList<Shortcut>>(QJsonArray()).value(), QList<Shortcut>());

    QJsonArray broken = stored;
    // The bad element goes between good ones, at index 2. The result is an error for the whole
    // list, not the two shortcuts before it.
    broken.insert(2, QJsonObject{{QStringLiteral("key"), QJsonObject{}}});
    const auto d = Json::decode<QList<Shortcut>>(broken);
    ASSERT_FALSE(d.ok());
    EXPECT_EQ(d.error().kind, DecodeError::Kind::keyNotFound);
    // The path names the list index, the kind and the field. Both fields of the key are absent,
    // and the code is the one reported.
    EXPECT_EQ(d.error().description(), QStringLiteral("[2].key.code: missing"));
    // A single shortcut outside an array is not taken for a list of one. stored is still the good
    // list, since the insertion changed only the copy.
    EXPECT_FALSE(Json::decode<QList<Shortcut>>(stored.first()).ok());
}

} // namespace
