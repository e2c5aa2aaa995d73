#pragma once

#include "platform/Workspace.h"

#include <QMap>
#include <QStringList>

namespace vq::test {

// A desktop whose front application, titles and installed entries a test sets; it counts the
// title reads, so a test can tell that a title was not asked for.
class FakeWorkspace final : public Workspace {
public:
    std::optional<RunningApp> front;
    QMap<quint32, QString> titles; // by window
    QStringList installed;
    QList<RunningApp> running;
    QList<RunningApp> activated;
    int titleReads = 0;
    std::optional<QList<ScreenWindow>> windows = QList<ScreenWindow>{};

    std::optional<RunningApp> frontApplication() override { return front; }
    std::optional<QString> windowTitle(const RunningApp& app) override
    {
        ++titleReads;
        if (!titles.contains(app.window))
            return std::nullopt;
        return titles.value(app.window);
    }
    bool isRunning(const RunningApp& app) override { return running.contains(app); }
    bool activate(const RunningApp& app) override
    {
        if (!running.contains(app))
            return false;
        activated.append(app);
        front = app;
        return true;
    }
    bool isInstalled(const QString& desktopId) override { return installed.contains(desktopId); }
    std::optional<QList<ScreenWindow>> windowsOnScreen() override { return windows; }

    // Puts another application in front, as the person switching windows does.
    void bringForward(const RunningApp& app)
    {
        front = app;
        Q_EMIT frontApplicationChanged();
    }
};

// An application known by its identities, in a window of its own.
inline RunningApp appWith(QStringList identities, quint32 window = 1, qint64 pid = 0)
{
    RunningApp app;
    app.id = identities.value(0);
    app.identities = std::move(identities);
    app.name = app.id;
    app.window = window;
    app.pid = pid;
    return app;
}

} // namespace vq::test
