// The bar's sheets as models, without their views, on the manual clock: the recent takes with
// their ages, applications and translated marks; the lengths the bar hides for; the quick
// settings, each choice stored at once.
#include "PillFixture.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakeMicrophones.h"
#include "hotkeys/Shortcut.h"
#include "kit/FlowLayout.h"
#include "pill/bar/BarState.h"
#include "pill/sheets/HideSheetModel.h"
#include "pill/sheets/LanguageDrawerModel.h"
#include "pill/sheets/MicDrawerModel.h"
#include "pill/sheets/RecentSheetModel.h"
#include "settings/quick/QuickSettingsFollow.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"
#include "support/TestSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Every call draws a new random id, so two entries with equal text and time are still two entries.
// The application and the translated mark stay unset unless given, and an unset mark is a third
// state beside true and false.
HistoryEntry entry(const QString& text, const QDateTime& at, std::optional<QString> app = {},
                   std::optional<bool> translated = {})
{
    HistoryEntry e;
    e.id = QUuid::createUuid();
    e.text = text;
    e.createdAt = at;
    e.appId = std::move(app);
    e.translated = translated;
    return e;
}

// The model reads its history through a link to the list `entries`. A test changes the history by
// editing that list, and the rows follow once the model reads it again, by `refresh`, `open`, or
// `historyChanged` while the sheet is open.
class RecentSheetTest : public test::PillTest {
protected:
    RecentSheetTest()
    {
        RecentSheetModel::Links links;
        links.entries = [this] { return entries; };
        // One id has a proper name here; any other id comes back as it is.
        links.appName = [](const QString& id) {
            return id == QLatin1String("org.xfce.mousepad") ? QStringLiteral("Mousepad") : id;
        };
        model = std::make_unique<RecentSheetModel>(pill.bar(), std::move(links));
        // Stands in for the real paste: it notes the count and the offset, so a test can tell
        // which take was asked for without any text being put anywhere.
        pill.bar().onBarPaste = [this](int count, int offset) {
            pastes.append({count, offset});
            return true;
        };
    }
    // Counts back from the manual clock, so `ago(30)` is newer than `ago(300)` and an age changes
    // only when a test advances the clock.
    QDateTime ago(qint64 seconds) const { return clock->now().addSecs(-seconds); }
    // A missing row would read as an empty string here, so the check past the end calls `data`
    // itself to see the invalid value.
    QString row(int i, RecentSheetModel::Role role) const { return model->data(model->index(i), role).toString(); }

    // The numbered places in the second pattern fix the order of the values: the age first, the
    // application second, which gives "just now in Mousepad".
    test::TestTexts sheetTexts{{
        {QStringLiteral("floatbar.recent.justNow"), QStringLiteral("just now")},
        {QStringLiteral("floatbar.recent.meta %@ %@"), QStringLiteral("%1$@ in %2$@")},
    }};
    QList<HistoryEntry> entries;
    QList<std::pair<int, int>> pastes;
    // Declared last, so it is destroyed first, before the list its link reads.
    std::unique_ptr<RecentSheetModel> model;
};

TEST_F(RecentSheetTest, TheMetaLineTellsTheAgeAndTheApplication)
{
    // The cases sit on the edges of the units. 59 seconds is still "just now" and 60 is the first
    // minute; three days and five seconds drops the five seconds and reads "3 days ago".
    const struct {
        qint64 age;
        std::optional<QString> app;
        QString meta;
    } cases[] = {
        {0, std::nullopt, QStringLiteral("just now")},
        {59, std::nullopt, QStringLiteral("just now")},
        {60, std::nullopt, QStringLiteral("1 min. ago")},
        {59, QStringLiteral("org.xfce.mousepad"), QStringLiteral("just now in Mousepad")},
        {7200, QStringLiteral("org.xfce.mousepad"), QStringLiteral("2 hr. ago in Mousepad")},
        {3 * 86400 + 5, std::nullopt, QStringLiteral("3 days ago")},
    };
    for (const auto& c : cases) {
        const RecentTakes::Item item{QStringLiteral("hello"), ago(c.age), c.app};
        // This lookup answers "Mousepad" for any id. Where the expected line has no application,
        // it is because the take has none, not because a name was not found.
        EXPECT_EQ(RecentSheetModel::meta(item, clock->now(), [](const QString&) { return QStringLiteral("Mousepad"); }),
                  c.meta)
            << c.age;
    }
}

