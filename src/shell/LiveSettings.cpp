#include "shell/LiveSettings.h"

#include "account/AccountActions.h"
#include "account/AccountApi.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/AppLanguage.h"
#include "app/AppReset.h"
#include "app/LaunchAtLogin.h"
#include "app/Settings.h"
#include "app/SettingsSync.h"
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
#include "settings/SettingsPages.h"
#include "shell/LiveAppServices.h"
#include "style/DictationLanguage.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"

namespace vq {

namespace {

std::weak_ptr<MicrophoneSelection>& sessionMicrophones()
{
    static std::weak_ptr<MicrophoneSelection> selection;
    return selection;
}

std::shared_ptr<MicrophoneSelection> microphones()
{
    if (auto selection = sessionMicrophones().lock())
        return selection;
    auto own = std::make_shared<MicrophoneSelection>(MicrophoneDevices::shared(), Settings::shared());
    own->startListening();
    return own;
}

AccountSettingsModel::Links accountLinks()
{
    AccountSettingsModel::Links links;
    links.flushSettings = [] { return SettingsSync::shared().flush(); };
    links.signOut = [] { LiveAppServices::liveSessionStore().signOut(true); };
    links.dismissWalkthrough = [] { Onboarding::shared().dismissForNow(); };
    links.beginSignIn = [] { SignInGate::shared().begin(MainWindowController::shared()); };
    links.deleteAccount = [] { return LiveAppServices::liveAccountActions().runDeleteAccount(); };
    links.openPage = [](const QUrl& url) { LiveAppServices::liveAccountActions().openPage(url); };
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

std::shared_ptr<SettingsPages> makePages()
{
    Settings& settings = Settings::shared();
    MainWindowModel& window = MainWindowModel::shared();
    auto pages = std::make_shared<SettingsPages>();
    SettingsPages* p = pages.get();
    const std::shared_ptr<MicrophoneSelection> selection = microphones();
    p->kept.push_back(selection);
    p->settings = &settings;
    p->card = new SettingsCard(window, Env::appVersion(), p);
    GeneralSettingsModel::Links general;
    general.relaunch = [] { AppReset::shared().relaunch(true); };
    p->general = new GeneralSettingsModel(settings, *selection, AppLanguage::shared(), KeyLayout::shared(),
                                          std::move(general), p);
    p->languages = new LanguagePicker(settings, menuLanguages(), p);
    p->highlight = new LanguagesHighlight(window, Clock::shared(), p);
    p->system = new SystemSettingsModel(settings, LaunchAtLogin::shared(), Clock::shared(), p);
    p->coach = new CoachSettingsModel(settings, p);
    if (const auto section = Shared<ShortcutSectionModel>::find())
        p->shortcuts = new ShortcutSettingsModel(settings, KeyLayout::shared(), ShortcutCapture::shared(),
                                                 AccessibilityPermission::shared(), *section, p);
    p->experimental = new ExperimentalSettingsModel(settings, Defaults::shared(), p);
    p->account = new AccountSettingsModel(LiveAppServices::liveSessionStore(), accountLinks(), Env::termsURL(),
                                          Env::privacyURL(), p);
    p->username = new UsernameAccountRows(usernameLinks(), Pasteboard::shared(), p);
    return pages;
}

} // namespace

void LiveSettings::useMicrophones(const std::shared_ptr<MicrophoneSelection>& selection)
{
    sessionMicrophones() = selection;
}

SettingsPages& LiveSettings::pages()
{
    if (!Shared<SettingsPages>::find())
        Shared<SettingsPages>::install(makePages());
    return *Shared<SettingsPages>::find();
}

} // namespace vq
