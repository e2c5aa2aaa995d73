#pragma once

#include "core/Logger.h"
#include "dictation/ChordGate.h"
#include "dictation/Shortcut.h"
#include "platform/EventSource.h"
#include "platform/KeyCodes.h"
#include "transforms/TransformKind.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace vq {

// What the event tap hands to the dictation session: one recognised gesture. The floating bar, the
// status menu and the pill build some of them too.
struct HotkeyEvent {
    enum class Kind {
        dictateDown,     // the held dictate shortcuts went from none to some
        dictateUp,       // ... from some to none
        pasteRecent,     // paste the last result again (the tap sends count 1, offset 0)
        transform,       // rewrite the selection
        cancel,          // Escape, while Escape is intercepted
        handsFreeToggle, // start or stop a hands-free take
        translateToggle, // translation into English on or off
        dictateResync,   // a fresh press of a dictate shortcut already believed held
        proofread,       // proofread the selection
        arrowUp,         // Up Arrow, while the arrows are intercepted
        arrowDown,       // Down Arrow, likewise
    };
    Kind kind = Kind::cancel;
    std::optional<Shortcut> shortcut; // dictateDown, dictateUp: the shortcut that changed first
    qint64 count = 1;                 // pasteRecent
    qint64 offset = 0;                // pasteRecent
    TransformKind transformKind = TransformKind::polish; // transform

    static HotkeyEvent of(Kind kind)
    {
        HotkeyEvent e;
        e.kind = kind;
        return e;
    }
    static HotkeyEvent dictateDown(std::optional<Shortcut> s) { return withShortcut(Kind::dictateDown, std::move(s)); }
    static HotkeyEvent dictateUp(std::optional<Shortcut> s) { return withShortcut(Kind::dictateUp, std::move(s)); }
    static HotkeyEvent pasteRecent(qint64 count, qint64 offset)
    {
        HotkeyEvent e = of(Kind::pasteRecent);
        e.count = count;
        e.offset = offset;
        return e;
    }
    static HotkeyEvent transform(TransformKind kind)
    {
        HotkeyEvent e = of(Kind::transform);
        e.transformKind = kind;
        return e;
    }

    // The case name, with the payload in parentheses for the cases that have one:
    // "dictateDown(mod-62)", "pasteRecent(count: 1, offset: 0)", "transform(polish)", "cancel".
    QString toString() const;
    static QString caseName(Kind kind);

    bool operator==(const HotkeyEvent&) const = default;

private:
    static HotkeyEvent withShortcut(Kind kind, std::optional<Shortcut> s)
    {
        HotkeyEvent e = of(kind);
        e.shortcut = std::move(s);
        return e;
    }
};

// The shortcut lists per gesture that the session hands to the tap.
struct HotkeyBindings {
    // Right Ctrl alone: right Alt is AltGr on most layouts, and a lone Alt opens menu bars.
    QList<Shortcut> dictate{Shortcut::modifiers({KeyCode::rightControl})};
    QList<Shortcut> pasteAgain;
    QList<Shortcut> handsFree;
    QList<Shortcut> toggleTranslate;
    QList<Shortcut> proofread;
    std::map<TransformKind, QList<Shortcut>> transforms; // kinds with an empty list left out

    bool operator==(const HotkeyBindings&) const = default;
};

// The part of the hotkey monitor that lives with the event tap: it takes every event of the
// source on the source's thread, records a shortcut (capture mode) or matches the event against the
// bindings, answers whether it is swallowed, writes a trace line when something happened, and hands
// the results on. All state sits behind one lock, taken once per event and by the main thread's
// setters; it is never held while logging, calling back or telling the source.
class EventTapCore final : public EventSink {
public:
    // The end of a shortcut capture: a new shortcut, none when cancelled, or a refused key.
    struct CaptureOutcome {
        enum class Kind { finished, rejected };
        Kind kind = Kind::finished;
        std::optional<Shortcut> shortcut; // finished
        QString rejection;                // rejected: the localised reason

        bool operator==(const CaptureOutcome&) const = default;
    };

