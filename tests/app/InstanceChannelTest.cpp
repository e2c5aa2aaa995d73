/*
 * Runs a listening channel in a temporary directory and talks to it as a second launch would, both
 * through the real hand-over call and through a bare local socket. The channel is served by the
 * event loop of the test's own thread, so a blocking client has to run on another thread or be
 * interleaved with event processing. A channel takes the lock with acquire before it listens. The
 * tests read results from the error values, the raw answer and the two signals, one for received
 * URLs and one for a launch that brought none.
 */
#include "platform/InstanceChannel.h"

#include "support/ErrorOf.h"
#include "support/TestStrings.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

using namespace vq;
using Error = InstanceChannel::Error;

namespace {

// The directory is declared before the channel because the channel is built from its path; in
// reverse order, the channel is also gone before the directory is removed.
class InstanceChannelTest : public ::testing::Test {
protected:
    InstanceChannelTest()
    {
        EXPECT_EQ(test::errorOf(running.acquire()), std::nullopt);
        EXPECT_EQ(test::errorOf(running.listen()), std::nullopt);
    }
    // Hands over on another thread (the call blocks) while this one serves.
    std::optional<Error> handOver(const QStringList& urls)
    {
        auto result = std::async(std::launch::async,
                                 [this, urls] { return InstanceChannel::handOver(dir.path(), urls); });
        // The zero wait only polls. Between polls this thread runs its event loop, without which
        // the channel could not answer and the hand-over would keep blocking.
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return test::errorOf(result.get());
    }
    // Sends raw bytes as a misbehaving client would; true when the channel answered "ok".
    bool sendRaw(const QByteArray& bytes)
    {
        QLocalSocket socket;
        socket.connectToServer(running.socketPath());
        if (!socket.waitForConnected(2000))
            return false;
        socket.write(bytes);
        QByteArray answer;
        // Alternates between serving the channel and reading as its client, for at most 200 rounds
        // of short waits. It stops early once the channel hangs up or a full answer line is in;
        // the answer may arrive in pieces, so it is accumulated.
        for (int i = 0; i < 200 && socket.state() == QLocalSocket::ConnectedState && !answer.contains('\n'); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            socket.waitForReadyRead(5);
            answer += socket.readAll();
        }
        // Compared whole, so silence, a partial answer or any other text counts as not accepted.
        return answer == "ok\n";
    }

    QTemporaryDir dir;
    InstanceChannel running{dir.path()};
};

TEST_F(InstanceChannelTest, ASecondProcessFindsTheLockTaken)
{
    // The second channel lives in the same process, so the lock tells channel objects apart and
    // not just processes.
    InstanceChannel second(dir.path());
    EXPECT_EQ(test::errorOf(second.acquire()), Error::busy);
}

TEST_F(InstanceChannelTest, UrlsArriveInOrderAndANewLaunchWithoutOneIsAReopen)
{
    QSignalSpy urls(&running, &InstanceChannel::urlsReceived);
    QSignalSpy reopens(&running, &InstanceChannel::reopenRequested);
    // The upper-case letters and the %20 are there to show that URLs arrive exactly as sent,
    // neither normalised nor decoded.
    EXPECT_EQ(handOver({QStringLiteral("voxquill://OPEN"), QStringLiteral("voxquill://auth?code=a%20b")}),
              std::nullopt);
    // The signal may already have come while handOver ran the event loop, and wait() alone would
    // then wait for a further one.
    ASSERT_TRUE(urls.count() == 1 || urls.wait(2000));
    EXPECT_EQ(urls.at(0).at(0).toStringList(),
              (QStringList{QStringLiteral("voxquill://OPEN"), QStringLiteral("voxquill://auth?code=a%20b")}));
    EXPECT_EQ(handOver({}), std::nullopt);
    ASSERT_TRUE(reopens.count() == 1 || reopens.wait(2000));
    EXPECT_EQ(urls.count(), 1);
}

TEST_F(InstanceChannelTest, BadMessagesAreDroppedUnanswered)
{
    // A message is a greeting line, one URL per line and an empty line as its end; each bad
    // message below breaks one rule of that form or one of the limits.
    QSignalSpy urls(&running, &InstanceChannel::urlsReceived);
    QSignalSpy reopens(&running, &InstanceChannel::reopenRequested);
    EXPECT_FALSE(sendRaw("hello\n\n")) << "no greeting";
    EXPECT_FALSE(sendRaw("voxquill 1\nvoxquill://a b\n\n")) << "a space in a URL";
    EXPECT_FALSE(sendRaw("voxquill 1\nvoxquill://\x01\n\n")) << "a control character";
    QByteArray tooMany = "voxquill 1\n";
    // Counting from 0 up to and including kMaxUrls gives one URL more than the limit.
    for (int i = 0; i <= InstanceChannel::kMaxUrls; ++i)
        tooMany += "voxquill://open\n";
    EXPECT_FALSE(sendRaw(tooMany + "\n"));
    EXPECT_FALSE(sendRaw("voxquill 1\nvoxquill://" + QByteArray(InstanceChannel::kMaxUrlBytes, 'a') + "\n\n"));
    EXPECT_TRUE(sendRaw("voxquill 1\n\n")) << "and the channel still serves";
    EXPECT_EQ(urls.count(), 0);
    // The one reopen comes from the last message, a valid greeting without URLs; the dropped ones
    // raised neither signal.
    EXPECT_EQ(reopens.count(), 1);
}

TEST_F(InstanceChannelTest, WhatCannotTravelIsRefusedBeforeSending)
{
    // These calls block the very thread that would serve the channel, so the refusal has to come
    // from the sender's own checks.
    EXPECT_EQ(test::errorOf(InstanceChannel::handOver(dir.path(), {QStringLiteral("voxquill://a b")}, 0)),
              Error::refused);
    EXPECT_EQ(test::errorOf(InstanceChannel::handOver(
                  dir.path(), {QStringLiteral("voxquill://") + QString(InstanceChannel::kMaxUrlBytes, u'a')}, 0)),
              Error::refused)
        << "an oversized link";
    // One empty link refuses the whole list, the good link included; on the wire an empty line
    // would end the message.
    EXPECT_EQ(test::errorOf(InstanceChannel::handOver(dir.path(),
                                                      {QStringLiteral("voxquill://op%C3%A9n"), QStringLiteral("")}, 0)),
              Error::refused)
        << "an empty link";
    QStringList many;
    for (int i = 0; i <= InstanceChannel::kMaxUrls; ++i)
        many << QStringLiteral("voxquill://open");
    EXPECT_EQ(test::errorOf(InstanceChannel::handOver(dir.path(), many, 0)), Error::refused);
}

TEST(InstanceChannelAlone, NoRunningInstanceIsUnreachable)
{
    QTemporaryDir dir;
    EXPECT_EQ(test::errorOf(InstanceChannel::handOver(dir.path(), {QStringLiteral("voxquill://open")}, 0)),
              Error::unreachable);
}

TEST(InstanceChannelAlone, TheSocketIsPrivate)
{
    QTemporaryDir dir;
    InstanceChannel channel(dir.path());
    ASSERT_EQ(test::errorOf(channel.acquire()), std::nullopt);
    ASSERT_EQ(test::errorOf(channel.listen()), std::nullopt);
    // Masks out the owner's bits and expects nothing left for group or others.
    EXPECT_EQ(QFileInfo(channel.socketPath()).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFileDevice::Permissions());
}

} // namespace
