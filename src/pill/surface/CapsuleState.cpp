/*
 * Holds what the recording capsule shows and signals each change to its views. Writers go through
 * the setters, which hand field, new value and signal to assignNotifying. The nudge texts and the
 * countdown colour are not stored but worked out from the nudge and the remaining seconds when
 * read, so they share those fields' signals.
 */
#include "pill/surface/CapsuleState.h"

#include "core/Localized.h"
#include "pill/PillFields.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The parentheses matter: with braces this would be a list of two entries, 14 and 0.06, instead of
// 14 entries of 0.06.
const QList<float> kQuietLevels(CapsuleState::kLevelCount, CapsuleState::kLevelFloor);

// Mixes each channel linearly, t = 0 giving `from` and t = 1 giving `to`. The result is opaque
// whatever alpha the inputs have.
QColor blend(const QColor& from, const QColor& to, double t)
{
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), 1.0f);
}

} // namespace

CapsuleState::CapsuleState(QObject* parent) : QObject(parent), m_levels(kQuietLevels) { }

CapsuleState::~CapsuleState() = default;

void CapsuleState::pushLevel(float level)
{
    QList<float> levels = m_levels;
    // One entry leaves for each that joins, which keeps the length at kLevelCount. The check is
    // there because removeFirst must not be called on an empty list.
    if (!levels.isEmpty())
        levels.removeFirst();
    // A level of 0.02 is stored as 0.06; no upper limit is applied.
    levels.append(std::max(level, kLevelFloor));
    m_levels = levels;
    Q_EMIT levelsChanged();
}

void CapsuleState::clearLevels() { assignNotifying(this, m_levels, kQuietLevels, &CapsuleState::levelsChanged); }

void CapsuleState::setMicSymbol(const QString& symbol)
{
    assignNotifying(this, m_micSymbol, symbol, &CapsuleState::micSymbolChanged);
}

void CapsuleState::setStyleTag(const std::optional<StyleTag>& tag)
{
    // The tag's text and category both follow this one signal. Clearing the tag leaves the shown
    // flag and the width as they were.
    assignNotifying(this, m_styleTag, tag, &CapsuleState::styleTagChanged);
}

void CapsuleState::setStyleTagShown(bool value)
{
    assignNotifying(this, m_styleTagShown, value, &CapsuleState::styleTagShownChanged);
}

void CapsuleState::setStyleTagWidth(double width)
{
    assignNotifying(this, m_styleTagWidth, width, &CapsuleState::styleTagWidthChanged);
}

void CapsuleState::setCapsuleMeasure(const std::optional<CapsuleMeasure>& measure)
{
    assignNotifying(this, m_capsuleMeasure, measure, &CapsuleState::capsuleMeasureChanged);
}

void CapsuleState::reportCapsuleWidth(const QString& key, double width)
{
    const CapsuleMeasure measure{key, width};
    // Compared here because the setter notifies for equal values too. With no measure yet the two
    // count as different, so a first report is stored.
    if (m_capsuleMeasure != measure)
        setCapsuleMeasure(measure);
}

std::optional<double> CapsuleState::measuredCapsule(const QString& key) const
{
    // Only the latest measure is kept, so a report for another key makes the earlier key return
    // nothing.
    if (m_capsuleMeasure && m_capsuleMeasure->key == key)
        return m_capsuleMeasure->width;
    return std::nullopt;
}

void CapsuleState::setRemainingSeconds(const std::optional<int>& seconds)
{
    assignNotifying(this, m_remainingSeconds, seconds, &CapsuleState::remainingSecondsChanged);
}

void CapsuleState::setNudge(const std::optional<SpeechNudge>& nudge)
{
    assignNotifying(this, m_nudge, nudge, &CapsuleState::nudgeChanged);
}

void CapsuleState::setGateQuiet(bool value)
{
    assignNotifying(this, m_gateQuiet, value, &CapsuleState::gateQuietChanged);
}

void CapsuleState::setMicQuietHint(const std::optional<QString>& deviceName)
{
    assignNotifying(this, m_micQuietHint, deviceName, &CapsuleState::micQuietHintChanged);
}

void CapsuleState::setMicHintPickerOpen(bool value)
{
    assignNotifying(this, m_micHintPickerOpen, value, &CapsuleState::micHintPickerOpenChanged);
}

std::optional<std::pair<QString, QString>> CapsuleState::nudgeText() const
{
    if (!m_nudge)
        return std::nullopt;
    switch (m_nudge->kind()) {
    case SpeechNudge::Kind::stopping:
        return std::pair(localized("pill.nudge.stopping %lld", qint64(m_nudge->seconds())),
                         localized("pill.nudge.stopping.help %lld", qint64(m_nudge->seconds())));
    case SpeechNudge::Kind::quiet: return std::pair(localized("pill.nudge.quiet"), localized("pill.nudge.quiet.help"));
    case SpeechNudge::Kind::stillThere:
        return std::pair(localized("pill.nudge.stillThere"), localized("pill.nudge.stillThere.help"));
    // These kinds have no words: a nudge is set, yet nudgeWord and nudgeHelp come out empty.
    case SpeechNudge::Kind::noSpeech:
    case SpeechNudge::Kind::autoFinish: break;
    }
    return std::nullopt;
}

QString CapsuleState::nudgeWord() const
{
    const auto text = nudgeText();
    return text ? text->first : QString();
}

QString CapsuleState::nudgeHelp() const
{
    const auto text = nudgeText();
    return text ? text->second : QString();
}

// Reads countdownLead, which has no signal of its own: a new lead reaches the views with the next
// remainingSecondsChanged, so set it before the seconds.
std::optional<QColor> CapsuleState::urgencyTint() const
{
    if (!m_remainingSeconds)
        return std::nullopt;
    double f = 0;
    // With a lead of 60, 45 seconds left give 0.25 and 15 give 0.75. A lead below 1 skips the
    // division and leaves the colour at yellow.
    if (countdownLead >= 1)
        f = 1.0 - double(*m_remainingSeconds) / double(countdownLead);
    if (std::isnan(f))
        f = 0;
    // More time left than the lead, such as 90 of 60, gives -0.5 and stays yellow; seconds below 0
    // stay red.
    f = std::clamp(f, 0.0, 1.0);
    static const QColor yellow(242, 201, 76);
    static const QColor red(229, 72, 77);
    const QColor orange = stoppingTint();
    // Each half of the ramp is stretched to 0..1: 0.25 becomes 0.5, midway from yellow to orange.
    // At exactly 0.5 the second half starts with a share of 0, which is orange, so the halves meet
    // without a jump.
    if (f < 0.5)
        return blend(yellow, orange, 2 * f);
    return blend(orange, red, 2 * (f - 0.5));
}

QVariant CapsuleState::remainingSecondsValue() const
{
    // An invalid QVariant reads as undefined in QML, which keeps "no countdown" apart from 0
    // seconds left.
    return m_remainingSeconds ? QVariant(*m_remainingSeconds) : QVariant();
}

} // namespace vq
