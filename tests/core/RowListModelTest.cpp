#include "core/RowListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct Row {
    int id = 0;
    QString text;
    bool operator==(const Row&) const = default;
};

class Rows : public RowListModel<Row> {
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        const Row* row = rowAt(index.row());
        return row && role == Qt::DisplayRole ? QVariant(row->text) : QVariant();
    }
    void set(QList<Row> next)
    {
        replaceRows(std::move(next), [](const Row& a, const Row& b) { return a.id == b.id; });
    }
    QList<Row> rows() const { return m_rows; }
};

// The signals of one replacement, as a line a person can read: "-1..2" rows removed, "+0..0"
// inserted, "~3..4" changed, "reset".
struct Told {
    explicit Told(Rows& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int a, int b) { said << QStringLiteral("-%1..%2").arg(a).arg(b); });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                         [this](const QModelIndex&, int a, int b) { said << QStringLiteral("+%1..%2").arg(a).arg(b); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a, const QModelIndex& b) {
            said << QStringLiteral("~%1..%2").arg(a.row()).arg(b.row());
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { said << QStringLiteral("reset"); });
    }
    QStringList said;
};

QList<Row> rowsOf(std::initializer_list<int> ids, const QString& text = QStringLiteral("t"))
{
    QList<Row> out;
    for (int id : ids)
        out.append({id, text + QString::number(id)});
    return out;
}

TEST(RowListModelTest, TellsTheLeastChangeThatReachesTheNewRows)
{
    QList<Row> changedSecond = rowsOf({1, 2, 3});
    changedSecond[1].text = QStringLiteral("new words");
    QList<Row> newTopChangedOldTop = rowsOf({0, 1, 2, 3});
    newTopChangedOldTop[1].text = QStringLiteral("no longer first of its day");

    const struct {
        const char* what;
        QList<Row> before;
        QList<Row> after;
        QStringList told;
    } cases[] = {
        {"a row on top", rowsOf({1, 2, 3}), rowsOf({0, 1, 2, 3}), {"+0..0"}},
        {"a row on top, the old top changed", rowsOf({1, 2, 3}), newTopChangedOldTop, {"+0..0", "~1..1"}},
        {"a row at the end", rowsOf({1, 2}), rowsOf({1, 2, 3}), {"+2..2"}},
        {"a row gone in the middle", rowsOf({1, 2, 3, 4}), rowsOf({1, 4}), {"-1..2"}},
        {"one row's content", rowsOf({1, 2, 3}), changedSecond, {"~1..1"}},
        {"nothing", rowsOf({1, 2, 3}), rowsOf({1, 2, 3}), {}},
        {"the first rows", {}, rowsOf({1, 2}), {"+0..1"}},
        {"every row gone", rowsOf({1, 2}), {}, {"-0..1"}},
        {"nothing kept at either end", rowsOf({1, 2, 3}), rowsOf({4, 2, 5}), {"reset"}},
    };
    for (const auto& c : cases) {
        Rows model;
        model.set(c.before);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        Told told(model);
        model.set(c.after);
        EXPECT_EQ(told.said, c.told) << c.what << ": " << told.said.join(' ').toStdString();
        EXPECT_EQ(model.rows(), c.after) << c.what;
        EXPECT_EQ(model.rowCount(), c.after.size()) << c.what;
    }
}

} // namespace
