#include "onboarding/RelaunchNote.h"

namespace vq {

namespace {

QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace

QJsonObject RelaunchNote::toStored() const
{
    return {{QStringLiteral("run"), toWire(run)},
            {QStringLiteral("step"), toWire(step)},
            {QStringLiteral("userRequested"), flag(userRequested)},
            {QStringLiteral("translation"), flag(translation)}};
}

std::optional<RelaunchNote> RelaunchNote::fromStored(const QJsonObject& stored)
{
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (!it.value().isString())
            return std::nullopt;
    const auto run = fromWire<OnboardingRun>(stored.value(QStringLiteral("run")).toString());
    const auto step = fromWire<OnboardingStep>(stored.value(QStringLiteral("step")).toString());
    if (!run || !step)
        return std::nullopt;
    RelaunchNote note;
    note.run = *run;
    note.step = *step;
    note.userRequested = stored.value(QStringLiteral("userRequested")).toString() == u"1";
    note.translation = stored.value(QStringLiteral("translation")).toString() == u"1";
    return note;
}

} // namespace vq
