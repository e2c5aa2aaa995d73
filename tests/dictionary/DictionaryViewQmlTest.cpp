// The dictionary tab drawn in the main window (offscreen, Qt Quick's software renderer) over a
// term store fed by the fake service and the real settings: the refresh of every visit, the tabs
// keeping the page's selection, the banner's close, the rows' tools and requests; and pictures of
// its states, light and dark (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictionary/DictionaryPages.h"
#include "dictionary/LearningSettings.h"
#include "dictionary/TermJson.h"
#include "dictionary/TermStore.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "onboarding/Onboarding.h"
#include "support/MainWindowParts.h"
#include "support/ServiceTest.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocale>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Takes the object by value and returns the changed copy, so calls can be nested to add one key at
// a time and the caller's object stays as it was. A key already there is replaced.
QJsonObject with(QJsonObject o, const char* key, const QJsonValue& value)
{
    o[QLatin1String(key)] = value;
    return o;
}

// The bases are constructed before the members and destroyed after them, so the members below can
// be built from what the bases hold, such as the client, the defaults and the clock. A test sets
// the served answer first, then calls show(), then waits for what it expects to be drawn.
class DictionaryViewQmlTest : public ServiceTest, protected test::MainWindowParts {
protected:
    DictionaryViewQmlTest() : MainWindowParts(QDir::homePath() + QStringLiteral("/defaults.json"))
    {
        // The default locale decides how dates and numbers are written, so it is fixed here and
        // not taken from the machine.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // The dates in payload() are read against this instant: Anya Petrova was last used one day
        // before it, and Zephyr Row is purged ten days after it.
        clock->setWallClock(QDateTime::fromString(QStringLiteral("2026-12-10T12:00:00Z"), Qt::ISODate));
        settings.learning().setContextAccuracy(true);
        settings.learning().setLearnFromFixes(true);
    }
    // The destructor body runs before any member or base goes, so the view is destroyed while the
    // models it draws from still exist.
    ~DictionaryViewQmlTest() override { window.reset(); }

