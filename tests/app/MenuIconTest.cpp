// The status menu's icons: the desktop theme's icon where it has one of the same meaning, the
// bundled symbol drawn where it has none, so every item of the menu shows a picture.
#include "app/MenuIcon.h"
#include "app/StatusMenuPlan.h"
#include "fakes/FakeKeyLayout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vq;
using Entry = StatusMenuPlan::Entry;

namespace {

// Whether the icon draws anything at 16 pixels.
bool drawsSomething(const QIcon& icon)
{
    const QImage image = icon.pixmap(16, 16).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

void collectSymbols(const QList<Entry>& entries, QStringList& symbols)
{
    for (const Entry& e : entries) {
        if (!e.symbol.isEmpty())
            symbols << e.symbol;
        collectSymbols(e.children, symbols);
    }
}

// An icon theme of the test's own holding `names` (as 16-pixel pictures); it becomes the theme.
void installTheme(const QTemporaryDir& dir, const QStringList& names)
{
    const QString theme = dir.filePath(QStringLiteral("vqtest"));
    QDir().mkpath(theme + QStringLiteral("/16x16/actions"));
    QFile index(theme + QStringLiteral("/index.theme"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=vqtest\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    for (const QString& name : names) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(theme + QStringLiteral("/16x16/actions/") + name + QStringLiteral(".png")));
    }
    QIcon::setThemeSearchPaths({dir.path()});
    QIcon::setThemeName(QStringLiteral("vqtest"));
}

} // namespace

TEST(MenuIconTest, EverySymbolOfTheMenuIsDrawnWhenTheThemeHasNone)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(installTheme(dir, {}));
    // Every item the menu can show: a problem with its fix, the hands-free take, the update item.
    QStringList symbols;
    const test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    for (int variant = 0; variant < 6; ++variant) {
        StatusMenuPlan::Facts facts;
        facts.signedIn = variant != 1;
        facts.aiConsented = variant != 2;
        facts.accessibilityGranted = variant != 3;
        facts.microphoneBlocked = variant == 4;
        facts.updateOwed = variant == 5;
        facts.hasUpdatePolicy = true;
        facts.handsFreeRecording = variant % 2 == 1;
        facts.barHidden = true;
        collectSymbols(StatusMenuPlan::entries(facts, layout), symbols);
    }
    symbols.removeDuplicates();
    EXPECT_GE(symbols.size(), 20) << "every kind of item was built";
    for (const QString& symbol : symbols) {
        SCOPED_TRACE(symbol.toStdString());
        const QIcon icon = MenuIcon::of(symbol);
        ASSERT_FALSE(icon.isNull());
        EXPECT_TRUE(icon.name().isEmpty()) << "not the theme's";
        EXPECT_TRUE(drawsSomething(icon)) << "the bundled face has the symbol";
    }
    EXPECT_TRUE(MenuIcon::of(QString()).isNull()) << "an item without a symbol has no icon";
}

TEST(MenuIconTest, TheThemesIconIsTakenWhereItHasOneOfTheSameMeaning)
{
    QTemporaryDir dir;
    ASSERT_NO_FATAL_FAILURE(installTheme(dir, {QStringLiteral("application-exit")}));
    EXPECT_EQ(MenuIcon::of(QStringLiteral("power")).name(), QStringLiteral("application-exit"));
    EXPECT_EQ(MenuIcon::drawn(QStringLiteral("power")).name(), QString());

    const QIcon missing = MenuIcon::of(QStringLiteral("gearshape"));
    EXPECT_TRUE(missing.name().isEmpty()) << "a name the theme lacks is drawn";
    EXPECT_TRUE(drawsSomething(missing));
    EXPECT_TRUE(MenuIcon::themeName(QStringLiteral("sparkles")).isEmpty()) << "no standard icon means polish";
    EXPECT_TRUE(drawsSomething(MenuIcon::of(QStringLiteral("sparkles"))));
}
