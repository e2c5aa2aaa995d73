#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

class StyleSettings;

// The quick settings' language drawer: a chip for each of six common languages and for every other
// spoken language chosen, numbered in the order chosen; a chip adds or removes its language, at
// most three. Every change is stored at once. Main thread.
class LanguageDrawerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's sheets.")
    Q_PROPERTY(bool full READ full NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString limitNote READ limitNote CONSTANT)

public:
    static constexpr int kLimit = 3;

    struct Chip {
        QString code;
        // Position in the chosen list, from 1; 0 when not chosen.
        int number = 0;
        // Not chosen while the list is full: it takes no click.
        bool dimmed = false;
        bool operator==(const Chip&) const = default;
    };

    enum Role {
        codeRole = Qt::UserRole + 1,
        nameRole,
        numberRole,
        chosenRole,
        dimmedRole
    };

    // `settings` must outlive the model.
    explicit LanguageDrawerModel(StyleSettings& settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The six fixed languages in their order, then every other chosen one in its order.
    static QList<Chip> chips(const QStringList& preferred);
    // The chosen languages' names joined by " + ", or "automatic" without any.
    static QString summary(const QStringList& preferred);
    QString summary() const;
    bool full() const;
    QString limitNote() const;

    // A chosen chip's language is removed; another is added at the end unless the list is full.
    Q_INVOKABLE void toggle(int row);

Q_SIGNALS:
    void changed();

private:
    void reload();

    StyleSettings& m_settings;
    QList<Chip> m_chips;
};

} // namespace vq
