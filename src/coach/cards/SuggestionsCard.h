#pragma once

#include "coach/cards/Finding.h"
#include "coach/cards/FindingsModel.h"
#include "coach/cards/FindingsStackMetrics.h"
#include "coach/cards/TranslatedCard.h"
#include "history/HistoryEntry.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// The coach's suggestions for one past take, as the card over the main window shows them: the
// kind of a lone finding or the number of findings, when the take was, and its findings in the
// larger size set; for a translated take without a tip, its translation card instead. The card
// shows while it is given an entry with something to show.
class SuggestionsCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(FindingsModel* findings READ findings CONSTANT)
    // The translation card of a translated take (shown instead of findings when `translated`).
    Q_PROPERTY(TranslatedCard* translation READ translation CONSTANT)
    Q_PROPERTY(bool translated READ translated NOTIFY changed)
    Q_PROPERTY(vq::FindingsStackMetrics metrics READ metrics CONSTANT)
    Q_PROPERTY(QString when READ when NOTIFY changed)
    Q_PROPERTY(bool showsChip READ showsChip NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString kind READ kindName NOTIFY changed)
    Q_PROPERTY(QString kindLabel READ kindLabelText NOTIFY changed)
    Q_PROPERTY(QString kindSymbol READ kindSymbol NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
public:
    static constexpr qreal kWidth = 560;
    static constexpr qreal kMaxContentHeight = 480;

    explicit SuggestionsCard(QObject* parent = nullptr);

    // The speaker's other spoken language (a tag), which names a translation card's title.
    void setSpokenLanguage(std::function<std::optional<QString>()> spoken) { m_spoken = std::move(spoken); }

    // The presented take's entry, or nothing when none is presented or it is gone.
    void setEntry(const std::optional<HistoryEntry>& entry);

    // The lead tip first, then the asides from the highest score down, equal scores as stored;
    // nothing without a tip.
    static QList<Finding> findingsOf(const HistoryEntry& entry);
    // The translation card of a translated take that has no tip and keeps what was said.
    static std::optional<TranslationCard> translationOf(const HistoryEntry& entry);

    bool shown() const { return m_findings.rowCount() > 0 || m_translated; }
    FindingsModel* findings() { return &m_findings; }
    TranslatedCard* translation() { return &m_translation; }
    bool translated() const { return m_translated; }
    FindingsStackMetrics metrics() const { return FindingsStackMetrics::modal(); }
    // The take's month, day, hour and minute in the interface language.
    QString when() const { return m_when; }
    bool showsChip() const { return m_findings.rowCount() == 1; }
    QString countText() const;
    QString kindName() const;
    QString kindLabelText() const;
    QString kindSymbol() const;
    // The card's name for screen readers: the lead finding's headline, or the translation card's
    // title.
    QString title() const;

    Q_INVOKABLE void close() { Q_EMIT closeRequested(); }
    Q_INVOKABLE void openFinding(int index) { m_findings.setOpenedIndex(index); }

Q_SIGNALS:
    void changed();
    void closeRequested();

private:
    FindingsModel m_findings;
    TranslatedCard m_translation;
    bool m_translated = false;
    std::function<std::optional<QString>()> m_spoken;
    QString m_when;
};

} // namespace vq
