#pragma once

#include "account/SignInGate.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "navigation/WindowSettings.h"
#include "support/TestSettings.h"
#include "support/ViewTest.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <memory>

namespace vq::test {

// What a view test of the main window hands the window besides its page's own models: a fake
// desktop appearance (light unless the test turns it dark), preferences of the test's own, the
// window's navigation model and title bar on a US keyboard, and the sign-in gate. The window's
// transitions end at once (the tests check looks, not motion). A fixture derives from it beside
// its test base, so the members keep their names.
struct MainWindowParts {
    MainWindowParts() = default;
    // Preferences kept in `defaultsFile`.
    explicit MainWindowParts(const QString& defaultsFile) : defaults(defaultsFile) { }

    StillMotion still;
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    ScopedShared<Appearance> appearanceScope{appearance};
    Defaults defaults;
    TestSettings settings{defaults, TestSettings::Scope::own};
    MainWindowModel model{settings.window()};
    FakeKeyLayout layout{FakeKeyLayout::us()};
    TitleBarModel titleBar{settings.hotkeys(), settings.style(), model, layout};
    SignInGate gate;
};

} // namespace vq::test
