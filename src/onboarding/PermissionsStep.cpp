/*
 * Drives the permissions screen, which deals with one permission at a time. openFor picks it from
 * the current readings, buttonsFor turns that into button labels and actions, and run carries out
 * the one pressed. Grants are not stored here: they are read through the links whenever they are
 * needed, and changed tells the screen to read again. The only answers kept are the two flags that
 * enter resets.
 */
#include "onboarding/PermissionsStep.h"

#include "onboarding/Onboarding.h"

namespace vq {

PermissionsStep::PermissionsStep(Links links, Onboarding& flow, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_flow(flow)
{ }

// A prompt still under way was started with this token and is told to stop.
PermissionsStep::~PermissionsStep() { m_screen.cancel(); }

PermissionsStep::Open PermissionsStep::openFor(Microphone microphone, bool withoutMicrophone, bool accessibilityGranted)
{
    // The microphone comes first; accessibility is looked at only once the microphone is granted
    // or passed over. A blocked microphone gives micOff, and after going on without it gives ax,
    // or none if accessibility is granted.
    if (microphone == Microphone::granted || withoutMicrophone)
        return accessibilityGranted ? Open::none : Open::ax;
    return microphone == Microphone::blocked ? Open::micOff : Open::mic;
}

PermissionsStep::Buttons PermissionsStep::buttonsFor(Open open, bool askedAccessibility)
{
    switch (open) {
    case Open::mic: return {"common.continue", Action::requestMicrophone, "", Action::none};
    case Open::micOff:
        return {"onboarding.permissions.openSettings", Action::openMicrophoneSettings,
                "onboarding.permissions.goOnWithoutMic", Action::goOnWithoutMicrophone};
    case Open::ax:
        // The first press brings up the prompt. Once that has been asked for, the buttons lead to
        // the settings or past the step.
        if (!askedAccessibility)
            return {"common.continue", Action::promptAccessibility, "", Action::none};
        return {"onboarding.permissions.openSettings", Action::openAccessibilitySettings,
                "onboarding.permissions.goOnWithoutAx", Action::advance};
    case Open::none: break;
    }
    return {"common.continue", Action::advance, "", Action::none};
}

PermissionsStep::Buttons PermissionsStep::buttons() const
{
    const Buttons b = buttonsFor(open(), m_askedAccessibility);
    // A continue button whose settings link is not set would do nothing, so the second button's
    // label and action take its place. For micOff that leaves going on without the microphone as
    // the single choice.
    const bool opensNothing = (b.onContinue == Action::openMicrophoneSettings && !m_links.openMicrophoneSettings) ||
        (b.onContinue == Action::openAccessibilitySettings && !m_links.openAccessibilitySettings);
    return opensNothing ? Buttons{b.secondaryKey, b.onSecondary, "", Action::none} : b;
}

PermissionsStep::Open PermissionsStep::open() const
{
    // A microphone link that is not set counts as granted, so the step moves straight to
    // accessibility.
    return openFor(m_links.microphone ? m_links.microphone() : Microphone::granted, m_withoutMicrophone,
                   accessibilityGranted());
}

QString PermissionsStep::openName() const
{
    switch (open()) {
    case Open::mic: return QStringLiteral("mic");
    case Open::micOff: return QStringLiteral("micOff");
    case Open::ax: return QStringLiteral("ax");
    case Open::none: break;
    }
    return QStringLiteral("none");
}

bool PermissionsStep::microphoneGranted() const
{
    return !m_links.microphone || m_links.microphone() == Microphone::granted;
}

bool PermissionsStep::accessibilityGranted() const
{
    // The opposite default to the microphone: with no link, accessibility counts as not granted
    // and the step stays at ax until the person moves on.
    return m_links.accessibilityGranted && m_links.accessibilityGranted();
}

QString PermissionsStep::titleKey() const
{
    // Asks for real grants and not for open() being none, so going on without the microphone does
    // not show the done title.
    return QString::fromLatin1(microphoneGranted() && accessibilityGranted() ? "onboarding.permissions.done"
                                                                             : "onboarding.permissions.title");
}

QString PermissionsStep::continueKey() const { return QString::fromLatin1(buttons().continueKey); }

QString PermissionsStep::secondaryKey() const { return QString::fromLatin1(buttons().secondaryKey); }

QString PermissionsStep::microphoneTitleKey() const
{
    // Once the person goes on without the microphone, open() is no longer micOff; the second test
    // keeps the refused title.
    const bool refused = open() == Open::micOff || (m_withoutMicrophone && !microphoneGranted());
    return QString::fromLatin1(refused ? "onboarding.permissions.micOff.title" : "onboarding.permissions.mic %@");
}

QString PermissionsStep::microphoneDetailKey() const
{
    return QString::fromLatin1(open() == Open::micOff ? "onboarding.permissions.micOff.detail"
                                                      : "onboarding.permissions.mic.detail");
}

bool PermissionsStep::microphoneOpen() const
{
    const Open now = open();
    return now == Open::mic || now == Open::micOff;
}

void PermissionsStep::enter()
{
    // The microphone check keeps on: it comes and goes with its own strip.
    m_screen.cancel();
    // A new token is needed because the old one is now cancelled, and a prompt started with it
    // would be cancelled from the outset.
    m_screen = CancelToken();
    m_showing = true;
    m_askedAccessibility = false;
    m_withoutMicrophone = false;
    Q_EMIT changed();
}

void PermissionsStep::leave()
{
    // From here on a permission change no longer brings the application forward.
    m_showing = false;
    if (m_links.micCheck)
        m_links.micCheck->hide();
    m_screen.cancel();
    m_screen = CancelToken();
}

// The action is worked out at the moment of the press, so it follows the permissions as they are
// now, even if the label was drawn earlier.
void PermissionsStep::proceed() { run(buttons().onContinue); }

void PermissionsStep::secondary() { run(buttons().onSecondary); }

void PermissionsStep::run(Action action)
{
    const auto call = [](const std::function<void()>& link) {
        if (link)
            link();
    };
    switch (action) {
    case Action::none: return;
    case Action::requestMicrophone: call(m_links.requestMicrophone); return;
    case Action::openMicrophoneSettings: call(m_links.openMicrophoneSettings); return;
    case Action::goOnWithoutMicrophone:
        m_withoutMicrophone = true;
        Q_EMIT changed();
        // With accessibility already granted nothing is left to ask, so the step ends. Otherwise
        // the screen stays and open() now gives ax.
        if (accessibilityGranted())
            m_flow.advance();
        return;
    case Action::promptAccessibility:
        // Set even when there is no prompt link, so the next press moves on to the settings or
        // past the step instead of repeating this one.
        m_askedAccessibility = true;
        Q_EMIT changed();
        if (m_links.promptAccessibility)
            m_tasks.add(prompt(m_screen));
        return;
    case Action::openAccessibilitySettings: call(m_links.openAccessibilitySettings); return;
    case Action::advance: m_flow.advance(); return;
    }
}

// The token is taken by value so that the coroutine holds its own copy while it waits; enter and
// leave replace m_screen in the meantime.
QCoro::Task<void> PermissionsStep::prompt(CancelToken token)
{
    // The answer shows through the permission's own reading; the screen only asks.
    co_await m_links.promptAccessibility(token);
}

void PermissionsStep::accessibilityChanged(bool granted)
{
    // Announced whether or not the step is showing, as the texts depend on it. Only a grant that
    // arrives while the step is showing brings the application forward.
    Q_EMIT changed();
    if (granted && m_showing && m_links.bringForward)
        m_links.bringForward();
}

void PermissionsStep::microphoneChanged(bool granted)
{
    // The new value is not stored, since open() reads the microphone through its link; granted
    // only decides about coming forward.
    Q_EMIT changed();
    if (granted && m_showing && m_links.bringForward)
        m_links.bringForward();
}

} // namespace vq