    // Terms of every kind: learned from fixes with a judgement, added with heard-as forms, a
    // resting one, one only listened for; a markup-looking term shown as written.
    QJsonObject payload(bool insights = true) const
    {
        // Only Anya Petrova gets this judgement, which is why the tests open the judgement block
        // on her row.
        QJsonObject why{{QStringLiteral("decision"), QStringLiteral("kept")},
                        {QStringLiteral("confidence"), 0.87},
                        {QStringLiteral("reason"), QStringLiteral("corrected the same way in two apps")},
                        {QStringLiteral("gateVersion"), 3},
                        {QStringLiteral("model"), QStringLiteral("judge-small")},
                        {QStringLiteral("latencyMs"), 140},
                        {QStringLiteral("evidence"),
                         QJsonObject{{QStringLiteral("fixes"), 4},
                                     {QStringLiteral("days"), 3},
                                     {QStringLiteral("apps"), QJsonArray{"mail", "notes"}},
                                     {QStringLiteral("removals"), 0}}},
                        {QStringLiteral("history"),
                         QJsonArray{QJsonObject{{QStringLiteral("decision"), QStringLiteral("seen")},
                                                {QStringLiteral("sightings"), 1},
                                                {QStringLiteral("at"), QStringLiteral("2026-12-01T10:00:00Z")}}}},
                        {QStringLiteral("bounded"), false},
                        {QStringLiteral("judgedAt"), QStringLiteral("2026-12-05T09:30:00Z")}};
        // The calls read from the inside out: the learned term first, then its category, its fixes
        // and its judgement. The 4 fixes agree with the evidence above.
        QJsonObject anya = with(with(with(termJson(QStringLiteral("Anya Petrova"), {}, QStringLiteral("learned")),
                                          "category", QStringLiteral("person")),
                                     "fixCount", 4),
                                "why", why);
        // Of the 21 days between last use and rest, 20 still lie ahead of the fixture's clock.
        anya = with(with(anya, "restsAt", QStringLiteral("2026-12-30T12:00:00Z")), "lastUsedAt",
                    QStringLiteral("2026-12-09T12:00:00Z"));
        const QJsonObject kube = with(termJson(QStringLiteral("Kubernetes"), {"cooper netties", "cube ernest"}),
                                      "category", QStringLiteral("term"));
        // The only resting term. It is served third, yet kRecent expects it last.
        QJsonObject zephyr = with(
            termJson(QStringLiteral("Zephyr Row"), {}, QStringLiteral("user"), QStringLiteral("resting")), "purgesAt",
            QStringLiteral("2026-12-20T12:00:00Z"));
        zephyr = with(zephyr, "category", QStringLiteral("place"));
        const QJsonObject markup = with(termJson(QStringLiteral("<b>Acme</b>")), "listenOnly", true);
        // The terms go in as a plain sequence; the order on screen is the page's own.
        QJsonObject body = payloadJson({anya, kube, zephyr, markup}, insights);
        // One refused form and one waiting form, added to the finished body beside the terms. The
        // forms are drawn in this order under the notKept tab.
        body[QStringLiteral("notKept")] = QJsonArray{
            QJsonObject{{QStringLiteral("form"), QStringLiteral("teh")},
                        {QStringLiteral("status"), QStringLiteral("refused")},
                        {QStringLiteral("reason"), QStringLiteral("a common misspelling")},
                        {QStringLiteral("sightings"), 5},
                        {QStringLiteral("lastSeenAt"), QStringLiteral("2026-12-08T10:00:00Z")}},
            QJsonObject{{QStringLiteral("form"), QStringLiteral("Okafor")},
                        {QStringLiteral("status"), QStringLiteral("waiting")},
                        {QStringLiteral("reason"), QStringLiteral("seen once")},
                        {QStringLiteral("sightings"), 1},
                        {QStringLiteral("lastSeenAt"), QStringLiteral("2026-12-08T10:00:00Z")}}};
        return body;
    }
    // Has to run before the visit that should see the body. Called again during a test, it changes
    // what the next GET is given.
    void serve(const QJsonObject& body) { fake->on("GET", kTermsPath, FakeAnswer::json(body)); }

