// Cases for the test listener's own test (CaseIsolationTest): some leave behind what a process of
// their own would have ended with them, one cleans up after itself, and two look at the folders
// and environment each case gets. Run only by that test, a filter at a time.
#include "core/Shared.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

using namespace vq;

namespace {

struct Leftover {
    int links = 0;
};

// What the misbehaving cases leave running, ended when the application goes so that the probe
// still exits cleanly.
std::atomic<bool> g_stopThread{false};
std::thread* g_thread = nullptr;
QTimer* g_timer = nullptr;

void endLeftovers()
{
    g_stopThread = true;
    if (g_thread) {
        g_thread->join();
        delete g_thread;
        g_thread = nullptr;
    }
    delete g_timer;
    g_timer = nullptr;
}

void runUntilStopped()
{
    while (!g_stopThread)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

TEST(Probe, LeavesASharedInstanceInstalled) { Shared<Leftover>::install(std::make_shared<Leftover>()); }

TEST(Probe, LeavesAThreadRunning)
{
    qAddPostRoutine(endLeftovers);
    g_thread = new std::thread(runUntilStopped);
}

TEST(Probe, LeavesATimerRunning)
{
    qAddPostRoutine(endLeftovers);
    g_timer = new QTimer;
    g_timer->setObjectName(QStringLiteral("left behind"));
    g_timer->start(60'000);
}

TEST(Probe, CleansUpAfterItself)
{
    ScopedShared<Leftover> scoped{std::make_shared<Leftover>()};
    std::thread ended([] {});
    ended.join();
    QTimer stopped;
    stopped.start(60'000);
    stopped.stop();
    auto* later = new QTimer;
    later->start(60'000);
    later->deleteLater(); // goes at the case's end, before the check
}

QString g_firstHome;

TEST(Probe, WritesIntoItsHomeAndEnvironment)
{
    g_firstHome = QDir::homePath();
    QFile marker(g_firstHome + QStringLiteral("/marker"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    qputenv("VQ_PROBE_LEFT", "1");
}

TEST(Probe, FindsAFreshHomeAndEnvironment)
{
    ASSERT_FALSE(g_firstHome.isEmpty());
    EXPECT_NE(QDir::homePath(), g_firstHome);
    EXPECT_FALSE(QDir(g_firstHome).exists()) << "the earlier case's folders are removed";
    EXPECT_TRUE(QDir(QDir::homePath()).exists());
    EXPECT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::homePath()));
    EXPECT_FALSE(qEnvironmentVariableIsSet("VQ_PROBE_LEFT"));
}

} // namespace
