/*
 * Builds each demonstration when its screen shows and retires it when the screen hides, with both
 * sharing one TranslateMode. The member pointer doubles as the on-screen state: show does nothing
 * while it is set, hide does nothing while it is null. The change signals go out only after the
 * pointer has its new value, so a reader gets either a finished demonstration or null.
 */
#include "onboarding/OnboardingBar.h"

#include "onboarding/OnboardingAnswers.h"
#include "pill/sheets/TranslateMode.h"

namespace vq {

namespace {

// Ends a demonstration's tasks now; the object goes once the views let go of it.
template <class Demo>
void retire(std::unique_ptr<Demo>& demo)
{
    // The member is emptied first, so anything that end() sets off already finds no demonstration.
    // The pointer must not be null; the hide methods check that.
    std::unique_ptr<Demo> going = std::move(demo);
    going->end();
    going.release()->deleteLater();
}

} // namespace

// The pill in a demonstration takes no clicks: its translate button opens nothing.
OnboardingBar::OnboardingBar(ShortcutSettings& shortcuts, StyleSettings& style, const KeyLayout& layout,
                             OnboardingAnswers& answers, Onboarding& flow, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_shortcuts(shortcuts)
    , m_style(style)
    , m_layout(layout)
    , m_answers(answers)
    , m_flow(flow)
    , m_clock(clock)
    , m_translate(std::make_unique<TranslateMode>(style, [] {}))
{ }

OnboardingBar::~OnboardingBar()
{
    // Deleted at once instead of through the event loop, while the TranslateMode both were given
    // still exists.
    m_dictating.reset();
    m_floating.reset();
}

void OnboardingBar::showDictating(bool flat)
{
    if (m_dictating)
        return;
    DictatingDemo::Links links;
    // The callbacks read the answers at the time of the call; the connections below tell the
    // demonstration when to ask again.
    links.coaching = [this] { return m_answers.coaching(); };
    links.dictateKey = [this] { return m_answers.dictateKey(); };
    m_dictating = std::make_unique<DictatingDemo>(std::move(links), m_flow, m_translate.get(), flat, m_clock);
    connect(&m_answers, &OnboardingAnswers::coachingChanged, m_dictating.get(), &DictatingDemo::coachingChanged);
    connect(&m_answers, &OnboardingAnswers::dictateKeyChanged, m_dictating.get(), &DictatingDemo::detailChanged);
    Q_EMIT dictatingChanged();
}

void OnboardingBar::hideDictating()
{
    if (!m_dictating)
        return;
    // The object lives on until the event loop deletes it, so without this it would still receive
    // the answers' signals after its end.
    disconnect(&m_answers, nullptr, m_dictating.get(), nullptr);
    retire(m_dictating);
    Q_EMIT dictatingChanged();
}

void OnboardingBar::showFloating(bool flat)
{
    if (m_floating)
        return;
    m_floating = std::make_unique<FloatingBarDemo>(m_translate.get(), flat, m_clock);
    // The seats need the demonstration's own pill, so they can be made only after it, and they are
    // in place before floatingChanged announces it.
    m_floating->dress(
        std::make_unique<FloatBarSeats>(*m_floating->pill(), m_shortcuts, m_style, m_layout, *m_translate));
    Q_EMIT floatingChanged();
}

void OnboardingBar::hideFloating()
{
    if (!m_floating)
        return;
    retire(m_floating);
    Q_EMIT floatingChanged();
}

} // namespace vq
