/*
 * Builds what the modal shows for one door, afresh on each call and with no state kept between
 * calls. The title goes through the localised texts by key, while the symbol and both sample
 * strings are literals that stay the same in every language.
 */
#include "navigation/FirstDoor.h"

#include "core/Localized.h"

namespace vq {

DoorLook doorLook(FirstDoor door)
{
    // There is no default label, so a compiler that checks enum switches can report a door added
    // without a look.
    switch (door) {
    case FirstDoor::message:
        return {localized("onboarding.door.message"), QStringLiteral("bubble.left"),
                QStringLiteral("sounds good see you at seven"), QStringLiteral("Sounds good, see you at 7!")};
    case FirstDoor::email:
        return {localized("onboarding.door.email"), QStringLiteral("envelope"),
                QStringLiteral("hi ilvane the demo moves to friday ill send the new deck tonight"),
                QStringLiteral("Hi Ilvane, the demo moves to Friday. I\u2019ll send the new deck tonight.")};
    case FirstDoor::ai:
        return {localized("onboarding.door.ai"), QStringLiteral("sparkle"),
                QStringLiteral("summarize this thread in three bullets for my manager"),
                QStringLiteral("Summarize this thread in three bullets for my manager.")};
    case FirstDoor::cursor:
        return {localized("onboarding.door.cursor"), QStringLiteral("chevron.left.forwardslash.chevron.right"),
                QStringLiteral("make the upload handler retry twice before it fails"),
                QStringLiteral("Make the upload handler retry twice before it fails.")};
    // One spoken sentence lands as two bulleted lines: the joining "and" is dropped, and the line
    // break is part of the string.
    case FirstDoor::note:
        return {localized("onboarding.door.note"), QStringLiteral("list.bullet.rectangle"),
                QStringLiteral("call the landlord and book the flights"),
                QStringLiteral("\u2022 Call the landlord\n\u2022 Book the flights")};
    case FirstDoor::document:
        return {localized("onboarding.door.document"), QStringLiteral("doc"),
                QStringLiteral("the launch moves to friday so the demo can be finished"),
                QStringLiteral("The launch moves to Friday, so the demo can be finished.")};
    }
    // Reached only by a value outside the enum, such as a cast integer; the four strings are then
    // null.
    return {};
}

} // namespace vq
