#pragma once

// The phone-number matcher (libphonenumber, with protobuf and abseil under it) as a library of its
// own, loaded the first time a text is searched for phone numbers (LazyModule): the program and
// the library share this entry point.

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace vq::PhoneNumberModule {

inline constexpr const char* kName = "voxquill-phone";
inline constexpr const char* kFind = "vq_find_phone_numbers";

// Appends to `found` the phone numbers possible in `text` for the `region` ("US"), as ranges of
// the text in UTF-16 units, in their order; false when the matcher cannot run.
using Find = bool (*)(const QString& text, const QByteArray& region, QList<std::pair<qsizetype, qsizetype>>* found);

} // namespace vq::PhoneNumberModule
