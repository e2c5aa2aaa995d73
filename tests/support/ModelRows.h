#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QVariantMap>

namespace vq::test {

// A list model's rows as a view reads them: each row's values by role name.
inline QList<QVariantMap> rowsOf(const QAbstractItemModel& model)
{
    QList<QVariantMap> rows;
    const QHash<int, QByteArray> roles = model.roleNames();
    for (int row = 0; row < model.rowCount(); ++row) {
        QVariantMap values;
        for (auto it = roles.cbegin(); it != roles.cend(); ++it)
            values.insert(QString::fromLatin1(it.value()), model.data(model.index(row, 0), it.key()));
        rows.append(values);
    }
    return rows;
}

} // namespace vq::test