TEST_F(RecentSheetTest, TheTranslatedMarkIsTheEntryWithTheSameTimeAndText)
{
    const QDateTime older = ago(300);
    const QDateTime newer = ago(30);
    // Both entries hold the same word and only the newer is marked, so a match on the text alone
    // could not tell them apart. The older one has no mark at all, which has to count as not
    // translated.
    const QList<HistoryEntry> history{entry(QStringLiteral("hola"), newer, {}, true),
                                      entry(QStringLiteral("hola"), older)};
    EXPECT_TRUE(RecentSheetModel::isTranslated({QStringLiteral("hola"), newer, {}}, history));
    EXPECT_FALSE(RecentSheetModel::isTranslated({QStringLiteral("hola"), older, {}}, history))
        << "the same words at another time are another take";
    EXPECT_FALSE(RecentSheetModel::isTranslated({QStringLiteral("adios"), newer, {}}, history)) << "no such entry";
}

TEST_F(RecentSheetTest, TheSheetListsTheThreeNewestAndARowPastesItsOwnTake)
{
    // The list is still empty here, so a reading of no history has to give no rows.
    model->refresh();
    EXPECT_TRUE(model->empty());
    EXPECT_EQ(model->rowCount(), 0);

    // The loop runs downwards, so the list is filled from the oldest, 500 seconds ago, to the
    // newest, 100 seconds ago. The sheet has to order by time, since row 0 is expected to be the
    // entry appended last.
    for (int i = 5; i >= 1; --i)
        entries.append(entry(QStringLiteral("take %1").arg(i), ago(i * 100), QStringLiteral("org.xfce.mousepad")));
    // The first entry is take 5, the oldest, which does not reach the sheet. A mark looked up by
    // position instead of by time and text would wrongly land on row 0, which is checked below.
    entries.first().translated = true;
    QSignalSpy rows(model.get(), &RecentSheetModel::rowsChanged);
    model->refresh();
    EXPECT_EQ(rows.size(), 1);
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(row(0, RecentSheetModel::textRole), QStringLiteral("take 1"));
    EXPECT_EQ(row(2, RecentSheetModel::textRole), QStringLiteral("take 3"));
    // Take 1 is 100 seconds old, and the 40 seconds over the whole minute are dropped.
    EXPECT_EQ(row(0, RecentSheetModel::metaRole), QStringLiteral("1 min. ago in Mousepad"));
    EXPECT_FALSE(model->data(model->index(0), RecentSheetModel::translatedRole).toBool());
    EXPECT_EQ(model->data(model->index(3), RecentSheetModel::textRole), QVariant()) << "past the end";

    // The ages are those of the opening: time passing changes nothing until the next.
    clock->advance(3'600'000);
    EXPECT_EQ(row(0, RecentSheetModel::metaRole), QStringLiteral("1 min. ago in Mousepad"));
    // Now the take is 100 + 3600 = 3700 seconds old, so a new reading turns the minute into "1
    // hr.".
    model->refresh();
    EXPECT_EQ(row(0, RecentSheetModel::metaRole), QStringLiteral("1 hr. ago in Mousepad"));

    // The row number becomes the offset from the newest take, with a count of one: row 2 arrives
    // at the bar as {1, 2}.
    model->paste(2);
    EXPECT_EQ(pastes, (QList<std::pair<int, int>>{{1, 2}})) << "the third newest";

    // On screen, a change of the history shows at once; closed, the sheet does nothing.
    entries.prepend(entry(QStringLiteral("newest"), ago(5)));
    // The sheet has been refreshed but not opened, so the new entry must not reach the rows yet.
    model->historyChanged();
    EXPECT_EQ(row(0, RecentSheetModel::textRole), QStringLiteral("take 1")) << "closed";
    // Opening reads the history by itself; no second `historyChanged` is needed for the entry
    // added while the sheet was closed.
    model->open();
    EXPECT_EQ(row(0, RecentSheetModel::textRole), QStringLiteral("newest"));
    entries.removeFirst();
    model->historyChanged();
    EXPECT_EQ(row(0, RecentSheetModel::textRole), QStringLiteral("take 1"));
    model->close();
    entries.clear();
    model->historyChanged();
    // The rows stay as they were last read although the list is now empty, because a closed sheet
    // does not read it.
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_TRUE(log->contains(QStringLiteral("recent row")));
}

