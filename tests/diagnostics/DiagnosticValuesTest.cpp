/*
 * Checks the functions that shape diagnostic text and records, calling them directly with no crash
 * and no server. Text helpers hide the home folder, cut long text and format times, and the
 * envelope wraps a finished detail for sending. Crash records go through two steps, parse and then
 * detail: parse refuses text that describes no crash, and detail leaves out a key whose value
 * would be meaningless. The last test covers the guard that turns standard exceptions into error
 * values.
 */
#include "core/Task.h"
#include "diagnostics/CrashRecorder.h"
#include "diagnostics/ExceptionGuard.h"
#include "diagnostics/ReportEnvelope.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

using namespace vq;

namespace {

TEST(ReportTextTest, TheHomeFolderNeverLeavesTheMachine)
{
    const QString home = QDir::homePath();
    // Every occurrence is replaced, not just a leading one, and a path outside the home folder
    // stays as it was.
    EXPECT_EQ(DiagnosticText::withoutHome(home + "/a.wav and " + home + "/b"), QStringLiteral("~/a.wav and ~/b"));
    EXPECT_EQ(DiagnosticText::withoutHome(QStringLiteral("/elsewhere/x")), QStringLiteral("/elsewhere/x"));
}

TEST(ReportTextTest, CutsCountUserPerceivedCharacters)
{
    const QString accented = QStringLiteral("e\u0301"); // one character, two code units
    // Five characters here are ten code units. Cutting to three must keep six units; a cut by code
    // units would stop after the second "e" and lose its accent.
    const QString text = accented.repeated(5);
    EXPECT_EQ(DiagnosticText::firstCharacters(text, 3), accented.repeated(3));
    EXPECT_EQ(DiagnosticText::firstCharacters(text, 5), text);
    EXPECT_EQ(DiagnosticText::firstCharacters(QString(250'000, QLatin1Char('x')), 200'000).size(), 200'000);
    EXPECT_EQ(DiagnosticText::firstCharacters(QString(200'000, QLatin1Char('x')), 200'000).size(), 200'000);
}

TEST(ReportTextTest, TheEnvelopeCarriesItsDetailAsAString)
{
    ReportEnvelope envelope{QStringLiteral("ID"), QStringLiteral("1.2.3"), QStringLiteral("release"),
                            QStringLiteral("6.1.0")};
    // The detail must arrive as the string {"a":1} and not as a nested object, so a reader parses
    // it separately. Comparing the whole object also catches a key that was added by mistake.
    const QJsonObject body =
        QJsonDocument::fromJson(envelope.body(QStringLiteral("launch"), QStringLiteral("{\"a\":1}"))).object();
    EXPECT_EQ(body,
              (QJsonObject{{"installId", "ID"},
                           {"kind", "launch"},
                           {"appVersion", "1.2.3"},
                           {"buildType", "release"},
                           {"osVersion", "6.1.0"},
                           {"detail", "{\"a\":1}"}}));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(DiagnosticText::osVersion()).hasMatch());
    // The 999 milliseconds are dropped, not rounded up, so the time stays at second 02.
    EXPECT_EQ(DiagnosticText::isoSeconds(1'740'820'502'999), QStringLiteral("2025-03-01T09:15:02Z"));
}

TEST(CrashRecordTest, AnExceptionBreadcrumbKeepsFortyStackLines)
{
    QStringList stack;
    for (int i = 0; i < 100; ++i)
        stack << QStringLiteral("frame %1").arg(i);
    // Of the 100 lines, "frame 0" to "frame 39" stay, so the innermost end of a stack listed from
    // the top is what survives. The time is given in milliseconds here.
    const QJsonObject crumb = QJsonDocument::fromJson(
                                  CrashRecorder::exceptionBreadcrumb(QStringLiteral("std::bad_alloc"), {}, stack,
                                                                     1'740'820'502'000))
                                  .object();
    EXPECT_EQ(crumb.value("kind").toString(), QStringLiteral("exception"));
    EXPECT_EQ(crumb.value("name").toString(), QStringLiteral("std::bad_alloc"));
    EXPECT_EQ(crumb.value("reason").toString(), QString(""));
    EXPECT_EQ(crumb.value("stack").toString().split('\n'), stack.mid(0, 40));
    EXPECT_EQ(crumb.value("at").toString(), QStringLiteral("2025-03-01T09:15:02Z"));
}

TEST(CrashRecordTest, ARecordReadsBackIntoACrashDetail)
{
    // The stored time is in seconds, unlike the milliseconds a breadcrumb takes: 1740820502 here
    // and 1740820502000 there both give 09:15:02Z. Signal 7 is SIGBUS on Linux, though not on
    // every Unix. Each line after "frames" becomes one entry of the call stack.
    const QByteArray text = "signal 7\ncode 2\naddress 0x7ffd1234\nat 1740820502\nframes\n"
                            "/opt/voxquill/voxquill(+0x1234)[0x5555]\n/lib/libc.so.6(+0x99)[0x7f00]\n";
    const auto record = CrashRecorder::parse(text);
    ASSERT_TRUE(record);
    const QJsonObject detail = CrashRecorder::detail(*record);
    EXPECT_EQ(detail.value("signal").toInt(), SIGBUS);
    EXPECT_EQ(detail.value("exceptionCode").toInt(), 2);
    EXPECT_EQ(detail.value("terminationReason").toString(), QStringLiteral("SIGBUS"));
    EXPECT_EQ(detail.value("virtualMemoryRegionInfo").toString(), QStringLiteral("fault address 0x7ffd1234"));
    EXPECT_EQ(detail.value("at").toString(), QStringLiteral("2025-03-01T09:15:02Z"));
    EXPECT_EQ(detail.value("callStackTree").toObject().value("frames").toArray().size(), 2);

    // An abort, or a fault signal sent by another process, has no faulting address; an empty
    // record is no crash at all.
    for (const QByteArray& sent : {QByteArray("signal 6\ncode -6\naddress 0x0\nframes\n"),
                                   QByteArray("signal 11\ncode 0\naddress 0x13b5\nframes\n")}) {
        // The code tells the cases apart: on Linux, zero or less marks a signal sent by a process,
        // and the address field then holds no faulting address. The second record therefore loses
        // its region text although its address is not zero.
        const auto record = CrashRecorder::parse(sent);
        ASSERT_TRUE(record);
        EXPECT_FALSE(CrashRecorder::detail(*record).contains("virtualMemoryRegionInfo"));
    }
    EXPECT_FALSE(CrashRecorder::parse(""));
    // Frames without a signal line are not enough to make a record.
    EXPECT_FALSE(CrashRecorder::parse("frames\nsomething\n"));
}

TEST(CrashRecordTest, ATimeBeyondAnyDateIsLeftOut)
{
    // Found by the crash-record fuzz target (its first byte chose the record): the time in
    // milliseconds overflowed.
    QFile found(QStringLiteral(VQ_FUZZ_FOUND_DIR "/stored_records/crash-record-time-beyond-dates"));
    ASSERT_TRUE(found.open(QIODevice::ReadOnly));
    const auto record = CrashRecorder::parse(found.readAll().mid(1));
    ASSERT_TRUE(record);
    const QJsonObject detail = CrashRecorder::detail(*record);
    // Only the time is dropped; the signal from the same record still gets through.
    EXPECT_EQ(detail.value("signal").toInt(), 1);
    EXPECT_FALSE(detail.contains("at"));

    // The first value is 10000-01-01T00:00:00Z, one second past the last four-digit year, and the
    // second lies before 1970. Either one costs the record its "at" key but not its place as a
    // crash.
    for (const QByteArray& at : {QByteArray("253402300800"), QByteArray("-5")}) {
        const auto other = CrashRecorder::parse("signal 11\nat " + at + "\nframes\n");
        ASSERT_TRUE(other);
        EXPECT_FALSE(CrashRecorder::detail(*other).contains("at")) << at.constData();
    }
    // The last second that is still accepted, which fixes the upper bound exactly.
    const auto last = CrashRecorder::parse("signal 11\nat 253402300799\nframes\n");
    ASSERT_TRUE(last);
    EXPECT_EQ(CrashRecorder::detail(*last).value("at").toString(), QStringLiteral("9999-12-31T23:59:59Z"));
}

TEST(ExceptionGuardTest, LibraryExceptionsBecomeValuesAndNothingElseIsCaught)
{
    int runs = 0;
    const auto fine = runCatchingExceptions([&] { ++runs; });
    EXPECT_TRUE(fine.ok());
    EXPECT_EQ(runs, 1);

    // The description joins the demangled type name and what(), so the kind of exception is still
    // known once it has become a value.
    const auto invalid = runCatchingExceptions([] { throw std::invalid_argument("no such format"); });
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().description, QStringLiteral("std::invalid_argument: no such format"));

    // An empty what() is replaced by a placeholder, so the description does not end in a bare
    // colon.
    const auto bare = runCatchingExceptions([] { throw std::runtime_error(""); });
    ASSERT_FALSE(bare.ok());
    EXPECT_EQ(bare.error().description, QStringLiteral("std::runtime_error: (no reason)"));

    // An int is no std::exception and passes through unchanged. Cancelled passes through too, so
    // cancelling a task is not mistaken for a library failure.
    EXPECT_THROW((void)runCatchingExceptions([] { throw 42; }), int);
    EXPECT_THROW((void)runCatchingExceptions([] { throw Cancelled(); }), Cancelled);
}

} // namespace
