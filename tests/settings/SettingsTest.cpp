/*
 * Tests how user settings load from a key-value store, change, announce changes and reset. A
 * fixture holds the store and builds Settings over it; tests either put raw values in the store
 * first or call setters and look at what was written. The preferences form a table that
 * forEachPreference walks in order, and the otherThan overloads supply a value unlike the fallback
 * for each type, so the reset tests cover the table without naming its rows. Order matters in two
 * places: stored values go in before Settings is built, and signal spies are attached after setup
 * calls that they should not count.
 */
#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictionary/LearningSettings.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/OnboardingSettings.h"
#include "pill/bar/BarSettings.h"
#include "settings/SettingsTable.h"
#include "style/StyleSettings.h"
#include "support/LogCapture.h"
#include "support/TestStrings.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vq;

namespace {

// Members are destroyed in reverse order, so `settings`, which is built over `defaults`, goes
// before the store does. For the same reason `log` is declared ahead of `logScope`, which takes it
// when it is initialised.
class SettingsTest : public ::testing::Test {
protected:
    // Settings over `defaults`.
    Settings& load()
    {
        // What is in `defaults` at this moment is what the new object loads. A second call would
        // build the new Settings before destroying the old one, and references from the first call
        // would then dangle.
        settings = std::make_unique<Settings>(defaults);
        return *settings;
    }

