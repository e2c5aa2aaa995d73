#pragma once

// mousepad as the application in front, on the test's display and bus, read back through its
// accessibility tree by pyatspi (a reader of its own, in its own process).

#include "platform/linux/AppDesktop.h"

#include <QProcess>
#include <QString>

namespace vq::test {

class EditorPeer {
public:
    ~EditorPeer();
    // Opens `file` (made empty) in a mousepad of its own and waits until its text has the
    // focus (call with ASSERT_NO_FATAL_FAILURE). Without `accessible`, mousepad stays off the
    // accessibility bus (NO_AT_BRIDGE): nothing reads or writes its text there, and start and
    // focus wait only for its window to be in front.
    void start(const QString& file, bool accessible = true);
    // Brings mousepad's window to the front; true once its text has the focus.
    bool focus();
    // The focused text of mousepad as pyatspi reads it (empty when nothing is focused).
    QString text() const;
    // The role of the focused element ("text", "entry"...), empty when none.
    QString focusedRole() const;
    QString window() const { return m_window; }

private:
    QProcess m_process;
    QString m_window;
    bool m_accessible = true;
};

} // namespace vq::test
