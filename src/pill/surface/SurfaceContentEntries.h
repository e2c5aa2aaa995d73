#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace vq {

// One layer's fade: from an opacity to another, after a delay, over a length with an ease-out.
struct LayerFade {
    double from = 0;
    double to = 1;
    qint64 startMs = 0;
    double delay = 0;
    double seconds = 0;

    double at(qint64 nowMs) const;
    bool doneAt(qint64 nowMs) const;
};

// A content on the bottom surface: its kind (the view's layer: "recording", "message"...), its
// identity and its fade.
struct ContentEntry {
    QString layer;
    QString key;
    LayerFade fade;
};

// The contents on the bottom surface now, for the view to draw one content view each: those that
// are leaving, fading out, oldest first, then the current one, which is last. Roles: `kind` (its layer),
// `key`, `level` (the opacity at the time of the latest `advance`) and `current`. A content that
// leaves keeps its row (and so its view) until its fade is done. Main thread.
class SurfaceContentEntries : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        KeyRole,
        LevelRole,
        CurrentRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<ContentEntry>& entries() const { return m_entries; }
    // The current content; null before the first.
    const ContentEntry* current() const { return m_entries.isEmpty() ? nullptr : &m_entries.constLast(); }

    // `entry` becomes the current content at `now`; the one before it leaves, fading out from where
    // it stands over `outSeconds`.
    void replace(const ContentEntry& entry, double outSeconds, qint64 now);
    // The current content alone, fully shown: every leaving one is gone.
    void settle(qint64 now);
    // Moves the levels to `now` and drops the leaving contents whose fade is done. True while a
    // fade still runs.
    bool advance(qint64 now);

private:
    void dropLeaving(qint64 now, bool all);

    QList<ContentEntry> m_entries;
    qint64 m_now = 0;
};

} // namespace vq