    // Stored key codes the tap takes over while the session asks for them.
    static constexpr quint16 kEscape = KeyCode::escape;
    static constexpr quint16 kUpArrow = 126;
    static constexpr quint16 kDownArrow = 125;
    // The trace window a chord decision opens.
    static constexpr quint64 kTraceWindowMs = 2000;

    // The core must be the source's last owner: its destructor ends the source, whose thread calls
    // into the core until then.
    explicit EventTapCore(std::shared_ptr<EventSource> source);
    ~EventTapCore() override;

    // Set once, before install(); called on the source's thread.
    std::function<void(const HotkeyEvent&)> onEvent;
    std::function<void(const CaptureOutcome&)> onCaptureOutcome;

    // Starts the source delivering to this core; none once it runs.
    EventSource::Error install();
    bool isInstalled() const;
    EventSource& source() const { return m_source; }

    // Main thread. Equal bindings change nothing. Different ones reset the held flags and gates,
    // except that every shortcut present in both the old and the new lists of a gesture keeps its
    // state; a held dictate shortcut that disappears produces dictateUp.
    void setBindings(const HotkeyBindings& bindings);
    // The dictate shortcuts believed held, in binding order.
    QList<Shortcut> believedHeldDictation() const;
    void setInterceptEscape(bool on);
    void setInterceptArrows(bool on);
    // Into or out of capture mode; both directions reset the capture state.
    void setCapturing(bool on);
    bool isCapturing() const;

    // EventSink, on the source's thread.
    bool handle(const TapEvent& event) override;
    void disabled(TapDisabled reason) override;
    SwallowSet swallowSet() const override;

private:
    struct Held {
        std::vector<bool> flags;
        std::vector<ChordGate> gates;
    };
    struct Rule {
        bool held;
        bool swallow;
    };

    // Under the lock.
    static Held carry(const QList<Shortcut>& before, const Held& heldBefore, const QList<Shortcut>& after);
    bool match(const TapEvent& e, quint64 nowMs, std::vector<HotkeyEvent>& events, QStringList& gateLines);
    bool matchDictation(const TapEvent& e, std::vector<HotkeyEvent>& events);
    // One of the once-per-press gestures; `name` names it in gate lines.
    template <class Name>
    bool matchGesture(const QList<Shortcut>& shortcuts, Held& held, const HotkeyEvent& event, const Name& name,
                      const TapEvent& e, quint64 nowMs, std::vector<HotkeyEvent>& events, QStringList& gateLines);
    Rule rule(const Shortcut& s, const TapEvent& e, bool was) const;
    bool isFreshPress(const Shortcut& s, const TapEvent& e);
    std::pair<bool, std::optional<CaptureOutcome>> consumeForCapture(const TapEvent& e);
    void resetCapture();

    void trace(const TapEvent& e, quint64 nowMs, const std::vector<HotkeyEvent>& events,
               const QStringList& gateLines) const;

    std::shared_ptr<EventSource> m_sourceOwner;
    // Every call goes through this, which stays valid while the source is being destroyed: its
    // thread may still be inside the core then, and may still call enable() or swallowSetChanged().
    EventSource& m_source;
    Logger m_logger{QStringLiteral("EventTap")};

    mutable std::mutex m_lock;
    bool m_installed = false;
    HotkeyBindings m_bindings;
    bool m_interceptEscape = false;
    bool m_interceptArrows = false;
    // Matching state: one entry per shortcut of each binding list, at the same index.
    Held m_dictate;
    Held m_pasteAgain;
    Held m_handsFree;
    Held m_toggleTranslate;
    Held m_proofread;
    std::map<TransformKind, Held> m_transforms;
    quint64 m_traceUntilMs = 0;
    std::set<qint64> m_heldMouseButtons;
    // Capture state.
    bool m_capturing = false;
    QList<quint16> m_captureHeldModifiers;
    std::optional<qint64> m_capturePendingButton;
    quint64 m_capturePendingButtonFlags = 0;
    int m_timeouts = 0;
};

} // namespace vq
