// The font configuration read ahead on a thread of its own: the launch waits for that read to end
// before the font database's first use, rather than reading the configuration again beside it.
#include "platform/FontSetup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The threads of this process named as the reader names its own.
int readersRunning()
{
    int running = 0;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "vq-fonts")
            ++running;
    }
    return running;
}

TEST(FontconfigSetupTest, AwaitingReturnsOnceTheReadAheadHasEndedAndItsReaderIsGone)
{
    // Nothing started: nothing to wait for.
    FontSetup::awaitLoaded();
    EXPECT_EQ(readersRunning(), 0);

    // A second start while the first read runs starts no second reader.
    FontSetup::loadAhead();
    FontSetup::loadAhead();
    EXPECT_LE(readersRunning(), 1);
    FontSetup::awaitLoaded();
    EXPECT_EQ(readersRunning(), 0);

    // Once awaited, a later launch's read starts afresh and is awaited the same way.
    FontSetup::loadAhead();
    FontSetup::awaitLoaded();
    EXPECT_EQ(readersRunning(), 0);
}

} // namespace
