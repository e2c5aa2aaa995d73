/*
 * Holds where the main window is navigated to and turns requests to go somewhere into field writes
 * followed by change signals. The opening operations bring the window up through a link and then
 * use the same setters as other callers, so bound views update alike by either route. Tab, habit
 * page and overlay all feed currentSurface(), which is why their setters announce it too. The
 * sidebar's drawing is derived from the window's narrowness, a stored choice and a temporary one,
 * so writes to these are compared before and after.
 */
#include "window/MainWindowModel.h"

#include "core/Localized.h"
#include "core/Shared.h"
#include "hotkeys/Shortcut.h"
#include "navigation/WindowSettings.h"

#include <QCoreApplication>

namespace vq {

// The settings are held by reference and must outlive the model. The links may start empty and be
// filled later through setLinks().
MainWindowModel::MainWindowModel(WindowSettings& settings, Links links)
    : m_settings(settings), m_links(std::move(links))
{ }

MainWindowModel::~MainWindowModel() = default;

MainWindowModel& MainWindowModel::shared() { return Shared<MainWindowModel>::get(); }

// Compares what is drawn before and after `change`, since a write can alter a choice without
// altering the drawing. In a narrow window with its sidebar shut, storing false leaves
// sidebarShowsCollapsed() true, so nothing is emitted. Calls must not be nested, or both levels
// would see the same difference and emit twice.
template <class F>
void MainWindowModel::keepingSidebarNews(F&& change)
{
    const bool before = sidebarShowsCollapsed();
    change();
    if (sidebarShowsCollapsed() != before)
        Q_EMIT sidebarShowsCollapsedChanged();
}

// Leaves a habit page and an overlay in place; MainWindowController::show() clears both itself
// when given a tab.
void MainWindowModel::setTab(MainTab tab)
{
    m_tab = tab;
    Q_EMIT tabChanged();
    Q_EMIT currentSurfaceChanged();
}

void MainWindowModel::setHabitId(const std::optional<QString>& id)
{
    m_habitId = id;
    Q_EMIT habitIdChanged();
    Q_EMIT currentSurfaceChanged();
}

void MainWindowModel::setOverlay(const std::optional<WindowOverlay>& overlay)
{
    // Logged before the assignment, while m_overlay still has the old value. In the inner else the
    // new value is empty and differs from the old one, so the old one must hold something to
    // dereference. Replacing one overlay with another logs only the new one.
    if (overlay != m_overlay) {
        if (overlay)
            m_log.info("Overlay shown: ", toWire(overlay->kind));
        else
            m_log.info("Overlay closed: ", toWire(m_overlay->kind));
    }
    m_overlay = overlay;
    Q_EMIT overlayChanged();
    Q_EMIT currentSurfaceChanged();
}

void MainWindowModel::setSettingsSection(SettingsSection section)
{
    m_settingsSection = section;
    Q_EMIT settingsSectionChanged();
}

// Emits for an equal value too, so asking for the same focus twice notifies listeners twice.
void MainWindowModel::setSettingsFocus(const std::optional<SettingsFocus>& focus)
{
    m_settingsFocus = focus;
    Q_EMIT settingsFocusChanged();
}

bool MainWindowModel::sidebarCollapsed() const { return m_settings.sidebarCollapsed(); }

void MainWindowModel::setSidebarCollapsed(bool collapsed)
{
    keepingSidebarNews([&] { m_settings.setSidebarCollapsed(collapsed); });
}

void MainWindowModel::setWindowIsNarrow(bool narrow)
{
    // The controller reports narrowness with every move and resize. Without this return, each
    // report would shut a sidebar opened in the narrow window.
    if (narrow == m_windowIsNarrow)
        return;
    // Both fields change inside one comparison, so at most one sidebar signal results. Going
    // narrow with a stored choice of false turns the drawing from expanded to collapsed and emits;
    // with true it is collapsed before and after, and does not.
    keepingSidebarNews([&] {
        m_windowIsNarrow = narrow;
        m_narrowSidebarOpen = false;
    });
    m_log.info(narrow ? "Frame narrow" : "Frame wide");
    Q_EMIT windowIsNarrowChanged();
}

void MainWindowModel::setCoachTab(CoachTab tab)
{
    m_coachTab = tab;
    Q_EMIT coachTabChanged();
}

void MainWindowModel::setStyleTab(const StyleTab& tab)
{
    m_styleTab = tab;
    Q_EMIT styleTabChanged();
}

void MainWindowModel::setPresentedSuggestionsEntry(const std::optional<QUuid>& entry)
{
    m_suggestionsEntry = entry;
    Q_EMIT presentedSuggestionsEntryChanged();
}

bool MainWindowModel::sidebarShowsCollapsed() const
{
    return m_windowIsNarrow ? !m_narrowSidebarOpen : sidebarCollapsed();
}

void MainWindowModel::toggleSidebar()
{
    // The narrow toggle touches only the temporary flag, so the stored choice shows again once the
    // window widens. The wide one goes through the setter, which makes its own announcement.
    if (m_windowIsNarrow)
        keepingSidebarNews([&] { m_narrowSidebarOpen = !m_narrowSidebarOpen; });
    else
        setSidebarCollapsed(!sidebarCollapsed());
}

void MainWindowModel::bringUp()
{
    if (m_links.bringUp)
        m_links.bringUp();
}

void MainWindowModel::openSettings(std::optional<SettingsSection> section, std::optional<SettingsFocus> focus)
{
    bringUp();
    if (walkthroughActive() || signInGateActive())
        return;
    // Section and focus are written ahead of the overlay: setOverlay() emits overlayChanged, on
    // which overlayTitle is read again, and for the settings that title comes from the section.
    if (section)
        setSettingsSection(*section);
    setSettingsFocus(focus);
    setOverlay(WindowOverlay::settings());
}

void MainWindowModel::openSettingsSection(const QString& section)
{
    // A name that matches no section also gives an empty optional, so it opens the section shown
    // last.
    openSettings(section.isEmpty() ? std::nullopt : fromWire<SettingsSection>(section));
}

void MainWindowModel::openSpokenLanguages() { openSettings(SettingsSection::general, SettingsFocus::spokenLanguages); }

void MainWindowModel::showHabit(const QString& id)
{
    bringUp();
    setOverlay(std::nullopt);
    setHabitId(id);
}

void MainWindowModel::showSuggestionsCard(const QUuid& entry)
{
    bringUp();
    setPresentedSuggestionsEntry(entry);
    if (m_links.markOpenedTip)
        m_links.markOpenedTip();
}

void MainWindowModel::openTransform(const QString& name)
{
    // Checked before bringUp(), so an unknown name leaves the window as it was.
    const auto transform = fromWire<Transform>(name);
    if (!transform)
        return;
    bringUp();
    setOverlay(WindowOverlay::ofTransform(*transform));
}

void MainWindowModel::openFeedback()
{
    bringUp();
    // Closed before the surface is read, since open settings would answer for the page beneath:
    // settings over the dictionary tab are reported as "dictionary".
    setOverlay(std::nullopt);
    if (m_links.prepareFeedback)
        m_links.prepareFeedback(currentSurface());
    setOverlay(WindowOverlay::feedback());
}

void MainWindowModel::dismissOverlay()
{
    if (m_overlay && m_overlay->dismissible())
        setOverlay(std::nullopt);
}

QString MainWindowModel::currentSurface() const
{
    // The first match wins. A habit page is tested ahead of the settings, so settings opened over
    // one still give "habit"; other overlays do not affect the result.
    if (walkthroughActive())
        return QStringLiteral("onboarding");
    if (signInGateActive())
        return QStringLiteral("sign_in");
    if (m_habitId)
        return QStringLiteral("habit");
    if (m_overlay && m_overlay->kind == WindowOverlay::Kind::settings)
        return QStringLiteral("settings");
    switch (m_tab) {
    case MainTab::coach: return QStringLiteral("coaching");
    case MainTab::dictionary: return QStringLiteral("dictionary");
    case MainTab::style: return QStringLiteral("style");
    case MainTab::transforms: return QStringLiteral("transforms");
    case MainTab::home: break;
    }
    return QStringLiteral("home");
}

void MainWindowModel::setTabName(const QString& name)
{
    // A name that matches no tab is dropped without a signal, and the current tab stays.
    if (const auto tab = fromWire<MainTab>(name))
        setTab(*tab);
}

void MainWindowModel::setCoachTabName(const QString& name)
{
    if (const auto tab = fromWire<CoachTab>(name))
        setCoachTab(*tab);
}

void MainWindowModel::setStyleTabId(const QString& id)
{
    if (const auto tab = StyleTab::fromId(id))
        setStyleTab(*tab);
}

QString MainWindowModel::tabTitle(const QString& tab) const
{
    const auto t = fromWire<MainTab>(tab);
    return t ? titleOf(*t) : QString();
}

QString MainWindowModel::overlayTitle() const
{
    if (!m_overlay)
        return {};
    // With no default case, a compiler can point out a kind added without a title; until it has
    // one, its title is empty.
    switch (m_overlay->kind) {
    case WindowOverlay::Kind::transform: return localized("window.overlay.transform");
    case WindowOverlay::Kind::firstDoor: return localized("window.overlay.firstDoor");
    case WindowOverlay::Kind::settings: return titleOf(m_settingsSection);
    case WindowOverlay::Kind::feedback: return localized("window.overlay.feedback");
    case WindowOverlay::Kind::styleGuide: return localized("window.overlay.styleGuide");
    case WindowOverlay::Kind::consent: return localized("window.overlay.consent");
    }
    return {};
}

} // namespace vq
