#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace vq {

class BarState;

// The bar's hide sheet: the four lengths of time the bar can be hidden for, in their order. A row
// asks the pill to hide the bar that long (the panel stores the moment it comes back). Main
// thread.
class HideSheetModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's sheets.")

public:
    static constexpr std::array<double, 4> kDurations{60, 300, 3600, 43200};

    enum Role {
        titleRole = Qt::UserRole + 1,
        secondsRole
    };

    explicit HideSheetModel(BarState& bar, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Hides the bar for the length of row `row`.
    Q_INVOKABLE void choose(int row);

    // The title of a length in seconds: one minute, five minutes, one hour, and twelve hours for
    // any other length.
    static QString title(double seconds);

private:
    QPointer<BarState> m_bar;
};

} // namespace vq
