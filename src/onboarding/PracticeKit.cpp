/*
 * Decides what a practice step shows from the values passed in, keeping no state. The typed
 * functions hold the rules; the string versions for QML turn names into enum values, call them and
 * turn the answer back into its name.
 */
#include "onboarding/PracticeKit.h"

namespace vq {

// A finished take wins over everything, even while another is recording. Without one, a step that
// is off screen shows its placeholder whatever the state.
PracticeKit::FieldShows PracticeKit::fieldShows(bool hasTake, bool onScreen, State state)
{
    if (hasTake)
        return FieldShows::take;
    if (onScreen && state == State::recording)
        return FieldShows::recording;
    if (onScreen && state == State::transcribing)
        return FieldShows::transcribing;
    return FieldShows::placeholder;
}

PracticeKit::HintShows PracticeKit::hintShows(OnboardingStep step, bool hasTake, State state)
{
    if (hasTake)
        return step == OnboardingStep::meetCoach ? HintShows::meetAfter : HintShows::notes;
    // Waiting and heard both fall through to the instruction, so a take heard but not yet held by
    // the step shows no hint of its own.
    switch (state) {
    case State::recording: return HintShows::recording;
    case State::transcribing: return HintShows::transcribing;
    case State::failed: return HintShows::failed;
    case State::waiting:
    case State::heard: break;
    }
    return HintShows::instruction;
}

// The screen's own sentence comes before the hands-free one.
PracticeKit::Instruction PracticeKit::instruction(OnboardingStep step, bool screensOwn, bool handsFreeSet)
{
    if (screensOwn)
        return Instruction::screens;
    if (step == OnboardingStep::tryTeamChat && handsFreeSet)
        return Instruction::handsFree;
    return Instruction::standard;
}

namespace {

// An unknown name counts as waiting, which leads to the placeholder or instruction when there is
// no take.
PracticeKit::State stateNamed(const QString& name)
{
    return fromWire<PracticeKit::State>(name).value_or(PracticeKit::State::waiting);
}

} // namespace

QString PracticeKit::field(bool hasTake, bool onScreen, const QString& state)
{
    return toWire(fieldShows(hasTake, onScreen, stateNamed(state)));
}

bool PracticeKit::green(bool hasTake, const QString& state) { return fieldGreen(hasTake, stateNamed(state)); }

QString PracticeKit::hint(const QString& step, bool hasTake, const QString& state)
{
    // An unknown step is no meet-the-coach step.
    return toWire(
        hintShows(fromWire<OnboardingStep>(step).value_or(OnboardingStep::tryMessage), hasTake, stateNamed(state)));
}

QString PracticeKit::instructionFor(const QString& step, bool screensOwn, bool handsFreeSet)
{
    return toWire(
        instruction(fromWire<OnboardingStep>(step).value_or(OnboardingStep::tryMessage), screensOwn, handsFreeSet));
}

} // namespace vq
