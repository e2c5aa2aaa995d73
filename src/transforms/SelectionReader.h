#pragma once

// The text selected in the application in front, and putting a replacement back over it.
//
// Reading tries, in order: the focused element's selected text over the accessibility bus; the
// primary selection, when the front application's own process holds it (else it is a stale
// selection of another application); and a copy keystroke (Ctrl+C, Ctrl+Shift+C in a terminal,
// where Ctrl+C would interrupt the running job; none in a terminal that has no clipboard keys and
// would take Ctrl+Shift+C as Ctrl+C) read back from the clipboard, whose previous contents are put
// back on every path.
//
// Writing back prefers the accessibility bus (the write counts only when the element's text then
// differs), else pastes over the selection. `replaceIfUnchanged` first checks that the same
// application is in front and the same text is still selected, by the same routes as a read;
// `replace` writes without those checks. A replacement holding a line break is never pasted into
// a terminal: it would run as a command.
//
// A controller handed its collaborators; main thread only.

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "delivery/paste/PasteRoute.h"
#include "platform/ClipboardReader.h"
#include "platform/Workspace.h"

#include <QString>

#include <functional>
#include <optional>

namespace vq {

class Accessibility;
class KeyInjector;
class Pasteboard;
class SelectionOwner;

class SelectionReader {
public:
    // A selection as read from the front application.
    struct Selection {
        QString text; // exactly as read, not trimmed
        std::optional<quint64> element; // the focused element it was read from (accessibility only)
        std::optional<QString> elementValue; // that element's whole text at read time
        std::optional<RunningApp> app; // the application in front at read time

        bool operator==(const Selection&) const = default;
    };

    using Paste =
        std::function<QCoro::Task<PasteRoute::Outcome>(QString text, std::optional<RunningApp> target, QString origin)>;

    struct Links {
        Accessibility& accessibility;
        Workspace& workspace;
        KeyInjector& injector;
        ClipboardReader& reader;
        Pasteboard& pasteboard;
        SelectionOwner& owner;
        Clock& clock;
        // Puts a clipboard snapshot back.
        std::function<void(const ClipboardReader::Contents&)> restoreClipboard;
        // Pastes over the selection of `target` (the paste engine).
        Paste paste;
    };

    // How long the copy keystroke has to change the clipboard, and how often it is looked at.
    static constexpr qint64 kCopyWaitMs = 600;
    static constexpr qint64 kCopyPollMs = 20;

    explicit SelectionReader(Links links);

    // The selection of the application in front, or none (nothing selected, only white space,
    // or `token` cancelled).
    QCoro::Task<std::optional<Selection>> read(CancelToken token = {});
    // A selection of `text` that another application handed over, with the element focused and
    // the application in front now (for the write-back).
    QCoro::Task<Selection> around(QString text, CancelToken token = {});
    // Writes `replacement` over the selection when the same application is in front and the same
    // text (trimmed) is still selected; true when it was written.
    QCoro::Task<bool> replaceIfUnchanged(Selection selection, QString replacement, CancelToken token = {});
    // Writes `replacement` over whatever the selection's application has selected now; true
    // when it was written.
    QCoro::Task<bool> replace(Selection selection, QString replacement, CancelToken token = {});

    // The plain text among a clipboard's formats; none when it holds no text.
    static std::optional<QString> textOf(const ClipboardReader::Contents& contents);
    // The front application is the selection's application (the same process).
    static bool sameApp(const std::optional<RunningApp>& front, const std::optional<RunningApp>& app);

private:
    // What a route other than an element's selected text gives: the primary selection when the
    // front application owns it, else the copy.
    QCoro::Task<std::optional<QString>> readWithoutElement(std::optional<RunningApp> front, bool& fromPrimary,
                                                           CancelToken token);
    QCoro::Task<std::optional<QString>> primarySelection(std::optional<RunningApp> front, CancelToken token);
    QCoro::Task<std::optional<QString>> copySelection(std::optional<RunningApp> front, CancelToken token);
    QCoro::Task<bool> setSelectedText(quint64 element, QString replacement, std::optional<QString> valueBefore,
                                      CancelToken token);
    bool wouldRunInTerminal(const std::optional<RunningApp>& app, const QString& replacement) const;

    Links m;
    Logger m_log{QStringLiteral("SelectionReader")};
};

} // namespace vq
