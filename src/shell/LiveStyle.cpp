/*
 * Installs the shared style model with its links to the session and the main window, and later has
 * it refresh whenever the session changes. installStyle() must come first: followSession()
 * connects nothing while no model is installed.
 */
#include "shell/LiveStyle.h"

#include "account/SessionStore.h"
#include "core/Shared.h"
#include "platform/AppCatalog.h"
#include "style/StyleModel.h"
#include "window/MainWindowController.h"

namespace vq::LiveStyle {

void installStyle(StyleSettings& style, MainWindowModel& model)
{
    StyleModel::Links links;
    links.user = []() -> std::optional<SessionUser> {
        // The model is installed before the session store need exist; until then there is no user.
        const auto store = Shared<SessionStore>::find();
        if (!store)
            return std::nullopt;
        return store->state().user();
    };
    links.bringUp = [] { MainWindowController::shared().show(); };
    links.showStylePage = [] { MainWindowController::shared().show(MainTab::style); };
    Shared<StyleModel>::install(std::make_shared<StyleModel>(style, model, AppCatalog::shared(), std::move(links)));
}

void followSession(SessionStore& store)
{
    // With the model as receiver, Qt drops the connection when either object is destroyed.
    if (const auto style = Shared<StyleModel>::find())
        QObject::connect(&store, &SessionStore::stateChanged, style.get(), &StyleModel::refresh);
}

} // namespace vq::LiveStyle
