/*
 * Checks how a log call becomes text and where that text goes. A line is assembled from parts,
 * with private values replaced, and then handed to the system log and, except for debug, to the
 * log file. The fixture puts a recorder in place of the system log and reads the file back after a
 * flush, so one call can be compared on both sides. Messages from Qt itself take the same path,
 * while the launch line goes to the file alone.
 */
#include "core/Logger.h"
#include "core/LocalLog.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

using namespace vq;

namespace {

class LoggerTest : public test::ClockTest {
protected:
    // Starts the log over, so that expectations can name the whole content of the file.
    LoggerTest() { LocalLog::reset(); }

    // Flushes first, since logged lines may still be waiting to be written; an unreadable file
    // gives an empty text, which fails the comparisons that expect lines.
    QString fileText()
    {
        LocalLog::flushNow();
        QFile f(LocalLog::fileURL().toLocalFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Held here as well as installed below, so that a test can read the recorded entries.
    std::shared_ptr<test::RecordingSystemLog> system = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> systemScope{system};
};

TEST(LogLineTest, PartsBecomeText)
{
    struct Case {
        LogLine line;
        const char* text;
    };
    const QString name = QStringLiteral("Ana");
    // Points to keep: priv hides numbers and formatted values as well as strings; fixed rounds a
    // tie to the even digit, so 2.5 without decimals gives 2; a whole double keeps its ".0"; and a
    // float prints in its own shortest form, 0.1 and not the longer digits it has as a double.
    const Case cases[] = {
        {LogLine::of("plain"), "plain"},
        {LogLine::of("n=", 42, " neg=", -7, " big=", qint64(1) << 40), "n=42 neg=-7 big=1099511627776"},
        {LogLine::of("name ", priv(name), " id ", priv(12)), "name <private> id <private>"},
        {LogLine::of(fixed(1.0, 2), " ", fixed(0.125, 1), " ", fixed(2.5, 0), " ", fixed(-3.14159, 2)),
         "1.00 0.1 2 -3.14"},
        {LogLine::of(priv(fixed(3.5, 2))), "<private>"},
        {LogLine::of(true, " ", false), "true false"},
        {LogLine::of(0.1, " ", 2.0, " ", 1e-05), "0.1 2.0 1e-05"},
        {LogLine::of(0.1f, " ", 2.0f, " ", 0.2f), "0.1 2.0 0.2"},
        {LogLine::of(name, " ", QStringView(name)), "Ana Ana"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line.text(), QString::fromUtf8(c.text));
}

TEST_F(LoggerTest, LevelsReachTheSystemLogAndAllButDebugTheFile)
{
    const Logger log(QStringLiteral("Sample"));
    // The last argument of the time is milliseconds, 89, which the stamp has to pad to .089.
    clock->setWallClock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89)));
    log.debug("hidden detail");
    log.info("info line");
    log.notice("notice line");
    log.warning("warning line");
    log.error("error line");
    log.fault("fault line");
    const QString text = fileText();
    // The whole file is compared, so the missing debug line is checked too. Notice is the one
    // level in the file without a word of its own before the message.
    EXPECT_EQ(text,
              QStringLiteral("2026-03-04T05:06:07.089 [Sample] info: info line\n"
                             "2026-03-04T05:06:07.089 [Sample] notice line\n"
                             "2026-03-04T05:06:07.089 [Sample] warning: warning line\n"
                             "2026-03-04T05:06:07.089 [Sample] error: error line\n"
                             "2026-03-04T05:06:07.089 [Sample] fault: fault line\n"));
    const auto entries = system->entries();
    // All six calls, debug included. The recorder gets level and category as separate values, so
    // the text has neither prefix.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].level, LogLevel::debug);
    EXPECT_EQ(entries[0].text, QStringLiteral("hidden detail"));
    EXPECT_EQ(entries[5].category, QStringLiteral("Sample"));
}

// Qt's own messages reach our log (the test main installs the handler, as the shell does).
TEST_F(LoggerTest, QtMessagesReachTheLogUnderTheirCategory)
{
    const QLoggingCategory network("qt.network.test");
    // Uses no category of its own and is expected under "Qt"; a critical message arrives as an
    // error.
    qWarning("plain %d", 1);
    qCritical() << "critical";
    qCWarning(network) << "from a category";
    const auto entries = system->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].category, QStringLiteral("Qt"));
    EXPECT_EQ(entries[0].level, LogLevel::warning);
    EXPECT_EQ(entries[0].text, QStringLiteral("plain 1"));
    EXPECT_EQ(entries[1].level, LogLevel::error);
    EXPECT_EQ(entries[2].category, QStringLiteral("qt.network.test"));
    EXPECT_EQ(entries[2].text, QStringLiteral("from a category"));
    // The category of Qt also becomes the bracketed name in the file.
    EXPECT_TRUE(fileText().contains(QStringLiteral("[qt.network.test] warning: from a category")));
}

TEST_F(LoggerTest, PrivateReadsTheSameInBothLogs)
{
    const Logger log(QStringLiteral("Sample"));
    log.info("token ", priv(QStringLiteral("secret")), " took ", fixed(0.5, 2), " s");
    // The secret is replaced before the line reaches either log, so neither holds it; the 0.5
    // beside it stays readable as 0.50.
    EXPECT_TRUE(fileText().endsWith(QStringLiteral("[Sample] info: token <private> took 0.50 s\n")));
    EXPECT_EQ(system->entries().at(0).text, QStringLiteral("token <private> took 0.50 s"));
}

TEST_F(LoggerTest, LaunchLineCarriesVersionOrQuestionMarkAndGoesToTheFileOnly)
{
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // An empty version is written as a question mark, so the line keeps its shape.
    QCoreApplication::setApplicationVersion(QString());
    LocalLog::start();
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    LocalLog::start();
    const QStringList lines = fileText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each start writes one line; the empty piece behind the last line end was skipped in the
    // split.
    ASSERT_EQ(lines.size(), 2);
    // The version part accepts any text, so one pattern fits both launches; the exact endings are
    // checked separately below.
    const QRegularExpression shape(
        QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} \[LocalLog\] ---- launch .+, pid \d+$)"));
    EXPECT_TRUE(shape.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("---- launch ?, pid ") + pid));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("---- launch 1.2.3, pid ") + pid));
    EXPECT_TRUE(system->entries().empty());
}

} // namespace
