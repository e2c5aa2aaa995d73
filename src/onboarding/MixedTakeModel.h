#pragma once

#include "coach/CoachResult.h"
#include "onboarding/MarkedText.h"
#include "onboarding/OnboardingPath.h"
#include "onboarding/PracticeLanguage.h"
#include "onboarding/PracticeScreenModel.h"
#include "onboarding/PracticeTake.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// What the mixed-language practice steps show: the mail (tryWithHelp) and chat (tryMixed) takes
// said in English with phrases of the person's language, and the chat take said in that language
// to come out in English (tryWhole). It follows the walkthrough's takes, what the coach read of a
// translated take, the person's language, name and dictate key. Main thread.
class MixedTakeModel : public PracticeScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The step's case name: "tryWithHelp", "tryMixed" or "tryWhole".
    Q_PROPERTY(QString step READ stepName WRITE setStepName NOTIFY inputsChanged)
    Q_PROPERTY(bool hasTake READ hasTake NOTIFY changed)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The hint's sentence, with the key slot (U+0001) where the dictate key's cap goes.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The chat contact's question.
    Q_PROPERTY(QString chatQuestion READ chatQuestion NOTIFY changed)
    // The sample window's width, and the sticker on its corner (empty: none).
    Q_PROPERTY(int windowWidth READ windowWidth NOTIFY changed)
    Q_PROPERTY(QString sticker READ sticker NOTIFY changed)
    // "coach" (the gap the coach found), "said" (what was said), "sample" (the sample to read)
    // or "own" (say it in your own words).
    Q_PROPERTY(QString cardKind READ cardKind NOTIFY changed)
    Q_PROPERTY(QString cardText READ cardText NOTIFY changed)
    // The marked runs of the card's text: maps of "start" and "length".
    Q_PROPERTY(QVariantList cardMarks READ cardMarks NOTIFY changed)
    // The coach card's tip (kind, headline, before, after, explanation, isGap, target) and the
    // piece of the take around it.
    Q_PROPERTY(QVariantMap tip READ tip NOTIFY changed)
    Q_PROPERTY(QString context READ context NOTIFY changed)
    // tryWhole: the guide line, "hint" before a take, "done" once the take landed in English,
    // "notEnglish" when it did not.
    Q_PROPERTY(QString guide READ guide NOTIFY changed)
public:
    enum class CardKind {
        coach,
        said,
        sample,
        own
    };
    struct Card {
        CardKind kind = CardKind::own;
        MarkedText text;
        std::optional<OnboardingTip> tip;
        QString context;
        friend bool operator==(const Card&, const Card&) = default;
    };
    struct Inputs {
        OnboardingStep step = OnboardingStep::tryMixed;
        PracticeLanguage language;
        // The language's sample for the step, with the phrases to mark.
        std::optional<MarkedText> sample;
        std::optional<PracticeTake> take;
        std::optional<CoachResult> read;
        std::optional<QString> firstName;
        QString dictateKey;
    };
    struct Face {
        const char* titleKey = nullptr;
        QString subtitle;
        QString hint;
        QString chatQuestion;
        int windowWidth = 470;
        QString sticker;
        Card card;
        QString guide;
    };

    static constexpr int kReach = 5;
    static const QString kWholeTail;

    explicit MixedTakeModel(QObject* parent = nullptr);

    static Face face(const Inputs& in);
    // A short piece of `text` around the first word holding `around` (any case): up to `reach`
    // words before it and one after, "…" where words were left out. The text itself when no word
    // holds it.
    static QString excerpt(const QString& text, const QString& around, int reach);
    // The first gap the coach found in a translated take: its lead finding, else its first aside
    // of that kind.
    static std::optional<OnboardingTip> gapTip(const std::optional<CoachResult>& read);
    // The language's sample for the step: the mail or chat sentence with its phrases kept whole,
    // or the late phrase with the English tail.
    static std::optional<MarkedText> sampleFor(OnboardingStep step, const std::optional<QString>& code);

    QString stepName() const;
    void setStepName(const QString& step);

    bool hasTake() const { return m_hasTake; }
    QString titleKey() const { return QString::fromLatin1(m_face.titleKey); }
    QString subtitle() const { return m_face.subtitle; }
    QString hint() const { return m_face.hint; }
    QString chatQuestion() const { return m_face.chatQuestion; }
    int windowWidth() const { return m_face.windowWidth; }
    QString sticker() const { return m_face.sticker; }
    QString cardKind() const;
    QString cardText() const { return m_face.card.text.text; }
    QVariantList cardMarks() const { return m_face.card.text.spanList(); }
    QVariantMap tip() const;
    QString context() const { return m_face.card.context; }
    QString guide() const { return m_face.guide; }

Q_SIGNALS:
    void changed();

private:
    void refresh() override;

    OnboardingStep m_step = OnboardingStep::tryMixed;
    bool m_hasTake = false;
    Face m_face;
};

} // namespace vq
