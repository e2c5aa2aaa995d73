#pragma once

#include "core/Result.h"
#include "platform/TextServices.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vq {

// `voxquill --transform <name>`: a launcher's desktop action asking the running application to
// transform the primary selection. The name is one of the four transforms, given once; anything
// else is refused with a line for the terminal, which never repeats the bytes it was given.
namespace TransformOption {

// The transform the arguments (without the program's name) ask for; nothing when the option is
// not given; the refusal when it is given wrongly.
std::optional<Result<TextServices::Method, QString>> parse(const QList<QByteArray>& arguments);

} // namespace TransformOption

} // namespace vq
