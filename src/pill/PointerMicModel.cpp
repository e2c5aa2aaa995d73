/*
 * Decides what the pointer microphone shows and holds the smoothed level and colours its view
 * draws. The static nextMode() picks a mode without changing anything; setMode() then applies it,
 * and push() feeds the meter. Setters signal only real changes.
 */
#include "pill/PointerMicModel.h"

#include "kit/DynamicColor.h"
#include "kit/PaletteTokens.h"

#include <algorithm>

namespace vq {

PointerMicModel::Mode PointerMicModel::nextMode(const PillPhase& phase, bool dead, bool enabled, Mode current)
{
    if (!enabled)
        return Mode::hidden;
    if (phase.is(PillPhase::Kind::recording))
        return dead ? Mode::dead : Mode::live;
    if (phase.is(PillPhase::Kind::processing))
        return current == Mode::hidden ? Mode::hidden : Mode::writing;
    return Mode::hidden;
}

QString PointerMicModel::modeName() const
{
    switch (m_mode) {
    case Mode::hidden: return QStringLiteral("hidden");
    case Mode::live: return QStringLiteral("live");
    case Mode::writing: return QStringLiteral("writing");
    case Mode::dead: return QStringLiteral("dead");
    }
    return {};
}

void PointerMicModel::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    // Emptied before the mode changes, so listeners to modeChanged do not see the level of the
    // previous take.
    if (m_mode == Mode::hidden && m_level != 0) {
        m_level = 0;
        Q_EMIT levelChanged();
    }
    m_mode = mode;
    Q_EMIT modeChanged();
}

void PointerMicModel::setTranslate(bool on)
{
    if (on == m_translate)
        return;
    m_translate = on;
    // The colours depend on this flag and are announced through modeChanged, so that signal is
    // sent although the mode stays the same.
    Q_EMIT modeChanged();
}

void PointerMicModel::push(float raw)
{
    // The range 0.06 to 1 is stretched to 0 to 1: a raw 0.53 becomes 0.5. From a level of 1, that
    // value eases the level to 0.2 * 0.5 + 0.8 * 1 = 0.9.
    const float v = std::clamp((raw - 0.06f) / 0.94f, 0.0f, 1.0f);
    const double next = v > m_level ? double(v) : 0.2 * double(v) + 0.8 * m_level;
    if (next == m_level)
        return;
    m_level = next;
    Q_EMIT levelChanged();
}

QColor PointerMicModel::disc() const
{
    // A dead microphone takes precedence over the translate colour here, whereas fill() ignores
    // the mode.
    if (m_mode == Mode::dead)
        return srgb(0x3C1E0A, 0.88);
    if (m_translate)
        return srgb(0x1E3446, 0.9);
    QColor deep = PaletteTokens::evergreenDeep();
    deep.setAlphaF(0.86f);
    return deep;
}

QColor PointerMicModel::fill() const { return m_translate ? srgb(0x8FB4D3) : PaletteTokens::oakLight(); }

QColor PointerMicModel::line() const { return m_mode == Mode::dead ? PaletteTokens::poppy() : srgb(0xFFFFFF); }

} // namespace vq
