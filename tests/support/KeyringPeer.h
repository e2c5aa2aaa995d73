#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq::test {

// The real keyring of the "keyring" fixture (tests/env/keyring-setup.sh), seen from outside the
// application: its lock state over D-Bus, the stub prompter's record, and secret-tool.
class KeyringPeer {
public:
    // True when the fixture's environment is present.
    static bool present();

    // The default keyring's object path ("" when unknown).
    static QString defaultKeyring();
    static bool lock();
    // Unlocks with the fixture's test password, without any prompt.
    static bool unlock();
    static std::optional<bool> isLocked();

    // How many prompts anything asked the keyring for so far.
    static int promptsAsked();

    // secret-tool on the item service "com.voxquill.app" / account `account`.
    static std::optional<QByteArray> lookup(const QString& account);
    static bool store(const QString& account, const QByteArray& bytes);
    static void clear(const QString& account);
};

} // namespace vq::test