TEST(RecentTakesItemsTest, BlankTextsAreLeftOutAndEqualTimesKeepTheirOrder)
{
    const QDateTime t(QDate(2026, 1, 15), QTime(9, 0));
    // The two blank entries are also the newest, so if they were kept they would push the real
    // ones down. "first" and "second" share one time to the second, and their order in the history
    // has to decide between them.
    QList<HistoryEntry> history{entry(QStringLiteral("  \n "), t.addSecs(9)), entry(QString(), t.addSecs(8)),
                                entry(QStringLiteral("first"), t), entry(QStringLiteral("  second"), t),
                                entry(QStringLiteral("older"), t.addSecs(-1))};
    const QList<RecentTakes::Item> items = RecentTakes::items(history);
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].text, QStringLiteral("first"));
    // Spaces count when judging whether a text is blank, but they are not cut from a text that is
    // kept.
    EXPECT_EQ(items[1].text, QStringLiteral("  second")) << "kept with its spaces, after its equal";
    EXPECT_EQ(items[2].text, QStringLiteral("older"));
}

class HideSheetTest : public test::PillTest {
protected:
    test::TestTexts hideTexts{{
        {QStringLiteral("floatbar.hide.oneMinute"), QStringLiteral("1m")},
        {QStringLiteral("floatbar.hide.fiveMinutes"), QStringLiteral("5m")},
        {QStringLiteral("floatbar.hide.oneHour"), QStringLiteral("1h")},
        {QStringLiteral("floatbar.hide.twelveHours"), QStringLiteral("12h")},
    }};
};

TEST_F(HideSheetTest, EachLengthHasItsTitleAndARowHidesForIt)
{
    // 90 and 0 are not lengths the sheet offers. They show the fallback: any such number here
    // takes the twelve-hour title, and 90 is not rounded to the near one minute.
    const std::pair<double, const char*> titles[] = {{60, "1m"},     {300, "5m"}, {3600, "1h"},
                                                     {43200, "12h"}, {90, "12h"}, {0, "12h"}};
    for (const auto& [seconds, title] : titles)
        EXPECT_EQ(HideSheetModel::title(seconds), QLatin1String(title)) << seconds;

    HideSheetModel model(pill.bar());
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(3), HideSheetModel::titleRole).toString(), QStringLiteral("12h"));
    // The spy listens to the bar and not to the model, so it proves that the choice went through
    // to the bar.
    QSignalSpy hides(&pill.bar(), &BarState::hideBarRequested);
    // The rows run from 0 to 3. Row 2 is the hour, whose 3600 seconds arrive as the signal's first
    // argument; 4 and -1 are the first rows outside on either side.
    model.choose(2);
    model.choose(4);
    model.choose(-1);
    ASSERT_EQ(hides.size(), 1) << "rows past either end do nothing";
    EXPECT_EQ(hides.at(0).at(0).toDouble(), 3600);
}

// The model is built from the settings and the key layout and knows nothing of the bar by itself.
// `followBar` makes the tie, and without it `setBarApp` and the opening or closing of the sheet
// would not reach the model.
class QuickSettingsTest : public test::PillTest {
protected:
    QuickSettingsTest() { followBar(model, pill.bar()); }

    // The id and name are fixed, so two applications made here differ in their category alone.
    FloatBarApp app(StyleCategory category)
    {
        FloatBarApp a;
        a.bundleId = QStringLiteral("org.example.app");
        a.name = QStringLiteral("Example");
        a.category = category;
        return a;
    }
    // Reads the defaults directly and not through the settings objects, so a match proves that the
    // choice was really stored. A missing key reads as an empty string.
    QString stored(const char* key) const { return defaults.string(QLatin1String(key)).value_or(QString()); }

    // The order of these members matters: the settings are built on the defaults, and the model on
    // the settings and the layout. Each has to exist before the next is made and must outlive it.
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    QuickSettingsModel model{settings.style(), settings.coach(), settings.bar(), settings.hotkeys(), layout};
};

