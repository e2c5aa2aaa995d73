#pragma once

// The fixture of the end-to-end runs: the real binary on a desktop of the test's own (see
// AppDesktop.h), mousepad in front, and readers of what the application did that are not the
// application: pyatspi for mousepad's text, xclip for the clipboard, pactl for the speakers'
// volume, the fake's record of what it received, and the files the application wrote.

#include "EditorPeer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace vq::test {

inline constexpr const char* kTranscribe = "/api/v1/transcribe";
// What the fake answers for every take.
inline const QString kTranscript = QStringLiteral("Meet me at the harbour at noon.");
inline constexpr const char* kSink = "vq_speakers";
// Waits for what only delivery does; generous, as a loaded two-core machine is slow.
inline constexpr int kDeliveryMs = 45000;

// The speakers' volume in percent (the first channel), or -1 when pactl did not answer.
int sinkPercent();

// The audio the fake saved from one transcription request: 16 kHz mono 16-bit samples.
struct ReceivedAudio {
    QString file;
    QByteArray pcm;
    double seconds() const { return double(pcm.size()) / (16000 * 2); }
    // Root mean square of the samples from `from` to `to` seconds (the whole by default).
    double rms(double from = 0, double to = 1e9) const;
    // The longest run of 50 ms windows quieter than `threshold` between `from` and `to`, in s.
    double longestQuiet(double from, double to, double threshold) const;
};
// The audio the fake saved from transcription requests, oldest first.
QList<ReceivedAudio> receivedAudio(const QString& dir);

// Every file below `root` whose bytes hold `needle`.
QStringList filesHolding(const QString& root, const QByteArray& needle);

// The account's history folder in the application's data folder ("" before the first entry),
// and the entries of its history file.
QString historyFolder();
QList<QJsonObject> historyEntries();
// Whether a history entry holds `text`; the entries that wait for a retry; the recording the
// history keeps for an entry.
bool historyHasText(const QString& text);
QList<QJsonObject> failedEntries();
QString recordingOf(const QJsonObject& entry);

// How many requests the fake received for `path`.
int requestsTo(const AppDesktop& desktop, const char* path);
// A scripted route of the transcription: `behaviour` ("respond", "stall") with `status`, after
// `delayMs`, answering an "overloaded" error body.
QJsonObject transcribeRoute(const QString& behaviour, int status = 200, int delayMs = 0);

// The frame of the application's shown overlay window `width` wide; none while it is not shown.
std::optional<QRect> appOverlay(qint64 pid, int width);
// The top-left corner of the pill's 800-wide window on the screen; (-1, -1) while it is not shown.
QPoint pillOrigin(qint64 pid);

// A small picture, as a person might have copied from an image viewer.
QByteArray pictureBytes();

class EndToEndTest : public X11Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The clipboard as the person left it: a line of text and a picture, served by this process.
    void seedClipboard();
    static QByteArray clipboard(const QString& target);

    // Starts the application and checks that it came up signed in with the session the keyring
    // holds.
    void startSignedIn();

    // Holds the dictate key for `ms` (while the microphone speaks) and lets go; answers the
    // lowest volume the speakers had while it was down. `midway`, when given, runs once half of
    // the time has passed.
    int take(int ms, const std::function<void()>& midway = {});

    // The fake answers every take with the transcript and saves the audio it receives.
    virtual QStringList serviceArguments();
    // Whether the keyring holds a session before the application starts (else it starts signed
    // out, as on a fresh machine).
    virtual bool startsSignedIn() const { return true; }
    // The same, with scripted routes (FakeService::loadScript's form) in a file of their own.
    QStringList scriptedService(const QJsonArray& routes);
    QString receivedFolder() const { return desktop.peerPath(QStringLiteral("received")); }

    // Presses the pill's button named `name` as a screen reader does (pyatspi, in its own
    // process); answers the name of the button pressed ("" when none of that name showed).
    QString pressPillButton(const QString& name);
    // What pyatspi reads of the pill now, as JSON text (for failure messages).
    QString readPill();
    // The names of the pill's buttons that pyatspi reads now.
    QStringList pillButtons();

    QString token;
    const QByteArray clipText = QByteArrayLiteral("what the person copied before \xe2\x80\x94 kept");
    const QByteArray picture = pictureBytes();
    AppDesktop desktop;
    EditorPeer editor;
};

} // namespace vq::test
