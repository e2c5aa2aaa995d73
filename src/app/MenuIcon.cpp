/*
 * Turns a symbol name into a menu icon in two tries. The name is first mapped to a desktop theme
 * icon, and if there is no mapping or the theme lacks that icon, a custom icon engine paints the
 * symbol's character as text. Because the engine paints on demand, one icon serves any size and
 * mode.
 */
#include "app/MenuIcon.h"

#include "kit/KitFonts.h"
#include "kit/SymbolTable.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace vq {

namespace {

// Symbol names of the menu and the standard icon names of the same meaning.
constexpr std::pair<const char*, const char*> kThemeNames[] = {
    {"arrow.triangle.2.circlepath", "system-software-update"},
    {"person.crop.circle", "system-users"},
    {"lock", "dialog-password"},
    {"hand.raised", "preferences-desktop-accessibility"},
    {"mic.slash", "microphone-sensitivity-muted"},
    {"stop.circle", "media-playback-stop"},
    {"record.circle", "media-record"},
    {"doc.on.clipboard", "edit-paste"},
    {"translate", "preferences-desktop-locale"},
    {"mic", "audio-input-microphone"},
    {"clock.arrow.circlepath", "document-open-recent"},
    {"gearshape", "preferences-system"},
    {"questionmark.circle", "help-browser"},
    {"paperplane", "mail-send"},
    {"power", "application-exit"},
    {"text.magnifyingglass", "tools-check-spelling"},
};

// Draws one glyph of the symbol face, centred and filling the height of the asked rectangle.
class GlyphEngine final : public QIconEngine {
public:
    explicit GlyphEngine(QChar glyph) : m_glyph(glyph) { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Read on each paint rather than kept, so a changed palette shows at the next repaint.
        const QPalette palette = QGuiApplication::palette();
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        // Normal and Active modes both end as the active WindowText; a selected item needs the
        // contrasting HighlightedText instead.
        const QPalette::ColorRole role = mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText;
        painter->save();
        painter->setRenderHint(QPainter::TextAntialiasing);
        painter->setPen(palette.color(group, role));
        QFont font(KitFonts::symbols());
        // A font's pixel size must be above zero, hence the floor of 1. A 24 by 16 rectangle gives
        // a 16 pixel font; the width plays no part.
        font.setPixelSize(std::max(1, rect.height()));
        painter->setFont(font);
        painter->drawText(rect, Qt::AlignCenter, QString(m_glyph));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // A new pixmap's content is undefined until filled.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GlyphEngine(m_glyph); }
    QString key() const override { return QStringLiteral("VoxquillGlyph"); }

private:
    QChar m_glyph;
};

} // namespace

QString MenuIcon::themeName(const QString& symbol)
{
    for (const auto& [name, theme] : kThemeNames)
        if (symbol == QLatin1String(name))
            return QString::fromLatin1(theme);
    return {};
}

QIcon MenuIcon::drawn(const QString& symbol)
{
    // An unknown symbol gives a null icon. QIcon takes ownership of the engine.
    const std::optional<char16_t> glyph = SymbolTable::codePoint(symbol);
    return glyph ? QIcon(new GlyphEngine(QChar(*glyph))) : QIcon();
}

QIcon MenuIcon::of(const QString& symbol)
{
    if (symbol.isEmpty())
        return {};
    const QString theme = themeName(symbol);
    // Asked first because a theme without the icon must lead to the drawn one: "lock" becomes
    // "dialog-password" where the theme has it, else the glyph.
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    return drawn(symbol);
}

} // namespace vq
