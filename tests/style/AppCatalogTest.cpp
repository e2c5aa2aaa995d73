/*
 * Writes desktop entries and pictures into a temporary data folder, then checks what the
 * catalogue, the image provider and the name lookup make of them. Each test writes its entries
 * first and builds the catalogue with makeAppCatalog() afterwards. AppIconProvider and AppNames
 * are made from that catalogue and declared after it, so they are gone before it is.
 */
#include "platform/AppCatalog.h"
#include "AppFixture.h"
#include "style/AppIconProvider.h"
#include "style/AppNames.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class AppCatalogTest : public ::testing::Test {
protected:
    // Rebuilt for each test and destroyed after its body, so a catalogue local to the test is gone
    // before the environment and icon theme are put back.
    test::AppFixture apps;
};

TEST_F(AppCatalogTest, ListsTheMenuApplicationsByNameAndFindsHiddenOnesById)
{
    // The entry expected last is written first, so a list in order of writing would fail.
    apps.entry(QStringLiteral("zeta"), QStringLiteral("zeta editor"));
    apps.entry(QStringLiteral("alpha"), QStringLiteral("Alpha Mail"));
    // The two flags part ways: NoDisplay keeps an entry out of apps() but byId() still finds it,
    // while Hidden removes it from both. Four entries therefore give a list of two.
    apps.entry(QStringLiteral("helper"), QStringLiteral("Helper"), "NoDisplay=true\n");
    apps.entry(QStringLiteral("gone"), QStringLiteral("Gone"), "Hidden=true\n");
    const auto catalog = makeAppCatalog();

    const QList<InstalledApp> listed = catalog->apps();
    // Fatal, because a shorter list would be indexed past its end below.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], (InstalledApp{QStringLiteral("alpha"), QStringLiteral("Alpha Mail")}));
    EXPECT_EQ(listed[1].id, QStringLiteral("zeta")) << "sorted without case";
    EXPECT_TRUE(catalog->byId(QStringLiteral("helper"))) << "installed, only kept out of menus";
    EXPECT_FALSE(catalog->byId(QStringLiteral("gone")));
}

TEST_F(AppCatalogTest, IdsAreOnlyLookedUpNeverMadeIntoPaths)
{
    // The entry really exists, so an id pasted into a path would reach it: "../applications/slack"
    // below the applications folder leads back to slack.desktop.
    apps.entry(QStringLiteral("slack"), QStringLiteral("Slack"), "Icon=slack\n");
    apps.themeIcon(QStringLiteral("slack"), Qt::red);
    const auto catalog = makeAppCatalog();
    for (const char* id : {"../applications/slack", "applications/slack", "slack.desktop", "/etc/passwd", ""})
        EXPECT_FALSE(catalog->byId(QString::fromLatin1(id))) << id;
    EXPECT_TRUE(catalog->icon(QStringLiteral("../applications/slack"), {16, 16}).isNull());
}

