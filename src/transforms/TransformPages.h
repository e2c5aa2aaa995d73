#pragma once

#include "transforms/TransformCards.h"
#include "transforms/TransformSheetModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The transforms tab: its cards, and a fresh model for each try-it sheet it opens, whose view
// state (the try and its outcome, the last refused shortcut) goes with the sheet.
class TransformPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(TransformCards* cards READ cards CONSTANT)
public:
    // `settings`, `layout` and `capture` must outlive the pages.
    TransformPages(ShortcutSettings& settings, const KeyLayout& layout, ShortcutCapture& capture,
                   TransformSheetModel::Links links, QObject* parent = nullptr);

    TransformCards* cards() { return &m_cards; }

    // The model of `transform`'s sheet, owned by `sheet`, which ends it; none for an unknown name.
    Q_INVOKABLE vq::TransformSheetModel* make(QObject* sheet, const QString& transform);

private:
    ShortcutSettings& m_settings;
    const KeyLayout& m_layout;
    ShortcutCapture& m_capture;
    TransformSheetModel::Links m_links;
    TransformCards m_cards;
};

} // namespace vq
