#pragma once

#include "pill/PillValues.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The open microphone menu's rows as a list the menu repeats: roles id, name and symbol.
class MicMenuRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The microphone menu owns its rows.")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        SymbolRole
    };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<MicMenuRow>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<MicMenuRow> m_rows;
};

// The pill's microphone menu: its rows while open, the selected and the hovered row, and the hit
// areas the menu reports. The microphone control writes it, the menu's view reads it and answers
// through the invokables, which emit the signals the session connects. Main thread only. Every
// assignment through a setter notifies, equal values included; the row frames are plain.
class MicMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pill state owns its microphone menu.")

    Q_PROPERTY(bool micMenuOpen READ micMenuOpen NOTIFY micMenuChanged)
    Q_PROPERTY(MicMenuRowList* micMenuRows READ rowList CONSTANT)
    Q_PROPERTY(QString micMenuSelected READ micMenuSelected NOTIFY micMenuSelectedChanged)
    Q_PROPERTY(QString micMenuHovered READ micMenuHoveredText WRITE setMicMenuHoveredText NOTIFY micMenuHoveredChanged)
    // The menu's frame in the pill's coordinates (plain: reading it wakes nobody).
    Q_PROPERTY(QRectF micMenuFrame READ micMenuFrame WRITE setMicMenuFrame)

public:
    using MicMenuRow = vq::MicMenuRow;

    explicit MicMenuState(QObject* parent = nullptr);
    ~MicMenuState() override;

    const std::optional<QList<MicMenuRow>>& rows() const { return m_rows; }
    void setRows(const std::optional<QList<MicMenuRow>>& rows);
    const QString& micMenuSelected() const { return m_selected; }
    void setMicMenuSelected(const QString& id);
    const std::optional<QString>& micMenuHovered() const { return m_hovered; }
    void setMicMenuHovered(const std::optional<QString>& id);
    // Hit areas of the rows (plain).
    QHash<QString, QRectF> micMenuRowFrames;
    Q_INVOKABLE void reportMicMenuRowFrame(const QString& id, const QRectF& frame)
    {
        micMenuRowFrames.insert(id, frame);
    }
    QRectF micMenuFrame() const { return m_frame; }
    void setMicMenuFrame(const QRectF& frame);
    // Forgets the reported hit areas (a new take lays the menu out again), without notifying.
    void clearFrames();

    Q_INVOKABLE void pickMicrophone() { Q_EMIT pickMicrophoneRequested(); }
    Q_INVOKABLE void chooseMicrophone(const QString& id) { Q_EMIT chooseMicrophoneRequested(id); }
    Q_INVOKABLE void dismissMicMenu() { Q_EMIT dismissMicMenuRequested(); }

    // QML forms of the typed values above.
    bool micMenuOpen() const { return m_rows.has_value(); }
    MicMenuRowList* rowList() const { return m_rowList; }
    QString micMenuHoveredText() const { return m_hovered.value_or(QString()); }
    void setMicMenuHoveredText(const QString& id);

Q_SIGNALS:
    void micMenuChanged();
    void micMenuSelectedChanged();
    void micMenuHoveredChanged();
    void pickMicrophoneRequested();
    void chooseMicrophoneRequested(const QString& rowId);
    void dismissMicMenuRequested();
    // The menu's reported frame changed.
    void framesChanged();

private:
    std::optional<QList<MicMenuRow>> m_rows;
    MicMenuRowList* m_rowList;
    QString m_selected;
    std::optional<QString> m_hovered;
    QRectF m_frame;
};

} // namespace vq
