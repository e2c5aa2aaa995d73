/*
 * Finds the tip that belongs to the bubble's place and turns it into the text, buttons and
 * measures a view shows. A new card, bar, place or word-keeping setting, or a change signal from
 * the card or bar, leads to update(), which reads the tip again, rebuilds the content, refills the
 * word model and emits changed(). The text getters read that stored content, while the button
 * handlers also require a tip to be showing, since content may outlast its tip.
 */
#include "pill/tips/ProTipBubble.h"

#include "coach/findings/StyledRun.h"
#include "coach/findings/TipRegistry.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "navigation/Transform.h"
#include "pill/bar/HoldTipPlacement.h"

namespace vq {

namespace {

using Runs = QList<std::pair<QString, bool>>;

// The flag of a run says whether it is strong.
Runs plainLine(const QString& text) { return {{text, false}}; }

// The language's name in the interface language; the code itself when there is none.
QString languageName(const QString& code)
{
    return LocaleText::Namer(LocaleText::interfaceLocale()).languageName(code).value_or(code);
}

ProTipBubble::Content titled(const char* symbol, const QString& title, QList<Runs> lines)
{
    ProTipBubble::Content c;
    c.symbol = QString::fromLatin1(symbol);
    c.title = title;
    c.lines = std::move(lines);
    return c;
}

} // namespace

// Flags each character that belongs to a key, then joins neighbours with equal flags into runs.
// "Hold Fn now" with the key "Fn" becomes "Hold " plain, "Fn" strong and " now" plain. Each
// occurrence found is marked, even inside a longer word, and overlapping keys merge into one
// strong run.
Runs ProTipBubble::withKeys(const QString& text, const QStringList& keys)
{
    QList<bool> strong(text.size(), false);
    for (const QString& key : keys) {
        // An empty key would match without moving the search forward, so the loop below would not
        // end.
        if (key.isEmpty())
            continue;
        for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + key.size()))
            for (qsizetype i = at; i < at + key.size(); ++i)
                strong[i] = true;
    }
    Runs runs;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Starts a run at the first character and wherever the flag flips; an empty text yields no
        // runs.
        if (runs.isEmpty() || runs.last().second != strong[i])
            runs.append({QString(), strong[i]});
        runs.last().first.append(text[i]);
    }
    return runs;
}

ProTipBubble::Content ProTipBubble::content(const ProTip& tip)
{
    // A hold tip without a hands-free key asks for one instead.
    if (const auto detail = tip.detail()) {
        // This branch returns before the switch, so words, plain buttons and the two anchor flags
        // keep their defaults. Its buttons carry an action each and go to detailButtons, the list
        // press() indexes.
        Content c;
        c.symbol = detail->symbol.value_or(QString());
        c.title = detail->titleKey ? localized(*detail->titleKey) : QString();
        c.lines = {plainLine(localized(detail->bodyKey))};
        for (const DetailButton& b : detail->buttons)
            c.detailButtons.append({localized(b.titleKey), b.action});
        c.width = int(HoldTipPlacement::bubbleWidth(tip));
        c.arrowInset = int(HoldTipPlacement::arrowPoint(tip));
        return c;
    }
    Content c;
    switch (tip.kind()) {
    case ProTip::Kind::mixedLanguage:
        c = titled("translate", localized("pill.protip.mixed.title %@", languageName(tip.language())),
                   {plainLine(localized("pill.protip.mixed.body"))});
        // No other kind fills the words; update() hands them to the word model.
        c.words = tip.words();
        c.buttons = {localized("pill.protip.notNow"), localized("pill.protip.turnOnTranslate")};
        break;
    case ProTip::Kind::longHold:
        // The keys are passed twice: once to fill the placeholders, once so that withKeys() finds
        // them wherever the translated sentence puts them. press() is dereferenced unchecked, so a
        // tip that gets here must have one.
        c = titled("hand.raised", localized("pill.protip.hold.title"),
                   {withKeys(localized(QStringLiteral("pill.protip.hold.body %@ %@"), {*tip.press(), tip.finish()}),
                             {*tip.press(), tip.finish()})});
        break;
    case ProTip::Kind::barHandsFree:
        c = titled("hand.raised", localized("pill.protip.bar.title"),
                   {withKeys(localized("pill.protip.bar.body %@", *tip.press()), {*tip.press()})});
        break;
    case ProTip::Kind::barItself:
        c = titled("menubar.dock.rectangle", localized("bar.tip.bar.title"),
                   {plainLine(localized(tip.translate() ? "bar.tip.bar.body" : "bar.tip.bar.bodyNoTranslate"))});
        break;
    case ProTip::Kind::transformOnBar: {
        // Indexed by the tip's transform, so the order must match that enumeration. The same
        // number is cast to Transform, which means both enumerations must count alike.
        static constexpr const char* symbols[] = {"text.magnifyingglass", "sparkles", "text.bubble", "globe"};
        const auto transform = Transform(int(tip.transform()));
        c = titled(symbols[int(tip.transform())], Transforms::title(transform),
                   {plainLine(Transforms::tagline(transform)), plainLine(localized("bar.tip.transform.how"))});
        break;
    }
    // This bubble is a title alone, without lines.
    case ProTip::Kind::clickToOpen: c = titled("cursorarrow.click", localized("pill.protip.clickToOpen"), {}); break;
    case ProTip::Kind::transformsAfterSelection:
        c = titled("wand.and.stars", localized("pill.protip.transforms.title"),
                   {plainLine(localized("pill.protip.transforms.body"))});
        c.buttons = {localized("pill.protip.notNow"), localized("pill.protip.gotIt")};
        break;
    case ProTip::Kind::pasteFromBar:
        c = titled("doc.on.clipboard", localized("bar.tip.paste.title"), {plainLine(localized("bar.tip.paste.body"))});
        break;
    case ProTip::Kind::translateOnBar:
        c = titled("translate", localized("bar.tip.translate.title"), {plainLine(localized("bar.tip.translate.body"))});
        break;
    }
    // Set after the switch because titled() replaces the whole content. Both values depend on the
    // tip and lose their fraction in the cast.
    c.width = int(HoldTipPlacement::bubbleWidth(tip));
    c.arrowInset = int(HoldTipPlacement::arrowPoint(tip));
    // The registry's anchor for this tip sets at most one of the two flags; other anchors leave
    // both false.
    c.onTranslateButton = TipRegistry::def(tip.id()).anchor == ProTipAnchor::pillTranslateButton;
    c.onCapsule = TipRegistry::def(tip.id()).anchor == ProTipAnchor::pillCapsule;
    return c;
}

