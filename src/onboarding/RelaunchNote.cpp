#include "onboarding/RelaunchNote.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

template <class E>
Decoded<E> namedCase(const QString& text)
{
    if (const std::optional<E> known = fromWire<E>(text))
        return *known;
    return Json::invalid("names no case");
}

// A flag is kept as the text "1" or "0", and any other text reads as not set.
bool isSet(const QString& text) { return text == u"1"; }
QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

constexpr auto kNoteFields = Json::fields<RelaunchNote>(
    "a relaunch note", Json::required("run", &RelaunchNote::run).readAs<QString>(namedCase<OnboardingRun>),
    Json::required("step", &RelaunchNote::step).readAs<QString>(namedCase<OnboardingStep>),
    Json::defaulted("userRequested", &RelaunchNote::userRequested).readAs<QString>(isSet).writeAs(flag),
    Json::defaulted("translation", &RelaunchNote::translation).readAs<QString>(isSet).writeAs(flag));

} // namespace

QJsonObject RelaunchNote::toStored() const { return kNoteFields.write(*this); }

std::optional<RelaunchNote> RelaunchNote::fromStored(const QJsonObject& stored)
{
    // Only strings, members of no field included: a note some other hand wrote is no note.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (!it.value().isString())
            return std::nullopt;
    return kNoteFields.read(stored).toOptional();
}

} // namespace vq
