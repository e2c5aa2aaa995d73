#pragma once

#include "service/SessionUser.h"

#include <QString>

#include <optional>

namespace vq {

// Who signs the style cards' sample messages, and the letter of their avatar, from the signed-in
// user (none when signed out).
namespace StylePeople {

// Signs a sample when the display name has no word.
inline constexpr const char* kFallbackSigner = "Sam";

// The display name's first word, else the fallback name.
QString signer(const std::optional<SessionUser>& user);
// The first letter, upper-cased, of the first of display name, user name and e-mail that is more
// than spaces; "Y" when signed out or when none is.
QString initial(const std::optional<SessionUser>& user);

} // namespace StylePeople

} // namespace vq
