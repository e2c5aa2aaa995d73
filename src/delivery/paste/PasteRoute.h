#pragma once

// The vocabulary of one insertion at the cursor: what the caller of a paste learns, why nothing
// could be pasted, where the keystroke landed, and the table from a landing to an outcome.

#include "core/WireValue.h"
#include "delivery/paste/FocusedField.h"

#include <QString>

#include <array>
#include <optional>

namespace vq::PasteRoute {

// Why a paste ended with the text on the clipboard only.
enum class Reason {
    noTarget, // no target given, and the application in front was ours or none
    targetGone, // the application to paste into has quit
    didNotComeForward, // asked to come forward, it was not in front when the wait ended
};

// The result of every insertion at the cursor.
struct Outcome {
    enum class Kind {
        copiedOnly, // no keystroke; the text is on the clipboard only
        pasted, // seen in the focused field
        pastedUnverified, // posted, the field could not confirm it
        pastedKeptOnClipboard, // posted while another client held the keyboard: text kept
        missed, // not in the field; left on the clipboard
    };
    Kind kind = Kind::missed;
    Reason reason = Reason::noTarget; // meaningful for copiedOnly only

    static Outcome copiedOnly(Reason r) { return {Kind::copiedOnly, r}; }
    static Outcome of(Kind k) { return {k, Reason::noTarget}; }

    // The keystroke went to the target: the text counts as delivered.
    bool delivered() const;
    // The text is still on the clipboard for the person to paste by hand.
    bool leftOnClipboard() const;
    // The name in the paste log: the case name, "copiedOnly(reason)" for copied only.
    QString name() const;

    bool operator==(const Outcome& o) const
    {
        return kind == o.kind && (kind != Kind::copiedOnly || reason == o.reason);
    }
};

// Where the keystroke landed.
enum class Landing {
    confirmed, // the focused field shows the end of the text
    missed, // the same element with exactly the same text as before
    unknown, // nothing conclusive
    bounced, // the keystroke kept coming back to us
};

QString nameOf(Landing landing);

// Pauses after the first and the second bounce before posting again; a third bounce ends the check.
constexpr std::array<int, 2> bounceRetryDelaysMs = {300, 800};

// The last six words of the text joined by single spaces (words split at Unicode white space).
QString signature(const QString& text);
// All words of a value joined by single spaces: the form a field is searched in.
QString normalized(const QString& value);

// What a paste does once it knows the landing.
struct Effect {
    Outcome outcome;
    bool keepOnClipboard = false; // the text stays; the person's clipboard is not put back
    std::optional<int> restoreDelayMs; // counted from the write of the text; none when kept
    bool operator==(const Effect&) const = default;
};

// The landing-to-outcome table; a held keyboard (secure input) overrides every landing.
Effect effectOf(Landing landing, bool secureInput);

// The landing one reading suggests, against the reading before the keystroke.
Landing candidate(const QString& signature, const std::optional<FieldProbe>& before,
                  const std::optional<FieldProbe>& now);

} // namespace vq::PasteRoute

namespace vq {
template <>
struct WireTable<PasteRoute::Reason> {
    static constexpr const char* name = "paste reason";
    static constexpr WireRow<PasteRoute::Reason> rows[] = {
        {PasteRoute::Reason::noTarget, "noTarget"},
        {PasteRoute::Reason::targetGone, "targetGone"},
        {PasteRoute::Reason::didNotComeForward, "didNotComeForward"},
    };
};
} // namespace vq
