#include "support/CaseIsolation.h"

#include "core/LocalLog.h"
#include "core/Shared.h"
#include "support/CasePeers.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QPixmapCache>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

extern char** environ;

// Qt's table of hooks for tools that follow objects (qhooks_p.h): an array of addresses, exported
// by QtCore; the entries used here are stable across Qt 6.
extern quintptr qtHookData[];

namespace vq::test {

namespace {

constexpr std::size_t kAddQObjectHook = 3;
constexpr std::size_t kRemoveQObjectHook = 4;

// How long a thread that is ending, or a pool's job, is given to finish after its case.
constexpr int kEndingMs = 2000;

std::string readFirstLine(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return {};
    char buffer[64] = {};
    const bool read = std::fgets(buffer, sizeof buffer, file) != nullptr;
    std::fclose(file);
    if (!read)
        return {};
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

} // namespace

void applyFixtureEnvironment()
{
    const QString files = qEnvironmentVariable("VQ_TEST_ENV_FILES");
    for (const QString& path : files.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (!takeEnvironmentFrom(path))
            fprintf(stderr, "test environment file %s is missing: did its fixture start?\n", qPrintable(path));
}

// --- EnvironmentSnapshot

EnvironmentSnapshot EnvironmentSnapshot::take()
{
    EnvironmentSnapshot snapshot;
    for (char** entry = environ; entry && *entry; ++entry) {
        const char* eq = std::strchr(*entry, '=');
        if (eq)
            snapshot.m_variables.emplace(std::string(*entry, std::size_t(eq - *entry)), std::string(eq + 1));
    }
    return snapshot;
}

void EnvironmentSnapshot::restore() const
{
    const EnvironmentSnapshot now = take();
    for (const auto& [name, value] : now.m_variables) {
        if (!m_variables.contains(name))
            qunsetenv(name.c_str());
    }
    for (const auto& [name, value] : m_variables) {
        const auto current = now.m_variables.find(name);
        if (current == now.m_variables.end() || current->second != value)
            qputenv(name.c_str(), value.c_str());
    }
}

// --- CaseFolders

CaseFolders::CaseFolders() : m_root(QDir::tempPath() + QStringLiteral("/vqtest-XXXXXX"))
{
    const QByteArray base = QFile::encodeName(m_root.path());
    auto setDir = [&](const char* variable, const char* below) {
        const QByteArray path = base + "/" + below;
        QDir().mkpath(QString::fromLocal8Bit(path));
        ::chmod(path.constData(), 0700);
        qputenv(variable, path.constData());
    };
    setDir("HOME", "home");
    setDir("XDG_CONFIG_HOME", "home/.config");
    setDir("XDG_DATA_HOME", "home/.local/share");
    setDir("XDG_STATE_HOME", "home/.local/state");
    setDir("XDG_CACHE_HOME", "home/.cache");
    if (!qEnvironmentVariableIsSet("VQ_KEEP_RUNTIME_DIR"))
        setDir("XDG_RUNTIME_DIR", "runtime");
}

// --- SharedInstancesCheck

SharedInstancesCheck::SharedInstancesCheck()
{
    for (const SharedSlot& slot : sharedSlots())
        m_lastSerial = std::max(m_lastSerial, slot.serial);
}

std::vector<std::string> SharedInstancesCheck::end() const
{
    std::vector<std::string> installed;
    // An instance's destructor may make another on first use: that one ends too. The bound only
    // keeps two instances that make each other from going round for ever.
    for (int ended = 0; ended < 10'000; ++ended) {
        const std::vector<SharedSlot> slots = sharedSlots();
        const auto last = std::find_if(slots.rbegin(), slots.rend(),
                                       [&](const SharedSlot& slot) { return slot.serial > m_lastSerial; });
        if (last == slots.rend())
            break;
        if (last->installed && std::find(installed.begin(), installed.end(), last->type) == installed.end())
            installed.push_back(last->type);
        last->reset();
    }
    return installed;
}

// --- ThreadsCheck

ThreadsCheck::ThreadsCheck()
{
    for (const auto& [id, name] : alive())
        m_before.insert(id);
}

std::map<int, std::string> ThreadsCheck::alive()
{
    std::map<int, std::string> threads;
    DIR* dir = ::opendir("/proc/self/task");
    if (!dir)
        return threads;
    while (const dirent* entry = ::readdir(dir)) {
        const int id = std::atoi(entry->d_name);
        if (id > 0)
            threads.emplace(id, readFirstLine("/proc/self/task/" + std::string(entry->d_name) + "/comm"));
    }
    ::closedir(dir);
    return threads;
}

bool ThreadsCheck::livesForTheProcess(const std::string& name)
{
    // QtDBus's connection thread; GLib's main-context worker and D-Bus worker, dconf's and the
    // shared pool's spawner (GIO starts them for the settings and the desktop's applications);
    // the local log's queue (core/LocalLog.h), which the application keeps until its exit.
    static const char* const names[] = {"QDBusConnection", "gmain",        "gdbus",
                                        "dconf worker",    "pool-spawner", "local-log"};
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

std::vector<std::string> ThreadsCheck::leftRunning() const
{
    auto left = [&] {
        std::vector<std::string> found;
        for (const auto& [id, name] : alive()) {
            if (m_before.contains(id) || livesForTheProcess(name))
                continue;
            // A pooled worker waits for more work before it ends; one running a job is the case's.
            if (name == "Thread (pooled)" && QThreadPool::globalInstance()->activeThreadCount() == 0)
                continue;
            found.push_back(std::to_string(id) + " '" + name + "'");
        }
        return found;
    };
    QDeadlineTimer deadline(kEndingMs);
    std::vector<std::string> found = left();
    while (!found.empty() && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
        found = left();
    }
    return found;
}

// --- TimersCheck

namespace {

using ObjectHook = void (*)(QObject*);

// The objects made while a check follows them and not yet destroyed.
struct Followed {
    std::mutex mutex;
    bool following = false;
    std::unordered_set<QObject*> objects;
    ObjectHook previousAdd = nullptr;
    ObjectHook previousRemove = nullptr;
};

Followed& followed()
{
    static auto* f = new Followed; // hooks may run until the very end of the process
    return *f;
}

void objectAdded(QObject* object)
{
    Followed& f = followed();
    {
        std::lock_guard lock(f.mutex);
        if (f.following)
            f.objects.insert(object);
    }
    if (f.previousAdd)
        f.previousAdd(object);
}

void objectRemoved(QObject* object)
{
    Followed& f = followed();
    {
        std::lock_guard lock(f.mutex);
        f.objects.erase(object);
    }
    if (f.previousRemove)
        f.previousRemove(object);
}

void installHooks()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Followed& f = followed();
        f.previousAdd = reinterpret_cast<ObjectHook>(qtHookData[kAddQObjectHook]);
        f.previousRemove = reinterpret_cast<ObjectHook>(qtHookData[kRemoveQObjectHook]);
        qtHookData[kAddQObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
        qtHookData[kRemoveQObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
    });
}

// Qt's own holders of a timer that live for the process once made: the animation driver of the
// main thread, and the pixmap caches of Qt GUI and Qt Quick, which sweep themselves on a timer.
bool isProcessWide(const char* className)
{
    static const char* const names[] = {"QDefaultAnimationDriver", "QPMCache", "QQuickPixmapStore"};
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* n) { return std::strcmp(className, n) == 0; });
}

} // namespace

TimersCheck::TimersCheck()
{
    installHooks();
    Followed& f = followed();
    std::lock_guard lock(f.mutex);
    f.objects.clear();
    f.following = true;
}

TimersCheck::~TimersCheck()
{
    Followed& f = followed();
    std::lock_guard lock(f.mutex);
    f.following = false;
    f.objects.clear();
}

std::vector<std::string> TimersCheck::leftRunning() const
{
    std::vector<std::string> found;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QCoreApplication* app = QCoreApplication::instance();
    if (!dispatcher || !app)
        return found;
    Followed& f = followed();
    // Held throughout: an object another thread destroys meanwhile waits in its QObject
    // destructor, so every pointer in the set stays a live object.
    std::lock_guard lock(f.mutex);
    for (QObject* object : f.objects) {
        if (object->thread() != app->thread())
            continue;
        const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(object);
        if (timers.isEmpty())
            continue;
        const char* className = object->metaObject()->className();
        if (isProcessWide(className))
            continue;
        std::string text = className;
        if (!object->objectName().isEmpty())
            text += " '" + object->objectName().toStdString() + "'";
        text += " (interval " + std::to_string(timers.first().interval) + " ms)";
        found.push_back(text);
    }
    return found;
}

// --- CaseIsolation

struct CaseIsolation::Case {
    explicit Case(bool freshFolders)
    {
        if (freshFolders)
            folders.emplace();
        applyFixtureEnvironment();
    }

