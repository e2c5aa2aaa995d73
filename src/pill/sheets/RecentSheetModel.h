#pragma once

#include "history/HistoryEntry.h"
#include "history/RecentTakes.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class BarState;

// The bar's recent sheet: the dictations a person can paste again, newest first, each with how
// long ago it was made, into which application, and whether it was translated. The rows are
// built when the sheet opens (refresh()), from at most the history's 50 newest entries, and the
// ages are those of that moment. A row pastes its dictation again through the pill. Main thread.
class RecentSheetModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's sheets.")
    Q_PROPERTY(bool empty READ empty NOTIFY rowsChanged)
    // The words of a translated row's badge, naming the spoken language it was translated from.
    Q_PROPERTY(QString badge READ badge NOTIFY rowsChanged)

public:
    struct Links {
        // The history's entries, newest first.
        std::function<QList<HistoryEntry>()> entries;
        // The display name of an application by its id (looked up in the installed applications'
        // index, never read from a path).
        std::function<QString(const QString& appId)> appName;
        // The translate badge's words for the spoken languages of the moment.
        std::function<QString()> badge;
    };

    enum Role {
        textRole = Qt::UserRole + 1,
        metaRole,
        translatedRole
    };

    RecentSheetModel(BarState& bar, Links links, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool empty() const { return m_rows.isEmpty(); }
    const QString& badge() const { return m_badge; }

    // Rebuilds the rows from the history as it is now.
    Q_INVOKABLE void refresh();
    // The sheet came on screen (the rows are rebuilt) or left it. While it is on screen a change of
    // the history rebuilds them; a closed sheet does nothing.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close() { m_open = false; }
    void historyChanged();
    // Pastes the dictation of row `row` again (count 1 from that offset).
    Q_INVOKABLE void paste(int row);

    // The row's second line: "just now" under a minute, else the short relative age; followed by
    // the application's name when the dictation went to one.
    static QString meta(const RecentTakes::Item& item, const QDateTime& now,
                        const std::function<QString(const QString&)>& appName);
    // Whether the first history entry with the item's time and text was translated.
    static bool isTranslated(const RecentTakes::Item& item, const QList<HistoryEntry>& entries);

Q_SIGNALS:
    void rowsChanged();

private:
    struct Row {
        QString text;
        QString meta;
        bool translated = false;
    };

    QPointer<BarState> m_bar;
    Links m_links;
    QList<Row> m_rows;
    QString m_badge;
    bool m_open = false;
};

} // namespace vq
