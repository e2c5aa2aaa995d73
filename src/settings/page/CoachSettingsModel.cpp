/*
 * Offers the coach preferences to QML as strings: enum values go out as their wire names and are
 * parsed back when set, with titles and blurbs looked up for the current choice. The model stores
 * no choice itself; a setter writes to CoachSettings, whose change signals come back as changed().
 */
#include "settings/page/CoachSettingsModel.h"

#include "coach/CoachSettings.h"
#include "core/Localized.h"

namespace vq {

namespace {

constexpr CoachDisplay kDisplays[] = {CoachDisplay::starter, CoachDisplay::full};
constexpr CoachDwell kDwells[] = {CoachDwell::brief, CoachDwell::standard, CoachDwell::long_};

template <class E, size_t N>
QStringList wireNames(const E (&values)[N])
{
    QStringList names;
    for (E value : values)
        names.append(toWire(value));
    return names;
}

} // namespace

CoachSettingsModel::CoachSettingsModel(CoachSettings& coach, QObject* parent) : QObject(parent), m_coach(coach)
{
    // One signal serves both preferences because the dwell texts depend on the display too: a new
    // display changes the seconds they name.
    connect(&m_coach, &CoachSettings::coachDisplayChanged, this, &CoachSettingsModel::changed);
    connect(&m_coach, &CoachSettings::coachDwellChanged, this, &CoachSettingsModel::changed);
}

int CoachSettingsModel::dwellSeconds(CoachDwell dwell, CoachDisplay display)
{
    // The vq:: prefix is needed: without it the name would find this method, which would then call
    // itself without end.
    return vq::dwellSeconds(dwell, display);
}

QString CoachSettingsModel::dwellOption(CoachDwell dwell, CoachDisplay display)
{
    return localized(QStringLiteral("settings.coach.dwell.option %@ %lld"),
                     {title(dwell), dwellSeconds(dwell, display)});
}

QStringList CoachSettingsModel::displays() const { return wireNames(kDisplays); }

QString CoachSettingsModel::display() const { return toWire(m_coach.coachDisplay()); }

void CoachSettingsModel::setDisplay(const QString& display)
{
    // A name that matches no display leaves the preference as it was.
    if (const auto d = fromWire<CoachDisplay>(display))
        m_coach.setCoachDisplay(*d);
}

QString CoachSettingsModel::displayDetail() const { return blurb(m_coach.coachDisplay()); }

QString CoachSettingsModel::displayTitle(const QString& display) const
{
    const auto d = fromWire<CoachDisplay>(display);
    // An unknown name is returned as it came, so the option still has a text.
    return d ? title(*d) : display;
}

QStringList CoachSettingsModel::dwells() const { return wireNames(kDwells); }

QString CoachSettingsModel::dwell() const { return toWire(m_coach.coachDwell()); }

void CoachSettingsModel::setDwell(const QString& dwell)
{
    if (const auto d = fromWire<CoachDwell>(dwell))
        m_coach.setCoachDwell(*d);
}

QString CoachSettingsModel::dwellDetail() const { return blurb(m_coach.coachDwell(), m_coach.coachDisplay()); }

QString CoachSettingsModel::dwellTitle(const QString& dwell) const
{
    const auto d = fromWire<CoachDwell>(dwell);
    return d ? dwellOption(*d, m_coach.coachDisplay()) : dwell;
}

} // namespace vq
