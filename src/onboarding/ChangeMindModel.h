#pragma once

#include "onboarding/MarkedText.h"
#include "onboarding/PracticeLanguage.h"
#include "onboarding/PracticeScreenModel.h"
#include "onboarding/PracticeTake.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// What the change-mind step shows: the heading's subtitle, the hint's sentence, and the card
// beside the calendar (the sentence to say before the take, what was said after it, with the
// correction marked). It follows the walkthrough's takes and the person's language. Main thread.
class ChangeMindModel : public PracticeScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasTake READ hasTake NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // The hint's sentence, with the key slot (U+0001) where the dictate key's cap goes.
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    // The card shows what was said (else a sentence to say), in the person's own words.
    Q_PROPERTY(bool cardSaid READ cardSaid NOTIFY changed)
    Q_PROPERTY(bool cardOwnWords READ cardOwnWords NOTIFY changed)
    Q_PROPERTY(QString cardText READ cardText NOTIFY changed)
    // The marked runs of the card's text: maps of "start" and "length".
    Q_PROPERTY(QVariantList cardMarks READ cardMarks NOTIFY changed)
public:
    // A language's sample for the step: the sentence, the part of it that corrects itself, and
    // its correction cues (the one the sentence uses first).
    struct Sample {
        QString sentence;
        QString span;
        QStringList cues;
    };
    struct Card {
        bool said = false;
        bool ownWords = false;
        MarkedText text;
        friend bool operator==(const Card&, const Card&) = default;
    };
    struct Face {
        QString subtitle;
        QString hint;
        Card card;
        friend bool operator==(const Face&, const Face&) = default;
    };

    static const QString kEnglishSentence;
    static const QString kEnglishSpan;
    static const QStringList kEnglishCues;

    explicit ChangeMindModel(QObject* parent = nullptr);

    // What the screen shows for the person's language, its sample (when translating and there is
    // one) and the step's take.
    static Face face(const PracticeLanguage& language, const std::optional<Sample>& sample,
                     const std::optional<PracticeTake>& take);
    // Which part of what was said is the correction: the sample's whole span when it was said,
    // else the first of `cues` that was said (any case) up to the word after it (two characters
    // of a script written without spaces), as the person wrote it. Empty when no cue was said.
    static QStringList cueMarks(const QString& said, const std::optional<QString>& span, const QStringList& cues);
    // The sample of a language, when it has one.
    static std::optional<Sample> sampleFor(const std::optional<QString>& code);

    bool hasTake() const { return m_hasTake; }
    QString subtitle() const { return m_face.subtitle; }
    QString hint() const { return m_face.hint; }
    bool cardSaid() const { return m_face.card.said; }
    bool cardOwnWords() const { return m_face.card.ownWords; }
    QString cardText() const { return m_face.card.text.text; }
    QVariantList cardMarks() const { return m_face.card.text.spanList(); }

Q_SIGNALS:
    void changed();

private:
    void refresh() override;

    bool m_hasTake = false;
    Face m_face;
};

} // namespace vq
