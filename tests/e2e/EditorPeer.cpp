/*
 * Runs a private mousepad process and keeps the id of its window, so that a test can put that
 * window in front and read what it holds. start has to succeed first, because focus compares the
 * active window with the id start found. text and focusedRole ask pyatspi afresh at each call, so
 * they can be polled.
 */
#include "EditorPeer.h"

#include <QFile>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vq::test {

EditorPeer::~EditorPeer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void EditorPeer::start(const QString& file, bool accessible)
{
    m_accessible = accessible;
    QFile empty(file);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Its preferences in memory: no settings daemon, and nothing kept from run to run.
    env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    // The environment is a copy of the test's own, which may already carry the variable, hence the
    // explicit removal.
    if (accessible)
        env.remove(QStringLiteral("NO_AT_BRIDGE"));
    else
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("mousepad"), {QStringLiteral("--disable-server"), file});
    ASSERT_TRUE(m_process.waitForStarted());
    const QString pid = QString::number(m_process.processId());
    ASSERT_TRUE(waitUntil(
        [&] {
            // xdotool prints one id per line and the first is kept; the answer stays empty until a
            // window is visible.
            m_window = output(QStringLiteral("xdotool"),
                              {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                           .section(QLatin1Char('\n'), 0, 0)
                           .trimmed();
            return !m_window.isEmpty();
        },
        30000))
        << "mousepad showed no window";
    ASSERT_TRUE(focus()) << "mousepad's text never had the focus";
}

bool EditorPeer::focus()
{
    return waitUntil(
        [&] {
            if (output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed() != m_window) {
                xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
                // With no role to read, success is left to a later poll that finds the window
                // already active.
                if (!m_accessible)
                    return false;
            }
            return !m_accessible || focusedRole() == QLatin1String("text");
        },
        30000);
}

QString EditorPeer::text() const { return pyatspiFocus().value(QStringLiteral("text")).toString(); }

QString EditorPeer::focusedRole() const { return pyatspiFocus().value(QStringLiteral("role")).toString(); }

} // namespace vq::test
