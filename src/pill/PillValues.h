#pragma once

#include "coach/findings/CoachTip.h"
#include "coach/findings/ProTip.h"
#include "pill/messages/MessageCatalog.h"
#include "pill/surface/TranslationCard.h"
#include "style/WritingStyle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// What the pill is doing. Equal when the case and its values are.
class PillPhase {
public:
    enum class Kind {
        idle,
        recording,
        processing,
        retrying,
        coaching,
        coachClear,
        tip,
        translated,
        proTip,
        celebrating
    };

    static PillPhase idle() { return PillPhase(Kind::idle); }
    static PillPhase recording() { return PillPhase(Kind::recording); }
    static PillPhase processing() { return PillPhase(Kind::processing); }
    static PillPhase retrying(int attempt);
    static PillPhase coaching() { return PillPhase(Kind::coaching); }
    static PillPhase coachClear() { return PillPhase(Kind::coachClear); }
    // A coach finding, the further findings shown with it, and how many more wait.
    static PillPhase tip(CoachTip tip, QList<CoachAside> also, int more);
    static PillPhase translated(TranslationCard card);
    static PillPhase proTip(ProTip tip);
    // The words celebrated.
    static PillPhase celebrating(QStringList words);

    Kind kind() const { return m_kind; }
    bool is(Kind kind) const { return m_kind == kind; }
    // A card on the pill: a coach tip, a translation or a pro tip (each with its follow-up composer).
    bool isCard() const { return m_kind == Kind::tip || m_kind == Kind::translated || m_kind == Kind::proTip; }
    // The case name ("retrying"), for logs and the views.
    QString name() const;

    int attempt() const { return m_attempt; }
    const CoachTip& coachTip() const { return m_tip; }
    const QList<CoachAside>& also() const { return m_also; }
    int more() const { return m_more; }
    const TranslationCard& translationCard() const { return m_card; }
    const std::optional<ProTip>& shownProTip() const { return m_proTip; }
    const QStringList& words() const { return m_words; }

    friend bool operator==(const PillPhase&, const PillPhase&) = default;

private:
    explicit PillPhase(Kind kind) : m_kind(kind) { }
    Kind m_kind;
    int m_attempt = 0;
    CoachTip m_tip;
    QList<CoachAside> m_also;
    int m_more = 0;
    TranslationCard m_card;
    std::optional<ProTip> m_proTip;
    QStringList m_words;
};

// The message on the pill: its catalogue row, the line shown and the detail line.
struct ShownMessage {
    MessageDef def;
    QString text;
    std::optional<QString> detail;

    // The row of `message` with its text: the plain text without an argument; with one, the text
    // formatted with it (falling back to micSwitched's when a device name makes it too wide), or
    // the argument itself when the text takes none (the raiser then gives the whole line).
    static ShownMessage make(PillMessage message, const std::optional<QString>& argument = std::nullopt);

    friend bool operator==(const ShownMessage&, const ShownMessage&) = default;
};

// The pill's controls that show tooltips, in this order.
enum class PillTarget {
    mic,
    translate,
    discard,
    insert,
    nudge
};

// The dwell countdown of a shown card.
struct TipClock {
    double fraction = 1; // share of the dwell left, 1 to 0
    double secondsLeft = 0;
    bool running = false;

    friend bool operator==(const TipClock&, const TipClock&) = default;
};

// A row of the microphone menu, identified by its id (the device id; empty for the system default).
struct MicMenuRow {
    QString id;
    QString name;
    QString symbol;

    friend bool operator==(const MicMenuRow&, const MicMenuRow&) = default;
};

// The writing-style tag shown beside the capsule.
struct StyleTag {
    QString text;
    StyleCategory category = StyleCategory::other;

    friend bool operator==(const StyleTag&, const StyleTag&) = default;
};

// The capsule's measured rest width, for one capsule key.
struct CapsuleMeasure {
    QString key;
    double width = 0;

    friend bool operator==(const CapsuleMeasure&, const CapsuleMeasure&) = default;
};

} // namespace vq
