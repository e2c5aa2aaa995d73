/*
 * Returns fixed colours and fonts, picks a button's look from its kind and state, and turns a
 * title with light markup into rich text. The functions are static and share no state, so each
 * call works out its result from its arguments alone. A button word from QML first goes through
 * buttonKind(), and the kind then selects fill, text and edge. titleText() hands over to title(),
 * which walks the text once, asks closing() where an emphasised run ends and takes its inline
 * styles from css().
 */
#include "kit/OnboardingTokens.h"

#include "kit/DynamicColor.h"
#include "kit/FrameTokens.h"
#include "kit/KitFonts.h"

namespace vq {

// These colours have no dark half, and their properties are CONSTANT. A QML binding gets no change
// signal for them, so a value that varied at run time would not reach the views.
QColor OnboardingTokens::sand() { return srgb(0xF3EFE6); }
QColor OnboardingTokens::studySand() { return srgb(0xF6EEE2); }
// The same number as the light half of PaletteTokens::vocabularyToken(), written out separately:
// changing one leaves the other as it was.
QColor OnboardingTokens::study() { return srgb(0xB45309); }
QColor OnboardingTokens::studyTint() { return srgb(0xFBEBD9); }
QColor OnboardingTokens::greenTint() { return srgb(0xE4EEE6); }
QColor OnboardingTokens::titlebar() { return srgb(0xF9F8F5); }
QColor OnboardingTokens::hairline() { return srgb(0xE6E3DC); }
// Also the edge that buttonLine() gives the white button, so a change here shows there too.
QColor OnboardingTokens::chipLine() { return srgb(0xDCD9D2); }
QColor OnboardingTokens::codeCard() { return srgb(0xFFFDF8); }
QColor OnboardingTokens::codeCardLine() { return srgb(0xCBBFA9); }
QColor OnboardingTokens::phoneBody() { return srgb(0xF3E6C8); }
// Also the pressed fill of the white button in buttonFill().
QColor OnboardingTokens::well() { return srgb(0xF2F0EB); }
QColor OnboardingTokens::grey() { return srgb(0x9AA09A); }
QColor OnboardingTokens::slate() { return srgb(0x3D6584); }
QColor OnboardingTokens::slateTint() { return srgb(0xE3EBF2); }
// Also the resting fill of the white button and the text of an enabled dark one.
QColor OnboardingTokens::white() { return srgb(0xFFFFFF); }
QColor OnboardingTokens::black() { return srgb(0x000000); }
QColor OnboardingTokens::heroTop() { return srgb(0xE3EAEE); }
QColor OnboardingTokens::heroMiddle() { return srgb(0xF4F1E6); }
QColor OnboardingTokens::heroBottom() { return srgb(0xEDF0E2); }
QColor OnboardingTokens::heroGlow() { return srgb(0xF7E4C2); }
QColor OnboardingTokens::cardHeader() { return srgb(0xF6F5F1); }
QColor OnboardingTokens::appTile() { return srgb(0x9DBB8A); }
QColor OnboardingTokens::avatar() { return srgb(0xE8A89C); }
QColor OnboardingTokens::levelStrip() { return srgb(0xF7F6F2); }
QColor OnboardingTokens::markLine() { return srgb(0xB8BCB6); }
QColor OnboardingTokens::markLineDisabled() { return srgb(0xD9DBD6); }
QColor OnboardingTokens::sketchLine() { return srgb(0x3A3F3B); }
QColor OnboardingTokens::warmBubble() { return srgb(0xF6E7C8); }
QColor OnboardingTokens::sampleWell() { return srgb(0xEDE6DA); }
QColor OnboardingTokens::windowClose() { return srgb(0xFF5F57); }
QColor OnboardingTokens::windowMinimize() { return srgb(0xFEBC2E); }
QColor OnboardingTokens::windowZoom() { return srgb(0x28C840); }
QColor OnboardingTokens::desktopWashStart() { return srgb(0xDCE6DE); }
QColor OnboardingTokens::desktopWashEnd() { return srgb(0xEFE7D8); }
QColor OnboardingTokens::desktopTitleBar() { return srgb(0xF4F3EF); }
QColor OnboardingTokens::callTitleBar() { return srgb(0x2A2B2E); }
QColor OnboardingTokens::callBar() { return srgb(0x1F2023); }
QColor OnboardingTokens::callHangUp() { return srgb(0xEB4D3D); }
QColor OnboardingTokens::selfViewTop() { return srgb(0x5A5F66); }
QColor OnboardingTokens::selfViewBottom() { return srgb(0x3A3E44); }
QColor OnboardingTokens::selfViewShoulders() { return srgb(0x8C9199); }
QColor OnboardingTokens::selfViewHead() { return srgb(0x9EA3AB); }
QColor OnboardingTokens::takeGreen() { return srgb(0x9CC2A5); }
QColor OnboardingTokens::stickerTint() { return srgb(0xDCEBDF); }
QColor OnboardingTokens::chatBar() { return srgb(0x3B1E40); }
QColor OnboardingTokens::chatSelected() { return srgb(0x1164A3); }
QColor OnboardingTokens::chatPresence() { return srgb(0xD9C6DB); }
QColor OnboardingTokens::chatAvatar() { return srgb(0x93B8DA); }
QColor OnboardingTokens::composerFill() { return srgb(0xF7F6F2); }
QColor OnboardingTokens::paperBar() { return srgb(0xF0EFEB); }
QColor OnboardingTokens::mailBlue() { return srgb(0x2F6FE0); }
QColor OnboardingTokens::recipientFill() { return srgb(0xE5EEFB); }
QColor OnboardingTokens::messagesBar() { return srgb(0xF6F6F6); }
QColor OnboardingTokens::bubbleGrey() { return srgb(0xE9E9EB); }
QColor OnboardingTokens::contactTop() { return srgb(0xA8AEB8); }
QColor OnboardingTokens::contactBottom() { return srgb(0x868C96); }
QColor OnboardingTokens::attachGrey() { return srgb(0xB9BCC2); }
QColor OnboardingTokens::sendBlue() { return srgb(0x1E88F5); }
QColor OnboardingTokens::weekGround() { return srgb(0xFBFAF7); }
QColor OnboardingTokens::yellowMeeting() { return srgb(0xF6DFA2); }
QColor OnboardingTokens::doorCaret() { return srgb(0x2F7042); }
QColor OnboardingTokens::messageBlue() { return srgb(0x1F8BFF); }
QColor OnboardingTokens::editorGround() { return srgb(0x1E1E1E); }
QColor OnboardingTokens::editorBar() { return srgb(0x252526); }
QColor OnboardingTokens::editorText() { return srgb(0xCCCCCC); }
QColor OnboardingTokens::editorLineNumber() { return srgb(0x6E7681); }
QColor OnboardingTokens::editorDivider() { return srgb(0x333333); }
QColor OnboardingTokens::editorBox() { return srgb(0x2D2D2D); }
QColor OnboardingTokens::editorBoxLine() { return srgb(0x444444); }
QColor OnboardingTokens::editorBoxText() { return srgb(0xE6E6E6); }
QColor OnboardingTokens::codeKeyword() { return srgb(0x569CD6); }
QColor OnboardingTokens::codeFunction() { return srgb(0xDCDCAA); }
QColor OnboardingTokens::codeParameter() { return srgb(0x9CDCFE); }
QColor OnboardingTokens::notesSidebar() { return srgb(0xF6F5F2); }
QColor OnboardingTokens::notesSelected() { return srgb(0xF5D76E); }
QColor OnboardingTokens::desk() { return srgb(0xEDEBE6); }
QColor OnboardingTokens::wallTop() { return srgb(0xBFD3DA); }
QColor OnboardingTokens::wallMiddle() { return srgb(0xE9DCC4); }
QColor OnboardingTokens::wallBottom() { return srgb(0xC9B79A); }
QColor OnboardingTokens::wallHill() { return srgb(0x9FB49A); }
QFont OnboardingTokens::h2() { return KitFonts::system(28, QFont::Bold); }
QFont OnboardingTokens::sub() { return KitFonts::system(15); }

// The comparison is exact and case-sensitive: "White" or an empty word gives dark, just as "dark"
// itself does by reaching the last line.
OnboardingTokens::ButtonKind OnboardingTokens::buttonKind(const QString& word)
{
    if (word == u"white")
        return ButtonKind::white;
    if (word == u"soft")
        return ButtonKind::soft;
    if (word == u"light")
        return ButtonKind::light;
    return ButtonKind::dark;
}

// Only the dark kind has a disabled fill. The other kinds do not read `enabled`, so their disabled
// look comes from buttonText().
QColor OnboardingTokens::buttonFill(ButtonKind kind, bool enabled, bool pressed)
{
    switch (kind) {
    case ButtonKind::dark:
        // Tested before `pressed`, so a disabled dark button keeps one fill whether or not it is
        // held down.
        if (!enabled)
            return srgb(0xCFD3CC);
        return pressed ? FrameTokens::inkDeep() : FrameTokens::ink();
    case ButtonKind::white: return pressed ? well() : white();
    case ButtonKind::soft: return pressed ? FrameTokens::line() : FrameTokens::soft();
    case ButtonKind::light: return pressed ? srgb(0xE4E1D8) : srgb(0xF2EFE8);
    }
    // Each of the four kinds returns above, so this serves only a value outside them. A new kind
    // without its own case would end here and ignore `pressed`.
    return FrameTokens::ink();
}

QColor OnboardingTokens::buttonText(ButtonKind kind, bool enabled)
{
    // The dark kind needs light text in both states; the others go from ink to faint when
    // disabled.
    if (kind == ButtonKind::dark)
        return enabled ? white() : srgb(0xFFFFFF, 0.85);
    return enabled ? FrameTokens::ink() : FrameTokens::faint();
}

// Takes the QML word rather than a ButtonKind. The kinds without an edge get a transparent colour,
// which is still a valid one to bind to.
QColor OnboardingTokens::buttonLine(const QString& kind)
{
    return buttonKind(kind) == ButtonKind::white ? chipLine() : QColor(Qt::transparent);
}

QFont OnboardingTokens::buttonFont(bool wide) { return KitFonts::system(wide ? 15 : 14, QFont::Medium); }

namespace {

// Builds the inline style for one span. `italic` is a separate argument because the font's own
// italic setting is not read here.
QString css(const QFont& font, const QColor& color, bool italic)
{
    // HexArgb writes the colour as #AARRGGBB, so a translucent title colour keeps its alpha.
    return QStringLiteral("font-family:'%1'; font-size:%2px; font-weight:%3; font-style:%4; color:%5")
        .arg(font.family())
        .arg(KitFonts::pointsOf(font))
        .arg(font.weight())
        .arg(italic ? QStringLiteral("italic") : QStringLiteral("normal"))
        .arg(color.name(QColor::HexArgb));
}

// Where the run opened by the marker at `from` closes, or -1 (an unmatched marker is text).
qsizetype closing(const QString& text, qsizetype from, QChar marker)
{
    // The search starts after the opener. A run with nothing in it gives -1: in "__" the match is
    // at from + 1, so title() keeps both underscores as text.
    for (qsizetype i = from + 1; i < text.size(); ++i)
        if (text[i] == marker && !(marker == u'*' && i + 1 < text.size() && text[i + 1] == u'*'))
            return i > from + 1 ? i : -1;
    return -1;
}

} // namespace

// One pass over the text, with `plain` holding characters not yet written. For "Say *hello* now"
// the marker at 4 closes at 10: "Say " is written, then the five characters from 5 as an
// emphasised span, and the scan goes on at 11. The emphasis spans sit inside the outer span, which
// styles the rest.
QString OnboardingTokens::title(const QString& text, double size, const QColor& color, bool serif,
                                const std::optional<QColor>& emphasis)
{
    const QFont whole = serif ? KitFonts::sized(KitFonts::serif(), size) : KitFonts::system(size, QFont::Bold);
    // In a title that is not serif, a size of 25 gives emphasised words of 28.
    const QFont emphasised = KitFonts::sized(KitFonts::serif(), serif ? size : size * 1.12);
    QString out = QStringLiteral("<span style=\"%1\">").arg(css(whole, color, false));
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Must come before the single-marker test, which would otherwise take the first asterisk
        // of a pair as the opener of an emphasised run.
        if (c == u'*' && i + 1 < text.size() && text[i + 1] == u'*') {
            ++i; // strong emphasis keeps the title's look
            continue;
        }
        if (c == u'*' || c == u'_') {
            // A run must close with the marker that opened it. Without a close the marker falls
            // through to `plain` and is shown.
            const qsizetype end = closing(text, i, c);
            if (end > 0) {
                // The text before the run goes out first to keep the order. Escaping is done piece
                // by piece, since escaping `out` as a whole would turn the spans into visible
                // text.
                out += plain.toHtmlEscaped();
                plain.clear();
                out += QStringLiteral("<span style=\"%1\">%2</span>")
                           .arg(css(emphasised, emphasis.value_or(color), true),
                                text.mid(i + 1, end - i - 1).toHtmlEscaped());
                // Jumps to the closing marker, and the loop's increment steps past it. The inside
                // of a run is not scanned again, so "*a_b*" shows its underscore.
                i = end;
                continue;
            }
        }
        plain += c;
    }
    // The text after the last run, or the whole title when it has no emphasis.
    out += plain.toHtmlEscaped();
    out += QStringLiteral("</span>");
    return out;
}

// Both tests are needed: a default QColor() is invalid although its alpha reads 255, while a
// transparent colour is valid with alpha 0. With no emphasis colour, title() uses `color` for the
// emphasised words.
QString OnboardingTokens::titleText(const QString& text, double size, const QColor& color, bool serif,
                                    const QColor& emphasis)
{
    return title(text, size, color, serif,
                 emphasis.isValid() && emphasis.alpha() > 0 ? std::optional<QColor>(emphasis) : std::nullopt);
}

} // namespace vq
