/*
 * Maps a report phase to one row of display settings, from which the functions called by QML each
 * pick a field. Phase names are first turned back into enum values, so the whole policy sits in
 * one switch.
 */
#include "diagnostics/FeedbackSheetRules.h"

namespace vq {

namespace {

// An unknown name counts as editing, which shows the form without a failure row.
FeedbackModel::Phase phaseNamed(const QString& name)
{
    using Phase = FeedbackModel::Phase;
    for (const Phase p : {Phase::editing, Phase::sending, Phase::sent, Phase::failed})
        if (FeedbackModel::phaseName(p) == name)
            return p;
    return Phase::editing;
}

} // namespace

FeedbackSheetRules::Row FeedbackSheetRules::row(FeedbackModel::Phase phase, bool canSend)
{
    switch (phase) {
    case FeedbackModel::Phase::sending: return {true, false, SendLabel::spinner, false, 1.0};
    case FeedbackModel::Phase::sent: return {false, false, SendLabel::none, false, 0.0};
    // The form stays up so the text can be sent again: with canSend true the button is enabled at
    // 1.0, otherwise disabled at 0.5.
    case FeedbackModel::Phase::failed: return {true, true, SendLabel::title, canSend, canSend ? 1.0 : 0.5};
    case FeedbackModel::Phase::editing: break;
    }
    return {true, false, SendLabel::title, canSend, canSend ? 1.0 : 0.5};
}

// The false has no effect here: canSend changes only the button's enabled state and opacity.
bool FeedbackSheetRules::showsForm(const QString& phase) { return row(phaseNamed(phase), false).form; }

bool FeedbackSheetRules::showsFailure(const QString& phase) { return row(phaseNamed(phase), false).failureRow; }

bool FeedbackSheetRules::sendShowsSpinner(const QString& phase)
{
    return row(phaseNamed(phase), false).send == SendLabel::spinner;
}

bool FeedbackSheetRules::sendEnabled(const QString& phase, bool canSend)
{
    return row(phaseNamed(phase), canSend).sendEnabled;
}

double FeedbackSheetRules::sendOpacity(const QString& phase, bool canSend)
{
    return row(phaseNamed(phase), canSend).sendOpacity;
}

} // namespace vq
