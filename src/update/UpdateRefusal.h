#pragma once

#include "core/Result.h"

#include <QString>

namespace vq {

// Why an update was not installed, in plain words for the log ("the signature does not match").
struct UpdateRefusal {
    QString why;
};

inline UpdateRefusal refused(const QString& why) { return UpdateRefusal{why}; }

template <class T>
using UpdateResult = Result<T, UpdateRefusal>;

} // namespace vq
