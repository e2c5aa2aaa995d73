#include "platform/EventSource.h"
#include "support/TestClock.h"

using namespace vq;

namespace {

using InjectionWindowTest = test::ClockTest;

TEST_F(InjectionWindowTest, OpenWhileInjectingAndForTheLingerAfterTheLastClose)
{
    InjectionWindow window;
    EXPECT_FALSE(window.isOpen());
    window.open();
    window.open(); // nested: a chord inside a paste
    clock->advance(5000);
    EXPECT_TRUE(window.isOpen());
    window.close();
    clock->advance(5000);
    EXPECT_TRUE(window.isOpen()); // the outer injection still runs
    window.close();
    clock->advance(InjectionWindow::kLingerMs - 1);
    EXPECT_TRUE(window.isOpen()); // events still coming back through the source
    clock->advance(1);
    EXPECT_FALSE(window.isOpen());
    window.close(); // an unmatched close changes nothing
    EXPECT_FALSE(window.isOpen());
}

TEST_F(InjectionWindowTest, ScopeOpensTheSharedWindow)
{
    {
        InjectionWindow::Scope scope;
        EXPECT_TRUE(InjectionWindow::shared().isOpen());
    }
    clock->advance(InjectionWindow::kLingerMs);
    EXPECT_FALSE(InjectionWindow::shared().isOpen());
}

} // namespace
