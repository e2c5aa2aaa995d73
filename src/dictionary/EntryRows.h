#pragma once

#include "dictionary/DictionaryTerms.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The dictionary page's visible terms as rows: everything a row draws, worked out here.
class EntryRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dictionary page")
public:
    enum Role {
        TermRole = Qt::UserRole + 1,
        CategoryRole, // the wire value
        CategoryTitleRole,
        ChipFillRole,
        ChipInkRole,
        RestingRole,
        LearnedRole,
        ListenOnlyRole,
        FactsRole, // the fact line's items
        RestingLineRole,
        LifeFractionRole,
        LifeFillRole, // the fill's width in points
        LifeLowRole,
        LifeLabelRole,
        HoveredRole, // drawn as if the pointer were over it
        WhyShownRole,
        WhyLinesRole, // {label, value}
    };

    // What the rows are drawn against besides their entries.
    struct Context {
        QDateTime now;
        bool insights = false;
        QString why; // the term whose judgement is open
        QString hoverTerm;
    };

    explicit EntryRows(QObject* parent = nullptr);

    // Replaces the rows; rows that keep their terms in the same order are updated in place, so a
    // row's own state (a rename under way) survives a refresh that leaves it where it was.
    void set(QList<DictionaryEntry> entries, Context context);
    const QList<DictionaryEntry>& entries() const { return m_entries; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<DictionaryEntry> m_entries;
    Context m_context;
};

} // namespace vq
