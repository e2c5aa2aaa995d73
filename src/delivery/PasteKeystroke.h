#pragma once

// The middle of one paste: the text is on the clipboard and the target is in front. Types the
// paste chord (Ctrl+V, Ctrl+Shift+V for a terminal), watches for it coming back to us, and reads
// the focused field until it can tell where the text landed.

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "delivery/PasteRoute.h"
#include "platform/KeyInjector.h"
#include "platform/Workspace.h"

#include <QObject>

#include <optional>

namespace vq {

class Accessibility;

namespace PasteKeystroke {

// Whether the application is a terminal (by its identities: the window classes of the common
// terminal emulators), where Ctrl+V is a control character and Ctrl+Shift+V pastes.
bool isTerminal(const RunningApp& app);
// The chord that pastes into it.
KeyInjector::Chord chordFor(bool terminal);
// How the chord is named in the paste log.
QString chordName(bool terminal);
// The text as it goes to a terminal: without trailing line breaks, which a shell would run.
QString forTerminal(const QString& text);
// The text of several pieces pasted at once: one per line; into a terminal each piece without
// its trailing line breaks and the pieces joined by a space, so that nothing runs on its own.
QString joined(const QStringList& pieces, bool terminal);
// The modifier flags the paste log reports as held (shift, control, option, command).
constexpr quint64 kLoggedModifiers = 0x1E0000;
// The modifier flags of the keys the person held (stored key codes).
quint64 flagsOf(const QList<quint16>& modifierKeys);

} // namespace PasteKeystroke

// Our own paste chord delivered back to this application (we were in front after all): each
// such key press is swallowed and counted while the watch lives.
class BounceWatch : public QObject {
public:
    BounceWatch();
    ~BounceWatch() override;
    // Whether a bounce came since the last call; clears it.
    bool take() { return std::exchange(m_seen, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_seen = false;
};

class LandingCheck {
public:
    struct Links {
        KeyInjector& injector;
        Accessibility& accessibility;
        Workspace& workspace;
        Clock& clock;
    };
    struct Input {
        QString text;
        QString origin;
        QString targetName;
        std::optional<RunningApp> wanted;
        bool watchForBounces = false;
        bool terminal = false;
        qint64 writtenAtMs = 0; // monotonic
        // The chord goes no sooner than this (monotonic); the field before is read meanwhile.
        qint64 postNotBeforeMs = 0;
    };
    struct Result {
        PasteRoute::Landing landing = PasteRoute::Landing::unknown;
        int bounces = 0;
        quint64 modifiersHeld = 0; // flags of the keys held when the first chord was asked for
    };

    static constexpr qint64 kTickMs = 100;
    static constexpr qint64 kWindowMs = 2000;
    static constexpr qint64 kMonitorLingerMs = 50;

    explicit LandingCheck(Links links) : m(links) { }

    // Posts the chord and decides the landing. Cancelling the token (the owner goes) ends the
    // check at its next wait, as unknown, without touching the check again.
    QCoro::Task<Result> run(Input input, CancelToken token = {});

    // Whether the next key press came back to us: a test hook standing in for the watch.
    std::function<bool()> bounceSource;

private:
    // Types the chord; answers the flags of the modifiers the person held.
    QCoro::Task<quint64> post(bool terminal, CancelToken token);

    Links m;
    Logger m_log{"CursorPaster"};
};

} // namespace vq
