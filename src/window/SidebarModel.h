#pragma once

#include "coach/LearningSidebarPayload.h"
#include "service/SessionUser.h"
#include "window/MainWindowModel.h"
#include "window/SidebarHabits.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// What the main window's sidebar shows besides its tab rows: the habits of the learning summary
// in their two groups, the signed-in person at its foot and the help menu's items; and the
// navigation its rows do that the window's model alone cannot (a tab goes through the window's
// controller, the help menu's pages through the browser). Main thread.
class SidebarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the sidebar's model.")
    Q_PROPERTY(SidebarHabits* working READ working CONSTANT)
    Q_PROPERTY(SidebarHabits* fixed READ fixed CONSTANT)
    Q_PROPERTY(bool showsHabits READ showsHabits NOTIFY habitsChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY userChanged)
    Q_PROPERTY(QString userInitial READ userInitial NOTIFY userChanged)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(bool hasWalkthrough READ hasWalkthrough CONSTANT)
public:
    struct Links {
        // Brings the window forward on a tab (the window's controller).
        std::function<void(MainTab)> showTab;
        // Starts the whole walkthrough at the person's request; unset: the help menu has no
        // walkthrough item.
        std::function<void()> beginWalkthrough;
        // Opens a web page in the person's browser.
        std::function<void(const QUrl&)> openPage;
        QUrl privacyUrl;
        QUrl termsUrl;
        QString version;
    };

    SidebarModel(MainWindowModel& window, Links links, QObject* parent = nullptr);

    static SidebarModel& shared();

    // The learning summary to show.
    void setPayload(const LearningSidebarPayload& payload);
    // The signed-in person; nothing when signed out.
    void setUser(const std::optional<SessionUser>& user);

    SidebarHabits* working() { return &m_working; }
    SidebarHabits* fixed() { return &m_fixed; }
    // The account reports habits and has at least one; otherwise the below-threshold note.
    bool showsHabits() const { return m_showsHabits; }
    bool signedIn() const { return m_user.has_value(); }
    QString userName() const { return nameOf(m_user); }
    QString userInitial() const { return initialOf(m_user); }
    QString version() const { return m_links.version; }
    bool hasWalkthrough() const { return bool(m_links.beginWalkthrough); }

    // The name at the sidebar's foot: the first word of the display name, else the username,
    // else the e-mail address, else "signed in"; "signed out" with no one.
    static QString nameOf(const std::optional<SessionUser>& user);
    // The name's first character in upper case; empty signed out or with an empty name.
    static QString initialOf(const std::optional<SessionUser>& user);

    // A tab's row: that tab's page, with no habit page or overlay over it.
    Q_INVOKABLE void showTab(const QString& tab);
    // The all-habits link: the coach's habits tab.
    Q_INVOKABLE void showAllHabits();
    Q_INVOKABLE void beginWalkthrough();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void openTerms();

Q_SIGNALS:
    void habitsChanged();
    void userChanged();

private:
    void show(MainTab tab);
    void open(const QUrl& url);

    MainWindowModel& m_window;
    Links m_links;
    SidebarHabits m_working;
    SidebarHabits m_fixed;
    bool m_showsHabits = false;
    std::optional<SessionUser> m_user;
};

} // namespace vq