TEST_F(QuickSettingsTest, TheToneSegmentsAreThoseOfTheFrontApplicationsCategory)
{
    // Formal and casual lead in every case; the third tone is what the category changes. With no
    // application in front, the options are those expected of the category `other`.
    const struct {
        std::optional<StyleCategory> category;
        QList<StyleChoice> options;
    } cases[] = {
        {StyleCategory::email, {StyleChoice::formal, StyleChoice::casual, StyleChoice::asSpoken}},
        {StyleCategory::personal, {StyleChoice::formal, StyleChoice::casual, StyleChoice::veryCasual}},
        {StyleCategory::work, {StyleChoice::formal, StyleChoice::casual, StyleChoice::excited}},
        {std::nullopt, {StyleChoice::formal, StyleChoice::casual, StyleChoice::excited}},
    };
    for (const auto& c : cases) {
        pill.bar().setBarApp(c.category ? std::optional(app(*c.category)) : std::nullopt);
        EXPECT_EQ(QuickSettingsModel::toneOptions(model.category()), c.options);
        QStringList titles;
        for (StyleChoice choice : c.options)
            titles.append(choice.tagTitle());
        // The titles have to stand in the order of the options, because a tone is chosen by its
        // index.
        EXPECT_EQ(model.toneTitles(), titles);
    }
    // This relies on the case without an application being the last in the table, since the loop
    // leaves the bar in that state.
    EXPECT_EQ(model.category(), StyleCategory::other) << "no application in front edits other";
}

TEST_F(QuickSettingsTest, AToneIsStoredForItsCategoryOnlyAndADisallowedOneShowsTheDefault)
{
    pill.bar().setBarApp(app(StyleCategory::email));
    // A stored choice the category does not allow reads as its default.
    defaults.set(QStringLiteral("style.picks"), QByteArray(R"({"email": "very-casual", "work": "excited"})"));
    // The fixture's own settings were built before the picks were written. A second set over the
    // same defaults starts from the stored picks.
    test::TestSettings reloaded{defaults, test::TestSettings::Scope::own};
    QuickSettingsModel fresh(reloaded.style(), reloaded.coach(), reloaded.bar(), reloaded.hotkeys(), layout);
    // The email application was put in front before this call and is not set again, so following
    // the bar has to take over its present state as well as later changes.
    followBar(fresh, pill.bar());
    EXPECT_EQ(fresh.toneIndex(), 0) << "formal, email's default";

    QSignalSpy tone(&fresh, &QuickSettingsModel::toneChanged);
    // Index 2 counts within email's own options, formal, casual and as spoken, so "as-spoken" is
    // what must be stored below.
    fresh.chooseTone(2);
    EXPECT_EQ(tone.size(), 1);
    EXPECT_EQ(fresh.toneIndex(), 2);
    // The picks are one JSON object for all categories, so storing one tone rewrites the whole
    // object and has to carry the other categories along. If the key were missing, this would give
    // an empty object and the checks below would fail without a crash.
    const QJsonObject picks =
        QJsonDocument::fromJson(defaults.data(QStringLiteral("style.picks")).value_or(QByteArray())).object();
    EXPECT_EQ(picks.value(QStringLiteral("email")).toString(), QStringLiteral("as-spoken")) << "stored at once";
    EXPECT_EQ(picks.value(QStringLiteral("work")).toString(), QStringLiteral("excited")) << "the others untouched";
    fresh.chooseTone(3);
    EXPECT_EQ(fresh.toneIndex(), 2) << "past the end: nothing";
}

TEST_F(QuickSettingsTest, CleanupCoachingAndPlaceAreStoredAtOnce)
{
    model.chooseCleanup(3);
    // Despite its name, this key holds the name of a level and not a yes or no.
    EXPECT_EQ(stored("formatting.enabled"), QStringLiteral("high"));
    EXPECT_EQ(model.cleanupIndex(), 3);
    EXPECT_EQ(model.cleanupBlurb(), FormattingLevel(FormattingLevel::high).blurb());
    model.chooseCleanup(0);
    EXPECT_EQ(model.cleanupBlurb(), FormattingLevel(FormattingLevel::off).blurb()) << "the blurb follows";
    EXPECT_EQ(model.cleanupTitles().size(), 4);

    // The starting value is read first, so the check holds whichever way coaching is set by
    // default.
    const bool coaching = settings.coach().coaching();
    model.toggleCoaching();
    EXPECT_EQ(defaults.boolValue(QStringLiteral("coaching.enabled")), !coaching);
    EXPECT_EQ(model.coaching(), !coaching);

    QSignalSpy anchor(&model, &QuickSettingsModel::anchorChanged);
    // The place comes in as text, so the model has to compare it with the places it knows. Of the
    // three calls, only this first one is a change.
    model.chooseAnchor(QStringLiteral("left"));
    EXPECT_EQ(stored("app.barAnchor"), QStringLiteral("left"));
    EXPECT_EQ(model.anchor(), QStringLiteral("left"));
    model.chooseAnchor(QStringLiteral("left"));
    model.chooseAnchor(QStringLiteral("../../elsewhere"));
    EXPECT_EQ(anchor.size(), 1) << "the chosen place again, or no place, stores nothing";

    // A change made elsewhere shows at once.
    QSignalSpy cleanup(&model, &QuickSettingsModel::cleanupChanged);
    // This goes to the settings behind the model's back. The model has to hear of it from them,
    // and medium then stands at index 2, between the 0 of off and the 3 of high.
    settings.style().setFormatting(FormattingLevel::medium);
    EXPECT_EQ(cleanup.size(), 1);
    EXPECT_EQ(model.cleanupIndex(), 2);
}

