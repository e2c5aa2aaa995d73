#pragma once

#include "coach/cards/FindingsStackMetrics.h"
#include "core/Clock.h"
#include "pill/surface/CardState.h"
#include "pill/surface/TranslationCard.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// What the card of a translated take shows: what was said, what was typed for it, what to try in
// English next time, and the English words already said; its copy button puts the said text on
// the clipboard and says so for 1.6 s after each copy. Given the pill's card state, it shows the
// card of the pill's translated phase, and its close, history link and engagement go to the
// state's calls.
class TranslatedCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::CardState* cardState READ cardState WRITE setCardState NOTIFY cardStateChanged)
    // The speaker's other spoken language (its tag; empty: none), which names the title.
    Q_PROPERTY(QString spoken READ spoken WRITE setSpoken NOTIFY changed)
    Q_PROPERTY(vq::FindingsStackMetrics metrics READ metrics NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString progress READ progress NOTIFY changed)
    Q_PROPERTY(QString said READ said NOTIFY changed)
    Q_PROPERTY(QString typed READ typed NOTIFY changed)
    Q_PROPERTY(QString tryNextSaid READ tryNextSaid NOTIFY changed)
    Q_PROPERTY(QString tryNextEnglish READ tryNextEnglish NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY copiedChanged)
public:
    static constexpr qint64 kCopiedMs = 1600;

    // `copyText` puts a text on the clipboard.
    explicit TranslatedCard(std::function<void(const QString&)> copyText, QObject* parent = nullptr);
    // Copies to the desktop's clipboard.
    explicit TranslatedCard(QObject* parent = nullptr);
    ~TranslatedCard() override;

    // The card and the speaker's other spoken language (its tag), which names the title.
    void setCard(const TranslationCard& card, const std::optional<QString>& spoken);

    CardState* cardState() const { return m_state; }
    void setCardState(CardState* state);
    QString spoken() const { return m_spoken.value_or(QString()); }
    void setSpoken(const QString& tag);

    // The pill's sizes unless told otherwise.
    FindingsStackMetrics metrics() const { return m_metrics; }
    void setMetrics(const FindingsStackMetrics& metrics);
    QString title() const { return m_title; }
    // Empty when no English word was said.
    QString progress() const;
    QString said() const { return m_card.said; }
    QString typed() const { return m_card.typed; }
    QString tryNextSaid() const { return m_card.tryNext ? m_card.tryNext->said : QString(); }
    QString tryNextEnglish() const { return m_card.tryNext ? m_card.tryNext->english : QString(); }
    bool copied() const { return m_copied; }

    // Copies the said text, never the typed one.
    Q_INVOKABLE void copySaid();
    // What the person does on the pill's card.
    Q_INVOKABLE void close();
    Q_INVOKABLE void seeInHistory();
    Q_INVOKABLE void engage();

Q_SIGNALS:
    void cardStateChanged();
    void changed();
    void copiedChanged();

private:
    void follow();

    std::function<void(const QString&)> m_copyText;
    QPointer<CardState> m_state;
    std::optional<QString> m_spoken;
    TranslationCard m_card;
    FindingsStackMetrics m_metrics = FindingsStackMetrics::pill();
    QString m_title;
    bool m_copied = false;
    QList<Clock::TimerId> m_resets;
};

} // namespace vq