    Defaults defaults;
    std::unique_ptr<Settings> settings;
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    // Puts the recording log in place as the shared SystemLog for one test, so messages from the
    // settings code can be looked up in `log`.
    ScopedShared<SystemLog> logScope{log};
};

// A value other than `value`, for every type of preference in the table (a new type fails to
// compile here until it has one).
bool otherThan(bool value) { return !value; }
// The list, map, ledger and optional overloads ignore their argument and return a fixed value.
// That works while the table's fallback is something else, which the reset test checks for each
// row before it relies on it.
QStringList otherThan(const QStringList&) { return {QStringLiteral("fr"), QStringLiteral("de")}; }
QList<Shortcut> otherThan(const QList<Shortcut>&) { return {Shortcut::key(96), Shortcut::mouseButton(3)}; }
// Changes work alone, from its default formal to excited. One differing category is enough to make
// the whole value unequal.
WritingStyles otherThan(const WritingStyles&)
{
    WritingStyles styles;
    styles.setChoice(StyleCategory::work, StyleChoice::excited);
    return styles;
}
QMap<QString, StyleCategory> otherThan(const QMap<QString, StyleCategory>&)
{
    return {{QStringLiteral("app"), StyleCategory::email}};
}
// An empty answer is an answer.
OnboardingProfile otherThan(const OnboardingProfile&) { return OnboardingProfile{QStringList{}}; }
// Returns one fixed value, and a second one when the input already is the first, so the result
// differs for every input: starter gives full, full gives starter. The enum overloads below work
// the same way.
CoachDisplay otherThan(CoachDisplay value)
{
    return value == CoachDisplay::full ? CoachDisplay::starter : CoachDisplay::full;
}
CoachDwell otherThan(CoachDwell value) { return value == CoachDwell::long_ ? CoachDwell::brief : CoachDwell::long_; }
TipLedger otherThan(const TipLedger&)
{
    TipLedger ledger;
    ledger.ambientDays = {QStringLiteral("2026-01-01")};
    return ledger;
}
FormattingLevel otherThan(FormattingLevel value)
{
    return value == FormattingLevel::off ? FormattingLevel::high : FormattingLevel::off;
}
BarAnchor otherThan(BarAnchor value) { return value == BarAnchor::left ? BarAnchor::right : BarAnchor::left; }
// The result is the same on each call and in every time zone. The reset test depends on that,
// because it calls the function again to get the value it compares with.
std::optional<QDateTime> otherThan(const std::optional<QDateTime>&)
{
    return QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
}
QList<AudioDevice> otherThan(const QList<AudioDevice>&) { return {{QStringLiteral("u"), QStringLiteral("n")}}; }
// The size has to be above zero: an empty frame is read back as none, and the reset test expects
// this value to survive a reload.
std::optional<QRect> otherThan(const std::optional<QRect>&) { return QRect(10, 20, 1000, 700); }

// Calls `f` with every preference of `s`.
template <class F>
void forEachPreference(Settings& s, F&& f)
{
    // The comma fold calls `f` from the first entry to the last, so a caller that collects keys
    // gets them in table order. `auto&` passes the preference itself, which lets the reset test
    // assign through it.
    std::apply([&](auto&... entries) { (f(entries), ...); }, s.preferences());
}
// Calls `f` with every preference of `a` and the same one of `b`.
template <class F>
void forEachPreference(Settings& a, Settings& b, F&& f)
{
    // Both arguments are Settings, so the two tuples have the same type and length, and one index
    // sequence made from `left` serves for both.
    auto left = a.preferences();
    auto right = b.preferences();
    [&]<size_t... I>(std::index_sequence<I...>) { (f(std::get<I>(left), std::get<I>(right)), ...); }
    (std::make_index_sequence<std::tuple_size_v<decltype(left)>>{});
}

// Spells the defaults out here instead of taking them from the table, so a changed fallback fails
// this test. The later walk over the table compares each value with the table's own fallback and
// would still pass.
TEST_F(SettingsTest, AnEmptyStoreLoadsEveryDefaultAndWritesNothing)
{
    Settings& s = load();
    // Dictation is the one shortcut list here that starts with an entry; the seven in the loop
    // below start empty.
    EXPECT_EQ(s.hotkeys().dictation(), QList<Shortcut>{Shortcut::modifiers({KeyCode::rightControl})});
    for (auto which : {ShortcutSettings::ShortcutList::pasteAgain, ShortcutSettings::ShortcutList::handsFree,
                       ShortcutSettings::ShortcutList::proofread, ShortcutSettings::ShortcutList::polish,
                       ShortcutSettings::ShortcutList::promptTransform, ShortcutSettings::ShortcutList::nativize,
                       ShortcutSettings::ShortcutList::toggleTranslate})
        EXPECT_TRUE(s.hotkeys().shortcuts(which).isEmpty());
    EXPECT_FALSE(s.style().translateEnabled());
    EXPECT_EQ(s.style().styles().choice(StyleCategory::personal), StyleChoice::casual);
    EXPECT_EQ(s.style().styles().choice(StyleCategory::work), StyleChoice::formal);
    EXPECT_EQ(s.style().styles().choice(StyleCategory::email), StyleChoice::formal);
    EXPECT_EQ(s.style().styles().choice(StyleCategory::other), StyleChoice::formal);
    EXPECT_TRUE(s.style().styleApps().isEmpty());
    // `languages` is optional. None means the question has no answer yet, which is kept apart from
    // an answer that is an empty list.
    EXPECT_FALSE(s.onboarding().onboardingProfile().languages);
    EXPECT_TRUE(s.style().preferredLanguages().isEmpty());
    EXPECT_TRUE(s.keepAudio());
    EXPECT_TRUE(s.coach().coaching());
    EXPECT_EQ(s.coach().coachDisplay(), CoachDisplay::starter);
    EXPECT_TRUE(s.coach().progressScores());
    EXPECT_EQ(s.coach().coachDwell(), CoachDwell::standard);
    EXPECT_TRUE(s.coach().showTips());
    EXPECT_EQ(s.coach().tipLedger(), TipLedger::empty());
    EXPECT_TRUE(s.learning().contextAccuracy());
    EXPECT_TRUE(s.learning().learnFromFixes());
    EXPECT_EQ(s.style().formatting(), FormattingLevel::light);
    EXPECT_FALSE(s.showDockIcon());
    EXPECT_EQ(s.bar().barAnchor(), BarAnchor::center);
    EXPECT_FALSE(s.bar().barHiddenUntil());
    EXPECT_TRUE(s.microphones().duckOtherAudio());
    EXPECT_TRUE(s.bar().pointerMic());
    EXPECT_TRUE(s.microphones().favouriteMicrophones().isEmpty());
    EXPECT_FALSE(s.menuBarHintShown());
    EXPECT_FALSE(s.window().sidebarCollapsed());
    EXPECT_FALSE(s.window().mainWindowFrame());
    // A default that was used must not be saved. Otherwise a stored copy would hide any later
    // change of that default.
    EXPECT_TRUE(defaults.keys().isEmpty());
}

// One stored value and a check on what it loads as. `stored` is the store's own value type, so a
// case chooses the type as well as the content: the text "false" and the integer 0 are read
// differently. `name` is printed when the check fails.
struct ReadCase {
    const char* name;
    QString key;
    Defaults::Value stored;
    std::function<bool(const Settings&)> holds;
};

// Lists and maps are all or nothing: one bad microphone, language, shortcut or category empties
// the value. Style picks are read key by key, so a missing one gets its default and the others
// stay. Enum names must match in case, so LONG and Full fall back. A window frame needs four whole
// numbers, a size above zero and edges that fit an int. An x of 2e9 and a width of 2e9 each fit,
// but the right edge near 4e9 is beyond 2147483647. A negative x such as -40 is accepted.
TEST_F(SettingsTest, StoredValuesReadByTheirRules)
{
    // A QByteArray is stored as data, the type that JSON-encoded preferences are kept in, so these
    // cases get as far as parsing. A QString is turned away for its type, as the
    // onboarding.profile case with valid JSON text shows.
    const QByteArray notJson = "not json";
    // For a Boolean, the integer 0 and the floating 1.0 are accepted, while 2, 1e300 and text give
    // the default. Mind the key's default when adding a case: 0 is tried on keepAudio, which
    // defaults to true, and 1.0 on showDockIcon, which defaults to false. The other way round, a
    // refused value would look the same as an accepted one.
    const ReadCase cases[] = {
        {"a Boolean as a string gives the default", "history.keepAudio", QStringLiteral("false"),
         [](const Settings& s) { return s.keepAudio(); }},
        {"a Boolean as 0 is false", "history.keepAudio", qint64(0), [](const Settings& s) { return !s.keepAudio(); }},
        {"a Boolean as 1.0 is true", "app.showDockIcon", 1.0, [](const Settings& s) { return s.showDockIcon(); }},
        {"a Boolean as 2 gives the default", "coaching.enabled", qint64(2),
         [](const Settings& s) { return s.coach().coaching(); }},
        {"an unknown level gives light", "formatting.enabled", QStringLiteral("extreme"),
         [](const Settings& s) { return s.style().formatting() == FormattingLevel::light; }},
        {"a known level", "formatting.enabled", QStringLiteral("high"),
         [](const Settings& s) { return s.style().formatting() == FormattingLevel::high; }},
        {"a level stored as a number gives light", "formatting.enabled", qint64(3),
         [](const Settings& s) { return s.style().formatting() == FormattingLevel::light; }},
        {"LONG in capitals gives standard", "coaching.dwell", QStringLiteral("LONG"),
         [](const Settings& s) { return s.coach().coachDwell() == CoachDwell::standard; }},
        {"long", "coaching.dwell", QStringLiteral("long"),
         [](const Settings& s) { return s.coach().coachDwell() == CoachDwell::long_; }},
        {"Full with a capital gives starter", "coaching.display", QStringLiteral("Full"),
         [](const Settings& s) { return s.coach().coachDisplay() == CoachDisplay::starter; }},
        {"an unknown anchor gives center", "app.barAnchor", QStringLiteral("middle"),
         [](const Settings& s) { return s.bar().barAnchor() == BarAnchor::center; }},
        {"right", "app.barAnchor", QStringLiteral("right"),
         [](const Settings& s) { return s.bar().barAnchor() == BarAnchor::right; }},
        {"a hidden-until that is not a date gives none", "app.barHiddenUntil", 1.7e9,
         [](const Settings& s) { return !s.bar().barHiddenUntil(); }},
        {"languages with a number among them give none", "dictation.preferredLanguages",
         QJsonArray{QStringLiteral("fr"), 1},
         [](const Settings& s) { return s.style().preferredLanguages().isEmpty(); }},
        {"a ledger that is not JSON gives the empty ledger", "tips.ledger", notJson,
         [](const Settings& s) { return s.coach().tipLedger() == TipLedger::empty(); }},
        {"a JSON value kept as a string, not data, gives the default", "onboarding.profile",
         QStringLiteral(R"({"languages":["fr"]})"),
         [](const Settings& s) { return !s.onboarding().onboardingProfile().languages; }},
        {"a profile with an empty answer", "onboarding.profile", QByteArray(R"({"languages":[]})"),
         [](const Settings& s) { return s.onboarding().onboardingProfile().languages == QStringList{}; }},
        {"one bad microphone empties the list", "audio.favouriteMicrophones",
         QByteArray(R"([{"uid":"a","name":"A"},{"uid":1,"name":"B"}])"),
         [](const Settings& s) { return s.microphones().favouriteMicrophones().isEmpty(); }},
        {"microphones", "audio.favouriteMicrophones", QByteArray(R"([{"uid":"a","name":"A"}])"),
         [](const Settings& s) {
             return s.microphones().favouriteMicrophones() == QList<AudioDevice>{{"a", "A"}};
         }},
        {"an override naming no category empties the map", "style.apps",
         QByteArray(R"({"org.gnome.Mousepad":"work","x":"leisure"})"),
         [](const Settings& s) { return s.style().styleApps().isEmpty(); }},
        {"overrides", "style.apps", QByteArray(R"({"org.gnome.Mousepad":"email"})"),
         [](const Settings& s) {
             // The fallback passed to value() is `other`, so a missing entry cannot be mistaken
             // for the stored email.
             return s.style().styleApps().value("org.gnome.Mousepad", StyleCategory::other) == StyleCategory::email;
         }},
        {"picks without work keep the others and default work", "style.picks",
         QByteArray(R"({"personal":"excited","email":"casual"})"),
         [](const Settings& s) {
             // excited and casual differ from the defaults of their categories, casual and formal,
             // so they must come from the store. formal for work is its default, because the
             // stored object has no such key.
             return s.style().styles().storedChoice(StyleCategory::personal) == StyleChoice::excited &&
                 s.style().styles().storedChoice(StyleCategory::work) == StyleChoice::formal &&
                 s.style().styles().storedChoice(StyleCategory::email) == StyleChoice::casual;
         }},
        {"picks that are not an object give every default", "style.picks", QByteArray(R"(["casual"])"),
         [](const Settings& s) { return s.style().styles() == WritingStyles{}; }},
        {"an empty dictation list gives the right-Ctrl default", "shortcuts.dictation", QByteArray("[]"),
         [](const Settings& s) {
             // An empty array is valid JSON, yet dictation does not accept it and keeps a shortcut
             // to start with. The other lists may be empty.
             return s.hotkeys().dictation() == QList<Shortcut>{ShortcutSettings::defaultDictation()};
         }},
        {"dictation data that is not JSON gives the default", "shortcuts.dictation", notJson,
         [](const Settings& s) {
             // The same bytes give different results by key: dictation falls back to right Ctrl,
             // hands-free in the next case to no shortcut at all.
             return s.hotkeys().dictation() == QList<Shortcut>{ShortcutSettings::defaultDictation()};
         }},
        {"hands-free data that is not JSON gives none", "shortcuts.handsFree", notJson,
         [](const Settings& s) { return s.hotkeys().handsFree().isEmpty(); }},
        {"one bad element fails the whole list", "shortcuts.handsFree",
         QByteArray(R"([{"key":{"code":49,"modifiers":0}},{"nope":{}}])"),
         [](const Settings& s) { return s.hotkeys().handsFree().isEmpty(); }},
        {"a stored shortcut list", "shortcuts.prompt", QByteArray(R"([{"key":{"code":49,"modifiers":1048576}}])"),
         [](const Settings& s) {
             // Both numbers come through unchanged: code 49 and modifiers 1048576 in the JSON are
             // the two arguments of Shortcut::key.
             return s.hotkeys().promptTransform() == QList<Shortcut>{Shortcut::key(49, 1048576)};
         }},
        {"a window frame", "MainWindow.frame", QJsonObject{{"x", -40}, {"y", 30}, {"width", 1300}, {"height", 800}},
         [](const Settings& s) { return s.window().mainWindowFrame() == QRect(-40, 30, 1300, 800); }},
        {"a frame with a fractional width gives none", "MainWindow.frame",
         QJsonObject{{"x", 0}, {"y", 0}, {"width", 1300.5}, {"height", 800}},
         [](const Settings& s) { return !s.window().mainWindowFrame(); }},
        {"a frame without a height gives none", "MainWindow.frame", QJsonObject{{"x", 0}, {"y", 0}, {"width", 1300}},
         [](const Settings& s) { return !s.window().mainWindowFrame(); }},
        {"an empty frame gives none", "MainWindow.frame",
         QJsonObject{{"x", 0}, {"y", 0}, {"width", 0}, {"height", 800}},
         [](const Settings& s) { return !s.window().mainWindowFrame(); }},
        {"a frame as text gives none", "MainWindow.frame", QStringLiteral("0 0 1200 780"),
         [](const Settings& s) { return !s.window().mainWindowFrame(); }},
        {"a frame beyond a whole number gives none", "MainWindow.frame",
         QJsonObject{{"x", 0}, {"y", 0}, {"width", 1e12}, {"height", 800}},
         [](const Settings& s) { return !s.window().mainWindowFrame(); }},
        {"a frame whose right edge is beyond a whole number gives none", "MainWindow.frame",
         QJsonObject{{"x", 2e9}, {"y", 0}, {"width", 2e9}, {"height", 800}},
         [](const Settings& s) { return !s.window().mainWindowFrame(); }},
        {"a hand-edited huge number for a Boolean gives the default", "app.showDockIcon", 1e300,
         [](const Settings& s) { return !s.showDockIcon(); }},
    };
    // Each case has the store to itself. The key is removed at the end of a round, so the keys
    // check can demand exactly one key; a value left behind would fail the next case that uses
    // another key.
    for (const ReadCase& c : cases) {
        defaults.set(c.key, c.stored);
        // Built anew in each round, because stored values are read at loading. The fixture's own
        // `settings` stays null in this test.
        const Settings s(defaults);
        EXPECT_TRUE(c.holds(s)) << c.name;
        EXPECT_EQ(defaults.keys(), QStringList{c.key}) << c.name << ": loading writes nothing";
        defaults.remove(c.key);
    }
}

// The primary shortcut is derived from the list: key 96 and mouse button 3 give key 96. With the
// list set to empty it falls back to the default, so callers have a shortcut to show in both
// cases.
TEST_F(SettingsTest, PrimaryDictationIsTheFirstOrTheDefault)
{
    Settings& s = load();
    s.hotkeys().setDictation({Shortcut::key(96), Shortcut::mouseButton(3)});
    EXPECT_EQ(s.hotkeys().primaryDictation(), Shortcut::key(96));
    s.hotkeys().setDictation({});
    EXPECT_EQ(s.hotkeys().primaryDictation(), ShortcutSettings::defaultDictation());
    // Pins the default to its number: right Ctrl alone, code 62. Saved shortcut lists contain such
    // codes, so a different number would change what they mean.
    EXPECT_EQ(ShortcutSettings::defaultDictation().as<Shortcut::Modifiers>()->codes, QList<quint16>{62});
}

// Translation stays on only with a preferred language other than English. With en-US alone, a
// stored true becomes false at loading and the correction is written back, so this is a case where
// loading does change the store. With en and fr the stored true stands.
TEST_F(SettingsTest, TranslateRepairAtLoading)
{
    defaults.set(QStringLiteral("translate.enabled"), true);
    defaults.set(QStringLiteral("dictation.preferredLanguages"), QJsonArray{QStringLiteral("en-US")});
    // A temporary Settings is enough, since loading does the repair. The next line reads the store
    // to show that false was saved and not just held in memory.
    EXPECT_FALSE(Settings(defaults).style().translateEnabled());
    EXPECT_EQ(defaults.object(QStringLiteral("translate.enabled")), Defaults::Value(false));

    // Stored again because the first half left false here. The second half needs a true that the
    // repair could take away.
    defaults.set(QStringLiteral("translate.enabled"), true);
    defaults.set(QStringLiteral("dictation.preferredLanguages"),
                 QJsonArray{QStringLiteral("en"), QStringLiteral("fr")});
    EXPECT_TRUE(Settings(defaults).style().translateEnabled());
    EXPECT_EQ(defaults.object(QStringLiteral("translate.enabled")), Defaults::Value(true));
}

// The rule from loading also holds while running. en-GB counts as English, so going from en and de
// to en and en-GB drops the last other language. One setter call then changes two preferences: the
// languages are saved as given, and translation is switched off, saved and announced.
TEST_F(SettingsTest, LosingTheLastOtherLanguageTurnsTranslateOff)
{
    Settings& s = load();
    s.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("de")});
    s.style().setTranslateEnabled(true);
    // Attached after translation is switched on, so the count of 1 is the switch-off alone.
    QSignalSpy translate(&s.style(), &StyleSettings::translateEnabledChanged);
    s.style().setPreferredLanguages({QStringLiteral("en"), QStringLiteral("en-GB")});
    EXPECT_FALSE(s.style().translateEnabled());
    EXPECT_EQ(translate.count(), 1);
    EXPECT_EQ(defaults.object(QStringLiteral("translate.enabled")), Defaults::Value(false));
    EXPECT_EQ(defaults.stringArray(QStringLiteral("dictation.preferredLanguages")),
              (QStringList{QStringLiteral("en"), QStringLiteral("en-GB")}));
}

