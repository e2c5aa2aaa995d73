/*
 * Turns availability, on and source into either a tooltip card or one line of text. Both forms
 * take their words from the same label and the same on/off sentence, so a change of wording
 * reaches both.
 */
#include "pill/sheets/TranslateTooltip.h"

#include "core/Localized.h"
#include "pill/sheets/TranslateWording.h"

namespace vq {

namespace {

QString onOff(bool on) { return on ? localized("translate.tooltip.on") : localized("translate.tooltip.off"); }

} // namespace

RichDetailCard TranslateTooltip::card(bool available, bool on, const std::optional<QString>& source)
{
    RichDetailCard c;
    c.symbol = QStringLiteral("translate");
    c.style = RichDetailCard::Style::tooltip;
    // The source is passed on unchecked: available without a source still gives a card, titled
    // with the plain label.
    if (available) {
        c.title = TranslateWording::label(source);
        c.detail = onOff(on);
        c.accent = RichDetailCard::Accent::translate;
        return c;
    }
    // Neither on nor source matters from here. The accent is not assigned, so the card keeps its
    // default one.
    c.title = localized("translate.tooltip.unavailable.title");
    c.detail = localized("translate.tooltip.unavailable.body");
    c.buttons = {{localized("translate.tooltip.unavailable.link"), DetailAction::open(DetailPlace::spokenLanguages)}};
    return c;
}

QString TranslateTooltip::plain(bool available, bool on, const std::optional<QString>& source)
{
    if (available)
        return TranslateWording::label(source) + QStringLiteral(" \u00B7 ") + onOff(on);
    return localized("translate.tooltip.unavailable.title") + QLatin1Char(' ') +
        localized("translate.tooltip.unavailable.body");
}

} // namespace vq
