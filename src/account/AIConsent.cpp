/*
 * Drives the consent sheet and the grant request behind it. ask() raises the sheet,
 * agreeFromSheet() starts a kept coroutine, and agree() sends the grant and applies the answer to
 * the session store, whose aiConsented() then decides success. Both coroutines resume after a wait
 * on the service, so they check that the object is alive and not cancelled before they touch a
 * member again.
 */
#include "account/AIConsent.h"

#include "account/AccountApi.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "core/Localized.h"
#include "kit/FrameTokens.h"
#include "service/Env.h"

#include <QPointer>

namespace vq {

namespace {

// The branch is picked at compile time because a function with a deduced return type cannot return
// bool on one path and nothing on another.
template <class F, class... A>
auto call(const F& link, const A&... args)
{
    if constexpr (std::is_same_v<decltype(link(args...)), bool>)
        return link ? link(args...) : false;
    else if (link)
        link(args...);
}

} // namespace

AIConsent::AIConsent(SessionStore& store, SignInGate& gate, ServerClient& client, Links links)
    : m_store(store), m_gate(gate), m_client(client), m_links(std::move(links))
{ }

// A QPointer is cleared only in QObject's destructor, after the members here are gone, so the
// token is what stops a coroutine that resumes during teardown.
AIConsent::~AIConsent() { m_life.cancel(); }

qint64 AIConsent::policyVersion(const SessionStore& store)
{
    const auto& user = store.state().user();
    return user ? user->requiredAiPolicyVersion.value_or(1) : 1;
}

QUrl AIConsent::privacyUrl() const { return Env::privacyURL(); }

QString AIConsent::disclosureSeparator(const QString& sentence)
{
    return sentence.endsWith(QChar(0x3002)) ? QString() : QStringLiteral(" ");
}

QString AIConsent::disclosure(double size) const
{
    const QString sentence = localized("privacy.thirdPartyAI");
    // The result is markup, so the sentence, the address and the link text are each escaped; the
    // separator is judged on the plain sentence.
    return sentence.toHtmlEscaped() + disclosureSeparator(sentence) +
        QStringLiteral(
            "<a href=\"%1\" style=\"color:%2; text-decoration:none; font-size:%3px; font-weight:500\">%4</a>")
            .arg(privacyUrl().toString(QUrl::FullyEncoded).toHtmlEscaped(), FrameTokens::accent().name())
            .arg(size)
            .arg(localized("privacy.seePolicy").toHtmlEscaped());
}

void AIConsent::openPolicy() { call(m_links.openPage, privacyUrl()); }

void AIConsent::ask()
{
    if (!m_store.isSignedIn() || m_store.aiConsented())
        return;
    // Coming forward on Home closes any overlay, this sheet included.
    setSheetShown(false);
    call(m_links.showHome);
    // The walkthrough has a consent step of its own; the sign-in screen comes first.
    if (call(m_links.walkthroughActive) || m_gate.isActive())
        return;
    // Lowering the sheet above makes this a real change even if it was already up, so the flags
    // are cleared and the signal is sent again.
    setSheetShown(true);
}

QCoro::Task<bool> AIConsent::agree()
{
    // Read before the wait, so the log names the version that was sent even if the account's state
    // changes meanwhile.
    const qint64 version = policyVersion(m_store);
    QPointer<AIConsent> self(this);
    const CancelToken life = m_life;
    auto granted = co_await AccountApi::grantConsent(m_client, version);
    if (!self || life.isCancelled())
        co_return false;
    if (granted) {
        m_store.applyConsent(*granted);
        // The version sent, whatever came back; a grant below the required one is no agreement.
        if (m_store.aiConsented())
            m_log.info("Agreed to the AI providers (v", version, ")");
        else
            m_log.info("Consent recorded below the required version (v", version, ")");
    } else {
        m_log.error("Couldn't record consent: ", granted.error().description());
    }
    co_return m_store.aiConsented();
}

void AIConsent::agreeFromSheet()
{
    setBusy(true);
    setFailed(false);
    m_tasks.add(runSheetAgreement());
}

QCoro::Task<void> AIConsent::runSheetAgreement()
{
    QPointer<AIConsent> self(this);
    const CancelToken life = m_life;
    const bool consented = co_await agree();
    // agree() also answers false when teardown cut it short; checking first keeps that from being
    // shown as a failure.
    if (!self || life.isCancelled())
        co_return;
    setBusy(false);
    if (!consented) {
        setFailed(true);
        co_return;
    }
    // Does nothing if the person closed the sheet during the wait, but the device set-up below can
    // still start.
    setSheetShown(false);
    if (call(m_links.permissionsMissing))
        call(m_links.beginDeviceSetup);
}

void AIConsent::closeSheet() { setSheetShown(false); }

void AIConsent::setSheetShown(bool shown)
{
    if (m_sheetShown == shown)
        return;
    m_sheetShown = shown;
    // A new sheet starts with neither the spinner nor the failure line.
    if (shown) {
        // Cleared before sheetShownChanged goes out, so its listeners never see the previous
        // attempt's state.
        setBusy(false);
        setFailed(false);
    }
    Q_EMIT sheetShownChanged(shown);
}

void AIConsent::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged(busy);
}

void AIConsent::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged(failed);
}

} // namespace vq
