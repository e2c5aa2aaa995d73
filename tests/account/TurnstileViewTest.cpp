// The verification page in its web view for real, against the fake's stand-in page: the web
// engine is mapped only once the create screen asks for the verification, and the page's token
// reaches the form over the channel.
#include "account/AccountActions.h"
#include "account/SessionStore.h"
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeSecretStore.h"
#include "support/ServiceTest.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// Searches the memory map of the running process for the Qt WebEngine library, which works on
// Linux and covers the whole process: an engine loaded earlier by other code would already count
// as mapped. A map that cannot be opened gives false.
bool webEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

class TurnstileViewTest : public ServiceTest {
protected:
    TurnstileViewTest()
    {
        actions = std::make_shared<AccountActions>(*store, ServerClient::shared(), gate, AccountActions::Links{});
    }
    ~TurnstileViewTest() override
    {
        // The view goes first because its root object was handed raw pointers to the actions, the
        // store and the gate. The actions follow, since they were built on the store and the gate,
        // which are still alive here as members.
        view.reset();
        actions.reset();
    }
    // Needs a view whose source has loaded; gives null while no object below the root carries the
    // name.
    QObject* find(const char* name) const { return view->rootObject()->findChild<QObject*>(QLatin1String(name)); }

    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    ScopedShared<Appearance> appearanceScope{appearance};
    Defaults defaults;
    FakeSecretStore keyring;
    SignInGate gate;
    std::shared_ptr<SessionStore> store = std::make_shared<SessionStore>(defaults, ServerClient::shared(), keyring);
    ScopedShared<TokenSource> storeScope{store};
    std::shared_ptr<AccountActions> actions;
    std::unique_ptr<QQuickView> view;
};

TEST_F(TurnstileViewTest, ThePagesTokenReachesTheFormAndTheEngineLoadsOnlyForIt)
{
    // Registered before the view exists, so the site key is ready whenever the create screen asks
    // for it.
    fake->on("GET", QStringLiteral("/api/v1/auth/username/register"),
             FakeAnswer::json({{QStringLiteral("turnstileSiteKey"), QStringLiteral("site-key")}}));
    view = std::make_unique<QQuickView>();
    // Initial properties are applied while the root object is being created, so they have to be
    // set before setSource.
    view->setInitialProperties({{QStringLiteral("session"), QVariant::fromValue(store.get())},
                                {QStringLiteral("actions"), QVariant::fromValue(actions.get())},
                                {QStringLiteral("gate"), QVariant::fromValue(&gate)}});
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Account/account/SignInView.qml")));
    ASSERT_EQ(view->status(), QQuickView::Ready);
    view->resize(1200, 780);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    EXPECT_FALSE(webEngineMapped()) << "the page at rest maps no web engine";

    // Emits the button's signal by name, so the test depends on no pointer position.
    QMetaObject::invokeMethod(find("usernameButton"), "clicked");
    QObject* form = nullptr;
    // The form appears some time after the click; the assignment inside the condition keeps the
    // found pointer for the checks below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (form = find("createForm")) != nullptr; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->property("hasTurnstileToken").toBool(); }, 60'000))
        << "the stand-in page's token";
    EXPECT_TRUE(webEngineMapped());
    EXPECT_FALSE(form->property("turnstileFailed").toBool());
}

} // namespace