    // Returns void because ASSERT_TRUE leaves a function with a plain return. The tab is chosen
    // before the window is made, so the dictionary is the first page drawn and making it counts as
    // the first visit.
    void show()
    {
        model.setTab(MainTab::dictionary);
        // The struct holds bare pointers to parts of the fixture; the window must not outlive
        // them.
        MainViewModels models;
        models.model = &model;
        models.titleBar = &titleBar;
        models.signInGate = &gate;
        models.onboarding = &onboarding;
        models.dictionary = &pages;
        window = makeMainView(models);
        // The cast is unchecked: it relies on makeMainView() returning a QQuickView behind the
        // QWindow pointer.
        view = static_cast<QQuickView*>(window.get());
        ASSERT_TRUE(ViewTest::show(*view, {1200, 900}));
    }
    // Walks the visual children depth first and adds a parent before its children, so the first
    // match is the outermost one. The starting item must not be null.
    static void collect(QQuickItem* at, const std::function<bool(QQuickItem*)>& match, QList<QQuickItem*>& out)
    {
        if (match(at))
            out.append(at);
        for (QQuickItem* child : at->childItems())
            collect(child, match, out);
    }
    QList<QQuickItem*> visibleItems(const QString& name) const { return ViewTest::visible(view->rootObject(), name); }
    // Null means that no visible item has the name. The tests use that both to wait for something
    // to appear and to check that it is gone.
    QQuickItem* item(const char* name) const
    {
        const auto all = visibleItems(QLatin1String(name));
        return all.isEmpty() ? nullptr : all.first();
    }
    // Keeps the order in which the items are found, so a comparison checks order as well as
    // content. An item with no text property would add an empty string.
    QStringList texts(const char* name) const
    {
        QStringList out;
        for (QQuickItem* i : visibleItems(QLatin1String(name)))
            out << i->property("text").toString();
        return out;
    }
    // Finds the model through the QML property that holds it. An item without a page property, or
    // with one of another type, converts to a null pointer and so does not match. The result is
    // null until the dictionary page has been created.
    DictionaryPageModel* page() const
    {
        QList<QQuickItem*> found;
        collect(
            view->rootObject(), [](QQuickItem* i) { return i->property("page").value<DictionaryPageModel*>(); }, found);
        return found.isEmpty() ? nullptr : found.first()->property("page").value<DictionaryPageModel*>();
    }
    template <class F>
    static bool waitFor(F done)
    {
        return ViewTest::waitFor(done);
    }
    // Clicks the middle of an item once the window drew what changed: a row of tabs moves when
    // its counts arrive, so a place read before the next polish may be another tab's.
    void clickItem(QQuickItem* i, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ViewTest::click(*view, i, modifiers);
    }
    // The item is looked up again after the wait, so the click goes to the one that exists now.
    void click(const char* name)
    {
        ASSERT_TRUE(waitFor([&] { return item(name) != nullptr; })) << name;
        clickItem(item(name));
    }
    // Recognises a tab by its model value together with a selected property. isValid() asks
    // whether the property exists, not whether it is true, so unselected tabs are found too.
    QQuickItem* tab(const QString& value) const
    {
        QList<QQuickItem*> found;
        collect(
            view->rootObject(),
            [&](QQuickItem* i) {
                return i->isVisible() && i->property("modelData").toString() == value &&
                    i->property("selected").isValid();
            },
            found);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Compares the row's own term, not its drawn text. Callers ask again before a further click
    // and do not keep the pointer, since a list may replace its rows when its contents change.
    QQuickItem* rowOf(const QString& term) const
    {
        for (QQuickItem* row : visibleItems(QStringLiteral("entryRow")))
            if (row->property("term").toString() == term)
                return row;
        return nullptr;
    }
    // The home tab has to be drawn before going back; otherwise both changes could fall between
    // two frames and the page would never have left the screen.
    void visitAgain()
    {
        model.setTab(MainTab::home);
        ASSERT_TRUE(ViewTest::drawn(*view)) << "the home tab in front";
        model.setTab(MainTab::dictionary);
    }
    bool showsTerms(const QStringList& terms) const { return texts("entryTerm") == terms; }
    // The state becomes the end of the name, as in dictionary-rows. VQ_SCREENSHOT_DIR must be a
    // string literal, because QStringLiteral works at compile time.
    void screenshot(const QString& state)
    {
        ViewTest::saveLightAndDark(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                   QStringLiteral("dictionary-") + state);
    }
    // Counts only requests to the terms path with this method, so other traffic on the fake
    // service does not change the number.
    qsizetype requests(const QByteArray& method) const
    {
        const auto all = fake->requests(kTermsPath);
        return std::count_if(all.begin(), all.end(), [&](const RecordedRequest& r) { return r.method == method; });
    }

    // The lambdas below read signedIn and account at the time of the call, so a test changes the
    // answer by assigning the member. Nothing is notified by that; pages.accountChanged() has to
    // follow.
    bool signedIn = true;
    std::optional<QString> account = QStringLiteral("user-1");
    Onboarding onboarding;
    // Declared before pages, which is constructed with it: members are built in the order of
    // declaration and destroyed in reverse.
    TermStore store{{&client(), &defaults, [this] { return account; }}};
    DictionaryPages pages{store, settings.learning(), defaults, {[this] { return signedIn; }, {}}, *clock};
    std::unique_ptr<QWindow> window;
    // Does not own anything: it is the same object as window, set by show() and valid until the
    // destructor resets window.
    QQuickView* view = nullptr;
};

// The expected order is not the served one: Zephyr Row, which is resting, moves from third place
// to last, behind the listen-only term.
const QStringList kRecent{QStringLiteral("Anya Petrova"), QStringLiteral("Kubernetes"), QStringLiteral("<b>Acme</b>"),
                          QStringLiteral("Zephyr Row")};

TEST_F(DictionaryViewQmlTest, ListsTheServedTermsAndFetchesThemOnEveryVisit)
{
    serve(payload());
    show();
    ASSERT_TRUE(waitFor([&] { return showsTerms(kRecent); })) << texts("entryTerm").join(u'|').toStdString();
    // Opening the window on this tab must cost exactly one fetch, which also gives the second
    // visit a known count to start from.
    EXPECT_EQ(requests("GET"), 1);
    // Terms are plain text, whatever they look like.
    for (QQuickItem* t : visibleItems(QStringLiteral("entryTerm")))
        EXPECT_EQ(t->property("textFormat").toInt(), int(Qt::PlainText));
    visitAgain();
    ASSERT_TRUE(waitFor([&] { return requests("GET") == 2; }));
    EXPECT_TRUE(waitFor([&] { return showsTerms(kRecent); }));
}

// In QML, assigning to a bound property removes its binding. A click alone would look right even
// then, so the test also changes the filter from the model's side and checks that the tabs follow.
TEST_F(DictionaryViewQmlTest, ATabClickKeepsThePagesSelectionBound)
{
    serve(payload());
    show();
    ASSERT_TRUE(waitFor([&] { return showsTerms(kRecent); }));
    clickItem(tab(QStringLiteral("learned")));
    ASSERT_TRUE(waitFor([&] { return page()->filter() == QStringLiteral("learned"); }));
    EXPECT_TRUE(waitFor([&] { return showsTerms({QStringLiteral("Anya Petrova")}); }));
    EXPECT_TRUE(tab(QStringLiteral("learned"))->property("selected").toBool());
    // The page changes its tab itself: the tabs follow, so their binding is still there.
    page()->setFilter(QStringLiteral("resting"));
    EXPECT_TRUE(waitFor([&] { return tab(QStringLiteral("resting"))->property("selected").toBool(); }));
    EXPECT_FALSE(tab(QStringLiteral("learned"))->property("selected").toBool());
    clickItem(tab(QStringLiteral("notKept")));
    // Waiting for the forms first proves that the page has switched, so the missing chip below is
    // not just a page still to be drawn.
    ASSERT_TRUE(waitFor([&] { return texts("notKeptForm") == QStringList({"teh", "Okafor"}); }));
    EXPECT_EQ(item("chipEverything"), nullptr);
}

TEST_F(DictionaryViewQmlTest, ClosingTheBannerKeepsItClosed)
{
    serve(payload());
    show();
    ASSERT_TRUE(waitFor([&] { return item("dictionaryBanner") != nullptr; }));
    click("bannerClose");
    ASSERT_TRUE(waitFor([&] { return item("dictionaryBanner") == nullptr; }));
    // The close is stored in the defaults and not just held by the page, so the next visit can
    // find it.
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("dictionary.banner.dismissed")));
    visitAgain();
    // The terms must be back before the banner is looked for; on a page not yet drawn it would be
    // missing for the wrong reason.
    ASSERT_TRUE(waitFor([&] { return showsTerms(kRecent); }));
    EXPECT_EQ(item("dictionaryBanner"), nullptr);
}

