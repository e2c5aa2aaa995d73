/*
 * Supplies the status menu with the facts it shows and carries out the commands chosen in it.
 * links() only builds callbacks: one gathers the facts afresh at each call through liveFacts(),
 * another maps a command to the window, walkthrough or application call that serves it. The
 * callbacks hold the composition, its session store and the preferences by reference, so these
 * must outlive the menu, while the services may end earlier.
 */
#include "shell/LiveStatusMenu.h"

#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "app/AppReset.h"
#include "app/AppServices.h"
#include "app/Application.h"
#include "audio/MicrophonePermission.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "dictation/AccessibilityPermission.h"
#include "history/HistoryStore.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/Onboarding.h"
#include "onboarding/SettingsPanels.h"
#include "pill/bar/BarSettings.h"
#include "platform/DesktopApps.h"
#include "platform/KeyLayout.h"
#include "service/Env.h"
#include "shell/LiveComposition.h"
#include "style/StyleSettings.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"

#include <QPointer>

namespace vq {

namespace {

StatusMenuPlan::Facts liveFacts(const SessionStore& store, const LiveStatusMenu::Preferences& preferences)
{
    StatusMenuPlan::Facts facts;
    facts.signedIn = store.isSignedIn();
    facts.aiConsented = store.aiConsented();
    facts.accessibilityGranted = AccessibilityPermission::shared().isGranted();
    // The refresh comes before the status is read, so that a permission changed since the last
    // time shows in the menu.
    MicrophonePermission::shared().refresh();
    facts.microphoneBlocked = MicrophonePermission::shared().status() == MicrophonePermission::Status::blocked;
    facts.hasLatestTranscript = HistoryStore::shared().latest().has_value();
    facts.spokenLanguages = preferences.style.preferredLanguages();
    facts.translateEnabled = preferences.style.translateEnabled();
    const std::optional<QDateTime>& hiddenUntil = preferences.bar.barHiddenUntil();
    // Hidden only while the stored time lies ahead. With a time of 15:00 the bar counts as hidden
    // at 14:59 and as shown from 15:00 on; no stored time means shown.
    facts.barHidden = hiddenUntil && *hiddenUntil > Clock::shared().now();
    // The index is cast to the enum, so the lists must be numbered from 0 without gaps, and
    // facts.shortcuts needs a slot for each.
    for (int i = 0; i < ShortcutSettings::kShortcutLists; ++i)
        facts.shortcuts[size_t(i)] = preferences.hotkeys.shortcuts(ShortcutSettings::ShortcutList(i));
    facts.version = Env::appVersion();
    return facts;
}

// The desktop's sound settings, where an input is allowed and chosen: the first installed entry.
void openSoundSettings()
{
    static Logger log{"StatusMenu"};
    // The opener is empty when no sound settings are installed, so it is tested before the call.
    if (const auto open = SettingsPanels::opener(DesktopApps::shared(), SettingsPanels::Panel::sound))
        open();
    else
        log.error("Could not open the sound settings: none are installed");
}

} // namespace

StatusMenu::Links LiveStatusMenu::links(AppServices& services, LiveComposition& composition, Preferences preferences)
{
    StatusMenu::Links links;
    links.personActed = [&composition] { composition.sessionStore().personActed(); };
    // The session store is fetched here, once, so it must exist before the links are made. Copying
    // the preferences copies references, so later changes to the settings are still seen.
    links.facts = [&store = composition.sessionStore(), preferences] { return liveFacts(store, preferences); };
    links.layout = &KeyLayout::shared();
    // The guarded pointer becomes null when the services are destroyed. The bar's reference binds
    // to the settings object itself, not to the parameter, and so stays valid after this function
    // returns.
    links.perform = [services = QPointer<AppServices>(&services), &composition,
                     &bar = preferences.bar](const StatusMenuPlan::Command& command) {
        using Kind = StatusMenuPlan::Command::Kind;
        // Each kind is named and there is no default, so a compiler that checks switches over
        // enums can point out a new kind left without a case.
        switch (command.kind) {
        case Kind::signIn: MainWindowModel::shared().openSettings(SettingsSection::account); break;
        case Kind::askConsent: composition.consent().ask(); break;
        case Kind::promptAccessibility:
            if (services)
                services->promptForAccessibility();
            break;
        case Kind::openSoundSettings: openSoundSettings(); break;
        // Clearing the time is enough: liveFacts() then reports the bar as not hidden.
        case Kind::showFloatingBar: bar.setBarHiddenUntil(std::nullopt); break;
        case Kind::openHome:
        // Home and history share one destination, the home tab.
        case Kind::openHistory: MainWindowController::shared().show(MainTab::home); break;
        case Kind::openSettings: MainWindowModel::shared().openSettings(); break;
        case Kind::walkthrough: Onboarding::shared().begin(OnboardingRun::full, true); break;
        case Kind::feedback: MainWindowModel::shared().openFeedback(); break;
        case Kind::quit: Application::shared().terminate(); break;
        case Kind::reset: AppReset::shared().requestFromMenu(); break;
        // The menu hands these to the update policy and the session itself.
        case Kind::updateNow:
        case Kind::none:
        case Kind::handsFree:
        case Kind::pasteLast:
        case Kind::translate:
        case Kind::transform:
        case Kind::chooseMicrophone: break;
        }
    };
    return links;
}

} // namespace vq
