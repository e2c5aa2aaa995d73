#pragma once

#include "service/TokenSource.h"

namespace vq::test {

// A session token held in memory, for tests of the service client without a session store.
class FakeTokenSource final : public TokenSource {
public:
    explicit FakeTokenSource(std::optional<QString> token = std::nullopt) : m_token(std::move(token)) { }

    QCoro::Task<std::optional<QString>> sessionToken() override
    {
        // A copy: g++ 12 moves from a member named in co_return.
        std::optional<QString> token = m_token;
        co_return token;
    }
    void consentLapsed() override { ++m_consentLapses; }

    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    int consentLapses() const { return m_consentLapses; }

private:
    std::optional<QString> m_token;
    int m_consentLapses = 0;
};

} // namespace vq::test
