/*
 * Builds the models behind the settings card's pages and keeps them as one shared SettingsPages.
 * The first call of pages() runs makePages(), which creates the models over the live settings and
 * platform objects and gives them callbacks for work done elsewhere, such as signing out or
 * changing a password. The microphone selection is settled first, because the general page's model
 * refers to it. The account callbacks hold the composition by reference, so it must outlive the
 * pages.
 */
#include "shell/LiveSettings.h"

#include "account/AccountActions.h"
#include "account/AccountApi.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/AppReset.h"
#include "app/launch/AppLanguage.h"
#include "app/launch/LaunchAtLogin.h"
#include "audio/MicrophoneSelection.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "onboarding/Onboarding.h"
#include "platform/KeyLayout.h"
#include "platform/MicrophoneDevices.h"
#include "platform/Pasteboard.h"
#include "service/Env.h"
#include "service/ServerClient.h"
#include "settings/Settings.h"
#include "settings/SettingsSync.h"
#include "settings/page/SettingsPages.h"
#include "shell/LiveComposition.h"
#include "style/DictationLanguage.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"

namespace vq {

namespace {

// The session's microphone selection once it runs, else one of the page's own.
std::shared_ptr<MicrophoneSelection> microphones(const LiveComposition& composition)
{
    if (auto selection = composition.sessionMicrophones().lock())
        return selection;
    auto own = std::make_shared<MicrophoneSelection>(MicrophoneDevices::shared(), Settings::shared().microphones());
    // A selection made here has to be told to follow the devices. The session's own is returned as
    // it is, without this call.
    own->startListening();
    return own;
}

// The callbacks fetch the session store and the account actions from the composition when they
// run, so only the composition itself is held, by reference.
AccountSettingsModel::Links accountLinks(LiveComposition& composition)
{
    AccountSettingsModel::Links links;
    links.flushSettings = [] { return SettingsSync::shared().flush(); };
    links.signOut = [&composition] { composition.sessionStore().signOut(true); };
    links.dismissWalkthrough = [] { Onboarding::shared().dismissForNow(); };
    // The gate is handed the way to bring up the main window and decides itself when to use it.
    links.beginSignIn = [] { SignInGate::shared().begin([] { MainWindowController::shared().show(); }); };
    links.deleteAccount = [&composition] { return composition.accountActions().runDeleteAccount(); };
    links.openPage = [&composition](const QUrl& url) { composition.accountActions().openPage(url); };
    return links;
}

UsernameAccountRows::Links usernameLinks()
{
    UsernameAccountRows::Links links;
    links.changePassword = [](QString current, QString next) {
        return AccountApi::changePassword(ServerClient::shared(), std::move(current), std::move(next));
    };
    links.newRecoveryCode = [] { return AccountApi::newRecoveryCode(ServerClient::shared()); };
    return links;
}

// The dictation languages in the menu's order: by display name.
QStringList menuLanguages()
{
    QStringList codes;
    for (const DictationLanguage& language : DictationLanguage::all())
        codes.append(language.code());
    return codes;
}

std::shared_ptr<SettingsPages> makePages(LiveComposition& composition)
{
    Settings& settings = Settings::shared();
    MainWindowModel& window = MainWindowModel::shared();
    auto pages = std::make_shared<SettingsPages>();
    // Passed as the last argument to each model, as the Qt parent that deletes it; the plain `new`
    // calls below rely on this.
    SettingsPages* p = pages.get();
    const std::shared_ptr<MicrophoneSelection> selection = microphones(composition);
    // The general model gets only a reference to the selection. When microphones() has made a new
    // one, nothing else owns it, and without this entry it would end with this function.
    p->kept.push_back(selection);
    p->settings = &settings;
    p->card = new SettingsCard(window, Env::appVersion(), p);
    GeneralSettingsModel::Links general;
    general.relaunch = [] { AppReset::shared().relaunch(true); };
    p->general = new GeneralSettingsModel(settings.hotkeys(), settings.style(), settings.microphones(), *selection,
                                          AppLanguage::shared(), KeyLayout::shared(), std::move(general), p);
    p->languages = new LanguagePicker(settings.style(), menuLanguages(), p);
    p->highlight = new LanguagesHighlight(window, Clock::shared(), p);
    p->system = new SystemSettingsModel(settings.bar(), LaunchAtLogin::shared(), Clock::shared(), p);
    p->coach = new CoachSettingsModel(settings.coach(), p);
    // The shortcuts model needs the installed section model. When there is none, this function
    // leaves p->shortcuts unset, so its users must allow for that.
    if (const auto section = Shared<ShortcutSectionModel>::find())
        p->shortcuts = new ShortcutSettingsModel(settings.hotkeys(), settings.style(), KeyLayout::shared(),
                                                 ShortcutCapture::shared(), AccessibilityPermission::shared(), *section,
                                                 p);
    p->experimental = new ExperimentalSettingsModel(settings.store(), Defaults::shared(), p);
    p->account = new AccountSettingsModel(composition.sessionStore(), accountLinks(composition), Env::termsURL(),
                                          Env::privacyURL(), p);
    p->username = new UsernameAccountRows(usernameLinks(), Pasteboard::shared(), p);
    return pages;
}

} // namespace

SettingsPages& LiveSettings::pages(LiveComposition& composition)
{
    // The composition matters only on the call that makes the pages. Later calls return the same
    // object, whichever composition they pass.
    if (!Shared<SettingsPages>::find())
        Shared<SettingsPages>::install(makePages(composition));
    return *Shared<SettingsPages>::find();
}

} // namespace vq
