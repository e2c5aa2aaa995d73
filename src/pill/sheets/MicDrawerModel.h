#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class MicrophoneSelection;

// The quick settings' microphone drawer: the system default input first, then every microphone
// of the selection's menu, the one in use ticked; a row chooses its microphone (the first follows
// the system default). Opening the drawer lists the devices afresh. The walkthrough's microphone
// check shows the same menu in its short form. Main thread.
class MicDrawerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's sheets.")
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    enum Role {
        titleRole = Qt::UserRole + 1,
        tickedRole
    };

    enum class Form {
        // The system default names its device; favourites not connected are listed as such.
        drawer,
        // "System default" alone, and only the microphones connected now.
        connectedOnly,
        // The inline picker of the quiet-microphone hint and the detail cards: the microphones
        // connected now, without a row for the system default. A row is ticked only when the
        // microphone in use is a favourite: one that comes from the system default ticks none.
        inlinePicker
    };

    // A selection that goes first leaves the drawer empty.
    explicit MicDrawerModel(MicrophoneSelection& selection, QObject* parent = nullptr);
    MicDrawerModel(MicrophoneSelection& selection, Form form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The microphone the next take uses, else the system default's name, else "system default".
    QString summary() const;
    // A row's title: the system default (with its device's name when known), a connected
    // microphone's name, a favourite not connected as such, or an unknown uid as it is.
    QString title(const std::optional<QString>& uid) const;

    Q_INVOKABLE void choose(int row);
    // The drawer came on screen: the devices are listed afresh.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void changed();

private:
    void reload();
    std::optional<QString> uidAt(int row) const;

    QPointer<MicrophoneSelection> m_selection;
    Form m_form = Form::drawer;
    QList<std::optional<QString>> m_uids;
};

} // namespace vq
