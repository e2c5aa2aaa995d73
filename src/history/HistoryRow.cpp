/*
 * Works out what a history row shows from an entry and its view state. A failed take and one
 * without speech return early with little beyond their body; a transcript goes on to the spoken
 * words, the cut and the chip. Nothing is kept between calls.
 */
#include "history/HistoryRow.h"

#include "core/WireValue.h"

#include <QTextBoundaryFinder>

namespace vq {

int HistoryRow::graphemes(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // toNextBoundary gives -1 past the end, so an empty text counts 0, and "abc" stops at 1, 2 and
    // 3, which makes 3.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

HistoryRow HistoryRow::of(const HistoryEntry& entry, const ViewState& state)
{
    HistoryRow row;
    const bool translated = entry.translated.value_or(false);
    row.translated = translated;
    const bool rawDiffers = entry.rawText && *entry.rawText != entry.text;

    if (entry.failed) {
        row.body = Body::failed;
        row.offersRetry = entry.hasAudio;
        row.failedMessage = state.retryFailed ? QT_TRID_NOOP("history.retry.stillDown")
            : entry.hasAudio                  ? QT_TRID_NOOP("history.retry.serverDown")
                                              : QT_TRID_NOOP("history.retry.cleared");
        return row;
    }
    if (entry.noSpeech.value_or(false)) {
        row.body = Body::noSpeech;
        return row;
    }

    row.offersCopy = true;
    row.offersSpoken = rawDiffers && !translated;
    // A translated take shows its differing raw text unasked, which is why it gets no button for
    // it above.
    if ((state.showSpoken || translated) && rawDiffers)
        row.spoken = entry.rawText;
    // Needs row.spoken to be settled first: 100 graphemes of text with 191 spoken ones beneath
    // still make a long row.
    row.isLong = graphemes(entry.text) > kLongText || (row.spoken && graphemes(*row.spoken) > kLongSpoken);
    row.showsFull = !row.isLong || state.expanded;

    if (entry.tip) {
        Chip chip;
        chip.kind = toWire(entry.tip->kind);
        chip.before = entry.tip->before;
        chip.after = entry.tip->after;
        if (!entry.also.isEmpty())
            chip.extra = QStringLiteral("+") + QString::number(entry.also.size());
        if (entry.tip->form)
            chip.form = toWire(*entry.tip->form);
        chip.context = entry.rawText.value_or(entry.text);
        row.chip = chip;
    } else if (translated && entry.tryNext) {
        Chip chip;
        chip.kind = QStringLiteral("gap");
        chip.before = entry.tryNext->said;
        chip.after = entry.tryNext->english;
        chip.tinted = true;
        row.chip = chip;
    }
    return row;
}

} // namespace vq
