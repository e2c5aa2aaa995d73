// Runs the Qt Quick Test cases of the coach's cards (qml/tst_*.qml) offscreen, with the bundled
// faces, the texts and a light desktop. The cases make their cards through `driver`.
#include "app/QmlPlugins.h"
#include "coach/cards/SuggestionsCard.h"
#include "coach/cards/TipCard.h"
#include "coach/cards/TranslatedCard.h"
#include "core/Shared.h"
#include "core/Texts.h"
#include "fakes/FakeAppearance.h"
#include "kit/SystemFont.h"
#include "pill/PillState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <QDir>
#include <QImage>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include <optional>

namespace vq::test {

// Makes cards in the session's typed calls.
class CardDriver : public QObject {
    Q_OBJECT
public:
    explicit CardDriver(FakeAppearance& appearance) : m_appearance(appearance) { }

    // The pill's model, as the session leaves it after a coached take with `asides` asides,
    // shown as card number `card`.
    Q_INVOKABLE vq::PillState* coachedPill(int asides, int card)
    {
        auto* pill = new PillState(false, this);
        coach(pill, asides, card);
        return pill;
    }
    // The card of a take said in French; its copies land in `copies`.
    Q_INVOKABLE vq::TranslatedCard* translatedCard(bool tryNext)
    {
        auto* card = new TranslatedCard([this](const QString& text) { copies.append(text); }, this);
        TranslationCard value;
        value.said = QStringLiteral("Je suis allé au marché <b>hier</b>");
        value.typed = QStringLiteral("I went to the market yesterday");
        value.saidInEnglish = {QStringLiteral("market")};
        if (tryNext)
            value.tryNext = TryNext{QStringLiteral("au marché"), QStringLiteral("to the market"), std::nullopt};
        card->setCard(value, QStringLiteral("fr"));
        return card;
    }
    Q_INVOKABLE QStringList copied() const { return copies; }
    Q_INVOKABLE void setPending(vq::PillState* pill, bool pending) { pill->card().setFindingsPending(pending); }
    // The tip the session hangs over the collapsed line while the pointer rests on it, or none.
    Q_INVOKABLE void hangLineTip(vq::PillState* pill, bool on)
    {
        pill->card().setLineTip(on ? std::optional(ProTip::clickToOpen()) : std::nullopt);
    }
    Q_INVOKABLE void coach(vq::PillState* pill, int asides, int card)
    {
        TipCard made;
        fill(&made, asides, 2);
        QList<CoachAside> also;
        for (const Finding& f : made.findings()->findings().mid(1)) {
            CoachAside aside;
            aside.kind = f.kind;
            aside.before = f.before;
            aside.after = f.after;
            aside.headline = f.headline;
            also.append(aside);
        }
        const Finding& lead = made.findings()->findings().constFirst();
        CoachTip tip;
        tip.kind = lead.kind;
        tip.before = lead.before;
        tip.after = lead.after;
        tip.headline = lead.headline.value_or(QString());
        tip.explanation = lead.explanation.value_or(QString());
        pill->card().utterance = QStringLiteral("I goed to the shop yesterday");
        pill->setSessionShown(true);
        pill->setPhase(PillPhase::tip(tip, also, 2));
        pill->card().setCounter(card);
    }

