// The status menu's rows as plain values: the problem that wins, the order of the items, what is
// greyed out, the ticks, the microphone rows and the keys shown beside an item.
#include "app/StatusMenuPlan.h"
#include "core/Localized.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutSettings.h"
#include "platform/EventSource.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using Plan = StatusMenuPlan;
using Entry = StatusMenuPlan::Entry;
using Kind = StatusMenuPlan::Command::Kind;

namespace {

// Builds the baseline each test starts from: signed in, consented, with an update policy and
// dictation keys, so that no problem holds. Facts not set here, accessibilityGranted among them,
// keep their defaults, and the "all well" case below depends on those defaults too.
Plan::Facts allWell()
{
    Plan::Facts facts;
    facts.signedIn = true;
    facts.aiConsented = true;
    facts.hasUpdatePolicy = true;
    // Two shortcuts of different sorts, a modifier chord and a plain key, so the status line has
    // to name both. Code 96 is the one expected to read as F5.
    facts.shortcuts[size_t(ShortcutSettings::ShortcutList::dictation)] = {Shortcut::modifiers({KeyCode::rightControl}),
                                                                          Shortcut::key(96)};
    facts.version = QStringLiteral("1.2.3");
    return facts;
}

// Searches depth first, a row before its children, and returns the first action of that kind, or
// null if there is none. A submenu row itself does not match. The pointer leads into the list
// passed in, so keep that list in a variable for as long as the result is used.
const Entry* find(const QList<Entry>& entries, Kind kind)
{
    for (const Entry& e : entries) {
        if (e.kind == Entry::Kind::action && e.command.kind == kind)
            return &e;
        if (const Entry* inner = find(e.children, kind))
            return inner;
    }
    return nullptr;
}

// Looks through the top level alone, by localized title. The reference points into the list passed
// in, which has to outlive it.
const Entry& submenu(const QList<Entry>& entries, const char* titleKey)
{
    for (const Entry& e : entries)
        if (e.kind == Entry::Kind::submenu && e.title == localized(titleKey))
            return e;
    // Static because it is returned by reference; an ordinary local would be gone before the
    // caller could read it.
    static const Entry none;
    // The function has to return an entry, so the miss is recorded as a non-fatal failure; gtest's
    // fatal ones work only in functions returning void.
    ADD_FAILURE() << "no submenu " << titleKey;
    return none;
}

// One line per row: "-" a separator, "text: ...", "> submenu", or the action's title.
QStringList outline(const QList<Entry>& entries)
{
    QStringList lines;
    // Does not go down into children: a submenu's rows need an outline of their own. Greying,
    // ticks and keys leave no trace in these lines either, so tests check them on the entries.
    for (const Entry& e : entries) {
        switch (e.kind) {
        case Entry::Kind::separator: lines << QStringLiteral("-"); break;
        case Entry::Kind::text: lines << QStringLiteral("text: ") + e.title; break;
        case Entry::Kind::submenu: lines << QStringLiteral("> ") + e.title; break;
        case Entry::Kind::action: lines << e.title; break;
        }
    }
    return lines;
}

class StatusMenuTest : public ::testing::Test {
protected:
    // A fixed US layout keeps the expected key labels independent of the keyboard of the machine
    // running the tests.
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
};

} // namespace

