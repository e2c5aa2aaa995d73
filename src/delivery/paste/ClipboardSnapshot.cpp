/*
 * Saves what a selection holds and puts it back later. Taking waits a limited time for the reader;
 * restoring rebuilds the formats as mime data, folding the several text targets into one.
 */
#include "delivery/paste/ClipboardSnapshot.h"

#include <QClipboard>
#include <QMimeData>

namespace vq::ClipboardSnapshot {

namespace {

// The clipboard offers every X text target (UTF8_STRING, STRING, TEXT, COMPOUND_TEXT) from one
// "text/plain" format; the owner's own bytes for it, the UTF-8 ones first.
constexpr const char* kTextTargets[] = {"UTF8_STRING", "text/plain", "STRING", "TEXT", "COMPOUND_TEXT"};

bool isTextTarget(const QString& type)
{
    for (const char* t : kTextTargets)
        if (type == QLatin1String(t))
            return true;
    return false;
}

} // namespace

QCoro::Task<std::optional<Contents>> take(ClipboardReader& reader, Clock& clock, CancelToken token, Selection which)
{
    const auto pending = reader.read(which);
    auto result = co_await pending.wait(kTakeLimitMs, token, clock);
    if (!result)
        co_return std::nullopt; // the limit passed first
    co_return std::move(*result);
}

QMimeData* mimeDataOf(const Contents& contents)
{
    auto* data = new QMimeData;
    // Text targets are held back here, so that the loop below alone decides which bytes become
    // "text/plain".
    for (const auto& r : contents)
        if (!isTextTarget(r.type))
            data->setData(r.type, r.data);
    // The table's order decides, not the order of the contents: with STRING listed before
    // UTF8_STRING, the UTF8_STRING bytes are still the ones used.
    for (const char* t : kTextTargets) {
        const auto it = std::find_if(contents.begin(), contents.end(),
                                     [&](const auto& r) { return r.type == QLatin1String(t); });
        if (it != contents.end()) {
            data->setData(QStringLiteral("text/plain"), it->data);
            break;
        }
    }
    return data;
}

void restore(const Contents& contents, QClipboard& clipboard, Selection which)
{
    const QClipboard::Mode mode = which == Selection::primary ? QClipboard::Selection : QClipboard::Clipboard;
    if (contents.isEmpty()) {
        clipboard.clear(mode);
        return;
    }
    // The clipboard takes ownership of the mime data, so nothing here deletes it.
    clipboard.setMimeData(mimeDataOf(contents), mode);
}

} // namespace vq::ClipboardSnapshot