    Q_INVOKABLE void setDark(bool dark)
    {
        m_appearance.setDesktop(dark ? Appearance::Scheme::dark : Appearance::Scheme::light);
    }
    // Saves what the window shows of `item` (with a margin, and `above` more over it) as
    // VQ_SCREENSHOT_DIR/cards-<name>.png.
    Q_INVOKABLE bool picture(QQuickItem* item, const QString& name, qreal above = 0)
    {
        const QDir dir(QStringLiteral(VQ_SCREENSHOT_DIR));
        if (!item || !item->window() || !dir.mkpath(QStringLiteral(".")))
            return false;
        const QRectF frame =
            item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).adjusted(-12, -12 - above, 12, 12);
        const QImage image = item->window()->grabWindow();
        const qreal dpr = image.devicePixelRatio();
        const QRect pixels(int(frame.x() * dpr), int(frame.y() * dpr), int(frame.width() * dpr),
                           int(frame.height() * dpr));
        return image.copy(pixels).save(dir.filePath(QStringLiteral("cards-%1.png").arg(name)));
    }
    // A coached take of "I goed to the shop yesterday" with `asides` more findings listed and
    // `more` not listed; an explanation that tries markup and an image.
    Q_INVOKABLE vq::TipCard* tipCard(int asides, int more)
    {
        auto* card = new TipCard(this);
        fill(card, asides, more);
        return card;
    }
    // The suggestions card of a past coached take with `asides` asides.
    Q_INVOKABLE vq::SuggestionsCard* suggestionsCard(int asides)
    {
        auto* card = new SuggestionsCard(this);
        HistoryEntry entry;
        entry.id = QUuid::createUuid();
        entry.text = QStringLiteral("I goed to the shop yesterday and buyed some bread");
        entry.createdAt = QDateTime(QDate(2026, 3, 12), QTime(21, 41));
        CoachTip tip;
        tip.kind = CoachTipKind::grammar;
        tip.before = QStringLiteral("I goed");
        tip.after = QStringLiteral("I went");
        tip.headline = QStringLiteral("Past tense of go");
        tip.explanation = QStringLiteral("The past of **go** is *went*.");
        tip.alternatives = {QStringLiteral("I walked"), QStringLiteral("I headed")};
        entry.tip = tip;
        entry.saidInEnglish = QStringList{QStringLiteral("shop"), QStringLiteral("bread")};
        for (int i = 0; i < asides; ++i) {
            CoachAside aside;
            aside.kind = CoachTipKind::vocabulary;
            aside.before = QStringLiteral("buyed");
            aside.after = QStringLiteral("bought %1").arg(i + 1);
            aside.headline = QStringLiteral("Aside %1").arg(i + 1);
            aside.score = 5 - i % 5;
            entry.also.append(aside);
        }
        card->setEntry(entry);
        return card;
    }
    // The suggestions card of a past take said in French and translated, without a tip.
    Q_INVOKABLE vq::SuggestionsCard* translatedSuggestions()
    {
        auto* card = new SuggestionsCard(this);
        card->setSpokenLanguage([] { return std::optional<QString>(QStringLiteral("fr")); });
        HistoryEntry entry;
        entry.id = QUuid::createUuid();
        entry.text = QStringLiteral("I went to the market yesterday");
        entry.rawText = QStringLiteral("Je suis allé au marché <b>hier</b>");
        entry.translated = true;
        entry.saidInEnglish = QStringList{QStringLiteral("market")};
        entry.tryNext = TryNext{QStringLiteral("au marché"), QStringLiteral("to the market"), std::nullopt};
        entry.createdAt = QDateTime(QDate(2026, 3, 12), QTime(21, 41));
        card->setEntry(entry);
        return card;
    }
    Q_INVOKABLE void showAgain(vq::TipCard* card) { fill(card, card->findings()->rowCount() - 1, card->more()); }
    Q_INVOKABLE void correct(vq::TipCard* card, const QString& correction, const QString& notice)
    {
        card->setCorrection(correction.isEmpty() ? std::nullopt : std::optional(correction),
                            notice.isEmpty() ? std::nullopt : std::optional(notice));
    }
    Q_INVOKABLE void chat(vq::TipCard* card, bool on) { card->setChatting(on); }
    // The chat open with a question answered and one on its way.
    Q_INVOKABLE void converse(vq::TipCard* card)
    {
        card->setChatting(true);
        using Role = CoachChatTurn::Role;
        card->turns()->setTurns({{QUuid::createUuid(), Role::user, QStringLiteral("Is it too formal?"), false},
                                 {QUuid::createUuid(), Role::assistant,
                                  QStringLiteral("Not at all: it reads warm in a message to a colleague."), false},
                                 {QUuid::createUuid(), Role::user, QStringLiteral("And in an e-mail?"), false},
                                 {QUuid::createUuid(), Role::assistant, QString(), true}});
    }
    // The chat open with `pairs` questions, each answered at length, and the newest still on its way.
    Q_INVOKABLE void longChat(vq::TipCard* card, int pairs)
    {
        card->setChatting(true);
        using Role = CoachChatTurn::Role;
        QList<CoachChatTurn> turns;
        for (int i = 0; i < pairs; ++i) {
            turns.append({QUuid::createUuid(), Role::user,
                          QStringLiteral("Question %1: is this <b>formal</b>?").arg(i + 1), false});
            turns.append({QUuid::createUuid(), Role::assistant,
                          i + 1 < pairs ? QStringLiteral("Answer %1: it reads warm in a message to a colleague, and "
                                                         "fits an e-mail to a friend just as well.")
                                              .arg(i + 1)
                                        : QString(),
                          i + 1 == pairs});
        }
        card->turns()->setTurns(turns);
    }
    // The newest answer arrives.
    Q_INVOKABLE void answer(vq::TipCard* card, int pairs, const QString& text)
    {
        longChat(card, pairs);
        QList<CoachChatTurn> turns;
        for (int i = 0; i < card->turns()->rowCount(); ++i) {
            const QModelIndex at = card->turns()->index(i);
            turns.append({QUuid::createUuid(),
                          at.data(ChatTurnsModel::mineRole).toBool() ? CoachChatTurn::Role::user
                                                                     : CoachChatTurn::Role::assistant,
                          at.data(ChatTurnsModel::contentRole).toString(), false});
        }
        turns.last().content = text;
        card->turns()->setTurns(turns);
    }
    // The opened card of a take said partly in French: a gap finding whose English line stresses
    // its target word, an aside, and English words the speaker already used.
    Q_INVOKABLE vq::TipCard* gapCard()
    {
        auto* pill = new PillState(false, this);
        CoachTip tip;
        tip.kind = CoachTipKind::gap;
        tip.before = QStringLiteral("au marché");
        tip.after = QStringLiteral("I went to the Market <b>early</b>");
        tip.target = QStringLiteral("market");
        tip.headline = QStringLiteral("Say it in English");
        tip.explanation = QStringLiteral("You can say this part in English too.");
        CoachAside aside;
        aside.kind = CoachTipKind::grammar;
        aside.before = QStringLiteral("I goed");
        aside.after = QStringLiteral("I went");
        aside.headline = QStringLiteral("Past tense of go");
        pill->card().utterance = QStringLiteral("I goed au marché to buy bread and milk");
        pill->card().saidInEnglish = {QStringLiteral("bread"), QStringLiteral("milk")};
        pill->setSessionShown(true);
        pill->card().setExpanded(true);
        pill->setPhase(PillPhase::tip(tip, {aside}, 0));
        auto* card = new TipCard(this);
        card->setCardState(&pill->card());
        return card;
    }
    Q_INVOKABLE void open(vq::TipCard* card, int index) { card->setOpenedFinding(index); }
    // The pill model behind the card's composer, for the composer's forms.
    Q_INVOKABLE vq::PillState* givePill(vq::TipCard* card)
    {
        // The card follows the pill's state from now on: opened, with the chat.
        auto* pill = new PillState(false, this);
        pill->card().setExpanded(true);
        pill->card().setChatting(true);
        card->setCardState(&pill->card());
        return pill;
    }
    // A pill model behind the card, opened or not, whose dwell countdown has `seconds` left
    // (negative: no countdown).
    Q_INVOKABLE vq::PillState* clockedPill(vq::TipCard* card, bool expanded, double fraction, double seconds)
    {
        auto* pill = new PillState(false, this);
        pill->card().setExpanded(expanded);
        card->setCardState(&pill->card());
        countDown(pill, fraction, seconds);
        return pill;
    }
    Q_INVOKABLE void countDown(vq::PillState* pill, double fraction, double seconds)
    {
        pill->card().setTipClock(seconds < 0 ? std::nullopt : std::optional(TipClock{fraction, seconds, true}));
    }
    // A level from the microphone, as the session hands it to the pill while a take records.
    Q_INVOKABLE void speak(vq::PillState* pill, double level) { pill->capsule().pushLevel(float(level)); }
    Q_INVOKABLE void composer(vq::PillState* pill, bool dictating, bool transcribing, const QString& notice)
    {
        pill->card().setDictatingFollowUp(dictating);
        pill->card().setTranscribingFollowUp(transcribing);
        pill->card().setComposerNotice(notice.isEmpty() ? std::nullopt : std::optional(notice));
    }

private:
    QStringList copies;
    FakeAppearance& m_appearance;

