#pragma once

// The reader of release archives (libarchive, with the compression libraries under it) as a
// library of its own, loaded the first time an update is unpacked or its version read
// (LazyModule): the program and the library share these entry points.

#include <QString>

namespace vq::ArchiveModule {

inline constexpr const char* kName = "voxquill-archive";
inline constexpr const char* kUnpack = "vq_archive_unpack";
inline constexpr const char* kStatedVersion = "vq_archive_stated_version";

// Unpacks the .tar.gz or .tar.zst at `path` below the empty folder `root` (a canonical path),
// refusing any entry that could write outside it; false with the reason in `refusal` when not.
using Unpack = bool (*)(const QString& path, const QString& root, QString* refusal);
// The archive's VERSION file's text, trimmed, into `version`; false with the reason in `refusal`.
using StatedVersion = bool (*)(const QString& path, QString* version, QString* refusal);

} // namespace vq::ArchiveModule
