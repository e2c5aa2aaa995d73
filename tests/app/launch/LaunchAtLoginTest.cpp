// Launch at login as an autostart entry: the Exec line's quoting, what counts as on, and the
// offer made once for a signed-in person (counted only once the entry is written).
#include "app/launch/LaunchAtLogin.h"
#include "account/AccountActions.h"
#include "core/Defaults.h"
#include "core/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Exercises LaunchAtLogin on a real entry file below the configuration folder, with the program
// path supplied by a function. Tests either write an entry by hand and let the object read it, or
// go through AccountActions::offerLaunchAtLogin and inspect the file it leaves. Two records
// matter: the file says whether launch at login is on, and a key in Defaults says whether the
// offer was already made. The two can disagree, which is how a switched-off entry stays off.
class LaunchAtLoginTest : public ::testing::Test {
protected:
    // A file that cannot be opened gives empty text, so a missing entry and an empty one look
    // alike here.
    QByteArray entryText() const
    {
        QFile f(LaunchAtLogin::entryPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The folder is made first because QFile does not create missing parents. The text is flushed
    // when the file object closes at the end of the function. A failed ASSERT leaves only this
    // helper; the calling test carries on.
    static void write(const QByteArray& text)
    {
        QDir().mkpath(QFileInfo(LaunchAtLogin::entryPath()).absolutePath());
        QFile f(LaunchAtLogin::entryPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    Defaults defaults;
    // The space and the dollar sign make the written entry depend on both quoting and escaping.
    QString program = QStringLiteral("/home/me/Vox quill $HOME/bin/voxquill");
    // Declared after the store it is given, since members are built in declaration order.
    LaunchAtLogin launch{defaults, [this] { return program; }};
};

} // namespace

TEST_F(LaunchAtLoginTest, TheExecLineQuotesTheProgramByTheDesktopEntryRules)
{
    struct Case {
        QString program;
        QString exec;
    };
    // A backslash in the path ends up as four: the quoting rule makes it two, and the string value
    // doubles each of those. A percent sign is doubled because Exec lines use it to introduce
    // field codes.
    const Case cases[] = {
        {QStringLiteral("/usr/bin/voxquill"), QStringLiteral("\"/usr/bin/voxquill\"")},
        {QStringLiteral("/opt/Vox quill/voxquill"), QStringLiteral("\"/opt/Vox quill/voxquill\"")},
        // '"' and '$' take a backslash inside the quotes, which the string value doubles.
        {QStringLiteral("/x/a\"b$c"), QStringLiteral("\"/x/a\\\\\"b\\\\$c\"")},
        {QStringLiteral("/x/`d`\\e"), QStringLiteral("\"/x/\\\\`d\\\\`\\\\\\\\e\"")},
        {QStringLiteral("/x/100%"), QStringLiteral("\"/x/100%%\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaunchAtLogin::execArgument(c.program), c.exec) << c.program.toStdString();
    // The newlines on both sides pin the whole line, so nothing may follow the closing quote.
    EXPECT_TRUE(LaunchAtLogin::entry(QStringLiteral("/opt/Vox quill/voxquill"))
                    .contains("\nExec=\"/opt/Vox quill/voxquill\"\n"));
}

TEST_F(LaunchAtLoginTest, TheEntryIsOnUnlessAbsentHiddenOrSwitchedOff)
{
    EXPECT_EQ(LaunchAtLogin::entryPath(), Paths::configHome() + QStringLiteral("/autostart/voxquill.desktop"));
    struct Case {
        std::optional<QByteArray> text; // none: no entry
        bool on;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {QByteArray("[Desktop Entry]\nExec=voxquill\n"), true},
        {QByteArray("[Desktop Entry]\nHidden=true\n"), false},
        {QByteArray("[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n"), false},
        {QByteArray("[Desktop Entry]\nHidden=false\nX-GNOME-Autostart-enabled=true\n"), true},
    };
    for (const Case& c : cases) {
        // Clears the entry of the previous row, so that a row without text really tests an absent
        // file.
        QFile::remove(LaunchAtLogin::entryPath());
        if (c.text)
            write(*c.text);
        // One object serves all rows, so it has to read the file again after each change on disk.
        launch.refresh();
        EXPECT_EQ(launch.isEnabled(), c.on) << (c.text ? c.text->toStdString() : "absent");
        EXPECT_FALSE(launch.needsApproval());
    }
}

TEST_F(LaunchAtLoginTest, TheOfferIsMadeOnceForASignedInPersonAndARemovedEntryStaysRemoved)
{
    const QString asked = QString::fromLatin1(LaunchAtLogin::kAskedKey);
    AccountActions::offerLaunchAtLogin(launch, false);
    EXPECT_FALSE(launch.isEnabled());
    EXPECT_FALSE(defaults.contains(asked)) << "signed out: not asked yet";

    AccountActions::offerLaunchAtLogin(launch, true);
    EXPECT_TRUE(launch.isEnabled());
    EXPECT_TRUE(defaults.boolValue(asked));
    // The dollar sign stays literal, behind a backslash that the string value doubles; the
    // variable is not expanded.
    EXPECT_TRUE(entryText().contains("Exec=\"/home/me/Vox quill \\\\$HOME/bin/voxquill\"\n"));
    EXPECT_EQ(QFileInfo(LaunchAtLogin::entryPath()).permissions() & QFileDevice::ReadOther, 0);

    // Switching off deletes the file but leaves the asked key set, and that key makes the next
    // offer do nothing.
    launch.setEnabled(false);
    EXPECT_FALSE(QFile::exists(LaunchAtLogin::entryPath()));
    LaunchAtLogin later{defaults, [this] { return program; }}; // the next launch
    AccountActions::offerLaunchAtLogin(later, true);
    EXPECT_FALSE(later.isEnabled()) << "turned off, it stays off";
}

TEST_F(LaunchAtLoginTest, AFailedFirstTryIsNotCountedAndIsTriedAgain)
{
    const QString asked = QString::fromLatin1(LaunchAtLogin::kAskedKey);
    // The autostart folder cannot be made: a file stands in its place.
    const QString folder = QFileInfo(LaunchAtLogin::entryPath()).absolutePath();
    // The parent must exist, or the blocking file could not be created either.
    QDir().mkpath(Paths::configHome());
    {
        QFile blocker(folder);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    AccountActions::offerLaunchAtLogin(launch, true);
    EXPECT_FALSE(launch.isEnabled());
    EXPECT_FALSE(launch.lastError().isEmpty());
    EXPECT_FALSE(defaults.boolValue(asked)) << "asked only once the entry is there";

    // Frees the path, so the same object can now succeed; success also has to clear the earlier
    // error.
    QFile::remove(folder);
    AccountActions::offerLaunchAtLogin(launch, true);
    EXPECT_TRUE(launch.isEnabled());
    EXPECT_TRUE(launch.lastError().isEmpty());
    EXPECT_TRUE(defaults.boolValue(asked));

    // Already on when offered: counted, nothing rewritten.
    defaults.remove(asked);
    // This entry carries no switch-off line, so it counts as on. Its Exec value differs from the
    // fixture's program, so a rewrite would show in the final comparison.
    write("[Desktop Entry]\nExec=mine\n");
    LaunchAtLogin again{defaults, [this] { return program; }};
    AccountActions::offerLaunchAtLogin(again, true);
    EXPECT_TRUE(defaults.boolValue(asked));
    EXPECT_EQ(entryText(), QByteArray("[Desktop Entry]\nExec=mine\n"));
}
