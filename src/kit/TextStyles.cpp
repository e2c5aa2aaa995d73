#include "kit/TextStyles.h"

#include "kit/KitFonts.h"

namespace vq {

// The serif design of the system font is the bundled serif face.
QFont TextStyles::pageTitle() { return KitFonts::sized(KitFonts::serif(), 26, QFont::Medium); }

QFont TextStyles::brand() { return KitFonts::sized(KitFonts::serif(), 15, QFont::DemiBold); }

QFont TextStyles::title() { return KitFonts::system(15, QFont::DemiBold); }

QFont TextStyles::body() { return KitFonts::system(13); }

QFont TextStyles::caption() { return KitFonts::system(12); }

} // namespace vq
