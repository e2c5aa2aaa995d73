/*
 * Finds the text selected in the front application and later puts a replacement over it, in
 * coroutines that wait on the accessibility bus, the clipboard and a typed keystroke. The
 * Selection made by read() or around() carries everything the write needs, since the class keeps
 * no state of its own between calls. read() and replaceIfUnchanged() share readWithoutElement()
 * for text the accessibility bus does not give. Both writers try setSelectedText() first when
 * there is an element, then the paste link. The application in front can change during each wait,
 * so replaceIfUnchanged() compares it before and after its waits.
 */
#include "transforms/SelectionReader.h"

#include "core/Characters.h"
#include "delivery/paste/ClipboardSnapshot.h"
#include "platform/Accessibility.h"
#include "platform/KeyInjector.h"
#include "platform/Pasteboard.h"
#include "platform/SelectionOwner.h"
#include "platform/TerminalApps.h"

namespace vq {

namespace {

bool hasLineBreak(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // 0x0A to 0x0D are line feed, vertical tab, form feed and carriage return; the others are
        // next line, line separator and paragraph separator.
        if ((u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}

} // namespace

SelectionReader::SelectionReader(Links links) : m(std::move(links)) { }

std::optional<QString> SelectionReader::textOf(const ClipboardReader::Contents& contents)
{
    // The outer loop runs over the types, so this order decides and not the order of the
    // clipboard's formats: with text/plain listed first and UTF8_STRING second, UTF8_STRING is
    // taken.
    static const char* const kUtf8Types[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"};
    for (const char* type : kUtf8Types)
        for (const ClipboardReader::Representation& r : contents)
            if (r.type == QLatin1String(type))
                return QString::fromUtf8(r.data);
    // STRING is Latin-1 by the X11 convention and cannot hold other characters, so it is the last
    // resort and is decoded differently.
    for (const ClipboardReader::Representation& r : contents)
        if (r.type == QLatin1String("STRING"))
            return QString::fromLatin1(r.data);
    return std::nullopt;
}

bool SelectionReader::sameApp(const std::optional<RunningApp>& front, const std::optional<RunningApp>& app)
{
    // Two missing applications do not count as the same one: without a known process there is
    // nothing to write back to.
    return front && app && front->pid == app->pid;
}

QCoro::Task<std::optional<SelectionReader::Selection>> SelectionReader::read(CancelToken token)
{
    // Taken before the first wait, so the selection is tied to the application that was in front
    // when the read began.
    const std::optional<RunningApp> front = m.workspace.frontApplication();
    Accessibility::Request request;
    request.selectedText = true;
    request.value = true;
    if (front && front->pid > 0)
        request.frontPid = front->pid;
    const std::optional<Accessibility::Focus> focus = co_await m.accessibility.focused(request, token);
    if (token.isCancelled())
        co_return std::nullopt;
    // Trimming only decides whether there is text; the selection keeps its outer white space. A
    // blank answer goes on to the other routes.
    if (focus && focus->selectedText && !focus->selectedText->trimmed().isEmpty()) {
        m_log.info("Selection read from Accessibility (", Characters::count(*focus->selectedText), " chars)");
        co_return Selection{*focus->selectedText, focus->identity, focus->value, front};
    }
    bool fromPrimary = false;
    const std::optional<QString> text = co_await readWithoutElement(front, fromPrimary, token);
    if (token.isCancelled())
        co_return std::nullopt;
    if (!text) {
        m_log.info("No selection: Accessibility had none and the copy produced nothing");
        co_return std::nullopt;
    }
    m_log.info(fromPrimary ? "Selection read from the primary selection (" : "Selection read from the clipboard (",
               Characters::count(*text), " chars)");
    // Without an element both writers skip the accessibility write and go to pasting.
    co_return Selection{*text, std::nullopt, std::nullopt, front};
}

QCoro::Task<SelectionReader::Selection> SelectionReader::around(QString text, CancelToken token)
{
    Selection selection{std::move(text), std::nullopt, std::nullopt, m.workspace.frontApplication()};
    Accessibility::Request request;
    request.value = true;
    if (selection.app && selection.app->pid > 0)
        request.frontPid = selection.app->pid;
    const std::optional<Accessibility::Focus> focus = co_await m.accessibility.focused(request, token);
    // When the focus is in this program's own window, the element stays empty, so a write-back
    // cannot land there. The text and the application are returned in any case, also after a
    // cancel; the caller looks at the token.
    if (focus && !focus->ownProcess) {
        selection.element = focus->identity;
        selection.elementValue = focus->value;
    }
    co_return selection;
}

QCoro::Task<std::optional<QString>> SelectionReader::readWithoutElement(std::optional<RunningApp> front,
                                                                        bool& fromPrimary, CancelToken token)
{
    std::optional<QString> text = co_await primarySelection(front, token);
    // Set before the copy is tried, so it stays false when the text comes from the clipboard.
    fromPrimary = text.has_value();
    if (!text && !token.isCancelled())
        text = co_await copySelection(front, token);
    co_return text;
}

QCoro::Task<std::optional<QString>> SelectionReader::primarySelection(std::optional<RunningApp> front,
                                                                      CancelToken token)
{
    // The primary selection outlives a change of window, so it counts only when its owner is the
    // front process. An unknown owner or application leads to the copy instead.
    if (!front || front->pid <= 0 || m.owner.primaryOwnerProcess() != front->pid)
        co_return std::nullopt;
    const std::optional<ClipboardReader::Contents> contents = co_await ClipboardSnapshot::take(
        m.reader, m.clock, token, ClipboardReader::Selection::primary);
    std::optional<QString> text = contents ? textOf(*contents) : std::nullopt;
    if (!text || text->trimmed().isEmpty())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<std::optional<QString>> SelectionReader::copySelection(std::optional<RunningApp> front, CancelToken token)
{
    // A terminal without keys for the clipboard (xterm, the rxvt family) takes Ctrl+Shift+C as
    // Ctrl+C, an interrupt of its running job: its selection is only ever the primary selection,
    // and nothing is typed there.
    const std::optional<TerminalApps::PasteKeys> terminalKeys = front ? TerminalApps::pasteKeysOf(*front)
                                                                      : std::nullopt;
    if (terminalKeys == TerminalApps::PasteKeys::shiftInsert)
        co_return std::nullopt;
    // Taken before the keystroke, because the copy replaces the contents that have to come back.
    const std::optional<ClipboardReader::Contents> snapshot = co_await ClipboardSnapshot::take(m.reader, m.clock,
                                                                                               token);
    std::optional<QString> text;
    if (!token.isCancelled()) {
        // Read before typing: a count taken afterwards could already include a fast copy, and the
        // loop would then wait for a change that had happened.
        const quint64 before = m.pasteboard.changeCount();
        // In a terminal Ctrl+C interrupts the running job: terminals copy with Ctrl+Shift+C.
        const bool terminal = terminalKeys.has_value();
        const KeyInjector::Chord chord(
            U'c', terminal ? KeyInjector::control | KeyInjector::shift : quint8(KeyInjector::control));
        const auto typed = co_await m.injector.type(chord, token);
        if (!typed) {
            m_log.error("Could not type the copy keystroke");
        } else {
            // With 600 ms and a look every 20 ms there are at most about 30 looks, the first one
            // 20 ms after the keystroke.
            const qint64 deadline = m.clock.monotonicMs() + kCopyWaitMs;
            while (m.clock.monotonicMs() < deadline) {
                // A cancel leaves the loop rather than the function, so that the clipboard is
                // still restored below.
                if (!co_await sleepUnlessCancelled(kCopyPollMs, token, m.clock))
                    break;
                // The first change ends the wait, even when the new contents cannot be read or
                // hold no text; `text` then stays empty.
                if (m.pasteboard.changeCount() != before) {
                    const auto copied = co_await ClipboardSnapshot::take(m.reader, m.clock, token);
                    if (copied)
                        text = textOf(*copied);
                    break;
                }
            }
        }
    }
    // The person's clipboard comes back whatever happened; without a snapshot it keeps the copy.
    if (snapshot)
        m.restoreClipboard(*snapshot);
    // Checked only after the restore, so a copy that gave nothing or only white space also leaves
    // the old clipboard in place.
    if (!text || text->trimmed().isEmpty())
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<bool> SelectionReader::setSelectedText(quint64 element, QString replacement,
                                                   std::optional<QString> valueBefore, CancelToken token)
{
    // The bus accepting the write is the first condition; the comparison with the element's text
    // below is the second.
    if (!co_await m.accessibility.replaceSelection(element, replacement, token))
        co_return false;
    // Without an earlier value there is nothing to compare with, and the accepted write counts as
    // done.
    if (valueBefore) {
        Accessibility::Request request;
        request.value = true;
        const std::optional<Accessibility::Focus> focus = co_await m.accessibility.focused(request, token);
        // An unchanged text means the application ignored the write.
        if (focus && focus->identity == element && focus->value)
            co_return *focus->value != *valueBefore;
    }
    // Also reached when the focus has moved to another element or gives no value: the write cannot
    // be checked then and is taken as done, which keeps the caller from pasting a second time.
    co_return true;
}

bool SelectionReader::wouldRunInTerminal(const std::optional<RunningApp>& app, const QString& replacement) const
{
    // Only the paste routes ask this; a write through Accessibility is not held back by it. A
    // replacement without a line break may be pasted into a terminal, as it then waits on the
    // command line.
    if (!app || !TerminalApps::contains(*app) || !hasLineBreak(replacement))
        return false;
    m_log.info("Transform write-back skipped: a line break would run as a command in the terminal");
    return true;
}

QCoro::Task<bool> SelectionReader::replaceIfUnchanged(Selection selection, QString replacement, CancelToken token)
{
    // The cheap check comes first and ends the call before anything is asked of the bus or typed.
    if (!sameApp(m.workspace.frontApplication(), selection.app)) {
        m_log.info("Transform write-back skipped: the app in front changed");
        co_return false;
    }
    // Both sides are compared trimmed, because the routes may differ in the outer white space they
    // report.
    const QString expected = selection.text.trimmed();
    Accessibility::Request request;
    request.selectedText = true;
    if (selection.app && selection.app->pid > 0)
        request.frontPid = selection.app->pid;
    // With an element, the focus must still be on it with the same text. Otherwise the call ends
    // here and does not try to paste.
    if (selection.element) {
        const std::optional<Accessibility::Focus> focus = co_await m.accessibility.focused(request, token);
        if (token.isCancelled())
            co_return false;
        if (!focus || focus->identity != *selection.element || !focus->selectedText ||
            focus->selectedText->trimmed() != expected) {
            m_log.info("Transform write-back skipped: the selection changed");
            co_return false;
        }
        if (co_await setSelectedText(*selection.element, replacement, selection.elementValue, token)) {
            m_log.info("Replaced the selection through Accessibility");
            co_return true;
        }
        // A refused write goes on to pasting, but a cancelled one must not.
        if (token.isCancelled())
            co_return false;
    }
    // The same routes as a read tell whether the same text is still selected.
    std::optional<QString> now;
    // For a selection without an element this is the first look at the text. After a refused
    // element write it is a second one, since time has passed and the write may have changed
    // something.
    const std::optional<Accessibility::Focus> focus = co_await m.accessibility.focused(request, token);
    if (token.isCancelled())
        co_return false;
    // Only an empty or missing answer leads to the other routes, which may type a copy keystroke;
    // a blank one is compared as it is.
    if (focus && focus->selectedText && !focus->selectedText->isEmpty()) {
        now = focus->selectedText;
    } else {
        bool fromPrimary = false;
        now = co_await readWithoutElement(m.workspace.frontApplication(), fromPrimary, token);
        if (token.isCancelled())
            co_return false;
    }
    // The application is compared again because the waits since the first check, among them up to
    // 600 ms for a copy, leave time to switch windows.
    if (!sameApp(m.workspace.frontApplication(), selection.app) || !now || now->trimmed() != expected) {
        m_log.info("Transform write-back skipped: the selection changed");
        co_return false;
    }
    if (wouldRunInTerminal(selection.app, replacement))
        co_return false;
    const PasteRoute::Outcome outcome = co_await m.paste(replacement, selection.app, QStringLiteral("transform"));
    // An unverified paste counts as written: reporting failure would make the caller offer a text
    // that may already be in place.
    if (outcome.kind != PasteRoute::Outcome::Kind::pasted &&
        outcome.kind != PasteRoute::Outcome::Kind::pastedUnverified)
        co_return false;
    m_log.info("Replaced the selection by pasting over it");
    co_return true;
}

QCoro::Task<bool> SelectionReader::replace(Selection selection, QString replacement, CancelToken token)
{
    // There is no check of the text or the application here, so the caller has to make sure that
    // the right text is still selected, as TransformFlow::writeCorrection does with a fresh read.
    if (selection.element && co_await setSelectedText(*selection.element, replacement, selection.elementValue, token)) {
        m_log.info("Replaced the selection through Accessibility");
        co_return true;
    }
    // The failed write may have been a cancelled one, so the token is looked at before the paste.
    if (token.isCancelled() || wouldRunInTerminal(selection.app, replacement))
        co_return false;
    const PasteRoute::Outcome outcome = co_await m.paste(replacement, selection.app, QStringLiteral("replace"));
    if (outcome.kind != PasteRoute::Outcome::Kind::pasted &&
        outcome.kind != PasteRoute::Outcome::Kind::pastedUnverified) {
        m_log.error("Replace by pasting did not land: ", outcome.name());
        co_return false;
    }
    m_log.info("Replaced the selection by pasting over it");
    co_return true;
}

} // namespace vq