    static void fill(TipCard* card, int asides, int more)
    {
        CoachTip tip;
        tip.kind = CoachTipKind::grammar;
        tip.before = QStringLiteral("I goed");
        tip.after = QStringLiteral("I went");
        tip.headline = QStringLiteral("Past tense of go");
        tip.explanation = QStringLiteral(
            "The past of **go** is *went*. <img src=\"http://127.0.0.1:9/x.png\"> <b>not bold</b>");
        QList<CoachAside> also;
        const QStringList befores{QStringLiteral("the shop"), QStringLiteral("yesterday"), QStringLiteral("to")};
        const QStringList afters{QStringLiteral("the store"), QStringLiteral("the day before"), QStringLiteral("into")};
        for (int i = 0; i < asides; ++i) {
            CoachAside aside;
            aside.kind = i % 2 ? CoachTipKind::phrasing : CoachTipKind::vocabulary;
            aside.before = befores.at(i % befores.size());
            aside.after = afters.at(i % afters.size());
            aside.headline = QStringLiteral("Aside %1").arg(i + 1);
            also.append(aside);
        }
        card->show(tip, also, more, QStringLiteral("I goed to the shop yesterday"));
    }
};

class CardsQuickSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void applicationAvailable()
    {
        SystemFont::start();
        Texts::start();
        m_appearance = std::make_shared<FakeAppearance>();
        m_appearanceScope.emplace(m_appearance);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        m_driver = std::make_unique<CardDriver>(*m_appearance);
        engine->rootContext()->setContextProperty(QStringLiteral("driver"), m_driver.get());
    }
    void cleanupTestCase()
    {
        m_driver.reset();
        m_appearanceScope.reset();
        m_appearance.reset();
        endSharedInstances();
    }

private:
    std::shared_ptr<FakeAppearance> m_appearance;
    std::optional<ScopedShared<Appearance>> m_appearanceScope;
    std::unique_ptr<CardDriver> m_driver;
};

} // namespace vq::test

QUICK_TEST_MAIN_WITH_SETUP(card_views, vq::test::CardsQuickSetup)

#include "CardsQuickTestMain.moc"
