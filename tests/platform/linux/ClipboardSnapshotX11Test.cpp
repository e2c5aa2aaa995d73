// The clipboard snapshot against real owners on the virtual display: xclip holding text or a
// large image (sent in pieces), an empty clipboard, and an owner that never answers. Each
// restore is read back by xclip, byte for byte, while this process serves it.
#include "delivery/paste/ClipboardSnapshot.h"

#include "X11Peers.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class ClipboardSnapshotX11Test : public X11Test {
protected:
    void SetUp() override
    {
        X11Test::SetUp();
        reader = makeClipboardReader();
    }

    std::optional<ClipboardSnapshot::Contents> take() { return finish(ClipboardSnapshot::take(*reader), 5000); }

    // Puts our own text on the clipboard, as a paste does.
    static void overwrite()
    {
        auto* data = new QMimeData;
        data->setText(QStringLiteral("pasted text"));
        QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
        ASSERT_TRUE(waitUntil([] { return xclip({QStringLiteral("-o")}) == QByteArray("pasted text"); }));
    }

    std::shared_ptr<ClipboardReader> reader;
};

bool holds(const ClipboardSnapshot::Contents& contents, const QString& type, const QByteArray& data)
{
    for (const auto& r : contents)
        if (r.type == type)
            return r.data == data;
    return false;
}

} // namespace

TEST_F(ClipboardSnapshotX11Test, TextComesBackAsItWas)
{
    const QByteArray text("keep me \xc3\xa9 \xf0\x9f\x99\x82");
    ASSERT_TRUE(xclip({QStringLiteral("-i")}, text));
    ASSERT_TRUE(waitUntil([&] { return xclip({QStringLiteral("-o")}) == text; }));

    const auto snapshot = take();
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(holds(*snapshot, QStringLiteral("UTF8_STRING"), text));
    for (const auto& r : *snapshot)
        EXPECT_NE(r.type, QStringLiteral("TARGETS"));

    overwrite();
    ClipboardSnapshot::restore(*snapshot, *QGuiApplication::clipboard());
    EXPECT_EQ(xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("UTF8_STRING")}), text);
}

TEST_F(ClipboardSnapshotX11Test, LargeImageComesBackByteForByte)
{
    // Large enough that both xclip and Qt send it in pieces.
    QByteArray png(6 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator rng(21);
    rng.fillRange(reinterpret_cast<quint32*>(png.data()), png.size() / 4);
    png.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    ASSERT_TRUE(xclip({QStringLiteral("-t"), QStringLiteral("image/png"), QStringLiteral("-i")}, png));
    ASSERT_TRUE(waitUntil([&] {
        return xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")})
            .value_or(QByteArray())
            .contains("image/png");
    }));

    const auto snapshot = take();
    ASSERT_TRUE(snapshot);
    ASSERT_TRUE(holds(*snapshot, QStringLiteral("image/png"), png));

    overwrite();
    ClipboardSnapshot::restore(*snapshot, *QGuiApplication::clipboard());
    const auto back = xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("image/png")});
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == png) << "sizes " << back->size() << " and " << png.size();
}

TEST_F(ClipboardSnapshotX11Test, EmptyClipboardStaysEmpty)
{
    // Nobody owns the clipboard on a fresh display, or once its owner has let go.
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(waitUntil([] {
        return !xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")});
    }));

    const auto snapshot = take();
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->isEmpty());

    overwrite();
    ClipboardSnapshot::restore(*snapshot, *QGuiApplication::clipboard());
    EXPECT_TRUE(waitUntil([] {
        return !xclip({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("TARGETS")});
    }));
}

TEST_F(ClipboardSnapshotX11Test, SilentOwnerIsGivenUpAfterOneSecondWhileTheMainThreadRuns)
{
    // Another client owns the clipboard and never reads its requests.
    SilentClipboardOwner silent;
    ASSERT_TRUE(silent.isOwner());

    LoopTicks ticks;
    QElapsedTimer elapsed;
    elapsed.start();
    const auto snapshot = take();
    const qint64 ms = elapsed.elapsed();
    EXPECT_FALSE(snapshot);
    EXPECT_GE(ms, ClipboardSnapshot::kTakeLimitMs);
    EXPECT_GT(ticks.count(), 5) << "the main thread kept running while the owner was silent";
}

TEST_F(ClipboardSnapshotX11Test, ThePrimarySelectionIsReadAndPutBackApartFromTheClipboard)
{
    ASSERT_TRUE(xclip({QStringLiteral("-i")}, QByteArray("copied")));
    ASSERT_TRUE(xclipPrimary({QStringLiteral("-i")}, QByteArray("selected")));
    ASSERT_TRUE(waitUntil([] {
        return xclip({QStringLiteral("-o")}) == QByteArray("copied") &&
            xclipPrimary({QStringLiteral("-o")}) == QByteArray("selected");
    }));
    // A clipboard owner that never answers does not hold up the read of the primary selection.
    SilentClipboardOwner silent;
    ASSERT_TRUE(silent.isOwner());

    const auto stuck = reader->read(ClipboardReader::Selection::clipboard);
    QElapsedTimer elapsed;
    elapsed.start();
    const auto primary = finish(
        ClipboardSnapshot::take(*reader, Clock::shared(), {}, ClipboardSnapshot::Selection::primary));
    EXPECT_LT(elapsed.elapsed(), ClipboardSnapshot::kTakeLimitMs);
    ASSERT_TRUE(primary);
    EXPECT_TRUE(holds(*primary, QStringLiteral("UTF8_STRING"), QByteArray("selected")));

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted text"), QClipboard::Selection);
    ASSERT_TRUE(waitUntil([] { return xclipPrimary({QStringLiteral("-o")}) == QByteArray("pasted text"); }));
    ClipboardSnapshot::restore(*primary, *QGuiApplication::clipboard(), ClipboardSnapshot::Selection::primary);
    EXPECT_EQ(xclipPrimary({QStringLiteral("-o"), QStringLiteral("-t"), QStringLiteral("UTF8_STRING")}),
              QByteArray("selected"));
}