// Uses a file in a temporary directory instead of the fixture's store. The first half pins the
// stored types and texts, which existing files depend on; the second half reads the same file
// through new objects.
TEST_F(SettingsTest, AssignmentsWriteTheirStoredFormsAndReloadAlike)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/defaults.json");
    // The last 123 milliseconds would expose a stored form that rounds to whole seconds, because
    // the reloaded date is compared exactly.
    const QDateTime until = QDateTime::fromMSecsSinceEpoch(1'800'000'000'123, Qt::UTC);
    {
        // The scope ends `s` and then `file` before the path is opened again. The second pair
        // therefore shares no memory with the first and sees just what reached the file.
        Defaults file(path);
        Settings s(file);
        s.hotkeys().setHandsFree({Shortcut::modifiers({KeyCode::rightControl, KeyCode::rightShift})});
        s.style().setStyleApps({{QStringLiteral("org.gnome.Mousepad"), StyleCategory::work}});
        s.coach().setCoachDwell(CoachDwell::long_);
        s.style().setFormatting(FormattingLevel::high);
        // true is already the default, so finding a Boolean under this key below shows that a
        // setter writes even when the value stays the same.
        s.setKeepAudio(true);
        s.bar().setBarHiddenUntil(until);
        s.microphones().setFavouriteMicrophones({{QStringLiteral("alsa_input.usb"), QStringLiteral("USB Mic")}});
        EXPECT_EQ(file.typeOf(QStringLiteral("shortcuts.handsFree")), Defaults::Type::data);
        // Compares the exact bytes: rightControl and rightShift are written as 62 and 60, in the
        // order given.
        EXPECT_EQ(file.data(QStringLiteral("shortcuts.handsFree")), QByteArray(R"([{"modifiers":{"_0":[62,60]}}])"));
        EXPECT_EQ(file.typeOf(QStringLiteral("history.keepAudio")), Defaults::Type::boolean);
        // The stored word has no underscore. The C++ name needs one because `long` is a keyword.
        EXPECT_EQ(file.string(QStringLiteral("coaching.dwell")), QStringLiteral("long"));
        EXPECT_EQ(file.string(QStringLiteral("formatting.enabled")), QStringLiteral("high"));
        EXPECT_EQ(file.typeOf(QStringLiteral("app.barHiddenUntil")), Defaults::Type::date);
    }
    Defaults file(path);
    Settings s(file);
    EXPECT_EQ(s.hotkeys().handsFree(),
              QList<Shortcut>{Shortcut::modifiers({KeyCode::rightControl, KeyCode::rightShift})});
    EXPECT_EQ(s.style().styleApps().value(QStringLiteral("org.gnome.Mousepad"), StyleCategory::other),
              StyleCategory::work);
    EXPECT_EQ(s.coach().coachDwell(), CoachDwell::long_);
    EXPECT_EQ(s.style().formatting(), FormattingLevel::high);
    EXPECT_EQ(s.bar().barHiddenUntil(), until);
    EXPECT_EQ(s.microphones().favouriteMicrophones(), (QList<AudioDevice>{{"alsa_input.usb", "USB Mic"}}));
    // Clearing an optional value removes its key instead of storing an empty one, so the next load
    // finds nothing and gives none.
    s.bar().setBarHiddenUntil(std::nullopt);
    EXPECT_FALSE(file.contains(QStringLiteral("app.barHiddenUntil")));
}

