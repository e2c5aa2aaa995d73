#include "update/Updater.h"

#include "update/BackgroundUpdate.h"
#include "update/InstallRoot.h"
#include "update/UpdateEngine.h"
#include "update/UpdateUserDriver.h"

#include <QCoreApplication>

namespace vq {

Updater::Updater(UpdateUserDriver* driver, BackgroundUpdate* delegate) : m_driver(driver), m_delegate(delegate) { }

Updater::Setting Updater::Setting::live()
{
    return {QCoreApplication::applicationFilePath(), UpdateEngine::builtInPublicKey()};
}

Updater::Error Updater::start()
{
    const Setting setting = m_setting.value_or(Setting::live());
    m_root.reset();
    if (setting.publicKey.isEmpty()) {
        m_why = QStringLiteral("no update key is built in");
        return Error::notConfigured;
    }
    const std::optional<QString> root = InstallRoot::rootOf(setting.executablePath);
    if (!root) {
        m_why = QStringLiteral("not running from a home-folder install");
        return Error::notConfigured;
    }
    m_root = root;
    m_why.clear();
    return Error::none;
}

QString Updater::describe(Error error) const
{
    if (error != Error::notConfigured)
        return {};
    return m_why.isEmpty() ? QStringLiteral("not configured") : QStringLiteral("not configured (%1)").arg(m_why);
}

} // namespace vq
