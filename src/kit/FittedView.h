#pragma once

#include <QUrl>
#include <QVariantMap>
#include <QWindow>

#include <memory>

namespace vq {

// A small window over one QML root item (`source`, given `properties`), sized to the item's
// implicit size as it changes and centred on the screen; shown by the caller.
std::unique_ptr<QWindow> makeFittedView(const QUrl& source, const QVariantMap& properties, Qt::WindowFlags flags);

} // namespace vq
