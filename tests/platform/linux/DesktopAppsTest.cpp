// The desktop's applications through GIO, on this process's own XDG folders: entries found by id
// (hidden ones not, menu-hidden ones yes), the default handler of a link scheme from
// mimeapps.list, and applications started with constant arguments or links, never through a
// shell.
#include "platform/DesktopApps.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vq;

namespace {

// GIO reads the applications folders, and where they are, once per process: every entry is
// written into the process's own folders before the first lookup, and each case runs in a process
// of its own (PROCESS_PER_CASE).
class DesktopAppsTest : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the script, the entries and the defaults
    // list are on disk when the apps member is made.
    static void SetUpTestSuite()
    {
        const QString data = qEnvironmentVariable("XDG_DATA_HOME");
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        // An unset variable would leave paths that begin at the root, such as /applications.
        ASSERT_FALSE(data.isEmpty());
        ASSERT_FALSE(config.isEmpty());
        applications() = data + QStringLiteral("/applications");
        QDir().mkpath(applications());
        // A program that writes the words it was started with, one a line, into its record.
        script() = data + QStringLiteral("/record-words");
        // The words go to a .part file that is renamed at the end, so a reader that sees the
        // record sees all of it. Each word takes one line, so "first word" stays one word, while a
        // word holding a line break would read back as two.
        write(script(),
              "#!/bin/sh\nfor w in \"$@\"; do printf '%s\\n' \"$w\"; done > \"" + QFile::encodeName(record()) +
                  ".part\"\nmv \"" + QFile::encodeName(record()) + ".part\" \"" + QFile::encodeName(record()) + "\"\n");
        QFile::setPermissions(script(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's path stands unquoted in Exec, so a data folder with a space in its path
        // would be split into two words.
        entry("org.example.Mail",
              "Name=Example Mail\nMimeType=x-scheme-handler/mailto;\nExec=" + QFile::encodeName(script()) + " %u\n");
        entry("org.example.Other", "Name=Other Mail\nMimeType=x-scheme-handler/mailto;\nExec=/bin/true %u\n");
        // The quoted pair must arrive as one word, and %U yields no word when no link is given.
        entry("example-panel",
              "Name=Panel\nNoDisplay=true\nExec=" + QFile::encodeName(script()) + " --panel \"first word\" %U\n");
        entry("gone", "Name=Gone\nHidden=true\nExec=/bin/true\n");
        entry("markup", "Name=<b>Bold</b> & Co\nExec=/bin/true\n");
        entry("org.example.Chat", "Name=Example Chat\nCategories=Network;InstantMessaging;\nExec=/bin/true\n");
        entry("org.example.Writer",
              "Name=Example Writer\nMimeType=application/vnd.oasis.opendocument.text;text/plain;\nExec=/bin/true %f\n");
        // A link scheme is listed as a content type: x-scheme-handler/ followed by the scheme.
        write(config + QStringLiteral("/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/mailto=org.example.Mail.desktop;\n"
              "application/vnd.oasis.opendocument.text=org.example.Writer.desktop;\n");
    }

    static QString& applications()
    {
        static QString path;
        return path;
    }
    static QString& script()
    {
        static QString path;
        return path;
    }
    static QString record() { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/record"); }
    // Takes the id without its .desktop suffix and adds the group header and Type, so lines holds
    // only the remaining keys, each ended by a line break.
    static void entry(const char* id, const QByteArray& lines)
    {
        write(applications() + QLatin1Char('/') + QLatin1String(id) + QStringLiteral(".desktop"),
              "[Desktop Entry]\nType=Application\n" + lines);
    }
    static void write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
        file.write(text);
    }
    // The words the recording program was started with, once it has run.
    static QStringList recordedWords()
    {
        QFile file(record());
        // Waits up to 20 seconds with the event loop running, and returns a marker in place of the
        // words on failure, so the caller's comparison fails and shows why.
        if (!QTest::qWaitFor([&] { return file.exists(); }, 20000) || !file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<never started>")};
        QStringList words = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // The record ends with a line break, so splitting the two lines "--panel" and "first word"
        // gives a third, empty piece to discard.
        words.removeLast();
        // Removed so that a later call waits for a new run and does not read the old words.
        file.remove();
        return words;
    }

    std::shared_ptr<DesktopApps> apps = makeDesktopApps();
};

TEST_F(DesktopAppsTest, FindsInstalledEntriesByIdAndOnlyThose)
{
    EXPECT_EQ(apps->find(QStringLiteral("org.example.Mail.desktop")),
              (DesktopApp{QStringLiteral("org.example.Mail.desktop"), QStringLiteral("Example Mail")}));
    EXPECT_TRUE(apps->find(QStringLiteral("example-panel.desktop"))) << "kept out of menus, still installed";
    EXPECT_EQ(apps->find(QStringLiteral("markup.desktop"))->name, u"<b>Bold</b> & Co") << "the name as written";
    // Two of these point at a real entry in the wrong form: the id without its suffix, and a
    // relative path that resolves to the entry's file. launch must refuse the same ids as find,
    // with notInstalled.
    for (const char* id : {"gone.desktop", "missing.desktop", "org.example.Mail", "",
                           "../applications/org.example.Mail.desktop", "/etc/passwd"}) {
        EXPECT_FALSE(apps->find(QString::fromLatin1(id))) << id;
        const auto launched = apps->launch(QString::fromLatin1(id), {});
        ASSERT_FALSE(launched) << id;
        EXPECT_EQ(launched.error(), DesktopApps::LaunchError::notInstalled) << id;
    }
    // The file exists, so the refusal can only come from the form of the id.
    const QString path = applications() + QStringLiteral("/org.example.Mail.desktop");
    EXPECT_FALSE(apps->find(path)) << "a path is no desktop id";
}

TEST_F(DesktopAppsTest, TheDefaultHandlerOfASchemeComesFromMimeappsList)
{
    const auto mail = apps->handlerOf(QStringLiteral("mailto"));
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->id, u"org.example.Mail.desktop");
    EXPECT_EQ(mail->name, u"Example Mail");
    EXPECT_FALSE(apps->handlerOf(QStringLiteral("x-nothing-handles-this")));
}

TEST_F(DesktopAppsTest, TheDefaultHandlerOfAContentTypeAndTheMenusApplicationsWithTheirCategories)
{
    const auto writer = apps->handlerOfType(QStringLiteral("application/vnd.oasis.opendocument.text"));
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->id, u"org.example.Writer.desktop");
    EXPECT_EQ(writer->name, u"Example Writer");
    EXPECT_FALSE(apps->handlerOfType(QStringLiteral("application/x-nothing-opens-this")));

    const QList<DesktopApp> listed = apps->listed();
    QStringList ids;
    for (const DesktopApp& app : listed)
        ids << app.id;
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    const auto chat = std::find_if(listed.begin(), listed.end(),
                                   [](const DesktopApp& app) { return app.id == u"org.example.Chat.desktop"; });
    ASSERT_NE(chat, listed.end());
    // The closing semicolon in Categories must not add an empty third category.
    EXPECT_EQ(chat->categories, (QStringList{QStringLiteral("Network"), QStringLiteral("InstantMessaging")}));
    EXPECT_TRUE(ids.contains(QStringLiteral("org.example.Mail.desktop")));
    EXPECT_FALSE(ids.contains(QStringLiteral("example-panel.desktop"))) << "kept out of menus";
    EXPECT_FALSE(ids.contains(QStringLiteral("gone.desktop")));
}

TEST_F(DesktopAppsTest, StartsTheEntrysCommandWithConstantArgumentsAsSingleWords)
{
    // A shell would split the second argument at its spaces and semicolon, expand $HOME and run
    // id, so its arrival as one word is the proof. Four words are expected in all: two from the
    // entry and these two.
    const QStringList arguments{QStringLiteral("universal-access"), QStringLiteral("a b; touch $HOME/x `id`")};
    ASSERT_TRUE(apps->launch(QStringLiteral("example-panel.desktop"), arguments));
    EXPECT_EQ(recordedWords(), (QStringList{QStringLiteral("--panel"), QStringLiteral("first word")} + arguments))
        << "the entry's own words, its field code dropped, then ours unchanged";
    EXPECT_FALSE(QFile::exists(qEnvironmentVariable("HOME") + QStringLiteral("/x"))) << "no shell saw them";
}

TEST_F(DesktopAppsTest, OpensLinksWithTheApplicationAsItsEntryTakesThem)
{
    // The space in the subject must be encoded: "Hello there" arrives as Hello%20there, still a
    // single word for %u.
    const QUrl link(QStringLiteral("mailto:help@example.org?subject=Hello there"));
    ASSERT_TRUE(apps->open(QStringLiteral("org.example.Mail.desktop"), {link}));
    EXPECT_EQ(recordedWords(), QStringList{link.toString(QUrl::FullyEncoded)});
}

} // namespace
