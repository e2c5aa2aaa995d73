// The first door's rules on a fake desktop: which doors are offered, the door selected when the
// carried one has no application, the main button's title, and what the two buttons start.
#include "onboarding/FirstDoorModel.h"

#include "core/Localized.h"
#include "fakes/FakeDesktopApps.h"
#include "support/TestClock.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

using Launch = FakeDesktopApps::Launch;

// Runs the door model against a fake set of installed applications and handlers, where a launch is
// recorded in apps.launches instead of starting a program. A test furnishes the desktop, builds a
// model with make(), opens it with the carried door, then chooses a door or presses one of the two
// buttons. DoorApp::of() answers for a single door which application and link it would open, and
// the table test checks it without a model; the other tests mostly check the list, selection,
// title and launches of the model. This address is handed to both, and comes back as the link of
// the chat door.
const QUrl kChat(QStringLiteral("https://chat.example/"));

class FirstDoorModelTest : public ClockTest {
protected:
    // The model works on the fixture's own apps, so a change made there after this call is seen at
    // its next reading. The close link captures the fixture, which therefore has to outlive the
    // model; the models are locals of the tests and go first.
    std::unique_ptr<FirstDoorModel> make(QUrl chat = kChat)
    {
        FirstDoorModel::Links links;
        links.close = [this] {
            ++closed;
            // Taken at the moment of closing to prove the order: one press on a fresh desktop
            // leaves 0 here if the modal closed first, and 1 if the launch came first.
            launchesAtClose = apps.launches.size();
        };
        links.dictateKey = [] { return QStringLiteral("Right Ctrl"); };
        return std::make_unique<FirstDoorModel>(apps, std::move(chat), std::move(links));
    }
    // A desktop with a mail handler, a browser and an editor.
    void furnish()
    {
        apps.install(QStringLiteral("org.gnome.Evolution.desktop"), QStringLiteral("Evolution"));
        // Being installed is not enough for the mail and chat doors: they are found through the
        // handler of a link scheme, here mailto and below https. Without this entry Evolution
        // would not be offered.
        apps.handlers.insert(QStringLiteral("mailto"), QStringLiteral("org.gnome.Evolution.desktop"));
        apps.install(QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"));
        apps.handlers.insert(QStringLiteral("https"), QStringLiteral("firefox-esr.desktop"));
        // The editor needs no handler, as its door is found by desktop id.
        apps.install(QStringLiteral("code.desktop"), QStringLiteral("Visual Studio Code"));
    }

    FakeDesktopApps apps;
    int closed = 0;
    // Starts at -1, so that a modal that never closed is told apart from one that closed before
    // any launch, which leaves 0.
    qsizetype launchesAtClose = -1;
};

// The name shown depends on the door. Mail, messages, notes and documents use the name of the
// desktop entry, while the editor and chat doors use a fixed one: an entry called "Code - OSS" is
// offered as "VS Code", and Firefox ESR opens the chat as "ChatGPT".
TEST_F(FirstDoorModelTest, EachDoorOpensWhatThisDesktopHasForIt)
{
    // Order of installation does not decide between chat applications: Polari is installed first,
    // yet Dino wins because im.dino.Dino.desktop sorts before org.gnome.Polari.desktop. The Email
    // category rules Thunderbird out as a messaging door although it also lists Chat, and a hidden
    // Pidgin is passed over even when it is the only candidate.
    const struct {
        const char* what;
        FirstDoor door;
        QList<DesktopApp> installed;
        QHash<QString, QString> handlers; // link scheme to desktop id
        // Empty when the door has nothing to open.
        std::optional<DoorApp> app;
        // This field and the next have defaults, so the rows that need neither can leave them out.
        QHash<QString, QString> typeHandlers = {}; // content type to desktop id
        QSet<QString> hidden = {}; // kept out of menus
    } rows[] = {
        {"the mail handler, named by its entry, on a new message",
         FirstDoor::email,
         {{"org.gnome.Evolution.desktop", "Evolution"}},
         {{"mailto", "org.gnome.Evolution.desktop"}},
         DoorApp{"Evolution", "org.gnome.Evolution.desktop", QUrl("mailto:")}},
        {"no mail handler", FirstDoor::email, {{"org.gnome.Evolution.desktop", "Evolution"}}, {}, std::nullopt},
        {"the chat in the browser, under the chat's name",
         FirstDoor::ai,
         {{"firefox-esr.desktop", "Firefox ESR"}},
         {{"https", "firefox-esr.desktop"}},
         DoorApp{"ChatGPT", "firefox-esr.desktop", kChat}},
        {"no browser either", FirstDoor::ai, {}, {}, std::nullopt},
        {"the first editor preferred",
         FirstDoor::cursor,
         {{"code.desktop", "Visual Studio Code"}, {"cursor.desktop", "Cursor"}},
         {},
         DoorApp{"Cursor", "cursor.desktop", std::nullopt}},
        {"the second editor under its table name",
         FirstDoor::cursor,
         {{"com.visualstudio.code.desktop", "Code - OSS"}},
         {},
         DoorApp{"VS Code", "com.visualstudio.code.desktop", std::nullopt}},
        {"no editor", FirstDoor::cursor, {{"org.gnome.TextEditor.desktop", "Text Editor"}}, {}, std::nullopt},
        {"no chat application for messages",
         FirstDoor::message,
         {{"firefox-esr.desktop", "Firefox"}},
         {{"https", "firefox-esr.desktop"}},
         std::nullopt},
        {"the first chat application by id, under its entry's name",
         FirstDoor::message,
         {{"org.gnome.Polari.desktop", "Polari", {"GNOME", "Network", "Chat", "IRCClient"}},
          {"im.dino.Dino.desktop", "Dino", {"Network", "InstantMessaging"}}},
         {},
         DoorApp{"Dino", "im.dino.Dino.desktop", std::nullopt}},
        {"a mail client that chats is no messaging door",
         FirstDoor::message,
         {{"org.mozilla.Thunderbird.desktop", "Thunderbird", {"Network", "Email", "Chat"}},
          {"pidgin.desktop", "Pidgin", {"Network", "InstantMessaging"}}},
         {},
         DoorApp{"Pidgin", "pidgin.desktop", std::nullopt}},
        {"a chat application kept out of menus",
         FirstDoor::message,
         {{"pidgin.desktop", "Pidgin", {"Network", "InstantMessaging"}}},
         {},
         std::nullopt,
         {},
         {"pidgin.desktop"}},
        {"a notes application",
         FirstDoor::note,
         {{"org.gnome.TextEditor.desktop", "Text Editor", {"Utility", "TextEditor"}},
          {"org.kde.knotes.desktop", "KNotes", {"Qt", "KDE", "Utility", "TextTools"}}},
         {},
         DoorApp{"KNotes", "org.kde.knotes.desktop", std::nullopt}},
        {"no notes application",
         FirstDoor::note,
         {{"org.gnome.TextEditor.desktop", "Text Editor", {"Utility", "TextEditor"}}},
         {},
         std::nullopt},
        {"the word processor for documents",
         FirstDoor::document,
         {{"libreoffice-writer.desktop", "LibreOffice Writer"}, {"org.xfce.mousepad.desktop", "Mousepad"}},
         {},
         DoorApp{"LibreOffice Writer", "libreoffice-writer.desktop", std::nullopt},
         {{"application/vnd.oasis.opendocument.text", "libreoffice-writer.desktop"},
          {"text/plain", "org.xfce.mousepad.desktop"}}},
        {"else the plain-text editor",
         FirstDoor::document,
         {{"org.xfce.mousepad.desktop", "Mousepad"}},
         {},
         DoorApp{"Mousepad", "org.xfce.mousepad.desktop", std::nullopt},
         {{"text/plain", "org.xfce.mousepad.desktop"}}},
        {"nothing opens documents", FirstDoor::document, {{"org.xfce.mousepad.desktop", "Mousepad"}}, {}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a desktop of its own, so nothing installed for one row can satisfy the
        // next.
        FakeDesktopApps desktop;
        for (const DesktopApp& app : row.installed)
            desktop.install(app.id, app.name, app.categories);
        desktop.handlers = row.handlers;
        desktop.typeHandlers = row.typeHandlers;
        desktop.hiddenFromMenus = row.hidden;
        // Compares the whole answer: the name, the desktop id and the link, where a door that only
        // starts its application has no link.
        EXPECT_EQ(DoorApp::of(row.door, desktop, kChat), row.app);
    }
}

// The list keeps a fixed order of doors whatever was installed first: the mail handler is the
// first thing furnished here, yet email comes after message.
TEST_F(FirstDoorModelTest, ADesktopWithAChatANotesApplicationAndAnEditorOffersEveryDoor)
{
    furnish();
    apps.install(QStringLiteral("pidgin.desktop"), QStringLiteral("Pidgin"),
                 {QStringLiteral("Network"), QStringLiteral("InstantMessaging")});
    apps.install(QStringLiteral("org.kde.knotes.desktop"), QStringLiteral("KNotes"),
                 {QStringLiteral("Utility"), QStringLiteral("TextTools")});
    apps.install(QStringLiteral("org.xfce.mousepad.desktop"), QStringLiteral("Mousepad"));
    // No word processor is installed, so the document door is offered on the strength of the
    // plain-text handler alone.
    apps.typeHandlers.insert(QStringLiteral("text/plain"), QStringLiteral("org.xfce.mousepad.desktop"));
    auto model = make();
    model->open(FirstDoor::email);
    EXPECT_EQ(model->doors(),
              (QList<FirstDoor>{FirstDoor::message, FirstDoor::email, FirstDoor::ai, FirstDoor::cursor, FirstDoor::note,
                                FirstDoor::document}));
}

// The desktop has a browser that handles https, so a missing chat door can only be due to the
// address.
TEST_F(FirstDoorModelTest, TheChatFallbackOpensOnlyAnHttpsAddress)
{
    furnish();
    for (const char* address : {"http://chat.example/", "file:///etc/passwd", "javascript:alert(1)", "", "https://"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(DoorApp::of(FirstDoor::ai, apps, QUrl(QString::fromLatin1(address))), std::nullopt);
    }
    // Built by hand, this value never went through DoorApp::of(), so the refusal shows that open()
    // checks the link itself before it launches anything.
    const DoorApp foreign{"X", "firefox-esr.desktop", QUrl(QStringLiteral("file:///etc/passwd"))};
    EXPECT_FALSE(foreign.open(apps));
    EXPECT_TRUE(apps.launches.isEmpty());
}

TEST_F(FirstDoorModelTest, TheCarriedDoorIsSelectedWhenItHasAnApplication)
{
    furnish();
    auto model = make();
    // The spy is attached before open(), as it counts only the signals sent after it is connected.
    QSignalSpy changed(model.get(), &FirstDoorModel::changed);
    model->open(FirstDoor::email);
    EXPECT_EQ(model->door(), FirstDoor::email);
    // Message, note and document are missing because furnish() installs nothing that serves them.
    EXPECT_EQ(model->doors(), (QList<FirstDoor>{FirstDoor::email, FirstDoor::ai, FirstDoor::cursor}));
    EXPECT_EQ(model->tryTitle(), localized("onboarding.door.open %@", QStringLiteral("Evolution")));
    EXPECT_EQ(model->subtitle(), localized("onboarding.door.subtitle %@", QStringLiteral("Right Ctrl")));
    // Opening sets the list, the selection and the titles but announces them together, in a single
    // signal.
    EXPECT_EQ(changed.count(), 1);
    FirstDoorRows* rows = model->doorRows();
    ASSERT_EQ(rows->rowCount(), 3);
    const QModelIndex first = rows->index(0);
    EXPECT_EQ(rows->data(first, FirstDoorRows::DoorRole).toString(), QStringLiteral("email"));
    EXPECT_EQ(rows->data(first, FirstDoorRows::TitleRole).toString(), localized("onboarding.door.email"));
    EXPECT_EQ(rows->data(first, FirstDoorRows::SymbolRole).toString(), QStringLiteral("envelope"));
    // This is the name by which a QML delegate reads the role, so renaming it would break the view
    // without an error from the C++ compiler.
    EXPECT_EQ(rows->roleNames().value(FirstDoorRows::DoorRole), "door");
}

TEST_F(FirstDoorModelTest, ACarriedDoorWithoutAnApplicationGivesWayToTheFirstThatHasOne)
{
    // Most desktops have no mail handler: the modal starts on the next door with an application.
    const struct {
        const char* what;
        bool browser;
        bool editor;
        std::optional<FirstDoor> selected; // none: nothing to open
        QString tryTitle;
    } rows[] = {
        {"a browser", true, true, FirstDoor::ai, localized("onboarding.door.open %@", QStringLiteral("ChatGPT"))},
        {"an editor only", false, true, FirstDoor::cursor,
         localized("onboarding.door.open %@", QStringLiteral("VS Code"))},
        {"nothing at all", false, false, std::nullopt, QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The desktop is shared by all rows, so what the previous row installed and launched is
        // cleared first.
        apps.apps.clear();
        apps.handlers.clear();
        apps.launches.clear();
        if (row.browser) {
            apps.install(QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"));
            apps.handlers.insert(QStringLiteral("https"), QStringLiteral("firefox-esr.desktop"));
        }
        if (row.editor)
            apps.install(QStringLiteral("code.desktop"), QStringLiteral("Visual Studio Code"));
        auto model = make();
        model->open(FirstDoor::email);
        // With nothing to open, the carried door stays selected although it has no application. A
        // caller has to ask app(), and not door(), whether there is something to start.
        EXPECT_EQ(model->door(), row.selected.value_or(FirstDoor::email));
        EXPECT_EQ(model->app().has_value(), row.selected.has_value());
        EXPECT_EQ(model->tryTitle(), row.tryTitle);
        // The list is empty exactly when no application was found, so a selected door without one
        // is not among those offered.
        EXPECT_EQ(model->doors().isEmpty(), !row.selected.has_value());
        // With no place offered, the line asks for none to be picked.
        EXPECT_EQ(model->subtitle(),
                  localized(row.selected ? "onboarding.door.subtitle %@" : "onboarding.door.subtitle.none %@",
                            QStringLiteral("Right Ctrl")));
        // The main button, hidden with nothing to open, would only close the modal.
        model->tryDoor();
        // Closing does not depend on a launch: the modal closes once in every row, also in the
        // last, where nothing is started.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(apps.launches.isEmpty(), !row.selected.has_value());
        // The counter belongs to the fixture and not to the row's model, so it goes back to 0 for
        // the next row.
        closed = 0;
    }
}

TEST_F(FirstDoorModelTest, TheMainButtonClosesTheModalThenStartsTheSelectedDoorsApplication)
{
    furnish();
    auto model = make();
    model->open(FirstDoor::email);
    // Doors are chosen by the same kind of text that the rows hand out under DoorRole.
    model->choose(QStringLiteral("cursor"));
    EXPECT_EQ(model->door(), FirstDoor::cursor);
    EXPECT_EQ(model->tryTitle(), localized("onboarding.door.open %@", QStringLiteral("VS Code")));
    model->tryDoor();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(launchesAtClose, 0) << "closed before the launch";
    // The editor is started without a link, whereas the mail and chat launches below carry theirs
    // in the last field.
    EXPECT_EQ(apps.launches, (QList<Launch>{{"code.desktop", {}, {}}}));

    // Opening again starts from the door passed in: the editor chosen before is forgotten, and the
    // mail handler is launched.
    model->open(FirstDoor::email);
    model->tryDoor();
    EXPECT_EQ(apps.launches.last(), (Launch{"org.gnome.Evolution.desktop", {}, {QUrl("mailto:")}}));
    // A choice made without opening again still takes effect, as closing does not reset the model.
    model->choose(QStringLiteral("ai"));
    model->tryDoor();
    EXPECT_EQ(apps.launches.last(), (Launch{"firefox-esr.desktop", {}, {kChat}}));
}

// Evolution is selected and could be opened, so the empty launch list shows that this button
// ignores the selection.
TEST_F(FirstDoorModelTest, ExploringClosesAndOpensNothing)
{
    furnish();
    auto model = make();
    model->open(FirstDoor::email);
    model->explore();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(apps.launches.isEmpty());
}

TEST_F(FirstDoorModelTest, ChoicesAndOpeningsReadTheDesktopAfresh)
{
    furnish();
    auto model = make();
    model->open(FirstDoor::email);
    // The editor goes while the modal shows: the chip still offered is no longer opened, and the
    // next reading drops it.
    apps.apps.remove(QStringLiteral("code.desktop"));
    // Choosing reads the desktop again before it selects. The editor is gone by then, so its door
    // drops out of the list and email stays selected.
    model->choose(QStringLiteral("cursor"));
    EXPECT_EQ(model->doors(), (QList<FirstDoor>{FirstDoor::email, FirstDoor::ai}));
    EXPECT_EQ(model->door(), FirstDoor::email);
    // Another editor brings the same door back, and this time the choice holds.
    apps.install(QStringLiteral("cursor.desktop"), QStringLiteral("Cursor"));
    model->choose(QStringLiteral("cursor"));
    apps.apps.remove(QStringLiteral("cursor.desktop"));
    // The application goes between the choice and the press. The button looks it up once more,
    // finds nothing, and closes the modal without a launch.
    model->tryDoor();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(apps.launches.isEmpty());
    // An unknown door changes nothing.
    model->choose(QStringLiteral("fax"));
    // The editor's door is still the selected one, even though its application has been removed:
    // neither the press nor the unknown name moved the selection.
    EXPECT_EQ(model->door(), FirstDoor::cursor);
}

} // namespace