// Both calls assign the value that is already held, and both still send the general and the
// specific signal. A listener must not take a signal as proof that something changed.
TEST_F(SettingsTest, EveryAssignmentAnnouncesEvenAnEqualValue)
{
    Settings& s = load();
    QSignalSpy willChange(&s, &Settings::willChange);
    QSignalSpy coaching(&s.coach(), &CoachSettings::coachingChanged);
    s.coach().setCoaching(true);
    s.coach().setCoaching(true);
    EXPECT_EQ(willChange.count(), 2);
    EXPECT_EQ(coaching.count(), 2);
    EXPECT_EQ(defaults.object(QStringLiteral("coaching.enabled")), Defaults::Value(true)) << "written although equal";
}

// JSON has no way to write NaN, so encoding the second ledger fails. A failed save leaves the last
// good data in the store and the new value in memory, and the two differ until a later save
// succeeds.
TEST_F(SettingsTest, ALedgerThatCannotBeEncodedIsLoggedAndKeepsTheStoredOne)
{
    Settings& s = load();
    TipLedger first;
    first.retired = {QStringLiteral("longHold")};
    first.showings = {{QStringLiteral("longHold"), 2}};
    first.lastShownAt = 1'700'000'000.5;
    s.coach().setTipLedger(first);
    const auto stored = defaults.data(QStringLiteral("tips.ledger"));
    // Stops the test when nothing was stored, because the next line dereferences the optional.
    ASSERT_TRUE(stored);
    EXPECT_EQ(Json::parseAs<TipLedger>(*stored).value(), first);

    TipLedger broken = first;
    broken.lastShownAt = std::nan("");
    s.coach().setTipLedger(broken);
    // Matches the message up to the colon, so the test does not depend on how the reason after it
    // is worded.
    EXPECT_TRUE(log->contains(QStringLiteral("Could not save tips.ledger: ")));
    EXPECT_EQ(defaults.data(QStringLiteral("tips.ledger")), stored);
    // NaN is unequal to itself, so comparing the time with == would fail even when it is in place.
    EXPECT_TRUE(std::isnan(*s.coach().tipLedger().lastShownAt)) << "the new value stays in memory";
}

