#pragma once

#include "core/Logger.h"
#include "core/WireValue.h"
#include "onboarding/FirstDoor.h"
#include "style/StyleTab.h"
#include "transforms/Transform.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class Settings;

// The main window's tabs. The home tab's title names dictation.
enum class MainTab {
    home,
    coach,
    dictionary,
    style,
    transforms
};
// The coach page's tabs.
enum class CoachTab {
    overview,
    levels,
    habits,
    words,
    tips
};
// The sections of the settings overlay.
enum class SettingsSection {
    general,
    system,
    coach,
    shortcuts,
    experimental,
    account,
    privacy
};
// A place inside a settings section to bring into view.
enum class SettingsFocus {
    spokenLanguages
};

template <>
struct WireTable<MainTab> {
    static constexpr const char* name = "main tab";
    static constexpr WireRow<MainTab> rows[] = {{MainTab::home, "home"},
                                                {MainTab::coach, "coach"},
                                                {MainTab::dictionary, "dictionary"},
                                                {MainTab::style, "style"},
                                                {MainTab::transforms, "transforms"}};
};
template <>
struct WireTable<CoachTab> {
    static constexpr const char* name = "coach tab";
    static constexpr WireRow<CoachTab> rows[] = {{CoachTab::overview, "overview"},
                                                 {CoachTab::levels, "levels"},
                                                 {CoachTab::habits, "habits"},
                                                 {CoachTab::words, "words"},
                                                 {CoachTab::tips, "tips"}};
};
template <>
struct WireTable<SettingsSection> {
    static constexpr const char* name = "settings section";
    static constexpr WireRow<SettingsSection> rows[] = {{SettingsSection::general, "general"},
                                                        {SettingsSection::system, "system"},
                                                        {SettingsSection::coach, "coach"},
                                                        {SettingsSection::shortcuts, "shortcuts"},
                                                        {SettingsSection::experimental, "experimental"},
                                                        {SettingsSection::account, "account"},
                                                        {SettingsSection::privacy, "privacy"}};
};

// The localised title of each tab, coach tab and settings section.
QString titleOf(MainTab tab);
QString titleOf(CoachTab tab);
QString titleOf(SettingsSection section);

// What covers the content panel. Two overlays are equal when they are the same kind and, for a
// transform or a first door, carry the same value.
struct WindowOverlay {
    enum class Kind {
        transform,
        firstDoor,
        settings,
        feedback,
        styleGuide,
        consent
    };
    Kind kind = Kind::settings;
    std::optional<Transform> transform;
    std::optional<FirstDoor> door;

    static WindowOverlay ofTransform(Transform t) { return {Kind::transform, t, std::nullopt}; }
    static WindowOverlay ofFirstDoor(FirstDoor d) { return {Kind::firstDoor, std::nullopt, d}; }
    static WindowOverlay settings() { return {Kind::settings, {}, {}}; }
    static WindowOverlay feedback() { return {Kind::feedback, {}, {}}; }
    static WindowOverlay styleGuide() { return {Kind::styleGuide, {}, {}}; }
    static WindowOverlay consent() { return {Kind::consent, {}, {}}; }

    // The scrim and Escape dismiss every overlay but the consent sheet, which only its own
    // buttons close.
    bool dismissible() const { return kind != Kind::consent; }
    bool operator==(const WindowOverlay&) const = default;
};

template <>
struct WireTable<WindowOverlay::Kind> {
    static constexpr const char* name = "window overlay";
    static constexpr WireRow<WindowOverlay::Kind> rows[] = {
        {WindowOverlay::Kind::transform, "transform"},   {WindowOverlay::Kind::firstDoor, "firstDoor"},
        {WindowOverlay::Kind::settings, "settings"},     {WindowOverlay::Kind::feedback, "feedback"},
        {WindowOverlay::Kind::styleGuide, "styleGuide"}, {WindowOverlay::Kind::consent, "consent"}};
};

// The main window's one navigation state: the selected tab, a habit page in its place, the
// overlay over the content panel, where the settings open, the sidebar's drawing and a few
// page-level selections. Pages, menus and flows navigate by writing it or calling its
// operations; the frame only reads it (and writes windowIsNarrow and overlay). Main thread.
class MainWindowModel : public QObject {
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
    explicit MainWindowModel(Settings& settings, Links links = {});
    ~MainWindowModel() override;

    static MainWindowModel& shared();
    void setLinks(Links links) { m_links = std::move(links); }

    MainTab tab() const { return m_tab; }
    void setTab(MainTab tab);
    const std::optional<QString>& habitId() const { return m_habitId; }
    void setHabitId(const std::optional<QString>& id);
    const std::optional<WindowOverlay>& overlay() const { return m_overlay; }
    void setOverlay(const std::optional<WindowOverlay>& overlay);
    SettingsSection settingsSection() const { return m_settingsSection; }
    void setSettingsSection(SettingsSection section);
    const std::optional<SettingsFocus>& settingsFocus() const { return m_settingsFocus; }
    void setSettingsFocus(const std::optional<SettingsFocus>& focus);
    bool sidebarCollapsed() const;
    void setSidebarCollapsed(bool collapsed);
    bool windowIsNarrow() const { return m_windowIsNarrow; }
    // A change of narrowness closes a sidebar opened in the narrow window.
    void setWindowIsNarrow(bool narrow);
    CoachTab coachTab() const { return m_coachTab; }
    void setCoachTab(CoachTab tab);
    // Personal when the model is made; never stored, so every launch opens on it.
    const StyleTab& styleTab() const { return m_styleTab; }
    void setStyleTab(const StyleTab& tab);
    const std::optional<QUuid>& presentedSuggestionsEntry() const { return m_suggestionsEntry; }
    void setPresentedSuggestionsEntry(const std::optional<QUuid>& entry);
    // The step the style guide starts on; read when its sheet is made.
    int styleGuideStartStep = -1;

    // Narrow: the negation of a sidebar opened in the narrow window; wide: the stored choice.
    bool sidebarShowsCollapsed() const;
    Q_INVOKABLE void toggleSidebar();

    // Brings the window up; then, unless the walkthrough or the sign-in gate holds the window,
    // opens the settings on `section` (none: the one shown last) with `focus` (none clears it).
    void openSettings(std::optional<SettingsSection> section = std::nullopt,
                      std::optional<SettingsFocus> focus = std::nullopt);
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
    void habitIdChanged();
    void overlayChanged();
    void settingsSectionChanged();
    void settingsFocusChanged();
    void sidebarShowsCollapsedChanged();
    void windowIsNarrowChanged();
    void coachTabChanged();
    void styleTabChanged();
    void presentedSuggestionsEntryChanged();
    void currentSurfaceChanged();

private:
    void bringUp();
    bool walkthroughActive() const { return m_links.walkthroughActive && m_links.walkthroughActive(); }
    bool signInGateActive() const { return m_links.signInGateActive && m_links.signInGateActive(); }
    // Runs `change`, then announces the collapsed drawing if it changed.
    template <class F>
    void keepingSidebarNews(F&& change);

    Settings& m_settings;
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
