/*
 * Runs a helper script through bash to start and stop a case's peers, waiting each time for the
 * script to exit. After a start that exits with 0, the lines of peers.env in the case's folder are
 * copied into this process's environment. Destruction hands the same folder back to the script
 * with stop.
 */
#include "support/CasePeers.h"

#include <QFile>

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vq::test {

namespace {

// Runs the helper script with `arguments` to its end, as a child of this process (so its peers'
// guards watch this process), and answers its exit status (-1 when it could not run).
int runScript(const QStringList& arguments)
{
    // The argv and envp built below hold bare pointers into these arrays, owner and environ, so
    // all of them must stay unchanged until the spawn returns.
    std::vector<QByteArray> strings{QByteArrayLiteral("bash"), QByteArrayLiteral(VQ_CASE_PEERS_SCRIPT)};
    for (const QString& a : arguments)
        strings.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    // The owner the guards watch: this process, whatever runs in between.
    QByteArray owner = "VQ_PEERS_OWNER=" + QByteArray::number(qint64(::getpid()));
    std::vector<char*> envp;
    // An inherited owner entry is left out (15 is the prefix's length), so the child sees just the
    // one appended below.
    for (char** e = environ; *e != nullptr; ++e)
        if (qstrncmp(*e, "VQ_PEERS_OWNER=", 15) != 0)
            envp.push_back(*e);
    envp.push_back(owner.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "bash", nullptr, nullptr, argv.data(), envp.data()) != 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait; without the retry the script could still be running when
    // this returns.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool takeEnvironmentFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // The first = splits the line, so A=b=c sets A to b=c; blank lines and lines starting with
        // = are skipped.
        if (eq > 0)
            qputenv(line.left(eq).trimmed().constData(), line.mid(eq + 1).trimmed().constData());
    }
    return true;
}

QStringList CasePeers::wanted() { return qEnvironmentVariable("VQ_TEST_PEERS").split(u':', Qt::SkipEmptyParts); }

CasePeers::CasePeers(QString folder) : m_folder(std::move(folder)) { }

CasePeers::~CasePeers()
{
    if (m_started)
        runScript({QStringLiteral("stop"), m_folder});
}

std::optional<QString> CasePeers::start(const QStringList& names)
{
    // Set before the script runs, so the destructor also runs stop after a start that failed.
    m_started = true;
    const int status = runScript(QStringList{QStringLiteral("start"), m_folder} + names);
    if (status != 0)
        return QStringLiteral("the test's own peers (%1) did not start: case-peers.sh answered %2")
            .arg(names.join(u' '))
            .arg(status);
    if (!takeEnvironmentFrom(m_folder + QStringLiteral("/peers.env")))
        return QStringLiteral("the test's own peers wrote no environment");
    return std::nullopt;
}

} // namespace vq::test