// A bad value costs its own key and no other. `retired` is dropped whole because of the 1 in it,
// `showings` and `lastShownAt` have the wrong type and come out empty, and the unknown `extra` is
// ignored. The three remaining keys keep their content.
TEST_F(SettingsTest, LedgerReadsLenientlyKeyByKey)
{
    const auto ledger = Json::parseAs<TipLedger>(
        R"({"retired":["a",1],"dismissals":{"x":2},"showings":"many","shownDays":{"2026-01-01":["x","x"]},"lastShownAt":"soon","ambientDays":["2026-01-02"],"extra":true})");
    ASSERT_TRUE(ledger);
    EXPECT_TRUE(ledger->retired.isEmpty());
    EXPECT_EQ(ledger->dismissals.value(QStringLiteral("x")), 2);
    EXPECT_TRUE(ledger->showings.isEmpty());
    // A repeated entry within one day is kept twice, so the list can be used for counting.
    EXPECT_EQ(ledger->shownDays.value(QStringLiteral("2026-01-01")), (QStringList{"x", "x"}));
    EXPECT_FALSE(ledger->lastShownAt);
    EXPECT_EQ(ledger->ambientDays, QStringList{QStringLiteral("2026-01-02")});
    // The leniency ends at the top level: an array in place of the object is an error, not an
    // empty ledger.
    EXPECT_FALSE(Json::parseAs<TipLedger>("[]").ok());
}

