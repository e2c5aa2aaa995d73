#pragma once

#include "style/DictationLanguage.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The languages step's checklist: the search's finds, or with no search the picks first, then
// the suggestions and every other language by name; English never. Each row says whether it is
// picked and whether it can be ticked (not while two others are picked).
class LanguageRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The walkthrough's answers make the language rows.")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool full READ full NOTIFY picksChanged)
    // The list box's height, and how many rows a still picture shows.
    Q_PROPERTY(int listHeight READ listHeight NOTIFY picksChanged)
    Q_PROPERTY(int flatRows READ flatRows NOTIFY picksChanged)
public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        // The language's own name, empty when it reads as the name.
        AutonymRole,
        PickedRole,
        EnabledRole
    };

    explicit LanguageRows(QObject* parent = nullptr);

    // The codes shown for an empty search: the picks, then `suggested` and `all` without picks,
    // English or repeats.
    static QStringList suggestionCodes(const QStringList& picks, const QStringList& suggested, const QStringList& all);
    // The rows for a query (trimmed of spaces and tabs) and the picks, from `table`.
    static QList<SpokenLanguages::Item> rows(const SpokenLanguages::Table& table, const QString& query,
                                             const QStringList& picks);
    static QList<SpokenLanguages::Item> rows(const QString& query, const QStringList& picks)
    {
        return rows(*SpokenLanguages::table(), query, picks);
    }

    QString query() const { return m_query; }
    void setQuery(const QString& value);
    void setPicks(const QStringList& picks);
    // Lets go of the rows and of the languages' table they came from, once no view shows them
    // (the window that lists them ended): a view that asks again finds them anew.
    void release();
    bool full() const;
    int listHeight() const { return full() ? 236 : 266; }
    int flatRows() const { return full() ? 6 : 7; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void queryChanged();
    void picksChanged();

private:
    void rebuild();
    // The rows, found the first time a view asks: the model is made with the walkthrough's
    // answers at launch, long before (if ever) its step shows.
    const QList<SpokenLanguages::Item>& shownRows() const;

    QString m_query;
    QStringList m_picks;
    // Held while the rows are, so a search typed over them reuses the table.
    mutable std::shared_ptr<const SpokenLanguages::Table> m_table;
    mutable std::optional<QList<SpokenLanguages::Item>> m_rows;
};

} // namespace vq
