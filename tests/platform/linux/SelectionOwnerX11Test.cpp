// The primary selection's owner on the virtual display, told by the X server: xclip holding it
// in the foreground is found by its own process id; this process holding it is found as itself.
#include "platform/SelectionOwner.h"

#include "X11Peers.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

using SelectionOwnerX11Test = X11Test;

TEST_F(SelectionOwnerX11Test, TheOwnerIsTheProcessHoldingThePrimarySelection)
{
    const std::shared_ptr<SelectionOwner> lookup = makeSelectionOwner();

    QProcess holder;
    holder.start(
        QStringLiteral("xclip"),
        {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("primary"), QStringLiteral("-i")});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("selected words");
    holder.closeWriteChannel();
    ASSERT_TRUE(waitUntil([&] { return lookup->primaryOwnerProcess() == holder.processId(); }));

    QGuiApplication::clipboard()->setText(QStringLiteral("ours now"), QClipboard::Selection);
    EXPECT_TRUE(waitUntil([&] { return lookup->primaryOwnerProcess() == QCoreApplication::applicationPid(); }));
    EXPECT_TRUE(holder.waitForFinished(5000)); // xclip ends once it no longer owns the selection
}

} // namespace
