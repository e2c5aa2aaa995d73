#pragma once

#include <QString>

namespace vq {

// Where Voxquill keeps its files, from the XDG base directories (read on every call, so a test
// can point them elsewhere before use).
namespace Paths {
// $XDG_STATE_HOME/Voxquill: the local log.
QString stateDir();
// $XDG_DATA_HOME/Voxquill: per-account history, breadcrumbs, ducked volume.
QString dataDir();
// $XDG_CONFIG_HOME/Voxquill: the preferences file.
QString configDir();
// $XDG_CACHE_HOME/Voxquill: downloads that can be fetched again (updates).
QString cacheDir();
// $XDG_CONFIG_HOME: the parent of autostart entries.
QString configHome();
// $XDG_RUNTIME_DIR, or a private folder under the temporary folder when it is not set.
QString runtimeDir();
} // namespace Paths

} // namespace vq
