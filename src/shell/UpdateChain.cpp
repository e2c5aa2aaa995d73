/*
 * Builds the updater, its user driver and the background policy, and links them through plain
 * pointers while the chain keeps ownership. The launch then takes over in steps: start() brings
 * the updater up, and setQuietRule() sets the schedule going if the updater is configured.
 * policy() puts the same question to the updater whenever it is called, so its answer is not
 * stored.
 */
#include "shell/UpdateChain.h"

#include "app/Application.h"
#include "app/launch/Relaunch.h"
#include "platform/AppActivation.h"
#include "update/BackgroundUpdate.h"
#include "update/UpdateDesktop.h"
#include "update/UpdateUserDriver.h"
#include "update/UpdateWindowModel.h"
#include "update/UpdateWindowView.h"
#include "update/Updater.h"

#include <QCoreApplication>

namespace vq {

UpdateChain::UpdateChain(std::function<bool()> mainWindowIsKey)
{
    m_backgroundUpdate = std::make_unique<BackgroundUpdate>();
    m_userDriver = std::make_unique<UpdateUserDriver>(std::make_shared<UpdateWindowModel>(&makeUpdateWindowView));
    // The updater takes plain pointers to the other two, so both have to be made before it.
    m_updater = std::make_unique<Updater>(m_userDriver.get(), m_backgroundUpdate.get());
    m_updater->setRelaunching(
        {[](const QString& launcher) { return Relaunch::start(launcher, QCoreApplication::applicationPid()); },
         [] { Application::shared().terminate(); }});
    m_backgroundUpdate->updater = m_updater.get();
    m_backgroundUpdate->userDriver = m_userDriver.get();
    m_userDriver->owner = m_backgroundUpdate.get();
    m_backgroundUpdate->desktop = UpdateDesktop::live(AppActivation::shared(), std::move(mainWindowIsKey));
}

// Defaulted here, where the three types are complete; the header has forward declarations, which
// unique_ptr cannot delete through.
UpdateChain::~UpdateChain() = default;

void UpdateChain::start(const Logger& log)
{
    if (const Result<void, Updater::Error> started = m_updater->start(); !started)
        log.error("The updater failed to start: ", m_updater->describe(started.error()));
    // Reached after a failed start too, since the failure is logged and does not return.
    m_updater->setAutomaticallyDownloadsUpdates(true);
}

void UpdateChain::setQuietRule(std::function<bool()> isQuiet)
{
    // The rule goes in before the schedule starts, so the schedule begins with it in place.
    m_backgroundUpdate->isQuiet = std::move(isQuiet);
    if (m_updater->isConfigured())
        m_backgroundUpdate->startSchedule();
}

BackgroundUpdate* UpdateChain::policy() const { return m_updater->isConfigured() ? m_backgroundUpdate.get() : nullptr; }

} // namespace vq
