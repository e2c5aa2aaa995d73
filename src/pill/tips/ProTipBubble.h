#pragma once

#include "coach/findings/ProTip.h"
#include "pill/bar/BarState.h"
#include "pill/messages/DetailActions.h"
#include "pill/messages/RichDetailCard.h"
#include "pill/surface/CardState.h"
#include "pill/tips/GapWordsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// A pro tip's bubble as its view reads it: the symbol, title, lines, word chips and buttons of
// the tip in one of the pill's four places (the hold tip while a key is held, the resting bar's
// tip, the pill's pro-tip card, or the line over a collapsed coach card), its width and where its
// arrow points. Follows the pill's card state (and, for the resting bar's tip, the bar's state);
// the card's buttons go to the card state's calls, and the buttons of a tip with a card of its own
// (a hands-free key to bind) to the detail actions. Main thread.
class ProTipBubble : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::CardState* cardState READ cardState WRITE setCardState NOTIFY changed)
    // The bar whose resting tip the "bar" place shows.
    Q_PROPERTY(vq::BarState* bar READ bar WRITE setBar NOTIFY changed)
    // "hold", "bar", "card" or "line".
    Q_PROPERTY(QString place READ place WRITE setPlace NOTIFY changed)
    // What the buttons of a tip's own card do; none: they do nothing.
    Q_PROPERTY(vq::DetailActions* actions READ actions WRITE setActions NOTIFY changed)
    // Once its tip goes, the bubble keeps the tip's words (for a host that fades it out), though
    // it is no longer shown and its buttons do nothing.
    Q_PROPERTY(bool keepsWords READ keepsWords WRITE setKeepsWords NOTIFY changed)
    // A tip is to be on screen now.
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The bubble holds a tip's words: the one shown, or the last one of a bubble that keeps them.
    Q_PROPERTY(bool holdsTip READ holdsTip NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Each line as escaped styled text (key names emphasised).
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)
    // The same lines as plain text, for screen readers.
    Q_PROPERTY(QStringList plainLines READ plainLines NOTIFY changed)
    // The mixed-language tip's words.
    Q_PROPERTY(vq::GapWordsModel* words READ words CONSTANT)
    Q_PROPERTY(QString notNowTitle READ notNowTitle NOTIFY changed)
    Q_PROPERTY(QString actTitle READ actTitle NOTIFY changed)
    // The titles of the buttons of a tip's own card, the first the prominent one.
    Q_PROPERTY(QStringList detailButtons READ detailButtons NOTIFY changed)
    Q_PROPERTY(int bubbleWidth READ bubbleWidth NOTIFY changed)
    Q_PROPERTY(int arrowInset READ arrowInset NOTIFY changed)
    // The tip is about the pill's translate button, which its card shows under the arrow.
    Q_PROPERTY(bool onTranslateButton READ onTranslateButton NOTIFY changed)
    // The tip is about the recording capsule, whose demonstration its card's arrow points at.
    Q_PROPERTY(bool onCapsule READ onCapsule NOTIFY changed)

public:
    // What the bubble shows for a tip.
    struct Content {
        QString symbol;
        QString title;
        QList<QList<std::pair<QString, bool>>> lines; // runs: text, emphasised
        QList<GapWord> words;
        std::optional<std::pair<QString, QString>> buttons; // not now, act
        QList<RichDetailCard::Button> detailButtons; // of a tip's own card
        int width = 300;
        int arrowInset = 150;
        bool onTranslateButton = false;
        bool onCapsule = false;
        bool operator==(const Content&) const = default;
    };

    static Content content(const ProTip& tip);
    // `text` in runs, every occurrence of each key name (in order, empty names skipped) emphasised.
    static QList<std::pair<QString, bool>> withKeys(const QString& text, const QStringList& keys);

    explicit ProTipBubble(QObject* parent = nullptr);

    CardState* cardState() const { return m_card; }
    void setCardState(CardState* state);
    BarState* bar() const { return m_bar; }
    void setBar(BarState* bar);
    const QString& place() const { return m_place; }
    void setPlace(const QString& place);
    DetailActions* actions() const { return m_actions; }
    void setActions(DetailActions* actions);

    bool keepsWords() const { return m_keepsWords; }
    void setKeepsWords(bool keeps);

    bool shown() const { return m_shown; }
    bool holdsTip() const { return m_content.has_value(); }
    QString symbol() const { return m_content ? m_content->symbol : QString(); }
    QString title() const { return m_content ? m_content->title : QString(); }
    QStringList lines() const;
    QStringList plainLines() const;
    GapWordsModel* words() { return &m_words; }
    QString notNowTitle() const { return m_content && m_content->buttons ? m_content->buttons->first : QString(); }
    QString actTitle() const { return m_content && m_content->buttons ? m_content->buttons->second : QString(); }
    int bubbleWidth() const { return m_content ? m_content->width : 0; }
    int arrowInset() const { return m_content ? m_content->arrowInset : 0; }
    bool onTranslateButton() const { return m_content && m_content->onTranslateButton; }
    bool onCapsule() const { return m_content && m_content->onCapsule; }
    QStringList detailButtons() const;

    // The buttons, while the tip shows.
    Q_INVOKABLE void notNow();
    Q_INVOKABLE void act();
    // A press on the button `index` of the tip's own card, while the tip shows.
    Q_INVOKABLE void press(int index);

Q_SIGNALS:
    void changed();

private:
    void update();

    QPointer<CardState> m_card;
    QPointer<BarState> m_bar;
    QString m_place;
    QPointer<DetailActions> m_actions;
    bool m_keepsWords = false;
    bool m_shown = false;
    std::optional<Content> m_content;
    GapWordsModel m_words;
};

} // namespace vq
