/*
 * Builds the Qt Quick view that can serve as the main window, from a bundle of model pointers
 * owned elsewhere. Its one function settles graphics and ownership, then gives the view its
 * initial properties, image provider, sizing and colours, and only then loads the QML, because
 * loading creates the root object from whatever is set by that time. The view keeps using the
 * models after the call, so they have to outlive it. Calling it again with the same models makes a
 * new view with an engine of its own.
 */
#include "window/MainView.h"

#include "account/AIConsent.h"
#include "account/AccountActions.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "coach/cards/SuggestionsCard.h"
#include "coach/pages/CoachPages.h"
#include "diagnostics/FeedbackModel.h"
#include "dictionary/DictionaryPages.h"
#include "home/HomeModel.h"
#include "hotkeys/ShortcutSectionModel.h"
#include "kit/ClosedViewRelease.h"
#include "kit/KitAppearance.h"
#include "onboarding/FirstDoorModel.h"
#include "onboarding/HelpPillModel.h"
#include "onboarding/KeyShortcutEditor.h"
#include "onboarding/LanguagePillModel.h"
#include "onboarding/LevelEstimate.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAfter.h"
#include "onboarding/OnboardingAnswers.h"
#include "onboarding/OnboardingBar.h"
#include "onboarding/PermissionsStep.h"
#include "platform/QuickGraphics.h"
#include "settings/page/SettingsPages.h"
#include "style/AppIconProvider.h"
#include "style/StyleModel.h"
#include "transforms/TransformPages.h"
#include "window/MainWindowController.h"
#include "window/MainWindowModel.h"
#include "window/SidebarModel.h"
#include "window/TitleBarModel.h"

#include <QQmlEngine>
#include <QQuickView>

namespace vq {

// The struct is read only during the call; the pointers in it live on as QML properties. A null
// pointer is allowed: it skips the ownership step and reaches QML as a null property.
std::unique_ptr<QWindow> makeMainView(const MainViewModels& models)
{
    // Runs ahead of the view's construction because Qt Quick settles its graphics backend with the
    // first window it makes; a choice made after the next line could come too late.
    QuickGraphics::choose();
    // Made without an engine, so the view creates and owns one. Ending the view therefore ends the
    // engine and the QML objects with it.
    auto view = std::make_unique<QQuickView>();
    // The view's models belong to the application, never to the QML engine.
    for (QObject* o : std::initializer_list<QObject*>{
             models.model,        models.titleBar,      models.controller,        models.signInGate,
             models.onboarding,   models.session,       models.accountActions,    models.consent,
             models.home,         models.shortcuts,     models.dictionary,        models.settingsPages,
             models.feedback,     models.style,         models.sidebar,           models.transforms,
             models.coach,        models.suggestions,   models.onboardingAnswers, models.permissions,
             models.keyShortcuts, models.levelEstimate, models.firstDoor,         models.after,
             models.helpMenu,     models.languageMenu})
        if (o)
            QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership);
    // This model is outside the list above but goes to QML the same way, so it gets the same
    // ownership. A model added to MainViewModels needs an ownership entry as well as a property
    // below: without the entry, the engine's garbage collector could delete a parentless object
    // that a QML call had returned.
    if (models.onboardingBar)
        QQmlEngine::setObjectOwnership(models.onboardingBar, QQmlEngine::CppOwnership);
    // Has to come before setSource(), because initial properties are applied only while the root
    // object is created. Each name has to match a property of the root in MainView.qml; bindings
    // there then find the models at their first evaluation.
    view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(models.model)},
                                {QStringLiteral("titleBar"), QVariant::fromValue(models.titleBar)},
                                {QStringLiteral("controller"), QVariant::fromValue(models.controller)},
                                {QStringLiteral("signInGate"), QVariant::fromValue(models.signInGate)},
                                {QStringLiteral("onboarding"), QVariant::fromValue(models.onboarding)},
                                {QStringLiteral("session"), QVariant::fromValue(models.session)},
                                {QStringLiteral("accountActions"), QVariant::fromValue(models.accountActions)},
                                {QStringLiteral("consent"), QVariant::fromValue(models.consent)},
                                {QStringLiteral("home"), QVariant::fromValue(models.home)},
                                {QStringLiteral("shortcuts"), QVariant::fromValue(models.shortcuts)},
                                {QStringLiteral("dictionary"), QVariant::fromValue(models.dictionary)},
                                {QStringLiteral("settingsPages"), QVariant::fromValue(models.settingsPages)},
                                {QStringLiteral("feedback"), QVariant::fromValue(models.feedback)},
                                {QStringLiteral("style"), QVariant::fromValue(models.style)},
                                {QStringLiteral("sidebar"), QVariant::fromValue(models.sidebar)},
                                {QStringLiteral("transforms"), QVariant::fromValue(models.transforms)},
                                {QStringLiteral("coach"), QVariant::fromValue(models.coach)},
                                {QStringLiteral("suggestions"), QVariant::fromValue(models.suggestions)},
                                {QStringLiteral("onboardingAnswers"), QVariant::fromValue(models.onboardingAnswers)},
                                {QStringLiteral("permissions"), QVariant::fromValue(models.permissions)},
                                {QStringLiteral("keyShortcuts"), QVariant::fromValue(models.keyShortcuts)},
                                {QStringLiteral("onboardingBar"), QVariant::fromValue(models.onboardingBar)},
                                {QStringLiteral("levelEstimate"), QVariant::fromValue(models.levelEstimate)},
                                {QStringLiteral("firstDoor"), QVariant::fromValue(models.firstDoor)},
                                {QStringLiteral("after"), QVariant::fromValue(models.after)},
                                {QStringLiteral("helpMenu"), QVariant::fromValue(models.helpMenu)},
                                {QStringLiteral("languageMenu"), QVariant::fromValue(models.languageMenu)}});
    // The provider is built from the style model's catalogue, so without that model none is
    // registered. The engine takes ownership of it, hence the bare new. Registering before the
    // source loads lets icons requested while the pages are being built find it.
    if (models.style)
        view->engine()->addImageProvider(QString::fromLatin1(AppIconProvider::kName),
                                         new AppIconProvider(models.style->catalog()));
    // The window's size leads and the root item follows, so the frame the controller restores or
    // clamps decides the layout. Qt's default is the reverse, with the root item's size resizing
    // the window.
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // The window clears to this colour, so it shows wherever the scene paints nothing. Red 237,
    // green 232 and blue 216 make a light tone, in keeping with the light drawing set below.
    view->setColor(QColor(0xED, 0xE8, 0xD8));
    // The main window, its pages, sheets and sign-in screen included, is drawn light whatever
    // the desktop says.
    KitAppearance::drawAlwaysLight(*view->engine());
    // The module's files sit under the engine's default import folder in the resources.
    view->setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Window/window/MainView.qml")));
    // A main window hidden while it stays made keeps nothing it can make again: its pages are made
    // anew as it opens, from the models that hold what they show.
    ClosedViewRelease::install(*view);
    // The caller gets a plain QWindow; that class has a virtual destructor, so deleting through it
    // still ends the whole view. Title, frame and showing are left to the caller.
    return view;
}

} // namespace vq