TEST_F(QuickSettingsTest, OneDrawerIsOpenAtATimeAndAReopenedSheetHasNone)
{
    // Each pair is the name toggled and the drawer expected open afterwards. The steps build on
    // each other: "languages" replaces "mic", the same name again closes it, and an unknown name
    // closes "shortcuts" and opens nothing.
    const std::pair<const char*, const char*> steps[] = {
        {"mic", "mic"}, {"languages", "languages"}, {"languages", ""}, {"shortcuts", "shortcuts"}, {"nonsense", ""},
        {"mic", "mic"},
    };
    for (const auto& [toggled, open] : steps) {
        model.toggleDrawer(QLatin1String(toggled));
        EXPECT_EQ(model.drawer(), QLatin1String(open)) << toggled;
    }

    // The first toggle opens the settings sheet and the second closes it. The drawer is the
    // model's own state, so the closing has to travel from the bar to the model to clear it.
    pill.bar().toggleBarSheet(BarSheet::settings);
    model.toggleDrawer(QStringLiteral("languages"));
    EXPECT_EQ(model.drawer(), QStringLiteral("languages"));
    pill.bar().toggleBarSheet(BarSheet::settings);
    EXPECT_EQ(model.drawer(), QString()) << "closing the sheet closes its drawer";
}

TEST_F(QuickSettingsTest, TheHeaderNamesTheFrontApplicationOrTheFallback)
{
    test::TestTexts headerTexts{{
        {QStringLiteral("floatbar.app.in %@"), QStringLiteral("In %@")},
        {QStringLiteral("floatbar.app.fallbackName"), QStringLiteral("this app")},
    }};
    EXPECT_EQ(model.header(), QStringLiteral("In this app"));
    EXPECT_EQ(model.appId(), QString());
    QSignalSpy changed(&model, &QuickSettingsModel::appChanged);
    FloatBarApp marked = app(StyleCategory::work);
    // The name carries tags on purpose. The header gives them back unchanged and does not escape
    // them, so whatever shows the header has to treat it as plain text.
    marked.name = QStringLiteral("<b>Example</b>");
    pill.bar().setBarApp(marked);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.header(), QStringLiteral("In <b>Example</b>")) << "a name is a value, never a format";
    EXPECT_EQ(model.appId(), QStringLiteral("org.example.app"));
    EXPECT_FALSE(model.shortcutSummary().isEmpty()) << "the default dictation key without a stored one";
}

class LanguageDrawerTest : public test::PillTest {
protected:
    // Writes each chip as one word so a whole row compares as one string: the code, its number in
    // brackets if it is chosen, and a tilde if it is dimmed. The number 0 means not chosen.
    static QString chipText(const QList<LanguageDrawerModel::Chip>& chips)
    {
        QStringList parts;
        for (const LanguageDrawerModel::Chip& c : chips)
            parts.append(c.code + (c.number ? QStringLiteral("(%1)").arg(c.number) : QString()) +
                         (c.dimmed ? QStringLiteral("~") : QString()));
        return parts.join(QLatin1Char(' '));
    }

    test::TestTexts languageTexts{{{QStringLiteral("floatbar.app.languages.auto"), QStringLiteral("Auto")}}};
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    LanguageDrawerModel model{settings.style()};
};

