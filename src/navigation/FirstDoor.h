#pragma once

#include "core/WireValue.h"

#include <QString>

namespace vq {

// Where the walkthrough suggests dictating first.
enum class FirstDoor {
    message,
    email,
    ai,
    cursor,
    note,
    document
};

template <>
struct WireTable<FirstDoor> {
    static constexpr const char* name = "first door";
    static constexpr WireRow<FirstDoor> rows[] = {{FirstDoor::message, "message"}, {FirstDoor::email, "email"},
                                                  {FirstDoor::ai, "ai"},           {FirstDoor::cursor, "cursor"},
                                                  {FirstDoor::note, "note"},       {FirstDoor::document, "document"}};
};

// What the first-door modal shows of a door: its title, the symbol of its chip, and the sample
// of dictating there (the words as spoken and the text as it lands; verbatim, not translated).
struct DoorLook {
    QString title;
    QString symbol;
    QString said;
    QString typed;
};
DoorLook doorLook(FirstDoor door);

} // namespace vq
