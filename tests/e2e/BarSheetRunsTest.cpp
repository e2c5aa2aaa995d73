// The bar's sheets on the real binary. The recent sheet: after a take, resting the pointer on the
// open bar's paste place opens the sheet, a screen reader reads the dictation on its row, and
// pressing the row pastes it again into mousepad, which keeps the focus. The quick settings: what
// is chosen is stored at once and kept after a restart.
#include "EndToEndTest.h"
#include "WindowReader.h"
#include "core/Defaults.h"
#include "pill/bar/BarLayout.h"
#include "pill/bar/FloatBar.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

TEST_F(EndToEndTest, TheRecentSheetPastesTheLastDictationAgain)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    take(3000);
    ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    const qint64 pid = desktop.app().processId();
    QPoint origin;
    ASSERT_TRUE(waitUntil([&] { return (origin = pillOrigin(pid)).x() >= 0; }, 15000)) << "no bar on the screen";

    // Wake the bar, then rest on its paste place.
    const QPoint bar = origin + QPoint(400, 620 - 12);
    xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y())});
    QTest::qWait(500);
    const QPointF paste = vq::FloatBar::buttonRect(vq::ButtonID::paste, vq::BarLayout::make(vq::BarAnchor::center),
                                                   std::nullopt)
                              .center();
    const QPoint at = origin + paste.toPoint();
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});

    ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(kTranscript); }, 10000))
        << "the recent sheet did not list the dictation: " << readPill().toStdString();
    EXPECT_EQ(pressPillButton(kTranscript), kTranscript);
    EXPECT_TRUE(waitUntil([&] { return editor.text().count(kTranscript) == 2; }, 15000))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_EQ(output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong(),
              editorWindow)
        << "the sheet took the focus from mousepad";
}

} // namespace

namespace {

// The application's stored preference `key` as text (a number as its digits).
std::optional<QString> stored(const QString& key) { return vq::Defaults(vq::Defaults::defaultFilePath()).string(key); }
// The stored value of `key` whatever its type (a data value as its bytes).
QByteArray storedBytes(const QString& key)
{
    const vq::Defaults defaults(vq::Defaults::defaultFilePath());
    if (const std::optional<QByteArray> data = defaults.data(key))
        return *data;
    if (const std::optional<QJsonObject> dictionary = defaults.dictionary(key))
        return QJsonDocument(*dictionary).toJson(QJsonDocument::Compact);
    return defaults.string(key).value_or(QString()).toUtf8();
}

// The quick settings on the real binary: opened from the open bar's settings seat, a cleanup
// level, the coaching switch, a tone and the bar's place chosen, each in the preferences file at
// once and still there after the application starts again and has heard from the account.
TEST_F(EndToEndTest, TheQuickSettingsAreStoredAtOnceAndKeptAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const auto openSheet = [&] {
        const qint64 pid = desktop.app().processId();
        QPoint origin;
        ASSERT_TRUE(waitUntil([&] { return (origin = pillOrigin(pid)).x() >= 0; }, 15000)) << "no bar on the screen";
        const QPoint mark = origin + QPoint(400, 620 - 12);
        xdotool({QStringLiteral("mousemove"), QString::number(mark.x()), QString::number(mark.y())});
        ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(QStringLiteral("Voxquill")); }, 10000))
            << "the bar did not open: " << readPill().toStdString();
        const QPoint at = origin +
            vq::FloatBar::buttonRect(vq::ButtonID::settings, vq::BarLayout::make(vq::BarAnchor::center), std::nullopt)
                .center()
                .toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(300);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(QStringLiteral("High")); }, 10000))
            << "the quick settings did not open: " << readPill().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(openSheet());
    const std::optional<QString> cleanupBefore = stored(QStringLiteral("formatting.enabled"));
    EXPECT_EQ(pressPillButton(QStringLiteral("High")), QStringLiteral("High")) << readPill().toStdString();
    std::optional<QString> cleanup;
    EXPECT_TRUE(waitUntil(
        [&] { return (cleanup = stored(QStringLiteral("formatting.enabled"))) && cleanup != cleanupBefore; }, 10000))
        << "the cleanup level was not stored";
    // The coaching row is a check box: found by a screen reader, clicked where it stands.
    const QStringList coaching =
        WindowReader(desktop).read(QStringLiteral("switch"), QStringLiteral("Coaching")).split(' ');
    ASSERT_EQ(coaching.size(), 3) << readPill().toStdString();
    EXPECT_EQ(coaching.at(2), QStringLiteral("on"));
    xdotool({QStringLiteral("mousemove"), coaching.at(0), coaching.at(1)});
    QTest::qWait(300);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return storedFlag(QStringLiteral("coaching.enabled")) == false; }, 10000))
        << "coaching was not turned off";
    // The tone for mousepad's kind of application, and the bar's place.
    const QByteArray stylesBefore = storedBytes(QStringLiteral("style.picks"));
    EXPECT_EQ(pressPillButton(QStringLiteral("Casual")), QStringLiteral("Casual")) << readPill().toStdString();
    QByteArray styles;
    EXPECT_TRUE(waitUntil([&] { return (styles = storedBytes(QStringLiteral("style.picks"))) != stylesBefore; }, 10000))
        << "the tone was not stored";
    EXPECT_EQ(pressPillButton(QStringLiteral("Bottom left")), QStringLiteral("Bottom left"))
        << readPill().toStdString();
    EXPECT_TRUE(waitUntil([&] { return stored(QStringLiteral("app.barAnchor")) == QStringLiteral("left"); }, 10000))
        << "the bar's place was not stored";

    // Started again, and once the account has answered, the choices stand.
    ASSERT_TRUE(desktop.quitApp()) << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // The first run sent the choices to the account; the second takes the account's settings.
    ASSERT_TRUE(appLogHas("Adopted settings from the account")) << "the account's settings were never read\n"
                                                                << appLog().toStdString();
    EXPECT_EQ(stored(QStringLiteral("formatting.enabled")), cleanup);
    EXPECT_EQ(storedFlag(QStringLiteral("coaching.enabled")), false);
    EXPECT_EQ(storedBytes(QStringLiteral("style.picks")), styles);
    EXPECT_EQ(stored(QStringLiteral("app.barAnchor")), QStringLiteral("left"));
}

} // namespace
