/*
 * Finds the glyph for a symbol name in a fixed table. codePoint() does the search; glyph() turns
 * its answer into text for QML and logs a name that isn't found, while entries() and names() give
 * out the table as a whole. The code points lie in Unicode's private use area, so the text from
 * glyph() means something only when drawn in the font that family() names. The table is constant
 * and needs no setup before a lookup.
 */
#include "kit/SymbolTable.h"

#include "core/Logger.h"
#include "kit/KitFonts.h"

#include <array>

namespace vq {

namespace {

// The array takes its length from the rows, so a new one needs no count changed. Names have to be
// unique, since the search stops at the first match and a second row of the same name would never
// be reached. Glyphs may repeat: "sparkle", "sparkles" and "wand.and.stars" share 0xF068. The
// order of the rows matters to names() and entries(), not to the result of a lookup. A code point
// above 0xFFFF doesn't compile here, because the braces refuse to narrow it to char16_t.
constexpr std::array kEntries{
    SymbolTable::Entry{"airpods", "headphones", 0xF2CB},
    SymbolTable::Entry{"airpods.gen3", "headphones", 0xF2CB},
    SymbolTable::Entry{"applelogo", "apple", 0xF035},
    SymbolTable::Entry{"arrow.clockwise", "refresh", 0xF450},
    SymbolTable::Entry{"arrow.counterclockwise", "backup-restore", 0xF06F},
    SymbolTable::Entry{"arrow.down.right", "arrow-bottom-right", 0xF043},
    SymbolTable::Entry{"arrow.left", "arrow-left", 0xF04D},
    SymbolTable::Entry{"arrow.right", "arrow-right", 0xF054},
    SymbolTable::Entry{"arrow.triangle.2.circlepath", "sync", 0xF4E6},
    SymbolTable::Entry{"arrow.triangle.branch", "source-branch", 0xF62C},
    SymbolTable::Entry{"arrow.up", "arrow-up", 0xF05D},
    SymbolTable::Entry{"arrow.up.arrow.down", "swap-vertical", 0xF4E2},
    SymbolTable::Entry{"arrow.up.circle.fill", "arrow-up-bold-circle", 0xF05F},
    SymbolTable::Entry{"arrow.up.right", "arrow-top-right", 0xF05C},
    SymbolTable::Entry{"battery.75percent", "battery-70", 0xF080},
    SymbolTable::Entry{"book.closed", "book", 0xF0BA},
    SymbolTable::Entry{"bubble.left", "message-outline", 0xF365},
    SymbolTable::Entry{"character.bubble", "message-text", 0xF369},
    SymbolTable::Entry{"checkmark", "check", 0xF12C},
    SymbolTable::Entry{"checkmark.circle.fill", "check-circle", 0xF5E0},
    SymbolTable::Entry{"chevron.down", "chevron-down", 0xF140},
    SymbolTable::Entry{"chevron.left.forwardslash.chevron.right", "code-tags", 0xF174},
    SymbolTable::Entry{"chevron.right", "chevron-right", 0xF142},
    SymbolTable::Entry{"clock.arrow.circlepath", "history", 0xF2DA},
    SymbolTable::Entry{"contextualmenu.and.cursorarrow", "menu", 0xF35C},
    SymbolTable::Entry{"cursorarrow.click", "cursor-pointer", 0xF1B7},
    SymbolTable::Entry{"cursorarrow.motionlines", "cursor-move", 0xF1B6},
    SymbolTable::Entry{"doc", "file-outline", 0xF224},
    SymbolTable::Entry{"doc.on.clipboard", "clipboard-outline", 0xF14D},
    SymbolTable::Entry{"doc.on.doc", "content-copy", 0xF18F},
    SymbolTable::Entry{"ellipsis", "dots-horizontal", 0xF1D8},
    SymbolTable::Entry{"envelope", "email-outline", 0xF1F0},
    SymbolTable::Entry{"exclamationmark.circle.fill", "alert-circle", 0xF028},
    SymbolTable::Entry{"exclamationmark.triangle.fill", "alert", 0xF026},
    SymbolTable::Entry{"eye", "eye", 0xF208},
    SymbolTable::Entry{"eye.slash", "eye-off", 0xF209},
    SymbolTable::Entry{"gearshape", "settings", 0xF493},
    SymbolTable::Entry{"globe", "earth", 0xF1E7},
    SymbolTable::Entry{"graduationcap", "school", 0xF474},
    SymbolTable::Entry{"hand.raised", "human-handsup", 0xF64C},
    SymbolTable::Entry{"hand.raised.fill", "human-handsup", 0xF64C},
    SymbolTable::Entry{"icloud.slash", "cloud-outline-off", 0xF164},
    SymbolTable::Entry{"info.circle", "information-outline", 0xF2FD},
    SymbolTable::Entry{"info.circle.fill", "information", 0xF2FC},
    SymbolTable::Entry{"link", "link", 0xF337},
    SymbolTable::Entry{"list.bullet.rectangle", "format-list-bulleted", 0xF279},
    SymbolTable::Entry{"lock", "lock-outline", 0xF341},
    SymbolTable::Entry{"lock.fill", "lock", 0xF33E},
    SymbolTable::Entry{"lock.shield", "shield", 0xF498},
    SymbolTable::Entry{"macwindow", "application", 0xF614},
    SymbolTable::Entry{"magnifyingglass", "magnify", 0xF349},
    SymbolTable::Entry{"map", "map", 0xF34D},
    SymbolTable::Entry{"menubar", "application", 0xF614},
    SymbolTable::Entry{"menubar.dock.rectangle", "border-bottom", 0xF0C8},
    SymbolTable::Entry{"mic", "microphone-outline", 0xF36E},
    SymbolTable::Entry{"mic.badge.xmark", "microphone-off", 0xF36D},
    SymbolTable::Entry{"mic.fill", "microphone", 0xF36C},
    SymbolTable::Entry{"mic.slash", "microphone-off", 0xF36D},
    SymbolTable::Entry{"mic.slash.fill", "microphone-off", 0xF36D},
    SymbolTable::Entry{"paperclip", "paperclip", 0xF3E2},
    SymbolTable::Entry{"paperplane", "send", 0xF48A},
    SymbolTable::Entry{"paperplane.fill", "send", 0xF48A},
    SymbolTable::Entry{"pause.circle", "pause-circle-outline", 0xF3E6},
    SymbolTable::Entry{"pencil", "pencil", 0xF3EB},
    SymbolTable::Entry{"person.crop.circle", "account-circle", 0xF009},
    SymbolTable::Entry{"person.crop.circle.badge.exclamationmark", "account-alert", 0xF005},
    SymbolTable::Entry{"phone.down.fill", "phone-hangup", 0xF3F5},
    SymbolTable::Entry{"photo", "image", 0xF2E9},
    SymbolTable::Entry{"play.fill", "play", 0xF40A},
    SymbolTable::Entry{"plus", "plus", 0xF415},
    SymbolTable::Entry{"plus.circle.fill", "plus-circle", 0xF417},
    SymbolTable::Entry{"power", "power", 0xF425},
    SymbolTable::Entry{"questionmark.circle", "help-circle-outline", 0xF625},
    SymbolTable::Entry{"quote.bubble", "format-quote", 0xF27E},
    SymbolTable::Entry{"record.circle", "record", 0xF44A},
    SymbolTable::Entry{"sidebar.left", "view-column", 0xF56D},
    SymbolTable::Entry{"slider.horizontal.3", "tune", 0xF62E},
    SymbolTable::Entry{"sparkle", "auto-fix", 0xF068},
    SymbolTable::Entry{"sparkles", "auto-fix", 0xF068},
    SymbolTable::Entry{"stack", "layers", 0xF328},
    SymbolTable::Entry{"stop.circle", "stop-circle-outline", 0xF667},
    SymbolTable::Entry{"stop.fill", "stop", 0xF4DB},
    SymbolTable::Entry{"text.badge.checkmark", "spellcheck", 0xF4C6},
    SymbolTable::Entry{"text.bubble", "comment-text-outline", 0xF189},
    SymbolTable::Entry{"text.magnifyingglass", "magnify", 0xF349},
    SymbolTable::Entry{"text.quote", "format-quote-close", 0xF27E},
    SymbolTable::Entry{"textformat", "format-text", 0xF284},
    SymbolTable::Entry{"translate", "translate", 0xF5CA},
    SymbolTable::Entry{"trash", "delete", 0xF1C0},
    SymbolTable::Entry{"video.fill", "video", 0xF567},
    SymbolTable::Entry{"wand.and.stars", "auto-fix", 0xF068},
    SymbolTable::Entry{"waveform", "pulse", 0xF430},
    SymbolTable::Entry{"waveform.circle", "pulse", 0xF430},
    SymbolTable::Entry{"waveform.circle.fill", "pulse", 0xF430},
    SymbolTable::Entry{"waveform.slash", "volume-off", 0xF581},
    SymbolTable::Entry{"wifi", "wifi", 0xF5A9},
    SymbolTable::Entry{"xmark", "close", 0xF156},
    SymbolTable::Entry{"xmark.circle.fill", "close-circle", 0xF159},
};

// The logger is made on the first call, so a process that looks up no unknown name never makes it,
// and its construction doesn't depend on the order in which static objects are initialised.
const Logger& symbolLog()
{
    static const Logger l(QStringLiteral("Symbols"));
    return l;
}

} // namespace

// The span points into the constant table, so it stays valid for the life of the process and
// copies no rows.
std::span<const SymbolTable::Entry> SymbolTable::entries() { return kEntries; }

// Goes through the rows from the top and compares the whole name, case included: "xmark" gives
// 0xF156, while "Xmark" and an empty name give nothing.
std::optional<char16_t> SymbolTable::codePoint(const QString& name)
{
    for (const Entry& e : kEntries) {
        // The wrapper compares the characters in place, without building a QString for each row.
        // It reads them as Latin-1, so a name in the table should stay plain ASCII to match.
        if (name == QLatin1String(e.name))
            return e.glyph;
    }
    return std::nullopt;
}

// QML sees this as a constant property with no change signal, so a binding that has read it won't
// follow a later change of family.
QString SymbolTable::family() { return KitFonts::symbols(); }

// Builds a new list at each call, in the order of the table; a caller that needs it repeatedly
// does better to keep it.
QStringList SymbolTable::names()
{
    QStringList all;
    for (const Entry& e : kEntries)
        all.append(QString::fromLatin1(e.name));
    return all;
}

QString SymbolTable::glyph(const QString& name)
{
    // One QChar is enough because an entry's glyph is a single UTF-16 unit. An icon beyond 0xFFFF
    // would need a wider field in Entry and a surrogate pair here.
    if (const auto point = codePoint(name))
        return QString(QChar(*point));
    // An empty name, as an item has before its name is set, gives empty text without a log entry.
    // An unknown one such as "xmrk" gives the same empty text, but leaves an error naming it.
    if (!name.isEmpty())
        symbolLog().error("No symbol is named ", name);
    return {};
}

} // namespace vq
