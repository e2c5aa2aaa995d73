#pragma once

// The middle of one paste: the text is on the clipboard and the target is in front. Types the
// paste chord (Ctrl+V; Ctrl+Shift+V or Shift+Insert for a terminal), watches for it coming back to
// us, and reads the focused field until it can tell where the text landed.

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "delivery/paste/PasteRoute.h"
#include "platform/KeyInjector.h"
#include "platform/Workspace.h"

#include <QObject>

#include <optional>

namespace vq {

class Accessibility;

namespace PasteKeystroke {

// How a paste reaches the application: the selection that holds the text and the chord that
// pastes it.
enum class Route {
    controlV, // the clipboard, Ctrl+V: every application but a terminal
    controlShiftV, // the clipboard, Ctrl+Shift+V: most terminals, where Ctrl+V is a control character
    shiftInsert, // the primary selection as well as the clipboard, Shift+Insert: xterm, rxvt-unicode
};

// The route into the application, by its identities (the window classes and desktop ids of the
// common terminal emulators).
Route routeFor(const RunningApp& app);
// Whether the route goes into a terminal.
bool intoTerminal(Route route);
// Whether the text goes to the primary selection too (and the person's is put back after).
bool usesPrimary(Route route);
// The chord that pastes along the route.
KeyInjector::Chord chordFor(Route route);
// How the chord is named in the paste log.
QString chordName(Route route);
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
    explicit BounceWatch(PasteKeystroke::Route route);
    ~BounceWatch() override;
    // Whether a bounce came since the last call; clears it.
    bool take() { return std::exchange(m_seen, false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_key = 0; // a Qt::Key
    Qt::KeyboardModifier m_modifier = Qt::NoModifier;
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
        PasteKeystroke::Route route = PasteKeystroke::Route::controlV;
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
    QCoro::Task<quint64> post(PasteKeystroke::Route route, CancelToken token);

    Links m;
    Logger m_log{"CursorPaster"};
};

} // namespace vq
