#pragma once

#include "onboarding/OnboardingPath.h"
#include "onboarding/OnboardingPractice.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// What the practice steps' field, hint and buttons show for the walkthrough's practice: each
// reads only whether its step has a take, whether its step is on screen and the state of the
// take under way. Reached from QML as the singleton `PracticeKit`.
class PracticeKit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using State = OnboardingPractice::State;

    enum class FieldShows {
        take,
        recording,
        transcribing,
        placeholder
    };
    enum class HintShows {
        meetAfter,
        notes,
        instruction,
        recording,
        transcribing,
        failed
    };
    // Which sentence the instruction is: the screen's own, the hands-free one or the standard one.
    enum class Instruction {
        screens,
        handsFree,
        standard
    };

    explicit PracticeKit(QObject* parent = nullptr) : QObject(parent) { }

    static FieldShows fieldShows(bool hasTake, bool onScreen, State state);
    // A field holding a take is edged green and thicker; while a take records, every field is
    // edged green.
    static bool fieldGreen(bool hasTake, State state) { return hasTake || state == State::recording; }
    static int fieldBorder(bool hasTake) { return hasTake ? 2 : 1; }
    static HintShows hintShows(OnboardingStep step, bool hasTake, State state);
    static Instruction instruction(OnboardingStep step, bool screensOwn, bool handsFreeSet);

    // For QML: steps and states by their case names; the answers are the enums' case names.
    Q_INVOKABLE static QString field(bool hasTake, bool onScreen, const QString& state);
    Q_INVOKABLE static bool green(bool hasTake, const QString& state);
    Q_INVOKABLE static int border(bool hasTake) { return fieldBorder(hasTake); }
    Q_INVOKABLE static QString hint(const QString& step, bool hasTake, const QString& state);
    Q_INVOKABLE static QString instructionFor(const QString& step, bool screensOwn, bool handsFreeSet);
};

template <>
struct WireTable<PracticeKit::FieldShows> {
    static constexpr const char* name = "practice field";
    static constexpr WireRow<PracticeKit::FieldShows> rows[] = {{PracticeKit::FieldShows::take, "take"},
                                                                {PracticeKit::FieldShows::recording, "recording"},
                                                                {PracticeKit::FieldShows::transcribing, "transcribing"},
                                                                {PracticeKit::FieldShows::placeholder, "placeholder"}};
};
template <>
struct WireTable<PracticeKit::HintShows> {
    static constexpr const char* name = "practice hint";
    static constexpr WireRow<PracticeKit::HintShows> rows[] = {
        {PracticeKit::HintShows::meetAfter, "meetAfter"},       {PracticeKit::HintShows::notes, "notes"},
        {PracticeKit::HintShows::instruction, "instruction"},   {PracticeKit::HintShows::recording, "recording"},
        {PracticeKit::HintShows::transcribing, "transcribing"}, {PracticeKit::HintShows::failed, "failed"}};
};
template <>
struct WireTable<PracticeKit::Instruction> {
    static constexpr const char* name = "practice instruction";
    static constexpr WireRow<PracticeKit::Instruction> rows[] = {{PracticeKit::Instruction::screens, "screens"},
                                                                 {PracticeKit::Instruction::handsFree, "handsFree"},
                                                                 {PracticeKit::Instruction::standard, "standard"}};
};

} // namespace vq
