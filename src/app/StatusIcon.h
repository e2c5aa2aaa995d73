#pragma once

#include <QIcon>
#include <QString>

namespace vq {

// The status item's image: the symbol "waveform.circle.fill" when signed in, "waveform.circle"
// when signed out, drawn greyed when the item appears disabled.
namespace StatusIcon {

QString symbolName(bool signedIn);
// The drawn symbol at several sizes, so every tray picks a sharp one.
QIcon icon(const QString& symbol, bool appearsDisabled);

} // namespace StatusIcon

} // namespace vq