    EnvironmentSnapshot environment = EnvironmentSnapshot::take();
    QLocale locale;
    std::optional<CaseFolders> folders;
    SharedInstancesCheck instances;
    ThreadsCheck threads;
    TimersCheck timers;
};

void CaseIsolation::OnTestStart(const ::testing::TestInfo&)
{
    // The first case has the folders the process started with (TestMain's), untouched but by
    // what ran before it, as a process of its own had them; every later case gets fresh ones.
    m_case = std::make_shared<Case>(m_started++ > 0);
}

void CaseIsolation::OnTestEnd(const ::testing::TestInfo& test)
{
    if (!m_case)
        return;
    const std::string name = std::string(test.test_suite_name()) + "." + test.name();
    // Where every case has a process of its own (VQ_PROCESS_PER_CASE), what it leaves ends with
    // it; elsewhere it would reach the next case.
    const bool checked = !qEnvironmentVariableIsSet("VQ_PROCESS_PER_CASE");
    auto fail = [&](const char* what, const std::vector<std::string>& culprits) {
        for (const std::string& culprit : culprits) {
            if (checked)
                ADD_FAILURE() << name << " left " << what << ": " << culprit;
        }
    };
    // What the case let go with deleteLater() goes now, as its process's end would have taken it
    // before anything of the next case ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fail("a shared instance installed (install it with ScopedShared for the case's scope)", m_case->instances.end());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pictures the case drew or loaded are not the next case's.
    QPixmapCache::clear();
    if (checked) {
        fail("a timer running", m_case->timers.leftRunning());
        fail("a thread alive", m_case->threads.leftRunning());
    }
    // The local log opens its file afresh under the next case's folders.
    LocalLog::reset();
    QLocale::setDefault(m_case->locale);
    m_case->environment.restore();
    m_case.reset();
}

} // namespace vq::test
