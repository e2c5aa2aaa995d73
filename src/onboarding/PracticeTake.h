#pragma once

#include "coach/findings/CoachTip.h"

#include <QString>

#include <optional>

namespace vq {

// One take dictated on a walkthrough practice step, as the step shows it.
struct PracticeTake {
    QString text; // what was typed: the cleaned or translated result
    int words = 0;
    double seconds = 0;
    bool handsFree = false;
    std::optional<QString> raw; // what was heard before clean-up, when it differs
    bool translated = false; // typed in English from another language
    bool inEnglish = false; // the person spoke English, or it came out in English

    friend bool operator==(const PracticeTake&, const PracticeTake&) = default;
};

// A coach finding reduced for the walkthrough's coach card.
struct OnboardingTip {
    QString kind; // the kind's label
    QString headline;
    QString before;
    QString after;
    QString explanation;
    bool isGap = false;
    std::optional<QString> target;

    friend bool operator==(const OnboardingTip&, const OnboardingTip&) = default;

    static OnboardingTip from(const CoachTip& tip);
    // The built-in grammar tip the coach card shows as an example, in the current texts.
    static OnboardingTip sample();
};

} // namespace vq
