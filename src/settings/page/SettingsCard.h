#pragma once

#include "settings/page/SettingsGroups.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

class Navigator;

// The settings card's own rules: its two groups of sections, the version line at the foot of its
// sidebar, the section it shows, and the selection and closing it writes to the window's
// navigation. Main thread.
class SettingsCard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the settings card.")
    Q_PROPERTY(vq::SettingsGroups* groups READ groups CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
public:
    // `window` must outlive the card. `appVersion` empty: the application has none.
    SettingsCard(Navigator& window, QString appVersion, QObject* parent = nullptr);

    // The product's name and `appVersion` ("0.0.0" when empty) in the version line's text.
    static QString versionLine(const QString& appVersion);
    QString versionLine() const { return versionLine(m_version); }
    // The sidebar's two groups, in order.
    SettingsGroups* groups() { return &m_groups; }

    // The name of the section shown.
    QString section() const;

    // The title of a section by its name (the name itself when unknown).
    Q_INVOKABLE static QString sectionTitle(const QString& section);

    // A row's press: the section shows (an unknown name changes nothing).
    Q_INVOKABLE void select(const QString& section);
    // A section's link to another: that section shows, with nothing singled out in it.
    Q_INVOKABLE void open(const QString& section);
    // The shortcuts' link to the spoken languages: the general section shows with them singled out.
    Q_INVOKABLE void openSpokenLanguages();
    // The close button: the card goes, keeping its section for the next opening.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void sectionChanged();

private:
    Navigator& m_window;
    QString m_version;
    SettingsGroups m_groups;
};

} // namespace vq
