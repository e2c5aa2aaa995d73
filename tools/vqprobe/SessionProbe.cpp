// vqprobe session: the session store on this desktop's keyring.
//
//   vqprobe session store <token> <user-id>   adopt a session as a sign-in would (may prompt)
//   vqprobe session refresh                   start as the application does, resume the session
//   vqprobe session sign-out                  end the session and remove the items
//
// Point it at a fake service with VOXQUILL_SERVICE_ORIGIN. The token is never printed.
#include "account/Keychain.h"
#include "account/SessionStore.h"
#include "core/Task.h"
#include "shell/LiveComposition.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdio>

using namespace vq;

namespace {

void say(const QString& line) { std::printf("%s\n", qPrintable(line)); }

// Spins the event loop until `done` or 30 s passed.
bool spinUntil(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(30'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return done();
}

QString describe(const SessionStore& store)
{
    if (const auto& user = store.state().user())
        return QStringLiteral("signed in as ") + user->id;
    return QStringLiteral("signed out");
}

int usage()
{
    std::fprintf(stderr, "usage: vqprobe session store <token> <user-id> | refresh | sign-out\n");
    return 2;
}

} // namespace

namespace vq::probe {

int session(LiveComposition& composition, const QStringList& args)
{
    if (args.isEmpty())
        return usage();
    composition.makeSessionStore();
    SessionStore& store = composition.sessionStore();
    const Keychain keychain(SecretStore::shared());
    say(QStringLiteral("at start: ") + describe(store) + QStringLiteral(", token ") +
        (store.cachedToken()          ? QStringLiteral("stored")
             : store.keychainDenied() ? QStringLiteral("refused")
                                      : QStringLiteral("absent")));

    if (args.first() == QLatin1String("store") && args.size() == 3) {
        SessionUser user;
        user.id = args.at(2);
        user.onboardingCompleted = true;
        store.store(args.at(1), user);
        const bool written = spinUntil([&] {
            return keychain.read(Keychain::tokenItem, false) == Keychain::Read::value(args.at(1)) &&
                keychain.read(Keychain::userIdItem, false) == Keychain::Read::value(user.id);
        });
        say(written ? QStringLiteral("stored in the keyring") : QStringLiteral("the keyring did not take the session"));
        return written ? 0 : 1;
    }
    if (args.first() == QLatin1String("refresh") && args.size() == 1) {
        auto refreshing = store.refresh();
        spinUntil([&] { return refreshing.isReady(); });
        say(QStringLiteral("after refresh: ") + describe(store));
        return store.isSignedIn() ? 0 : 1;
    }
    if (args.first() == QLatin1String("sign-out") && args.size() == 1) {
        store.signOut(true);
        const bool gone = spinUntil([&] { return keychain.read(Keychain::tokenItem, false).isNotFound(); });
        say(gone ? QStringLiteral("signed out; items removed")
                 : QStringLiteral("signed out; the items could not be removed"));
        return gone ? 0 : 1;
    }
    return usage();
}

} // namespace vq::probe
