#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

// What the service client needs of the signed-in session: the token for authorised requests,
// and a way to tell the session that the service says the AI consent has lapsed. The session
// store implements it; both calls are made on the main thread.
class TokenSource {
public:
    virtual ~TokenSource() = default;

    // The session token: the one held in memory, else the stored one read without any prompt
    // (and remembered). Nothing when no one is signed in or the read was refused.
    virtual QCoro::Task<std::optional<QString>> sessionToken() = 0;
    // The service answered that the AI consent is missing: the session keeps its token but no
    // longer reports consent.
    virtual void consentLapsed() = 0;

    // The process-wide source (a PlaceholderTokenSource until the session store is installed).
    static TokenSource& shared();
    static void installShared(std::shared_ptr<TokenSource> source);
};

// PLACEHOLDER until the session store exists: a token kept in memory only, never stored.
class PlaceholderTokenSource final : public TokenSource {
public:
    explicit PlaceholderTokenSource(std::optional<QString> token = std::nullopt) : m_token(std::move(token)) {}

    QCoro::Task<std::optional<QString>> sessionToken() override;
    void consentLapsed() override { ++m_consentLapses; }

    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    int consentLapses() const { return m_consentLapses; }

private:
    std::optional<QString> m_token;
    int m_consentLapses = 0;
};

} // namespace vq
