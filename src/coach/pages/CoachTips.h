#pragma once

#include "core/Clock.h"
#include "core/DayGroup.h"
#include "core/RowListModel.h"
#include "history/HistorySuggestion.h"

#include <QAbstractListModel>
#include <QDate>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class HistoryStore;

// The coach page's tips tab: every finding kept in the account's history, newest take first, one
// block per calendar day. A row opens its take's suggestions card.
class CoachTips : public RowListModel<DayRow<HistorySuggestion>> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // "signedOut" (the history has no account), "empty" or "list".
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        KindLabelRole,
        BeforeRole,
        AfterRole,
        TimeRole,
        DayLabelRole,
        FirstOfDayRole,
        LastOfDayRole,
        FirstDayRole,
    };

    struct Links {
        std::function<void(const QUuid&)> showSuggestionsCard;
    };

    // Without a store the tab stays signed out. `store` must outlive the model. The local date of
    // the clock's wall time is today for the days' headings.
    CoachTips(HistoryStore* store, Links links, Clock& clock = Clock::shared(), QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString state() const;

    Q_INVOKABLE void open(int row);

Q_SIGNALS:
    void stateChanged();

private:
    void rebuild();

    HistoryStore* m_store;
    Links m_links;
    Clock& m_clock;
    QString m_lastState;
};

} // namespace vq
