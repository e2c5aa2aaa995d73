#pragma once

#include "core/WireValue.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace vq {

// The kinds of walkthrough run: the whole walkthrough, or consent and permissions only.
enum class OnboardingRun {
    full,
    deviceSetup
};

template <>
struct WireTable<OnboardingRun> {
    static constexpr const char* name = "walkthrough run";
    static constexpr WireRow<OnboardingRun> rows[] = {{OnboardingRun::full, "full"},
                                                      {OnboardingRun::deviceSetup, "deviceSetup"}};
};

// The walkthrough's steps, in their canonical order.
enum class OnboardingStep {
    signIn,
    setting,
    help,
    languages,
    consent,
    permissions,
    key,
    whileDictating,
    tryMessage,
    changeMind,
    tryTeamChat,
    tryWithHelp,
    withHelp,
    tryMixed,
    tryWhole,
    floatingBar,
    meetCoach,
    level,
    formatting,
    coachStyle
};

template <>
struct WireTable<OnboardingStep> {
    static constexpr const char* name = "walkthrough step";
    static constexpr WireRow<OnboardingStep> rows[] = {
        {OnboardingStep::signIn, "signIn"},
        {OnboardingStep::setting, "setting"},
        {OnboardingStep::help, "help"},
        {OnboardingStep::languages, "languages"},
        {OnboardingStep::consent, "consent"},
        {OnboardingStep::permissions, "permissions"},
        {OnboardingStep::key, "key"},
        {OnboardingStep::whileDictating, "whileDictating"},
        {OnboardingStep::tryMessage, "tryMessage"},
        {OnboardingStep::changeMind, "changeMind"},
        {OnboardingStep::tryTeamChat, "tryTeamChat"},
        {OnboardingStep::tryWithHelp, "tryWithHelp"},
        {OnboardingStep::withHelp, "withHelp"},
        {OnboardingStep::tryMixed, "tryMixed"},
        {OnboardingStep::tryWhole, "tryWhole"},
        {OnboardingStep::floatingBar, "floatingBar"},
        {OnboardingStep::meetCoach, "meetCoach"},
        {OnboardingStep::level, "level"},
        {OnboardingStep::formatting, "formatting"},
        {OnboardingStep::coachStyle, "coachStyle"},
    };
};

// The three stages the title bar names; the first steps belong to none.
enum class OnboardingStage {
    setUp,
    tryIt,
    makeItYours
};

template <>
struct WireTable<OnboardingStage> {
    static constexpr const char* name = "walkthrough stage";
    static constexpr WireRow<OnboardingStage> rows[] = {{OnboardingStage::setUp, "setUp"},
                                                        {OnboardingStage::tryIt, "tryIt"},
                                                        {OnboardingStage::makeItYours, "makeItYours"}};
};

// The person's situation, from which a run's steps are computed.
struct OnboardingWorld {
    OnboardingRun run = OnboardingRun::full;
    bool coaching = true;
    bool wantsTranslation = false;
    // The answered languages, when present and not empty.
    std::optional<QStringList> languages;
    bool speaksOtherLanguage = false;
    bool asksConsent = true;
    bool aiConsented = false;
    bool microphoneBlocked = false;
};

// The steps a run shows and where a step stands among them. Every answer is computed afresh.
namespace OnboardingPath {

std::optional<OnboardingStage> stageOf(OnboardingStep step);
// Whether a practice take can hold a take of the dictation session.
bool isPracticeStep(OnboardingStep step);
// The sign-in step and the practice steps offer a skip link.
bool isSkippable(OnboardingStep step);
// The practice takes are translated: translation is wished and the first language is not English.
bool translateTakes(const OnboardingWorld& world);
QList<OnboardingStep> order(const OnboardingWorld& world);
// The filled share of the progress strip at `step`: from the help step on, its place among the
// steps that follow help; never less than a sliver.
double progress(const OnboardingWorld& world, OnboardingStep step);

inline constexpr double kMinimumProgress = 0.04;

} // namespace OnboardingPath

} // namespace vq