// Reset has to skip a preference that already holds its fallback. Assigning the equal value would
// still announce and write, as EveryAssignmentAnnouncesEvenAnEqualValue shows.
TEST_F(SettingsTest, ResetAtTheDefaultsAnnouncesAndWritesNothing)
{
    Settings& s = load();
    QSignalSpy willChange(&s, &Settings::willChange);
    s.resetAccountPreferences();
    EXPECT_EQ(willChange.count(), 0);
    EXPECT_TRUE(defaults.keys().isEmpty());
}

// Two rows with one key would overwrite each other's stored value. A new row is covered without a
// change here except for the count of 32, which has to grow with the table.
TEST_F(SettingsTest, EveryPreferenceHasItsOwnKeyAndAnEmptyStoreLoadsItsDefault)
{
    Settings& s = load();
    QStringList keys;
    forEachPreference(s, [&](const auto& p) {
        keys << p.key();
        EXPECT_TRUE(p.value() == p.row().fallback) << p.key().toStdString();
    });
    EXPECT_EQ(keys.size(), 32);
    // Repeats are dropped in place, so one key used twice would leave 31.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 32) << "a key is used twice";
}

// Moves every preference off its fallback, resets, and then looks at memory and at a second
// Settings loaded from the same store. The two must agree: account rows are back at the fallback,
// device rows still hold the changed value.
TEST_F(SettingsTest, ResetPutsEveryAccountPreferenceBackAndKeepsTheDeviceOnes)
{
    Settings& s = load();
    forEachPreference(s, [&](auto& p) {
        p.assign(otherThan(p.row().fallback));
        // Guards the rest of the test: a row still at its fallback would be skipped by the reset
        // and prove nothing.
        EXPECT_FALSE(p.value() == p.row().fallback) << p.key().toStdString();
    });
    QStringList account;
    forEachPreference(s, [&](const auto& p) {
        if (p.scope() == PreferenceScope::account)
            account << p.key();
    });
    // These 26 and the 6 device rows named in the next test make up the 32 of the table.
    EXPECT_EQ(account.size(), 26);

    // Attached after the assignments above, which announce as well, so the count belongs to the
    // reset.
    QSignalSpy willChange(&s, &Settings::willChange);
    s.resetAccountPreferences();
    EXPECT_EQ(willChange.count(), 26) << "each account preference assigned once";
    Settings reloaded(defaults);
    forEachPreference(s, reloaded, [&](const auto& p, const auto& again) {
        const std::string key = p.key().toStdString();
        if (p.scope() == PreferenceScope::account) {
            EXPECT_TRUE(p.value() == p.row().fallback) << key << " is reset";
            EXPECT_TRUE(again.value() == p.row().fallback) << key << " is written back";
        } else {
            // otherThan gives the same answer for the same input, so this call yields the value
            // assigned at the start.
            EXPECT_TRUE(p.value() == otherThan(p.row().fallback)) << key << " is kept";
            EXPECT_TRUE(again.value() == otherThan(p.row().fallback)) << key << " stays written";
        }
    });
}

// Names the device rows, so a row that changes scope fails here even when the counts are adjusted.
// The comparison depends on order, and the order is that of the table.
TEST_F(SettingsTest, ResetNamesTheDeviceAndAccountPreferences)
{
    Settings& s = load();
    QStringList device;
    forEachPreference(s, [&](const auto& p) {
        if (p.scope() == PreferenceScope::device)
            device << p.key();
    });
    EXPECT_EQ(device,
              (QStringList{"app.barHiddenUntil", "app.pointerMic", "audio.favouriteMicrophones", "app.menuBarHintShown",
                           "window.sidebarCollapsed", "MainWindow.frame"}));
}

} // namespace