ProTipBubble::ProTipBubble(QObject* parent) : QObject(parent) { }

void ProTipBubble::setCardState(CardState* state)
{
    if (m_card == state)
        return;
    // Drops all connections from the old card to this bubble, so its later changes no longer
    // trigger an update.
    if (m_card)
        disconnect(m_card, nullptr, this, nullptr);
    m_card = state;
    if (m_card) {
        // Each signal covers one place that reads from the card: hold, line and card, in this
        // order.
        connect(m_card, &CardState::holdTipChanged, this, &ProTipBubble::update);
        connect(m_card, &CardState::lineTipChanged, this, &ProTipBubble::update);
        connect(m_card, &CardState::phaseChanged, this, &ProTipBubble::update);
    }
    // Also needed when the card is set to null, so that a tip read from the old one stops showing.
    update();
}

void ProTipBubble::setBar(BarState* bar)
{
    if (m_bar == bar)
        return;
    if (m_bar)
        disconnect(m_bar, nullptr, this, nullptr);
    m_bar = bar;
    // One signal is enough, as barTip() is all that update() reads from the bar.
    if (m_bar)
        connect(m_bar, &BarState::barTipChanged, this, &ProTipBubble::update);
    update();
}

void ProTipBubble::setPlace(const QString& place)
{
    if (m_place == place)
        return;
    m_place = place;
    update();
}

void ProTipBubble::setActions(DetailActions* actions)
{
    if (m_actions == actions)
        return;
    m_actions = actions;
    // Actions are used only when a button is pressed, so the content needs no rebuilding.
    Q_EMIT changed();
}

void ProTipBubble::setKeepsWords(bool keeps)
{
    if (m_keepsWords == keeps)
        return;
    m_keepsWords = keeps;
    update();
}

void ProTipBubble::update()
{
    // Stays empty for an unknown place or a missing source, which counts as no tip.
    std::optional<ProTip> tip;
    if (m_place == QLatin1String("bar")) {
        if (m_bar)
            tip = m_bar->barTip();
    } else if (m_card) {
        if (m_place == QLatin1String("hold"))
            tip = m_card->holdTip();
        else if (m_place == QLatin1String("card"))
            tip = m_card->phase().shownProTip();
        else if (m_place == QLatin1String("line"))
            tip = m_card->lineTip();
    }
    // Follows the tip alone, whereas m_content may stay behind when m_keepsWords is set.
    m_shown = tip.has_value();
    if (tip)
        m_content = content(*tip);
    else if (!m_keepsWords)
        m_content.reset();
    // Filled from the stored content rather than the tip, so kept content keeps its words too. It
    // comes before changed() so that listeners find the model and content in agreement.
    m_words.setWords(m_content ? m_content->words : QList<GapWord>());
    Q_EMIT changed();
}

// Builds one marked-up string for each line, with strong runs passed on as such; without content
// the list is empty.
QStringList ProTipBubble::lines() const
{
    QStringList out;
    if (!m_content)
        return out;
    for (const Runs& line : m_content->lines) {
        StyledText runs;
        for (const auto& [text, strong] : line)
            runs.append({text, strong});
        out.append(StyledRuns::markup(runs));
    }
    return out;
}

// Joins each line's runs and drops the strong flags, which gives back the text as it was before
// withKeys() split it.
QStringList ProTipBubble::plainLines() const
{
    QStringList out;
    if (m_content)
        for (const Runs& line : m_content->lines) {
            QString text;
            for (const auto& run : line)
                text += run.first;
            out.append(text);
        }
    return out;
}

QStringList ProTipBubble::detailButtons() const
{
    QStringList titles;
    if (m_content)
        for (const RichDetailCard::Button& b : m_content->detailButtons)
            titles.append(b.title);
    return titles;
}

void ProTipBubble::notNow()
{
    // Content alone is not enough, because it can remain after the tip has gone. The call goes to
    // the card whatever the place, so without a card nothing happens.
    if (m_card && m_shown)
        m_card->proTipNotNow();
}

void ProTipBubble::act()
{
    if (m_card && m_shown)
        m_card->proTipAct();
}

void ProTipBubble::press(int index)
{
    // The index must fall within the current detailButtons, which may have changed since the view
    // read their titles. Content of other tip kinds has none, so any index is ignored there.
    if (m_shown && m_content && m_actions && index >= 0 && index < m_content->detailButtons.size())
        m_actions->perform(m_content->detailButtons[index].action);
}

} // namespace vq
