/*
 * Keeps the state of one update window and passes the person's choice back to whoever asked. The
 * show methods store what they are given and enter a stage, which signals the change, creates the
 * window if there is none and brings it up. A pending reply or acknowledgement is emptied before
 * it is called, so it runs at most once. Closing only hides the window, ready for the next stage.
 */
#include "update/UpdateWindowModel.h"

#include <QEvent>

namespace vq {

namespace {
// Closing the window by the window manager answers like "Later" or "OK".
class CloseWatch : public QObject {
public:
    CloseWatch(QObject* parent, std::function<void()> closed) : QObject(parent), m_closed(std::move(closed)) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            m_closed();
        // False lets the window go on to handle the close itself.
        return false;
    }

private:
    std::function<void()> m_closed;
};
} // namespace

UpdateWindowModel::UpdateWindowModel(MakeWindow makeWindow) : m_makeWindow(std::move(makeWindow)) { }

UpdateWindowModel::~UpdateWindowModel()
{
    // Whoever still waits for a reply or an acknowledgement gets it before the model goes.
    answer(UpdateChoice::dismiss);
    if (std::function<void()> ack = std::exchange(m_acknowledged, nullptr))
        ack();
}

QString UpdateWindowModel::stageName() const
{
    switch (m_stage) {
    case Stage::checking: return QStringLiteral("checking");
    case Stage::found: return QStringLiteral("found");
    case Stage::downloading: return QStringLiteral("downloading");
    case Stage::ready: return QStringLiteral("ready");
    case Stage::notFound: return QStringLiteral("notFound");
    case Stage::failed: return QStringLiteral("failed");
    }
    return {};
}

void UpdateWindowModel::enter(Stage stage)
{
    m_stage = stage;
    Q_EMIT changed();
    if (!m_window && m_makeWindow) {
        m_window = m_makeWindow(*this);
        // The window owns the filter and this model owns the window, so the captured `this`
        // outlives both.
        if (m_window)
            m_window->installEventFilter(new CloseWatch(m_window.get(), [this] {
                if (m_stage == Stage::notFound || m_stage == Stage::failed)
                    acknowledge();
                else
                    later();
            }));
    }
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->requestActivate();
    }
}

void UpdateWindowModel::showChecking()
{
    m_version.clear();
    m_notes.clear();
    enter(Stage::checking);
}

void UpdateWindowModel::showUpdateFound(const QString& version, const QString& notes, UpdateReply reply)
{
    // An open question is dismissed before its reply is overwritten.
    answer(UpdateChoice::dismiss);
    m_version = version;
    m_notes = notes;
    m_reply = std::move(reply);
    enter(Stage::found);
}

void UpdateWindowModel::showDownloadProgress(qint64 received, qint64 expected)
{
    // An unknown size gives 0, and a surplus stops at 1: 50 of 200 is 0.25, 300 of 200 is 1.
    m_fraction = expected > 0 ? qBound(0.0, qreal(received) / qreal(expected), 1.0) : 0.0;
    // Further progress only signals, so a window closed during the download is not raised again.
    if (m_stage == Stage::downloading)
        Q_EMIT changed();
    else
        enter(Stage::downloading);
}

void UpdateWindowModel::showReady(const QString& version, UpdateReply reply)
{
    answer(UpdateChoice::dismiss);
    m_version = version;
    m_reply = std::move(reply);
    enter(Stage::ready);
}

void UpdateWindowModel::showNotFound(std::function<void()> acknowledged)
{
    m_acknowledged = std::move(acknowledged);
    enter(Stage::notFound);
}

void UpdateWindowModel::showError(const QString& message, std::function<void()> acknowledged)
{
    m_message = message;
    m_acknowledged = std::move(acknowledged);
    enter(Stage::failed);
}

void UpdateWindowModel::dismiss()
{
    answer(UpdateChoice::dismiss);
    close();
}

void UpdateWindowModel::answer(UpdateChoice choice)
{
    // Taken out first, as the call may lead straight to a new question whose reply must stay.
    if (UpdateReply reply = std::exchange(m_reply, nullptr))
        reply(choice);
}

void UpdateWindowModel::install()
{
    if (!m_reply)
        return;
    // Read before answering, since the reply may already change the stage.
    const bool found = m_stage == Stage::found;
    answer(UpdateChoice::install);
    // The download follows a found version; a ready one relaunches.
    if (found)
        showDownloadProgress(0, 0);
}

void UpdateWindowModel::later()
{
    answer(UpdateChoice::dismiss);
    close();
}

void UpdateWindowModel::skip()
{
    answer(UpdateChoice::skip);
    close();
}

void UpdateWindowModel::acknowledge()
{
    // Hidden first, so a window the acknowledgement brings up stays visible.
    close();
    if (std::function<void()> ack = std::exchange(m_acknowledged, nullptr))
        ack();
}

void UpdateWindowModel::close()
{
    if (m_window)
        m_window->hide();
}

} // namespace vq
