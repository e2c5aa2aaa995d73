#pragma once

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vq::test {

// Real peers started by ctest fixtures (tests/env) write KEY=VALUE lines to a file; a test that
// needs them lists those files in VQ_TEST_ENV_FILES (colon-separated) and gets the variables.
void applyFixtureEnvironment();

// The process's environment, put back as it was when taken: what a case sets (a service origin,
// a fixture's variable) does not reach the next.
class EnvironmentSnapshot {
public:
    static EnvironmentSnapshot take();
    void restore() const;

private:
    std::map<std::string, std::string> m_variables;
};

// A fresh HOME with its XDG folders (and XDG_RUNTIME_DIR unless VQ_KEEP_RUNTIME_DIR), removed
// with the object.
class CaseFolders {
public:
    CaseFolders();
    QByteArray path() const { return QFile::encodeName(m_root.path()); }

private:
    QTemporaryDir m_root;
};

// The shared instances filled during a case: those made on first use end with the case, as the
// case's process ended them; one installed and still installed at the end is named.
class SharedInstancesCheck {
public:
    SharedInstancesCheck();
    // Ends every instance filled since construction, the one filled last first, and answers the
    // types of those that were installed.
    std::vector<std::string> end() const;

private:
    std::uint64_t m_lastSerial = 0;
};

// The threads started during a case that are still alive at its end. The libraries' threads that
// start once per process and live as long as it (QtDBus's, GLib's and GIO's workers, the local
// log's queue) are taken in, named by their /proc/self/task/N/comm; so are idle workers of Qt's
// thread pools, which end by themselves once they have waited long enough for work. Any other
// thread that was not alive at the start fails the case: a thread that is ending is given a
// short bounded time to go.
class ThreadsCheck {
public:
    ThreadsCheck();
    // "1234 'name'" for each thread left running.
    std::vector<std::string> leftRunning() const;

    // The threads alive now, by id, with their names.
    static std::map<int, std::string> alive();
    // True for the libraries' once-per-process threads named above.
    static bool livesForTheProcess(const std::string& name);

private:
    std::set<int> m_before;
};

// The timers left running by objects made during a case: every QObject made and not yet destroyed
// is followed through Qt's hook table, and at the end each one on the main thread is asked for
// its registered timers. Qt's own process-wide holders of a timer are left out by class name.
class TimersCheck {
public:
    TimersCheck();
    ~TimersCheck();
    TimersCheck(const TimersCheck&) = delete;
    TimersCheck& operator=(const TimersCheck&) = delete;

    // "vq::Thing 'name' (interval 250 ms)" for each live object made since construction that has a
    // timer registered.
    std::vector<std::string> leftRunning() const;
};

// Gives each test case what a process of its own gave it (HOME and XDG folders of its own, the
// fixtures' environment, no shared instance made by an earlier case, the default locale, an empty
// pixmap cache and the local log's file of its own folders) and fails a case that leaves behind
// what would reach the next one: a shared instance installed, a thread alive or a timer running
// (not where ctest runs every case in a process of its own, VQ_PROCESS_PER_CASE: there the
// process's end ends them).
// Installed on every gtest executable by TestMain, so a case behaves alike alone in its process
// or beside others.
class CaseIsolation : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    struct Case;
    std::shared_ptr<Case> m_case;
    int m_started = 0;
};

} // namespace vq::test
