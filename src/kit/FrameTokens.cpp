/*
 * Holds the frame's fixed palette, its gradient stops and its fonts, each built anew on every call
 * with no state kept. The colours go through srgb, not a light and dark pair, so they stay the
 * same when the appearance changes. Fonts come from KitFonts, either a serif face at a size or the
 * system face at a size and weight. BackdropGradient reads the stops through their map keys.
 */
#include "kit/FrameTokens.h"

#include "kit/DynamicColor.h"
#include "kit/KitFonts.h"

namespace vq {

QColor FrameTokens::ink() { return srgb(0x1F2F24); }
QColor FrameTokens::inkDeep() { return srgb(0x0C1610); }
QColor FrameTokens::text2() { return srgb(0x3B433C); }
QColor FrameTokens::text3() { return srgb(0x4A524B); }
QColor FrameTokens::muted() { return srgb(0x6B716B); }
QColor FrameTokens::faint() { return srgb(0x8A908A); }
QColor FrameTokens::line() { return srgb(0xE2E0DA); }
QColor FrameTokens::rowLine() { return srgb(0xE7E5DF); }
QColor FrameTokens::groupFill() { return srgb(0xF4F2EE); }
QColor FrameTokens::soft() { return srgb(0xECEAE4); }
// accentMuted repeats this value with an opacity; a change here does not reach it by itself.
QColor FrameTokens::accent() { return srgb(0x2F7042); }
QColor FrameTokens::accentTint() { return srgb(0xDCEBDF); }
QColor FrameTokens::accentText() { return srgb(0x245934); }
QColor FrameTokens::fixedDot() { return srgb(0xCFE3D4); }
QColor FrameTokens::danger() { return srgb(0xB0491C); }
QColor FrameTokens::poppy() { return srgb(0xFF9A3D); }
QColor FrameTokens::bark() { return srgb(0x9A4A0E); }
QColor FrameTokens::avatar() { return srgb(0xC9B38A); }
QColor FrameTokens::statFill() { return srgb(0xF1EFEA); }
// The same value as edge and chipLine, each written out separately, so changing one leaves the
// others as they are.
QColor FrameTokens::statRule() { return srgb(0xE4E2DC); }
QColor FrameTokens::levelReached() { return srgb(0xA9CDB2); }
QColor FrameTokens::levelAhead() { return srgb(0xDCE6DE); }
QColor FrameTokens::stepChipFill() { return srgb(0xFAF9F6); }
QColor FrameTokens::stepChipTitle() { return srgb(0x5F665F); }
// Shares its grey with struck, ownApp and openRing, which are separate tokens and can change
// apart.
QColor FrameTokens::stepRing() { return srgb(0x9AA09A); }
QColor FrameTokens::panelFill() { return srgb(0xFAF9F6); }
QColor FrameTokens::chartFill() { return srgb(0xCFE3D4); }
QColor FrameTokens::slipLine() { return srgb(0xB45309); }
QColor FrameTokens::surface() { return srgb(0xFFFFFF); }
QColor FrameTokens::onDark() { return srgb(0xFFFFFF); }
QColor FrameTokens::edge() { return srgb(0xE4E2DC); }
QColor FrameTokens::hairline() { return srgb(0xEFEDE8); }
QColor FrameTokens::rowHover() { return srgb(0xF7F6F2); }
// This and the next two lay the ink colour over what is beneath at different strengths. Over
// white, 0.12 turns red into 255 x 0.88 + 31 x 0.12, about 228. They repeat ink's value, so a new
// ink must be entered here too.
QColor FrameTokens::navSelected() { return srgb(0x1F2F24, 0.12); }
QColor FrameTokens::navHover() { return srgb(0x1F2F24, 0.06); }
QColor FrameTokens::navRule() { return srgb(0x1F2F24, 0.08); }
QColor FrameTokens::sheetSide() { return srgb(0xF7F6F2); }
QColor FrameTokens::struck() { return srgb(0x9AA09A); }
QColor FrameTokens::tipBefore() { return srgb(0xB78A68); }
QColor FrameTokens::warmTint() { return srgb(0xFFE7D1); }
QColor FrameTokens::alert() { return srgb(0xFF3B30); }
QColor FrameTokens::knobShadow() { return srgb(0x000000, 0.15); }
// Fully opaque, unlike knobShadow and panelShadow, which carry their own opacity; a soft shadow
// from this one needs its opacity set where it is used.
QColor FrameTokens::shadow() { return srgb(0x000000); }
QColor FrameTokens::bannerFill() { return srgb(0xFBFAF4); }
// Lets a tenth of what lies beneath show through, where badgeFill lets through three tenths.
QColor FrameTokens::frost() { return srgb(0xFFFFFF, 0.9); }
QColor FrameTokens::bubbleFill() { return srgb(0xF2F6F1); }
QColor FrameTokens::markFill() { return srgb(0xF6DFA0); }
QColor FrameTokens::chipLine() { return srgb(0xE4E2DC); }
QColor FrameTokens::ownApp() { return srgb(0x9AA09A); }
QColor FrameTokens::washSky() { return srgb(0x9EC4E2); }
QColor FrameTokens::washSun() { return srgb(0xF0CE7C); }
QColor FrameTokens::washSage() { return srgb(0xA8C38E); }
QColor FrameTokens::termResting() { return srgb(0x7F8983); }
QColor FrameTokens::learnedGold() { return srgb(0xC99A2E); }
QColor FrameTokens::winDot() { return srgb(0xE0B43A); }
QColor FrameTokens::accentMuted() { return srgb(0x2F7042, 0.55); }
QColor FrameTokens::habitCount() { return srgb(0x5F665F); }
QColor FrameTokens::openRing() { return srgb(0x9AA09A); }
QColor FrameTokens::badgeFill() { return srgb(0xFFFFFF, 0.7); }
QColor FrameTokens::panelShadow() { return srgb(0x000000, 0.05); }
QColor FrameTokens::termFacts() { return srgb(0x6B756F); }
QColor FrameTokens::lifeTrack() { return srgb(0xE4E7E2); }
QColor FrameTokens::lifeFill() { return srgb(0x2F5D45); }
QColor FrameTokens::toastText() { return srgb(0xF1F3EF); }
QColor FrameTokens::whyFill() { return srgb(0x1F2622); }
QColor FrameTokens::whyTitle() { return srgb(0xE0B360); }
QColor FrameTokens::whyLabel() { return srgb(0x8FB39D); }
QColor FrameTokens::whyValue() { return srgb(0xDFE6E0); }
QColor FrameTokens::commonWordFill() { return srgb(0xFBF4E4); }

// Each stop is a map with a `position` and a `color`. BackdropGradient looks both up by these
// exact keys, and a missing key would give position 0 or an invalid colour without an error, so
// the names must change in both places.
QVariantList FrameTokens::gradientStops()
{
    const auto stop = [](double position, quint32 rgb) {
        return QVariantMap{{QStringLiteral("position"), position}, {QStringLiteral("color"), srgb(rgb)}};
    };
    // Positions must lie between 0 and 1, as QGradient ignores others. Halfway to the middle stop,
    // at 0.24, red is midway between 0xD3 and 0xED: (211 + 237) / 2 = 224. The colours are opaque,
    // which the backdrop's opaque painting depends on.
    return {stop(0.0, 0xD3DFCF), stop(0.48, 0xEDE8D8), stop(1.0, 0xDCCFBC)};
}

// White at 0.58 lets 42 percent of the backdrop through; glass2 lets 28 percent through, so it
// looks whiter over the same ground.
QColor FrameTokens::glass() { return srgb(0xFFFFFF, 0.58); }
QColor FrameTokens::glass2() { return srgb(0xFFFFFF, 0.72); }
// Darkens what lies beneath while leaving 68 percent of it showing.
QColor FrameTokens::scrim() { return srgb(0x1E201C, 0.32); }

QFont FrameTokens::brand() { return KitFonts::sized(KitFonts::serif(), 21); }

QFont FrameTokens::modalTitle() { return KitFonts::sized(KitFonts::serif(), 27); }

QFont FrameTokens::sheetTitle() { return KitFonts::sized(KitFonts::serif(), 28); }

// The size is fractional, so whatever carries it on must not round it to a whole number.
QFont FrameTokens::caps() { return KitFonts::system(10.5, QFont::DemiBold); }

QFont FrameTokens::nav() { return KitFonts::system(14, QFont::Normal); }

QFont FrameTokens::navSmall() { return KitFonts::system(12.5, QFont::Normal); }

// Stands out from rowDetail by weight as well as by one step in size, 14 against 13.
QFont FrameTokens::rowTitle() { return KitFonts::system(14, QFont::DemiBold); }

QFont FrameTokens::rowDetail() { return KitFonts::system(13, QFont::Normal); }

} // namespace vq
