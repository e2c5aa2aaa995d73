/*
 * Empties Qt's private font cache, whose instance belongs to the calling thread.
 */
#include "platform/FontEngines.h"

#include <QtGui/private/qfont_p.h>

namespace vq::FontEngines {

void giveBack() { QFontCache::instance()->clear(); }

} // namespace vq::FontEngines
