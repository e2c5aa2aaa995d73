#pragma once

#include "core/Logger.h"
#include "navigation/Navigator.h"
#include "style/StyleTab.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class WindowSettings;

// The main window's one navigation state: the selected tab, a habit page in its place, the
// overlay over the content panel, where the settings open, the sidebar's drawing and a few
// page-level selections. Pages, menus and flows navigate by writing it or calling its
// operations; the frame only reads it (and writes windowIsNarrow and overlay). Main thread.
class MainWindowModel : public Navigator {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the main window's model.")
    Q_PROPERTY(QString tab READ tabName WRITE setTabName NOTIFY tabChanged)
    Q_PROPERTY(QString habitId READ habitIdText WRITE setHabitIdText NOTIFY habitIdChanged)
    Q_PROPERTY(QString overlay READ overlayName NOTIFY overlayChanged)
    Q_PROPERTY(QString overlayTitle READ overlayTitle NOTIFY overlayChanged)
    // The transform whose try-it sheet shows ("polish"); empty under any other overlay.
    Q_PROPERTY(QString overlayTransform READ overlayTransformName NOTIFY overlayChanged)
    // The door the first-door overlay carries ("email"); empty under any other overlay.
    Q_PROPERTY(QString overlayDoor READ overlayDoorName NOTIFY overlayChanged)
    Q_PROPERTY(QString settingsSection READ settingsSectionName NOTIFY settingsSectionChanged)
    Q_PROPERTY(bool sidebarShowsCollapsed READ sidebarShowsCollapsed NOTIFY sidebarShowsCollapsedChanged)
    Q_PROPERTY(bool windowIsNarrow READ windowIsNarrow WRITE setWindowIsNarrow NOTIFY windowIsNarrowChanged)
    Q_PROPERTY(QString coachTab READ coachTabName WRITE setCoachTabName NOTIFY coachTabChanged)
    // The style page's tab by its id ("personal", "work", "email", "other", "cleanup").
    Q_PROPERTY(QString styleTab READ styleTabId WRITE setStyleTabId NOTIFY styleTabChanged)
    Q_PROPERTY(QString currentSurface READ currentSurface NOTIFY currentSurfaceChanged)

public:
    // The neighbours the model reaches, wired by the composition root. Any may be empty.
    struct Links {
        // Brings the main window up (the controller's show() without a tab).
        std::function<void()> bringUp;
        std::function<bool()> walkthroughActive;
        std::function<bool()> signInGateActive;
        // Prepares the feedback report for the surface shown.
        std::function<void(const QString& surface)> prepareFeedback;
        // Marks the get-started step of opening a tip.
        std::function<void()> markOpenedTip;
    };

    // The sidebar's collapsed choice is read from and written to `settings`.
    explicit MainWindowModel(WindowSettings& settings, Links links = {});
    ~MainWindowModel() override;

    static MainWindowModel& shared();
    void setLinks(Links links) { m_links = std::move(links); }

    MainTab tab() const { return m_tab; }
    void setTab(MainTab tab);
    const std::optional<QString>& habitId() const override { return m_habitId; }
    void setHabitId(const std::optional<QString>& id);
    const std::optional<WindowOverlay>& overlay() const override { return m_overlay; }
    void setOverlay(const std::optional<WindowOverlay>& overlay) override;
    SettingsSection settingsSection() const override { return m_settingsSection; }
    void setSettingsSection(SettingsSection section) override;
    const std::optional<SettingsFocus>& settingsFocus() const override { return m_settingsFocus; }
    void setSettingsFocus(const std::optional<SettingsFocus>& focus) override;
    bool sidebarCollapsed() const;
    void setSidebarCollapsed(bool collapsed);
    bool windowIsNarrow() const { return m_windowIsNarrow; }
    // A change of narrowness closes a sidebar opened in the narrow window.
    void setWindowIsNarrow(bool narrow);
    CoachTab coachTab() const override { return m_coachTab; }
    void setCoachTab(CoachTab tab) override;
    // Personal when the model is made; never stored, so every launch opens on it.
    const StyleTab& styleTab() const override { return m_styleTab; }
    void setStyleTab(const StyleTab& tab) override;
    const std::optional<QUuid>& presentedSuggestionsEntry() const { return m_suggestionsEntry; }
    void setPresentedSuggestionsEntry(const std::optional<QUuid>& entry);

