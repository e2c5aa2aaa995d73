/*
 * Routes the updater's questions either to the update windows or to the policy behind `owner`.
 * showUpdateFound() comes first and stores the version and the person's choice, which showReady()
 * later relies on. Questions from background checks travel to the owner together with their reply,
 * while results and errors that no window will show are acknowledged at once.
 */
#include "update/UpdateUserDriver.h"

#include "update/BackgroundUpdate.h"

namespace vq {

void UpdateUserDriver::showUpdateFound(const QString& version, const QString& notes, bool installing,
                                       bool userInitiated, UpdateReply reply)
{
    m_lastVersion = version;
    m_userChoseInstall = false;
    if (installing) {
        if (owner)
            owner->installerAsked(version, userInitiated, std::move(reply));
        return;
    }
    if (!userInitiated) {
        if (owner)
            owner->offered(version, std::move(reply));
        return;
    }
    // The policy learns of the version here even though the window, not the policy, gets the
    // question.
    if (owner)
        owner->send(UpdateModel::Event::feedSaw(version));
    if (!m_windows) {
        reply(UpdateChoice::dismiss);
        return;
    }
    m_windows->showUpdateFound(version, notes,
                               [self = QPointer<UpdateUserDriver>(this), reply = std::move(reply)](UpdateChoice c) {
                                   // Recorded before the reply, so it is already set if the reply
                                   // leads straight to showReady(). The reply is given even if the
                                   // driver is gone by then.
                                   if (self)
                                       self->m_userChoseInstall = c == UpdateChoice::install;
                                   reply(c);
                               });
}

void UpdateUserDriver::showReady(UpdateReply reply)
{
    const QString version = m_lastVersion;
    if (!userSession) {
        if (owner)
            owner->installerAsked(version, false, std::move(reply));
        return;
    }
    // Install was already chosen when the update was found, so the person is not asked twice.
    if (m_userChoseInstall) {
        reply(UpdateChoice::install);
        return;
    }
    if (!m_windows) {
        reply(UpdateChoice::dismiss);
        return;
    }
    // The lambda holds its own QPointer to the owner, which turns null if the owner is destroyed
    // while the window is open.
    m_windows->showReady(version, [owner = owner, version, reply = std::move(reply)](UpdateChoice c) {
        // Dismissed, the update stays staged and the policy may install it later.
        if (c == UpdateChoice::dismiss && owner)
            owner->send(UpdateModel::Event::ready(version));
        reply(c);
    });
}

void UpdateUserDriver::showUserInitiatedUpdateCheck()
{
    if (m_windows)
        m_windows->showChecking();
}

void UpdateUserDriver::showUpdateNotFound(std::function<void()> acknowledged)
{
    if (userSession && m_windows)
        m_windows->showNotFound(std::move(acknowledged));
    else
        acknowledged();
}

void UpdateUserDriver::showUpdaterError(const QString& message, std::function<void()> acknowledged)
{
    if (userSession && m_windows)
        m_windows->showError(message, std::move(acknowledged));
    else
        acknowledged();
}

void UpdateUserDriver::showDownloadProgress(qint64 received, qint64 expected)
{
    if (userSession && m_windows)
        m_windows->showDownloadProgress(received, expected);
}

void UpdateUserDriver::dismissUpdateInstallation()
{
    if (m_windows)
        m_windows->dismiss();
}

} // namespace vq
