#include "shell/Startup.h"

#include "app/Application.h"
#include "app/DockPresence.h"
#include "app/launch/SchemeUrl.h"
#include "platform/InstanceChannel.h"
#include "platform/TerminationSignals.h"
#include "shell/AppDelegate.h"
#include "shell/LaunchStages.h"
#include "shell/LiveAppServices.h"
#include "shell/LiveInstances.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>

namespace vq {

namespace {

QList<SchemeUrl> schemeUrls(const QStringList& urls)
{
    QList<SchemeUrl> list;
    for (const QString& url : urls)
        list.append(SchemeUrl(url));
    return list;
}

// The application's own windows on screen: the pill's overlay, which never takes the focus, is none.
bool ownWindowVisible()
{
    bool visible = false;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        visible = visible || (w->isVisible() && !(w->flags() & Qt::WindowDoesNotAcceptFocus));
    return visible;
}

} // namespace

Startup::Startup() = default;

Startup::~Startup() = default;

void Startup::run(InstanceChannel& channel, const QStringList& urls)
{
    QCoreApplication* app = QCoreApplication::instance();

    // Before the event loop runs, each part after what it needs. The service client with its
    // connections and trace (no one signed in yet), then the stores of preferences, history and
    // dictionary with the settings sync.
    LiveInstances::installServices();
    LiveInstances::installStores(m_composition);
    // The session store, over those stores: it reads the session from the keyring and becomes the
    // client's token source.
    m_composition.makeSessionStore();
    // The running application's models and controllers, from the application object and the
    // permissions to the walkthrough, the diagnostics reporter and the main window.
    LiveInstances::installDesktop(m_composition);
    // The consent model and the sign-in actions over the main window, and the coach's
    // presentation the session's takes and the pill share.
    m_composition.makeAccountAndCoaching();
    LaunchStages::mark("shared instances installed");

    // The delegate's neighbours: the watchdog (armed at launch), the feedback sheet's model, the
    // history and the taskbar presence following the settings and the main window. Then the
    // delegate, which makes the dictation session (its tap, recorder and pill, linked to the
    // shortcut capture, the home page and the settings' microphones) and the update policy.
    auto services = std::make_shared<LiveAppServices>(m_composition);
    services->installWatchdog();
    services->installFeedbackModel();
    LiveAppServices::connectLiveNeighbours();
    Application& application = Application::shared();
    m_delegate = std::make_unique<AppDelegate>(std::move(services));
    application.setDelegate(m_delegate.get());
    // The taskbar presence, as the icon setting says.
    DockPresence::shared().apply();
    LaunchStages::mark("delegate made");

    // Links handed over by later processes, their reopening, and the termination signals, which
    // end in the one quit path.
    if (!channel.listen())
        std::fprintf(stderr, "voxquill: links will not reach this instance\n");
    QObject::connect(&channel, &InstanceChannel::urlsReceived, app,
                     [&application](const QStringList& received) { application.open(schemeUrls(received)); });
    QObject::connect(&channel, &InstanceChannel::reopenRequested, app,
                     [&application] { application.reopen(ownWindowVisible()); });
    if (auto* signals_ = TerminationSignals::install(app))
        QObject::connect(signals_, &TerminationSignals::requested, app, [&application] { application.terminate(); });

    // Once the event loop runs, launching finishes: the delegate's launch takes its steps in their
    // order (Launch::run), what the first window does not need after the window it chose has
    // drawn. The URLs this process was started with follow.
    QMetaObject::invokeMethod(
        app,
        [&application, urls] {
            application.finishLaunching();
            application.open(schemeUrls(urls));
        },
        Qt::QueuedConnection);
}

void Startup::end()
{
    LiveInstances::endWindows();
    Application::shared().setDelegate(nullptr);
    m_delegate.reset();
}

} // namespace vq