TEST_F(AppCatalogTest, IconsComeFromTheThemeOrFromInsideTheDataFolders)
{
    // Holds a real picture outside share(), so a refusal below can't be put down to a missing
    // file.
    QTemporaryDir outside;
    const QString outsidePicture = outside.path() + QStringLiteral("/x.png");
    test::AppFixture::picture(outsidePicture, Qt::green);
    const QString insidePicture = apps.share() + QStringLiteral("/pixmaps-blue.png");
    test::AppFixture::picture(insidePicture, Qt::blue);
    apps.themeIcon(QStringLiteral("slack"), Qt::red);

    // climbingPath starts with the data folder's own path, but its two steps up lead from share
    // out to the folder that holds both temporary ones, and so to the very picture of outsidePath.
    // Comparing the start of the path without resolving the dots would let it in.
    struct Case {
        const char* id;
        QByteArray iconLine;
        std::optional<QColor> colour; // none: no picture
    } cases[] = {
        {"theme", "Icon=slack\n", QColor(Qt::red)},
        {"themeWithExtension", "Icon=slack.png\n", QColor(Qt::red)},
        {"insidePath", "Icon=" + insidePicture.toUtf8() + "\n", QColor(Qt::blue)},
        {"outsidePath", "Icon=" + outsidePicture.toUtf8() + "\n", std::nullopt},
        {"climbingPath",
         "Icon=" + (apps.share() + QStringLiteral("/../../") + QFileInfo(outside.path()).fileName()).toUtf8() +
             "/x.png\n",
         std::nullopt},
        {"relativePath", "Icon=icons/hicolor/48x48/apps/slack.png\n", std::nullopt},
        {"unknownName", "Icon=nothing-like-it\n", std::nullopt},
        {"noIcon", "", std::nullopt},
    };
    for (const Case& c : cases)
        apps.entry(QString::fromLatin1(c.id), QStringLiteral("App"), c.iconLine);
    const auto catalog = makeAppCatalog();
    for (const Case& c : cases) {
        const QImage icon = catalog->icon(QString::fromLatin1(c.id), {16, 16});
        // An icon is null exactly when the case names no colour. The condition below keeps pixels
        // from being read out of a null image after a failure here.
        EXPECT_EQ(icon.isNull(), !c.colour) << c.id;
        if (c.colour && !icon.isNull()) {
            // The pictures are 48 by 48, so this size shows that the icon was scaled.
            EXPECT_EQ(icon.size(), QSize(16, 16)) << c.id;
            EXPECT_EQ(icon.pixelColor(8, 8).rgb(), c.colour->rgb()) << c.id;
        }
    }
}

TEST_F(AppCatalogTest, TheImageProviderServesIconsByIdAndNothingForUnknownIds)
{
    apps.entry(QStringLiteral("org.example.Chat"), QStringLiteral("Chat"), "Icon=chat\n");
    apps.themeIcon(QStringLiteral("chat"), Qt::red);
    const auto catalog = makeAppCatalog();
    AppIconProvider provider(*catalog);
    QSize size;
    EXPECT_EQ(provider.requestImage(QStringLiteral("org.example.Chat"), &size, {28, 28}).size(), QSize(28, 28));
    EXPECT_EQ(size, QSize(28, 28));
    EXPECT_TRUE(provider.requestImage(QStringLiteral("org.example.Other"), &size, {28, 28}).isNull());
}

TEST_F(AppCatalogTest, AppNamesUseTheEntryTheTableOrTheIdsLastPieceAndKeepTheFirstAnswer)
{
    apps.entry(QStringLiteral("org.gnome.Mousepad"), QStringLiteral("Mousepad Editor"));
    auto catalog = makeAppCatalog();
    AppNames names(*catalog);
    // The flag is true only where an installed entry gave the name. Without entry or table row,
    // the last piece that isn't empty is capitalised: "com.example." gives "Example", while "..."
    // has no such piece and stands for itself.
    struct Case {
        const char* id;
        AppName expected;
    } cases[] = {
        {"org.gnome.Mousepad", {QStringLiteral("Mousepad Editor"), true}},
        {"com.apple.MobileSMS", {QStringLiteral("Messages"), false}},
        {"com.example.writer", {QStringLiteral("Writer"), false}},
        {"com.example.", {QStringLiteral("Example"), false}},
        {"...", {QStringLiteral("..."), false}},
        {"plain", {QStringLiteral("Plain"), false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names.lookup(QString::fromLatin1(c.id)), c.expected) << c.id;

    // The loop has already asked for this id, so the entry comes too late to change its name.
    apps.entry(QStringLiteral("com.example.writer"), QStringLiteral("Installed Later"));
    EXPECT_EQ(names.lookup(QStringLiteral("com.example.writer")).name, QStringLiteral("Writer"))
        << "the first answer is kept";
}

} // namespace
