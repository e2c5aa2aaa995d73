/*
 * Builds the transforms tab's sheet models from one set of shared settings, layout, capture and
 * service links. The references are handed on to each sheet, while the links are copied into it.
 */
#include "transforms/TransformPages.h"

#include <QQmlEngine>

namespace vq {

TransformPages::TransformPages(ShortcutSettings& settings, const KeyLayout& layout, ShortcutCapture& capture,
                               TransformSheetModel::Links links, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_layout(layout)
    , m_capture(capture)
    , m_links(std::move(links))
    , m_cards(settings, layout)
{ }

TransformSheetModel* TransformPages::make(QObject* sheet, const QString& transform)
{
    const auto t = fromWire<Transform>(transform);
    // An unknown name gives a null model, so the caller must check before using it.
    if (!t)
        return nullptr;
    auto* model = new TransformSheetModel(*t, m_settings, m_layout, m_capture, m_links, sheet);
    // Ended by its sheet, never by the script engine.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

} // namespace vq
#include "hotkeys/ShortcutSettings.h"
