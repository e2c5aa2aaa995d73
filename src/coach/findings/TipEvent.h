#pragma once

#include "coach/findings/CoachTip.h"
#include "coach/findings/ProTip.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <functional>
#include <optional>

namespace vq {

// Facts about a delivered take, for the after-take pro tip.
struct TakeEvidence {
    QUuid entryId;
    bool translateOn = false; // translation was on for the take
    std::optional<QString> otherLanguage; // the speaker's spoken language that is not English
    QList<GapWord> gaps; // words said in the other language for lack of the English word
    bool tipShownDuringTake = false;
    int selectedWords = 0; // words selected in the target field when the take began
    bool atCursor = true; // the take was meant for the cursor
    bool copiedNoTarget = false; // the text could only be copied: no field to paste into
    bool translated = false;
    bool fromBar = false;

    friend bool operator==(const TakeEvidence&, const TakeEvidence&) = default;
};

// What triggers a tip and what retires one; stored as the case name.
enum class TipEventKind {
    keyHeld,
    takeStartedFromBar,
    takeFinished,
    pointerRestedOnCoachLine,
    barOpened,
    idle,
    translateTurnedOn,
    translateSwitchedOnBar,
    handsFreeByKey,
    transformUsed,
    proofreadUsed,
    polishUsed,
    promptUsed,
    nativizeUsed,
    pasteUsed,
};

// A few kinds without repeats (an event stands for at most two).
using TipEventKinds = QList<TipEventKind>;

// Where the pointer may rest for a tip.
enum class TipPointerTarget {
    collapsedCoachLine
};

// Something that happened which may retire a tip or call for one.
class TipEvent {
public:
    enum class Kind {
        takeStarted,
        takeFinished,
        translateSwitched,
        handsFreeUsed,
        transformUsed,
        keyHeld,
        pointerRested,
        barOpened,
        idle,
        pasteUsed,
    };

    static TipEvent takeStarted(bool fromBar) { return TipEvent(Kind::takeStarted, fromBar); }
    static TipEvent takeFinished(TakeEvidence evidence);
    // Translation into English was switched `on` (or off), on the floating bar or elsewhere.
    static TipEvent translateSwitched(bool on, bool fromBar) { return TipEvent(Kind::translateSwitched, on, fromBar); }
    static TipEvent handsFreeUsed(bool byKey) { return TipEvent(Kind::handsFreeUsed, byKey); }
    static TipEvent transformUsed(TipTransform transform);
    static TipEvent keyHeld() { return TipEvent(Kind::keyHeld); }
    static TipEvent pointerRested(TipPointerTarget = TipPointerTarget::collapsedCoachLine)
    {
        return TipEvent(Kind::pointerRested);
    }
    static TipEvent barOpened() { return TipEvent(Kind::barOpened); }
    static TipEvent idle() { return TipEvent(Kind::idle); }
    static TipEvent pasteUsed() { return TipEvent(Kind::pasteUsed); }

    Kind kind() const { return m_kind; }
    // The take's evidence of a takeFinished event; none for the others.
    const std::optional<TakeEvidence>& evidence() const { return m_evidence; }
    // The kinds this event stands for (none for a take started at the key, say).
    TipEventKinds kinds() const;

    friend bool operator==(const TipEvent&, const TipEvent&) = default;

private:
    explicit TipEvent(Kind kind, bool first = false, bool second = false)
        : m_kind(kind), m_first(first), m_second(second)
    { }
    Kind m_kind;
    bool m_first; // fromBar, on or byKey
    bool m_second; // fromBar of translateSwitched
    TipTransform m_transform = TipTransform::proofread;
    std::optional<TakeEvidence> m_evidence;
};

// Where views report their tip events (the translate switches of the bar, the pill and the window's
// title bar): the running dictation session's pro tips. Empty until the session starts; an event
// sent to an empty sink is dropped.
using TipSink = std::function<void(const TipEvent&)>;

// The moment a tip is decided in, as the session sees it.
struct TipContext {
    bool tipsEnabled = false;
    bool recording = false; // a take is being recorded
    bool shownThisTake = false; // a pro tip was already shown during the current take
    bool atCursor = true; // the current take pastes at the cursor
    bool translateAvailable = false; // a spoken language other than English is configured
    bool translateOn = false;
    std::optional<QString> heldKey; // label of the dictate key being held
    std::optional<QString> handsFreePress; // what to press while holding to go on hands-free
    std::optional<QString> handsFreeBinding; // label of the hands-free shortcut
    bool barResident = false;
    bool surfaceBusy = false; // the pill shows a take or its results

    friend bool operator==(const TipContext&, const TipContext&) = default;
};

// A moment with its day and the day before, as "yyyy-MM-dd" keys (their text order is their date
// order).
struct TipNow {
    QDateTime date;
    QString today;
    QString yesterday;

    // The days of `moment` in `zone` (callers pass the system's time zone).
    static TipNow at(const QDateTime& moment, const QTimeZone& zone);
    // Seconds since 1970, the ledger's form of a moment.
    double seconds() const { return double(date.toMSecsSinceEpoch()) / 1000.0; }

    friend bool operator==(const TipNow&, const TipNow&) = default;
};

} // namespace vq