TEST_F(StatusMenuTest, TheFirstProblemThatHoldsWins)
{
    using P = Plan::Problem;
    struct Case {
        const char* name;
        std::function<void(Plan::Facts&)> change;
        std::optional<P> problem;
    };
    // From the third case on, at least two problems hold at once, so each result proves a ranking:
    // update, signed out, consent, accessibility, microphone. In the last case f is signed out and
    // lacks accessibility as well, yet updatePaused is expected.
    const Case cases[] = {
        {"all well", [](Plan::Facts&) {}, std::nullopt},
        {"microphone blocked", [](Plan::Facts& f) { f.microphoneBlocked = true; }, P::microphone},
        {"accessibility off outranks the microphone",
         [](Plan::Facts& f) {
             f.microphoneBlocked = true;
             f.accessibilityGranted = false;
         },
         P::accessibility},
        {"no consent outranks accessibility",
         [](Plan::Facts& f) {
             f.accessibilityGranted = false;
             f.aiConsented = false;
         },
         P::consent},
        {"signed out outranks consent",
         [](Plan::Facts& f) {
             f.aiConsented = false;
             f.signedIn = false;
         },
         P::signedOut},
        {"an owed update outranks everything",
         [](Plan::Facts& f) {
             f.signedIn = false;
             f.accessibilityGranted = false;
             f.updateOwed = true;
         },
         P::updatePaused},
    };
    for (const Case& c : cases) {
        // Fresh facts for each case; a shared copy would carry one case's problems into the next.
        Plan::Facts facts = allWell();
        c.change(facts);
        EXPECT_EQ(Plan::currentProblem(facts), c.problem) << c.name;
        const QList<Entry> entries = Plan::entries(facts, layout);
        // Fatal, because the checks below index rows 0 and 1.
        ASSERT_GE(entries.size(), 2) << c.name;
        EXPECT_EQ(entries[0].kind, Entry::Kind::text) << c.name;
        if (c.problem) {
            EXPECT_EQ(entries[0].title, Plan::title(*c.problem)) << c.name;
            // The remedy sits directly under the problem's text, and it must be enabled, or the
            // person could read the problem but not act on it.
            EXPECT_EQ(entries[1].command, Plan::fixItem(*c.problem).command) << c.name;
            EXPECT_TRUE(entries[1].enabled) << c.name;
        } else {
            EXPECT_EQ(entries[1].kind, Entry::Kind::separator) << c.name;
        }
    }
    // The loop compares the menu with fixItem itself, so a wrong command in fixItem would pass
    // there. These lines pin the commands by name.
    EXPECT_EQ(Plan::fixItem(P::signedOut).command.kind, Kind::signIn);
    EXPECT_EQ(Plan::fixItem(P::consent).command.kind, Kind::askConsent);
    EXPECT_EQ(Plan::fixItem(P::accessibility).command.kind, Kind::promptAccessibility);
    EXPECT_EQ(Plan::fixItem(P::updatePaused).command.kind, Kind::updateNow);
}

