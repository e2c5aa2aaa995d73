/*
 * Moves between the account steps. The recovery code and username live only during the
 * new-password step: go() clears both, and one signal follows once all three fields agree.
 */
#include "account/AuthFlow.h"

namespace vq {

void AuthFlow::go(Step step)
{
    if (step == Step::RecoverPassword)
        return; // only with its payload
    m_step = step;
    m_code.clear();
    m_username.clear();
    Q_EMIT changed();
}

void AuthFlow::showRecoverPassword(QString code, QString username)
{
    m_step = Step::RecoverPassword;
    m_code = std::move(code);
    m_username = std::move(username);
    Q_EMIT changed();
}

} // namespace vq