    // Narrow: the negation of a sidebar opened in the narrow window; wide: the stored choice.
    bool sidebarShowsCollapsed() const;
    Q_INVOKABLE void toggleSidebar();

    // Brings the window up; then, unless the walkthrough or the sign-in gate holds the window,
    // opens the settings on `section` (none: the one shown last) with `focus` (none clears it).
    void openSettings(std::optional<SettingsSection> section = std::nullopt,
                      std::optional<SettingsFocus> focus = std::nullopt) override;
    // QML's form: an empty section is the one shown last.
    Q_INVOKABLE void openSettingsSection(const QString& section = {});
    Q_INVOKABLE void openSpokenLanguages();
    // Brings the window up and shows the habit's page in place of the tab's page.
    Q_INVOKABLE void showHabit(const QString& id);
    // Brings the window up and presents the suggestions card of a history entry.
    void showSuggestionsCard(const QUuid& entry);
    // Brings the window up and opens the try-it sheet of the transform named `name`.
    Q_INVOKABLE void openTransform(const QString& name);
    // Brings the window up and opens the feedback sheet for the page shown now.
    Q_INVOKABLE void openFeedback();
    // The scrim's click and Escape: closes the overlay unless it is the consent sheet.
    Q_INVOKABLE void dismissOverlay();
    // An overlay's own close button: closes any overlay.
    Q_INVOKABLE void closeOverlay() { setOverlay(std::nullopt); }

    // The name of what the window shows, reported with feedback.
    QString currentSurface() const;

    // The QML forms of the fields.
    QString tabName() const { return toWire(m_tab); }
    void setTabName(const QString& name);
    QString habitIdText() const { return m_habitId.value_or(QString()); }
    void setHabitIdText(const QString& id) { setHabitId(id.isEmpty() ? std::nullopt : std::optional<QString>(id)); }
    QString overlayName() const { return m_overlay ? toWire(m_overlay->kind) : QString(); }
    QString overlayTitle() const;
    QString overlayTransformName() const
    {
        return m_overlay && m_overlay->transform ? toWire(*m_overlay->transform) : QString();
    }
    QString overlayDoorName() const { return m_overlay && m_overlay->door ? toWire(*m_overlay->door) : QString(); }
    QString settingsSectionName() const { return toWire(m_settingsSection); }
    QString coachTabName() const { return toWire(m_coachTab); }
    void setCoachTabName(const QString& name);
    QString styleTabId() const { return m_styleTab.id(); }
    void setStyleTabId(const QString& id);
    Q_INVOKABLE QString tabTitle(const QString& tab) const;

Q_SIGNALS:
    void tabChanged();
    void sidebarShowsCollapsedChanged();
    void windowIsNarrowChanged();
    void presentedSuggestionsEntryChanged();
    void currentSurfaceChanged();

private:
    void bringUp();
    bool walkthroughActive() const { return m_links.walkthroughActive && m_links.walkthroughActive(); }
    bool signInGateActive() const { return m_links.signInGateActive && m_links.signInGateActive(); }
    // Runs `change`, then announces the collapsed drawing if it changed.
    template <class F>
    void keepingSidebarNews(F&& change);

    WindowSettings& m_settings;
    Links m_links;
    const Logger m_log{QStringLiteral("MainWindow")};
    MainTab m_tab = MainTab::home;
    std::optional<QString> m_habitId;
    std::optional<WindowOverlay> m_overlay;
    SettingsSection m_settingsSection = SettingsSection::general;
    std::optional<SettingsFocus> m_settingsFocus;
    bool m_windowIsNarrow = false;
    bool m_narrowSidebarOpen = false;
    CoachTab m_coachTab = CoachTab::overview;
    StyleTab m_styleTab = StyleTab::category(StyleCategory::personal);
    std::optional<QUuid> m_suggestionsEntry;
};

} // namespace vq