TEST_F(DictionaryViewQmlTest, RowToolsSendTheirRequestsAndAltClickOpensTheJudgement)
{
    serve(payload());
    fake->on("DELETE", kTermsPath, FakeAnswer::json({}));
    show();
    ASSERT_TRUE(waitFor([&] { return showsTerms(kRecent); }));
    EXPECT_EQ(item("whyBlock"), nullptr);
    clickItem(rowOf(QStringLiteral("Anya Petrova")), Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return item("whyBlock") != nullptr; }));
    // The same Alt-click again closes the block, so it works as a toggle.
    clickItem(rowOf(QStringLiteral("Anya Petrova")), Qt::AltModifier);
    ASSERT_TRUE(waitFor([&] { return item("whyBlock") == nullptr; }));

    QQuickItem* row = rowOf(QStringLiteral("Kubernetes"));
    // The row's tools appear while the pointer is over it, so the pointer is moved to the middle
    // of the row before the button can be found.
    QTest::mouseMove(view, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    ASSERT_TRUE(waitFor([&] { return item("removeButton") != nullptr; }));
    click("removeButton");
    // The count includes the GET of the visit: one GET and one DELETE make two.
    ASSERT_TRUE(fake->waitForRequests(2));
    EXPECT_EQ(fake->requests().last().method, QByteArray("DELETE"));
    EXPECT_EQ(fake->requests().last().json(), (QJsonObject{{QStringLiteral("term"), QStringLiteral("Kubernetes")}}));
    // The fake would still list Kubernetes in a GET, so the row can't have gone because the list
    // was fetched again.
    EXPECT_TRUE(waitFor([&] {
        return showsTerms(
            {QStringLiteral("Anya Petrova"), QStringLiteral("<b>Acme</b>"), QStringLiteral("Zephyr Row")});
    }));
}

