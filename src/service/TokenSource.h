#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

// What the service client needs of the signed-in session: the token for authorised requests,
// and a way to tell the session that the service says the AI consent has lapsed. The shell
// installs a source with no session at start and the session store as the one source once it is
// made (Shared<TokenSource>::install); both calls are made on the main thread.
class TokenSource {
public:
    virtual ~TokenSource() = default;

    // The session token: the one held in memory, else the stored one read without any prompt
    // (and remembered). Nothing when no one is signed in or the read was refused.
    virtual QCoro::Task<std::optional<QString>> sessionToken() = 0;
    // The service answered that the AI consent is missing: the session keeps its token but no
    // longer reports consent.
    virtual void consentLapsed() = 0;

    // The process-wide source, installed by the shell.
    static TokenSource& shared();
    // A source with no one signed in.
    static std::shared_ptr<TokenSource> noSession();
};

} // namespace vq