TEST_F(LanguageDrawerTest, TheChipsAreTheSixThenTheOthersChosenNumberedInTheOrderChosen)
{
    // The number tells the order of choosing and not the place in the row: with es and then en
    // chosen, en is still drawn first but is number 2. With three chosen, the chips not chosen are
    // dimmed. A language outside the six, such as pt-br, gets a seventh chip at the end.
    const struct {
        QStringList preferred;
        const char* chips;
    } cases[] = {
        {{}, "en zh-cn ja es ko fr"},
        {{QStringLiteral("es"), QStringLiteral("en")}, "en(2) zh-cn ja es(1) ko fr"},
        {{QStringLiteral("fr"), QStringLiteral("ja"), QStringLiteral("en")}, "en(3) zh-cn~ ja(2) es~ ko~ fr(1)"},
        {{QStringLiteral("pt-br")}, "en zh-cn ja es ko fr pt-br(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chipText(LanguageDrawerModel::chips(c.preferred)), QLatin1String(c.chips)) << c.chips;

    EXPECT_EQ(LanguageDrawerModel::summary({}), QStringLiteral("Auto"));
    // The names are joined in the order chosen. The expected text is built from the same name
    // function, so the test does not depend on how a language is spelled.
    EXPECT_EQ(LanguageDrawerModel::summary({QStringLiteral("zh-cn"), QStringLiteral("en")}),
              DictationLanguage::name(QStringLiteral("zh-cn")) + QStringLiteral(" + ") +
                  DictationLanguage::name(QStringLiteral("en")));
}

TEST_F(LanguageDrawerTest, AChipAddsOrRemovesItsLanguageAndADimmedOneDoesNothing)
{
    // One language outside the six is stored first, so there is a seventh row to remove.
    settings.style().setPreferredLanguages({QStringLiteral("pt-br")});
    ASSERT_EQ(model.rowCount(), 7);
    EXPECT_EQ(model.data(model.index(6), LanguageDrawerModel::numberRole).toString(), QStringLiteral("1"));
    model.toggle(6);
    EXPECT_EQ(defaults.stringArray(QStringLiteral("dictation.preferredLanguages")), QStringList()) << "stored at once";
    EXPECT_EQ(model.rowCount(), 6) << "the extra chip goes with its language";

    // The rows are en, zh-cn, ja, es, ko, fr, so these clicks choose es, en and ja in that order.
    // A chosen chip of the six stays where it is, which keeps the row numbers valid between
    // clicks.
    for (int row : {3, 0, 2})
        model.toggle(row);
    EXPECT_EQ(settings.style().preferredLanguages(),
              (QStringList{QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("ja")}));
    // Three languages are the limit. Row 5 is fr, not chosen, so it is dimmed from here on.
    EXPECT_TRUE(model.full());
    EXPECT_TRUE(model.data(model.index(5), LanguageDrawerModel::dimmedRole).toBool());
    model.toggle(5);
    EXPECT_EQ(settings.style().preferredLanguages().size(), 3) << "a dimmed chip takes no click";
    // A click on a chosen chip still works when the list is full. Removing es, the first, moves en
    // up to number 1 and makes room again.
    model.toggle(3);
    EXPECT_EQ(settings.style().preferredLanguages(), (QStringList{QStringLiteral("en"), QStringLiteral("ja")}));
    EXPECT_FALSE(model.full());
    EXPECT_EQ(model.data(model.index(0), LanguageDrawerModel::numberRole).toString(), QStringLiteral("1"))
        << "renumbered";
}

TEST(LanguageChipFlowTest, ChipsWrapOnlyWhenTheyWouldPassTheEdge)
{
    // The line is 100 wide with gaps of 6. 60 + 6 + 40 = 106 is too long, so the second chip goes
    // down by its height and the gap, to 26, and the third starts at 40 + 6 = 46. 60 + 6 + 34 =
    // 100 just fits. A chip wider than the line still starts at the top, with no empty line before
    // it.
    const struct {
        const char* name;
        QList<qreal> widths;
        QList<QPointF> corners;
    } cases[] = {
        {"the second wraps, the third follows it", {60, 40, 30}, {{0, 0}, {0, 26}, {46, 26}}},
        {"wider than the line stays on its own", {120, 20}, {{0, 0}, {0, 26}}},
        {"ending exactly at the edge stays", {60, 34}, {{0, 0}, {66, 0}}},
    };
    for (const auto& c : cases) {
        QList<QSizeF> sizes;
        for (qreal w : c.widths)
            sizes.append(QSizeF(w, 20));
        // The rectangle has no height, so only its width decides where chips wrap.
        EXPECT_EQ(FlowLayout::place(sizes, 6, QRectF(0, 0, 100, 0)), c.corners) << c.name;
    }
    // The first line is 20 high and the second takes its tallest chip, 24, so the height is 20 + 6
    // + 24 = 50. The width given back is the line's 100, not the 76 of the longest line.
    EXPECT_EQ(FlowLayout::measure({QSizeF(60, 20), QSizeF(40, 20), QSizeF(30, 24)}, 6, 100), QSizeF(100, 50))
        << "the lines' heights and the gap between them";
}

class MicDrawerTest : public test::PillTest {
protected:
    MicDrawerTest()
    {
        QObject::connect(&selection, &MicrophoneSelection::listingApplied, [this] { ++listings; });
    }
    // `applied` is the total since the fixture was made, not the number of further listings, so a
    // second refresh is followed by `settle(2)`. The ASSERT ends only this helper; after a failure
    // here the test itself goes on.
    void settle(int applied)
    {
        QElapsedTimer waited;
        waited.start();
        // Listings arrive through the event loop and not by the manual clock, so this waits in
        // real time, at most 30 seconds, and lets events run in short turns.
        while (waited.elapsed() < 30000 && listings < applied)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(listings, applied);
    }
    // This and `ticked` read the fixture's own model; tests with a second model have to ask that
    // one directly.
    QString title(int row) const { return model.data(model.index(row), MicDrawerModel::titleRole).toString(); }
    bool ticked(int row) const { return model.data(model.index(row), MicDrawerModel::tickedRole).toBool(); }

    test::TestTexts micTexts{{
        {QStringLiteral("settings.general.microphone.systemDefault"), QStringLiteral("System default")},
        {QStringLiteral("settings.general.microphone.systemDefaultNamed %@"), QStringLiteral("System default (%@)")},
        {QStringLiteral("mic.notConnected %@"), QStringLiteral("%@ (not connected)")},
        {QStringLiteral("onboarding.mic.systemDefault"), QStringLiteral("Default")},
    }};
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    // Declared in the order they depend on each other: the selection needs the devices and the
    // settings, and the model needs the selection.
    test::FakeMicrophoneDevices devices;
    MicrophoneSelection selection{devices, settings.microphones(), *clock};
    MicDrawerModel model{selection};
    int listings = 0;
};

TEST_F(MicDrawerTest, TheSystemDefaultComesFirstAndEachOpeningListsTheDevicesAfresh)
{
    // The row for the system default is there before any device has been listed, and it is ticked
    // as long as no favourite is chosen.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(title(0), QStringLiteral("System default"));
    EXPECT_EQ(model.summary(), QStringLiteral("System default"));
    EXPECT_TRUE(ticked(0));

    devices.plug(QStringLiteral("usb"), QStringLiteral("USB Mic"));
    EXPECT_EQ(model.rowCount(), 1) << "nothing listed until the drawer opens";
    model.refresh();
    settle(1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(title(1), QStringLiteral("USB Mic"));
    EXPECT_TRUE(ticked(0)) << "following the system default";

    // The choice shows at once, without a new listing: it makes the microphone a favourite and
    // moves the tick.
    model.choose(1);
    EXPECT_TRUE(ticked(1));
    EXPECT_FALSE(ticked(0));
    EXPECT_EQ(model.summary(), QStringLiteral("USB Mic"));
    // `value(0)` gives an empty entry if nothing was stored, so the check would fail without
    // reading past the end.
    EXPECT_EQ(settings.microphones().favouriteMicrophones().value(0).uid, QStringLiteral("usb")) << "stored at once";

    devices.unplug(QStringLiteral("usb"));
    model.refresh();
    settle(2);
    ASSERT_EQ(model.rowCount(), 2) << "a favourite stays listed";
    // The device is no longer among those plugged in, so its name has to come from what was
    // remembered of it.
    EXPECT_EQ(title(1), QStringLiteral("USB Mic (not connected)"));
    // For an id it knows nothing of, the model falls back to the id itself.
    EXPECT_EQ(model.title(QStringLiteral("gone")), QStringLiteral("gone"));
    model.choose(0);
    EXPECT_TRUE(ticked(0));
}

TEST_F(MicDrawerTest, TheShortFormNamesNoDefaultDeviceAndLeavesOutMicrophonesNotConnected)
{
    // A second model on the same selection as the fixture's. One listing serves both, which is why
    // `model` has its rows at the end of this test without ever being refreshed itself.
    MicDrawerModel shortMenu{selection, MicDrawerModel::Form::connectedOnly};
    devices.plug(QStringLiteral("usb"), QStringLiteral("USB Mic"));
    devices.plug(QStringLiteral("desk"), QStringLiteral("Desk Mic"));
    shortMenu.refresh();
    settle(1);
    // Before this call the rows are the default, USB Mic and Desk Mic, so row 2 is the desk
    // microphone. As a favourite it then moves up to row 1.
    shortMenu.choose(2);
    ASSERT_EQ(shortMenu.rowCount(), 3);
    EXPECT_EQ(shortMenu.data(shortMenu.index(0), MicDrawerModel::titleRole).toString(), QStringLiteral("Default"));
    EXPECT_EQ(shortMenu.data(shortMenu.index(1), MicDrawerModel::titleRole).toString(), QStringLiteral("Desk Mic"))
        << "the favourite first";
    EXPECT_TRUE(shortMenu.data(shortMenu.index(1), MicDrawerModel::tickedRole).toBool());

    devices.unplug(QStringLiteral("desk"));
    shortMenu.refresh();
    settle(2);
    ASSERT_EQ(shortMenu.rowCount(), 2) << "a favourite not connected is left out";
    EXPECT_EQ(shortMenu.data(shortMenu.index(1), MicDrawerModel::titleRole).toString(), QStringLiteral("USB Mic"));
    EXPECT_EQ(model.rowCount(), 3) << "the drawer still lists it";
}

// The hint's and the cards' picker: only the microphones connected now, no row for the system
// default, and a tick only on the favourite in use; one the system default chose ticks none.
TEST_F(MicDrawerTest, TheInlinePickerTicksOnlyTheFavouriteInUse)
{
    MicDrawerModel picker{selection, MicDrawerModel::Form::inlinePicker};
    // Gives the titles in order with a star on a ticked row, so one comparison checks both the
    // order and the ticks.
    const auto rows = [&picker] {
        QStringList out;
        for (int i = 0; i < picker.rowCount(); ++i)
            out.append(picker.data(picker.index(i), MicDrawerModel::titleRole).toString() +
                       (picker.data(picker.index(i), MicDrawerModel::tickedRole).toBool() ? "*" : ""));
        return out;
    };
    devices.plug(QStringLiteral("usb"), QStringLiteral("USB Mic"));
    devices.plug(QStringLiteral("desk"), QStringLiteral("Desk Mic"));
    devices.setDefault(QStringLiteral("usb"));
    picker.refresh();
    settle(1);
    // Stops here if no device was resolved, because the next line reads through it.
    ASSERT_TRUE(selection.resolved().device);
    EXPECT_EQ(selection.resolved().device->uid, QStringLiteral("usb"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("USB Mic"), QStringLiteral("Desk Mic")}))
        << "the system default's microphone is in use, yet no row is ticked";

    // Without a row for the default, index 1 is the second microphone, Desk Mic; in the other two
    // forms it would be the first.
    picker.choose(1);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Desk Mic*"), QStringLiteral("USB Mic")}))
        << "the chosen one is the first favourite";

    devices.unplug(QStringLiteral("desk"));
    picker.refresh();
    settle(2);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("USB Mic")}))
        << "the favourite not connected is left out, and the default in its place is not ticked";
}

TEST(MicDrawerGoneTest, ASelectionThatGoesFirstLeavesTheMenuEmpty)
{
    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    test::FakeMicrophoneDevices devices;
    // Held by a pointer so that it can be destroyed while the menu still exists, the reverse of
    // the order in the fixture.
    auto selection = std::make_unique<MicrophoneSelection>(devices, settings.microphones());
    MicDrawerModel menu{*selection};
    ASSERT_EQ(menu.rowCount(), 1);
    selection.reset();
    // Lets anything still queued run before the rows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.rowCount(), 0);
    // With the selection gone, both calls have nothing to work on and have to return quietly.
    // There is no further check: getting to the end is the result.
    menu.choose(0);
    menu.refresh();
}

} // namespace
