#pragma once

#include "coach/findings/CoachTip.h"
#include "core/Clock.h"
#include "core/Task.h"
#include "pill/PillState.h"
#include "pill/sheets/TranslateMode.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class Onboarding;

// The looks the dictating demonstration plays on its pill, in order.
enum class DictatingStage {
    talking = 0,
    transcribing = 1,
    landed = 2,
    tip = 3
};

// Nothing for a raw value outside 0...3.
std::optional<DictatingStage> dictatingStageFromRaw(int raw);
// The case name ("talking"...), as the views name a stage.
QString dictatingStageName(DictatingStage stage);
std::optional<DictatingStage> dictatingStageNamed(const QString& name);

// The walkthrough's "while dictating" screen: a pill of its own (never the session's) put into the
// look of each stage in turn. Unattended the stages advance every 2.8 s; a click on a chip or the
// dictate key, held while the screen shows, takes over for good: pressing shows talking, releasing
// shows transcribing, then landed 1.4 s later and, with coaching on, the tip 1.6 s after that.
// Every task ends with the demonstration (end() or its destructor). Main thread.
class DictatingDemo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The walkthrough makes the dictating demonstration.")
    Q_PROPERTY(PillState* pill READ pill CONSTANT)
    Q_PROPERTY(TranslateMode* translate READ translate CONSTANT)
    Q_PROPERTY(QString stage READ stageName NOTIFY stageChanged)
    // The chips' stages, by case name: the tip only while coaching is on.
    Q_PROPERTY(QStringList stages READ stageNames NOTIFY stagesChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY detailChanged)
    // The sample window's text: the sample sentence once it landed, else empty (a caret).
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY stageChanged)
    Q_PROPERTY(bool userPicked READ userPicked NOTIFY userPickedChanged)

public:
    static constexpr qint64 kTickMs = 70;
    // Ticks per stage while unattended (2.8 s).
    static constexpr int kTicksPerStage = 40;
    static constexpr qint64 kLandMs = 1400;
    static constexpr qint64 kTipMs = 1600;

    struct Links {
        // Whether the coach is on (the tip stage shows only then).
        std::function<bool()> coaching;
        // The person's dictate key, as its label reads.
        std::function<QString()> dictateKey;
    };

    // `flat`: a still picture, with no task. `translate` outlives the demonstration.
    DictatingDemo(Links links, Onboarding& flow, TranslateMode* translate, bool flat, Clock& clock = Clock::shared(),
                  QObject* parent = nullptr);
    ~DictatingDemo() override;

    // Puts a pill into the look of a stage.
    static void configure(PillState& pill, DictatingStage stage);
    // The coach's tip the tip stage shows, decoded once; none when it does not decode.
    static const std::optional<CoachTip>& sampleTip();
    // Decodes a sample tip from its JSON object.
    static std::optional<CoachTip> decodeSampleTip(const QJsonObject& object);

    PillState* pill() const { return m_pill.get(); }
    TranslateMode* translate() const { return m_translate; }
    DictatingStage stage() const { return m_stage; }
    QString stageName() const { return dictatingStageName(m_stage); }
    QList<DictatingStage> stages() const;
    QStringList stageNames() const;
    QString detail() const;
    QString fieldText() const;
    bool userPicked() const { return m_userPicked; }

    // A chip was clicked.
    Q_INVOKABLE void pick(const QString& stage);
    void pick(DictatingStage stage);
    // The coach was switched on or off: the chips follow.
    void coachingChanged();
    // The screen went: every task ends here.
    void end();

Q_SIGNALS:
    void stageChanged();
    void stagesChanged();
    void detailChanged();
    void userPickedChanged();

private:
    void setStage(DictatingStage stage);
    void setUserPicked();
    void keyHeldChanged();
    QCoro::Task<void> cycle(CancelToken life);
    QCoro::Task<void> chain(CancelToken token);

    Links m_links;
    Onboarding& m_flow;
    TranslateMode* m_translate;
    Clock& m_clock;
    std::unique_ptr<PillState> m_pill;
    DictatingStage m_stage = DictatingStage::talking;
    bool m_userPicked = false;
    QMetaObject::Connection m_keyWatch;
    CancelToken m_life;
    CancelToken m_chainToken;
    std::optional<QCoro::Task<void>> m_cycle;
    std::optional<QCoro::Task<void>> m_chain;
};

} // namespace vq
