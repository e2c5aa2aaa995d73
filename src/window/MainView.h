#pragma once

#include <QWindow>

#include <memory>

namespace vq {

class DictionaryPages;
class HomeModel;
class StyleModel;
class AccountActions;
class CoachPages;
class SuggestionsCard;
class AIConsent;
class FeedbackModel;
class FirstDoorModel;
class MainWindowController;
class MainWindowModel;
class SignInGate;
class Onboarding;
class OnboardingAfter;
class OnboardingAnswers;
class KeyShortcutEditor;
class OnboardingBar;
class HelpPillModel;
class LanguagePillModel;
class LevelEstimate;
class PermissionsStep;
class SessionStore;
class SettingsPages;
class SidebarModel;
class ShortcutSectionModel;
class TitleBarModel;
class TransformPages;

// The models the main window's view reads.
struct MainViewModels {
    MainWindowModel* model = nullptr;
    TitleBarModel* titleBar = nullptr;
    MainWindowController* controller = nullptr;
    SignInGate* signInGate = nullptr;
    Onboarding* onboarding = nullptr;
    SessionStore* session = nullptr;
    AccountActions* accountActions = nullptr;
    AIConsent* consent = nullptr;
    // The home tab's page; without it the tab's panel stays empty.
    HomeModel* home = nullptr;
    // The settings' shortcut section; without it the section shows its title only.
    ShortcutSectionModel* shortcuts = nullptr;
    // The dictionary tab's pages; without it the tab's panel stays empty.
    DictionaryPages* dictionary = nullptr;
    // The settings card's pages; without them the settings show their placeholder sheet.
    SettingsPages* settingsPages = nullptr;
    // The feedback sheet's model; without it the feedback overlay shows its title only.
    FeedbackModel* feedback = nullptr;
    // The style tab's page and the style guide; without it the tab's panel stays empty and the
    // guide shows a plain sheet.
    StyleModel* style = nullptr;
    // The sidebar's habits, person and help menu; without it the sidebar panel stays empty.
    SidebarModel* sidebar = nullptr;
    // The transforms tab and its try-it sheets; without it the tab's panel stays empty and the
    // sheets show a plain sheet.
    TransformPages* transforms = nullptr;
    // The coach tab's and the habits' pages; without them their panel stays empty.
    CoachPages* coach = nullptr;
    // The suggestions card of a past take; without it the card never shows.
    SuggestionsCard* suggestions = nullptr;
    // The answers the walkthrough's setup steps store; without them those steps show stand-ins.
    OnboardingAnswers* onboardingAnswers = nullptr;
    // The walkthrough's permissions step; without it the step shows a stand-in.
    PermissionsStep* permissions = nullptr;
    // The walkthrough key step's shortcut editor; without it the step shows a stand-in.
    KeyShortcutEditor* keyShortcuts = nullptr;
    // The walkthrough's demonstrations of the pill and the bar; without them those steps show
    // stand-ins.
    OnboardingBar* onboardingBar = nullptr;
    // The walkthrough's level step asks for its estimate through it; without it the step shows
    // its guess.
    LevelEstimate* levelEstimate = nullptr;
    // The walkthrough's help menu and interface-language menu; without them neither pill shows.
    HelpPillModel* helpMenu = nullptr;
    LanguagePillModel* languageMenu = nullptr;
    // The first door shown when the walkthrough hands the window back; without it its overlay
    // shows a plain sheet.
    FirstDoorModel* firstDoor = nullptr;
    // What follows the walkthrough: the home page's coach re-ask card; without it the card never
    // shows.
    OnboardingAfter* after = nullptr;
};

// The main window's view: the frame (MainView.qml) over the given models, sized with the window.
std::unique_ptr<QWindow> makeMainView(const MainViewModels& models);

} // namespace vq
