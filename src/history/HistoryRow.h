#pragma once

#include "coach/findings/CoachTip.h"
#include "history/HistoryEntry.h"

#include <QString>

#include <optional>

namespace vq {

// What one row of the history list shows for an entry, given the row's own view state: the
// rules of cutting, the words as spoken, the message of a failed take, the coaching chip and
// which icon buttons are offered. A plain value, computed on every change.
struct HistoryRow {
    // Longer texts are cut to a few lines with a link that shows them in full (counted in
    // graphemes, the characters a person sees).
    static constexpr int kLongText = 260;
    static constexpr int kLongSpoken = 190;

    struct ViewState {
        bool expanded = false; // a long text is shown in full
        bool showSpoken = false; // the person asked for the words as spoken
        bool retrying = false;
        bool retryFailed = false;
    };

    struct Chip {
        QString kind; // the tip's kind, or "gap" for a translated take's try-next
        QString before;
        QString after;
        bool tinted = false;
        QString extra; // "+3" for three more findings, or empty
        QString form; // the tip's preferred brief form ("inline", "say", "swap"), or empty
        QString context; // the sentence the tip comes from (what was said), or empty
    };

    enum class Body {
        failed,
        noSpeech,
        transcript
    };

    Body body = Body::transcript;
    // The key of a failed take's message, and whether it offers "Try again".
    const char* failedMessage = nullptr;
    bool offersRetry = false;
    // The words as spoken, shown beneath the transcript.
    std::optional<QString> spoken;
    bool isLong = false;
    bool showsFull = true;
    bool offersSpoken = false; // the as-spoken button
    bool offersCopy = false;
    bool translated = false;
    std::optional<Chip> chip;

    static HistoryRow of(const HistoryEntry& entry, const ViewState& state);
    // User-perceived characters.
    static int graphemes(const QString& text);
};

} // namespace vq
