#pragma once

#include "core/Clock.h"
#include "onboarding/DictatingDemo.h"
#include "onboarding/FloatingBarDemo.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

class KeyLayout;
class OnboardingAnswers;
class ShortcutSettings;
class StyleSettings;

// The walkthrough's two demonstrations of the pill: the dictating screen's and the floating bar
// screen's. Each lives from its screen's show to its hide, so every visit starts afresh and
// nothing it started outlives the screen. Main thread.
class OnboardingBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the walkthrough's demonstrations.")
    // Absent while their screen is not on screen.
    Q_PROPERTY(DictatingDemo* dictating READ dictating NOTIFY dictatingChanged)
    Q_PROPERTY(FloatingBarDemo* floating READ floating NOTIFY floatingChanged)
public:
    // `settings`, `layout`, `answers` and `flow` outlive the demonstrations.
    OnboardingBar(ShortcutSettings& shortcuts, StyleSettings& style, const KeyLayout& layout,
                  OnboardingAnswers& answers, Onboarding& flow, Clock& clock = Clock::shared(),
                  QObject* parent = nullptr);
    ~OnboardingBar() override;

    DictatingDemo* dictating() const { return m_dictating.get(); }
    FloatingBarDemo* floating() const { return m_floating.get(); }

    // `flat`: the screen is a still picture.
    Q_INVOKABLE void showDictating(bool flat);
    Q_INVOKABLE void hideDictating();
    Q_INVOKABLE void showFloating(bool flat);
    Q_INVOKABLE void hideFloating();

Q_SIGNALS:
    void dictatingChanged();
    void floatingChanged();

private:
    ShortcutSettings& m_shortcuts;
    StyleSettings& m_style;
    const KeyLayout& m_layout;
    OnboardingAnswers& m_answers;
    Onboarding& m_flow;
    Clock& m_clock;
    std::unique_ptr<TranslateMode> m_translate;
    std::unique_ptr<DictatingDemo> m_dictating;
    std::unique_ptr<FloatingBarDemo> m_floating;
};

} // namespace vq