TEST_F(StatusMenuTest, TheItemsComeInTheirOrderWithTheStatusLineNamingEveryDictateKey)
{
    Plan::Facts facts = allWell();
    const QString keys = localized("menu.status.holdToDictate %@", Shortcut::displayString(facts.shortcuts[0], layout));
    // The expected text comes from the same displayString the menu may use, so a key dropped by it
    // would go unnoticed in the comparison below. This check names both keys literally.
    EXPECT_TRUE(keys.contains(QLatin1String("Right Ctrl")) && keys.contains(QLatin1String("F5"))) << keys.toStdString();
    const QStringList expected = {
        QStringLiteral("text: ") + keys,
        QStringLiteral("-"),
        localized("menu.handsFree.start"),
        localized("menu.pasteLast"),
        localized("menu.translate"),
        QStringLiteral("> ") + localized("menu.transformSelection"),
        QStringLiteral("-"),
        localized("menu.open %@", QStringLiteral("Voxquill")),
        localized("menu.history"),
        QStringLiteral("> ") + localized("menu.microphone"),
        localized("menu.settings"),
        QStringLiteral("-"),
        localized("menu.checkForUpdates"),
        QStringLiteral("> ") + localized("menu.help"),
        localized("menu.quit %@", QStringLiteral("Voxquill")),
    };
    EXPECT_EQ(outline(Plan::entries(facts, layout)), expected);

    // The floating bar's return shows only while it is hidden; without an update policy there is
    // no update item; a staged update asks for a restart.
    facts.barHidden = true;
    // Set while the policy is still there, so the restart item has to take the place of the check
    // for updates rather than join it.
    facts.updateReady = true;
    QStringList lines = outline(Plan::entries(facts, layout));
    // Counting from 0: status line, separator, hands-free, paste, translate, transforms, then the
    // bar's item at 6, the last of its group.
    EXPECT_EQ(lines.indexOf(localized("menu.showFloatingBar")), 6);
    EXPECT_TRUE(lines.contains(localized("menu.restartToUpdate")));
    EXPECT_FALSE(lines.contains(localized("menu.checkForUpdates")));
    // updateReady stays true here: without a policy even a staged update gets no item.
    facts.hasUpdatePolicy = false;
    lines = outline(Plan::entries(facts, layout));
    EXPECT_FALSE(lines.contains(localized("menu.restartToUpdate")));
    // The separators after the status line, the dictation group and settings remain; the last one
    // still divides off help and quit. Help's own two are not counted, as the outline stays at the
    // top level.
    EXPECT_EQ(lines.count(QStringLiteral("-")), 3);

    const QList<Entry> withHelp = Plan::entries(facts, layout);
    const QList<Entry> help = submenu(withHelp, "menu.help").children;
    EXPECT_EQ(outline(help),
              (QStringList{localized("menu.help.walkthrough"), localized("menu.help.feedback"), QStringLiteral("-"),
                           localized("menu.help.reset"), QStringLiteral("-"),
                           QStringLiteral("text: ") + localized("menu.help.version %@", "1.2.3")}));

    // Open, settings and quit carry their Linux keys.
    const QList<Entry> entries = Plan::entries(facts, layout);
    EXPECT_EQ(find(entries, Kind::openHome)->keys, QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(find(entries, Kind::openSettings)->keys, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(find(entries, Kind::quit)->keys, QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST_F(StatusMenuTest, CommandsThatCannotRunNowAreGreyedOut)
{
    // The first three values after the name are the facts put in; the rest is what the menu must
    // show for them.
    struct Case {
        const char* name;
        bool signedIn;
        bool handsFree;
        bool latest;
        // One item both starts and stops. Signed out it is grey, but during a running take it
        // stays enabled as "stop", so that the take can still be ended.
        bool startOrStopEnabled;
        const char* handsFreeTitle;
        bool transformsEnabled;
        // Follows the latest transcript and not the sign-in: the third case is signed out with a
        // transcript, and pasting stays available.
        bool pasteEnabled;
    };
    const Case cases[] = {
        {"signed in", true, false, true, true, "menu.handsFree.start", true, true},
        {"signed out", false, false, false, false, "menu.handsFree.start", false, false},
        {"signed out during a hands-free take", false, true, true, true, "menu.handsFree.stop", false, true},
    };
    for (const Case& c : cases) {
        Plan::Facts facts = allWell();
        facts.signedIn = c.signedIn;
        facts.handsFreeRecording = c.handsFree;
        facts.hasLatestTranscript = c.latest;
        const QList<Entry> entries = Plan::entries(facts, layout);
        const Entry* handsFree = find(entries, Kind::handsFree);
        ASSERT_TRUE(handsFree) << c.name;
        EXPECT_EQ(handsFree->title, localized(c.handsFreeTitle)) << c.name;
        EXPECT_EQ(handsFree->enabled, c.startOrStopEnabled) << c.name;
        EXPECT_EQ(find(entries, Kind::pasteLast)->enabled, c.pasteEnabled) << c.name;
        const Entry& transforms = submenu(entries, "menu.transformSelection");
        // The submenu stays open to view even when all of its transforms are grey.
        EXPECT_TRUE(transforms.enabled) << c.name;
        // Without a count, the loop below would pass on an empty submenu.
        ASSERT_EQ(transforms.children.size(), 4) << c.name;
        for (const Entry& t : transforms.children)
            EXPECT_EQ(t.enabled, c.transformsEnabled) << c.name << " " << t.title.toStdString();
        for (Kind always : {Kind::openHistory, Kind::openSettings, Kind::quit, Kind::openHome})
            EXPECT_TRUE(find(entries, always)->enabled) << c.name;
    }
    // The transforms in their order, the first one proofreading.
    const QList<Entry> entries = Plan::entries(allWell(), layout);
    // A reference into entries, which is why the list is held in a variable and not passed as a
    // temporary.
    const Entry& transforms = submenu(entries, "menu.transformSelection");
    QList<Transform> order;
    for (const Entry& t : transforms.children)
        order << t.command.transform;
    EXPECT_EQ(order,
              (QList<Transform>{Transform::proofread, Transform::polish, Transform::prompt, Transform::nativize}));
    EXPECT_EQ(transforms.children[0].title, localized("transform.proofread.title"));
}

TEST_F(StatusMenuTest, TranslateIsTickedAndAvailableOnlyWithAnotherSpokenLanguage)
{
    struct Case {
        QStringList languages;
        bool enabled;
        bool available;
        bool ticked;
    };
    // Regional forms of English do not count as another language: en-GB with en leaves the item
    // grey. French alone is enough, even without English beside it. The tick needs both the
    // setting and availability, so the first two cases are unticked although the setting is on.
    const Case cases[] = {
        {{}, true, false, false},
        {{QStringLiteral("en-GB"), QStringLiteral("en")}, true, false, false},
        {{QStringLiteral("en"), QStringLiteral("fr")}, true, true, true},
        {{QStringLiteral("fr")}, false, true, false},
    };
    for (const Case& c : cases) {
        Plan::Facts facts = allWell();
        facts.spokenLanguages = c.languages;
        facts.translateEnabled = c.enabled;
        const QList<Entry> entries = Plan::entries(facts, layout);
        const Entry* translate = find(entries, Kind::translate);
        const std::string name = c.languages.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(translate->enabled, c.available) << name;
        // The optional must hold false, not be empty, when the item is unticked.
        EXPECT_EQ(translate->checked, std::optional<bool>(c.ticked)) << name;
        EXPECT_EQ(translate->toolTip.isEmpty(), c.available) << name;
        if (!c.available) {
            EXPECT_EQ(translate->toolTip, localized("translate.tooltip.unavailable.body"));
        }
    }
}

TEST_F(StatusMenuTest, TheKeyShownIsTheFirstShortcutWhenItIsAKeyWithAShortLabel)
{
    using namespace EventFlag;
    struct Case {
        const char* name;
        QList<Shortcut> shortcuts;
        QString shown; // portable text; empty for none
    };
    const Case cases[] = {
        {"Space with Super", {Shortcut::key(49, command)}, QStringLiteral("Meta+Space")},
        {"a letter of the layout with every modifier",
         {Shortcut::key(12, command | shift | control | option)},
         QStringLiteral("Meta+Ctrl+Alt+Shift+Q")},
        {"a digit-less key of no layout's character", {Shortcut::key(999, control)}, QString()},
        {"F5 shows nothing", {Shortcut::key(96, control)}, QString()},
        {"a modifier chord shows nothing", {Shortcut::modifiers({KeyCode::rightControl})}, QString()},
        {"a mouse button shows nothing", {Shortcut::mouseButton(4)}, QString()},
        {"only the first shortcut counts",
         {Shortcut::modifiers({KeyCode::rightOption}), Shortcut::key(0, control)},
         QString()},
        {"no shortcut", {}, QString()},
        {"Caps Lock and other bits are dropped", {Shortcut::key(40, control | capsLock)}, QStringLiteral("Ctrl+K")},
    };
    // Portable text does not vary with platform or locale, and an empty key sequence gives an
    // empty string, which equals QString().
    for (const Case& c : cases)
        EXPECT_EQ(Plan::showKey(c.shortcuts, layout).toString(QKeySequence::PortableText), c.shown) << c.name;

    // A gesture's item carries its key.
    Plan::Facts facts = allWell();
    facts.shortcuts[size_t(ShortcutSettings::ShortcutList::handsFree)] = {Shortcut::key(49, command)};
    facts.shortcuts[size_t(ShortcutSettings::ShortcutList::polish)] = {Shortcut::key(13, control | shift)};
    const QList<Entry> entries = Plan::entries(facts, layout);
    EXPECT_EQ(find(entries, Kind::handsFree)->keys, QKeySequence(Qt::META | Qt::Key_Space));
    // Polish is the second transform, after proofreading, hence index 1.
    EXPECT_EQ(submenu(entries, "menu.transformSelection").children[1].keys,
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
}

TEST_F(StatusMenuTest, TheMicrophoneRowsTickTheChoiceAndNameTheMissingFavourite)
{
    // The uid and the name differ on purpose, so that a mix-up of the two shows.
    const AudioDevice usb{QStringLiteral("usb"), QStringLiteral("USB Mic")};
    const AudioDevice headset{QStringLiteral("hs"), QStringLiteral("Headset")};
    struct Case {
        const char* name;
        std::optional<AudioDevice> systemDefault;
        // A row's flag set to false gives the "not connected" title, as for the headset in the
        // third case.
        QList<MicrophoneSelection::MenuRow> rows;
        std::optional<QString> ticked;
        // The name to display, whereas ticked holds a uid: "Headset" against "hs".
        std::optional<QString> missing;
        QStringList outline;
        QList<std::optional<bool>> ticks; // of the choice rows, in order
    };
    const QString notConnected = localized("mic.notConnected %@", QStringLiteral("Headset"));
    // With nothing chosen the system default row carries the tick. A missing favourite keeps its
    // tick: the third case expects false for the default, true for the absent headset and false
    // for the USB microphone.
    const Case cases[] = {
        {"no system default, nothing chosen",
         std::nullopt,
         {},
         std::nullopt,
         std::nullopt,
         {localized("menu.microphone.systemDefault"), QStringLiteral("-")},
         {true}},
        {"the default named, a favourite ticked",
         usb,
         {{usb, true}, {headset, true}},
         QStringLiteral("hs"),
         std::nullopt,
         {localized("menu.microphone.systemDefaultNamed %@", QStringLiteral("USB Mic")), QStringLiteral("-"),
          QStringLiteral("USB Mic"), QStringLiteral("Headset")},
         {false, false, true}},
        {"a missing favourite listed in its place and named below",
         usb,
         {{headset, false}, {usb, true}},
         QStringLiteral("hs"),
         QStringLiteral("Headset"),
         {localized("menu.microphone.systemDefaultNamed %@", QStringLiteral("USB Mic")), QStringLiteral("-"),
          notConnected, QStringLiteral("USB Mic"), QStringLiteral("-"),
          QStringLiteral("text: ") + localized("mic.fallback %@", QStringLiteral("Headset"))},
         {false, true, false}},
    };
    for (const Case& c : cases) {
        Plan::Facts facts = allWell();
        facts.systemDefaultMic = c.systemDefault;
        facts.micRows = c.rows;
        facts.tickedMic = c.ticked;
        facts.missingFavourite = c.missing;
        const QList<Entry> entries = Plan::entries(facts, layout);
        const QList<Entry> rows = submenu(entries, "menu.microphone").children;
        EXPECT_EQ(outline(rows), c.outline) << c.name;
        QList<std::optional<bool>> ticks;
        QList<std::optional<QString>> uids;
        for (const Entry& e : rows) {
            // Separators and the fallback text are skipped, so the indexes below count choices and
            // not rows of the menu.
            if (e.kind == Entry::Kind::action) {
                ticks << e.checked;
                uids << e.command.microphone;
            }
        }
        EXPECT_EQ(ticks, c.ticks) << c.name;
        ASSERT_FALSE(uids.isEmpty());
        EXPECT_EQ(uids[0], std::nullopt) << c.name << ": the first row follows the system default";
        // The system default takes index 0, so devices are shifted by one. In the third case
        // uids[1] is "hs", which is rows[0], and uids[2] is "usb", which is rows[1].
        for (qsizetype i = 1; i < uids.size(); ++i)
            EXPECT_EQ(uids[i], c.rows[i - 1].device.uid) << c.name;
    }
}