TEST_F(DictionaryViewQmlTest, SignedOutShowsNoCountsAndNoTerms)
{
    serve(payload());
    show();
    ASSERT_TRUE(waitFor([&] { return showsTerms(kRecent); }));
    signedIn = false;
    // Changing the flag alone tells nobody; this call makes the pages ask again.
    pages.accountChanged();
    ASSERT_TRUE(waitFor([&] { return texts("entryTerm").isEmpty(); }));
    EXPECT_EQ(texts("listNote"), QStringList{qtTrId("dictionary.signedOut")});
    // Signed out, the count is an invalid value and not 0, which would claim an empty dictionary.
    EXPECT_FALSE(page()->count(QStringLiteral("all")).isValid());
    EXPECT_FALSE(item("addNew")->isEnabled());
}

// One window passes through all the states in turn, so the order matters. Each picture waits for
// an item that belongs to its state, or it could show the state before.
TEST_F(DictionaryViewQmlTest, Pictures)
{
    serve(payload());
    show();
    ASSERT_TRUE(waitFor([&] { return showsTerms(kRecent); }));
    // The hover is set on the model, so the picture does not depend on where the pointer is.
    page()->setHoverTerm(QStringLiteral("Kubernetes"));
    ASSERT_TRUE(waitFor([&] { return item("entryTools") != nullptr; }));
    screenshot(QStringLiteral("rows"));

    // Cleared so that the row's tools do not stay in the next picture.
    page()->setHoverTerm({});
    page()->toggleWhy(QStringLiteral("Anya Petrova"));
    ASSERT_TRUE(waitFor([&] { return item("whyBlock") != nullptr; }));
    screenshot(QStringLiteral("why"));

    // The answer has to be in place before commit() below sends the new term.
    fake->on("POST", kTermsPath,
             FakeAnswer::json({{QStringLiteral("term"),
                                with(termJson(QStringLiteral("Okonkwo")), "category", QStringLiteral("person"))},
                               {QStringLiteral("commonWord"), false}}));
    click("addNew");
    ASSERT_TRUE(waitFor([&] { return item("addField") != nullptr; }));
    page()->addBox()->setDraft(QStringLiteral("Okonkwo"));
    page()->addBox()->commit();
    ASSERT_TRUE(waitFor([&] { return !texts("addOk").isEmpty(); }));
    screenshot(QStringLiteral("added"));

    page()->setFilter(QStringLiteral("notKept"));
    ASSERT_TRUE(waitFor([&] { return !texts("notKeptForm").isEmpty(); }));
    screenshot(QStringLiteral("notkept"));

    // The new body is seen only by the next GET, hence the second visit.
    serve(payloadJson({}, false));
    visitAgain();
    ASSERT_TRUE(waitFor([&] { return item("emptyDictionary") != nullptr; }));
    screenshot(QStringLiteral("empty"));
}

} // namespace
