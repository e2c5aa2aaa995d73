/*
 * Works out which steps a person sees, using only the OnboardingWorld it is given, and how far
 * along a step stands. progress builds the same list through order and looks the step up in it, so
 * a changed world can take a step out of the path. stageOf and isSkippable depend on the step
 * alone.
 */
#include "onboarding/OnboardingPath.h"

#include <algorithm>

namespace vq::OnboardingPath {

std::optional<OnboardingStage> stageOf(OnboardingStep step)
{
    if (step == OnboardingStep::signIn || step == OnboardingStep::setting)
        return std::nullopt;
    // The stages are cut by the enum's declaration order, so moving or inserting a step there
    // changes its stage. meetCoach is declared after floatingBar and so counts as makeItYours,
    // though it is a practice step.
    if (step <= OnboardingStep::key)
        return OnboardingStage::setUp;
    if (step <= OnboardingStep::floatingBar)
        return OnboardingStage::tryIt;
    return OnboardingStage::makeItYours;
}

bool isPracticeStep(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::tryMessage:
    case OnboardingStep::changeMind:
    case OnboardingStep::tryTeamChat:
    case OnboardingStep::tryWithHelp:
    case OnboardingStep::tryMixed:
    case OnboardingStep::tryWhole:
    case OnboardingStep::meetCoach: return true;
    default: return false;
    }
}

bool isSkippable(OnboardingStep step) { return step == OnboardingStep::signIn || isPracticeStep(step); }

bool translateTakes(const OnboardingWorld& world)
{
    if (!world.wantsTranslation || !world.languages || world.languages->isEmpty())
        return false;
    // Only the first language decides: {"de", "en"} is translated, {"en", "de"} is not.
    const QString first = world.languages->first().toLower();
    return first != u"en" && !first.startsWith(u"en-") && !first.startsWith(u"en_");
}

QList<OnboardingStep> order(const OnboardingWorld& world)
{
    using S = OnboardingStep;
    QList<S> path;
    if (world.run == OnboardingRun::deviceSetup) {
        if (world.asksConsent)
            path << S::consent;
        if (world.aiConsented)
            path << S::permissions;
        return path;
    }
    path << S::signIn << S::setting << S::help;
    if (world.coaching || world.wantsTranslation)
        path << S::languages;
    if (world.asksConsent)
        path << S::consent;
    if (world.aiConsented)
        path << S::permissions;
    path << S::key << S::whileDictating;
    const bool practice = world.aiConsented && !world.microphoneBlocked;
    if (practice) {
        if (translateTakes(world)) {
            // Here changeMind comes last, unlike in the enum, so a step's position has to be taken
            // from this list.
            path << S::withHelp << S::tryMixed << S::tryWhole << S::changeMind;
        } else {
            path << S::tryMessage << S::changeMind << S::tryTeamChat;
            if (world.speaksOtherLanguage && (world.coaching || world.wantsTranslation))
                path << S::tryWithHelp;
        }
    }
    path << S::floatingBar;
    if (world.coaching) {
        if (practice)
            path << S::meetCoach;
        path << S::level;
    }
    path << S::formatting;
    if (world.coaching)
        path << S::coachStyle;
    return path;
}

double progress(const OnboardingWorld& world, OnboardingStep step)
{
    const QList<OnboardingStep> path = order(world);
    const qsizetype i = path.indexOf(step);
    const qsizetype j = path.indexOf(OnboardingStep::help);
    if (i < 0 || j < 0)
        return kMinimumProgress;
    // With the default world the path has 11 steps and help is at index 2: key, at index 5, gives
    // 4/9 and coachStyle 9/9. signIn gives -1/9, which the lower bound lifts.
    const double share = double(i - j + 1) / double(path.size() - j);
    return std::max(std::min(share, 1.0), kMinimumProgress);
}

} // namespace vq::OnboardingPath
