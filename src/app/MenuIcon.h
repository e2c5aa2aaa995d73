#pragma once

#include <QIcon>
#include <QString>

namespace vq {

// The icons of the status menu's items. Each item names a symbol; the desktop's icon theme draws
// it when the theme has the freedesktop icon of that meaning, and the bundled symbol face draws it
// otherwise, in the menu's text colour, so no item goes without its picture on a bare desktop.
class MenuIcon {
public:
    // The freedesktop icon name standing for `symbol`; empty when no standard icon means the same.
    static QString themeName(const QString& symbol);
    // The icon of `symbol`: the theme's, else the drawn one. Null for an empty symbol.
    static QIcon of(const QString& symbol);
    // The symbol drawn with the bundled face, at any size, in the palette's text colour (its
    // disabled colour for a disabled item).
    static QIcon drawn(const QString& symbol);
};

} // namespace vq
