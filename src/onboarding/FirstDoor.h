/*
 * Pairs each first door with its wire name; the table's row order is also the order in which
 * FirstDoorModel lists doors and picks a replacement, so moving a row changes both.
 */
#pragma once

#include "core/WireValue.h"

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

} // namespace vq
