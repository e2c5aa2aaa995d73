/*
 * Turns a brief into a flat list of styled text runs and exports them as plain text or as
 * variants. BriefText::compact prepares the brief by widening, making and shortening it, and
 * BriefText::of then gives each form its inks and marks. The exports read only the finished runs
 * and the swap flag, so styling decisions belong in of. Empty texts never become runs, which means
 * that a reader of the runs cannot rely on their positions.
 */
#include "coach/findings/BriefText.h"

#include "coach/findings/StyledRun.h"
#include "core/Localized.h"

namespace vq {

namespace {

using Run = BriefText::Run;
using Ink = Run::Ink;

// The run arrives by value as a style without text; the copy gets its text here.
void add(QList<Run>& runs, const QString& text, Run run)
{
    if (text.isEmpty())
        return;
    run.text = text;
    runs.append(run);
}

Run plainRun() { return {}; }
Run tinted(bool underline = false) { return {{}, Ink::tint, false, underline, false}; }
Run struckRun(bool strikes) { return {{}, Ink::struck, strikes, false, false}; }
Run fixRun() { return {{}, Ink::tint, false, false, true}; }

// A sentence of our tables around one value, the value drawn as `value`: "Say “%@”".
QList<Run> around(const QString& pattern, const QString& value, const Run& valueRun)
{
    QList<Run> runs;
    const qsizetype at = pattern.indexOf(QLatin1String("%@"));
    // A pattern without the placeholder still shows the value, after the whole sentence, so the
    // words to say or drop are not lost.
    if (at < 0) {
        add(runs, pattern, plainRun());
        add(runs, value, valueRun);
        return runs;
    }
    add(runs, pattern.left(at), plainRun());
    add(runs, value, valueRun);
    // Skips the two characters of the placeholder. With "Say “%@”" and "at home" the runs are "Say
    // “", "at home" and "”".
    add(runs, pattern.mid(at + 2), plainRun());
    return runs;
}

QString inkName(Ink ink)
{
    // There is no default case: an ink not listed here gets an empty name, so a new ink needs its
    // own line.
    switch (ink) {
    case Ink::ink: return QStringLiteral("ink");
    case Ink::tint: return QStringLiteral("tint");
    case Ink::struck: return QStringLiteral("struck");
    case Ink::muted: return QStringLiteral("muted");
    }
    return {};
}

} // namespace

BriefText BriefText::of(const Brief& brief, bool strikes)
{
    BriefText text;
    QList<Run>& runs = text.runs;
    if (const auto* change = std::get_if<Brief::Inline>(&brief.form)) {
        // For "runing" and "running" this gives "run" plain, "n" tinted and underlined, and "ing"
        // plain, with the lead and tail joined to the plain parts. An empty fix never gets here,
        // because LetterEdit needs three unchanged characters.
        if (const std::optional<LetterEdit> letters = LetterEdit::between(change->struck, change->fix)) {
            // The word once, with only the letters put in or taken out marked.
            add(runs, change->lead + letters->head, plainRun());
            if (!letters->added.isEmpty())
                add(runs, letters->added, tinted(true));
            else
                add(runs, letters->removed, {{}, Ink::tint, strikes, false, false});
            add(runs, letters->rest + change->tail, plainRun());
        } else {
            add(runs, change->lead, plainRun());
            add(runs, change->struck, struckRun(strikes));
            // Struck and fix stand side by side, so a space is put between them; without a fix,
            // that space would leave a gap before the tail.
            if (!change->fix.isEmpty()) {
                add(runs, QStringLiteral(" "), plainRun());
                add(runs, change->fix, fixRun());
            }
            add(runs, change->tail, plainRun());
        }
    } else if (const auto* say = std::get_if<Brief::Say>(&brief.form)) {
        runs = around(localized("brief.say %@"), say->text, fixRun());
    } else if (const auto* drop = std::get_if<Brief::Drop>(&brief.form)) {
        runs = around(localized("brief.drop %@"), drop->text, struckRun(strikes));
    } else if (const auto* insert = std::get_if<Brief::Insert>(&brief.form)) {
        for (const Brief::Run& run : insert->runs) {
            switch (run.mark) {
            case Brief::Run::Mark::kept: add(runs, run.text, plainRun()); break;
            case Brief::Run::Mark::added: add(runs, run.text, tinted(true)); break;
            case Brief::Run::Mark::punctuation: add(runs, run.text, tinted()); break;
            }
        }
    } else if (const auto* swap = std::get_if<Brief::Swap>(&brief.form)) {
        // Tells toVariant to export the two sides separately as well.
        text.swap = true;
        add(runs, swap->before, struckRun(strikes));
        add(runs, QStringLiteral(" \u2192 "), {{}, Ink::muted, false, false, false});
        add(runs, swap->after, fixRun());
    }
    return text;
}

BriefText BriefText::compact(CoachTipKind kind, const QString& before, const QString& after,
                             std::optional<BriefForm> form, const std::optional<QString>& context)
{
    // A gap shows both texts whole and unstruck, so neither the surrounding sentence nor the form
    // hint is used.
    if (kind == CoachTipKind::gap)
        return of(Brief{Brief::Swap{before, after}}, false);
    // Widening comes first because Brief::make chooses the form by the context it finds.
    // Shortening comes last and caps that context: a lead of four words is kept whole, while one
    // of five becomes "…" and its last three.
    const Brief::Texts widened = Brief::widened(before, after, context);
    return of(Brief::make(widened.before, widened.after, form).shortened(3));
}

QString BriefText::plain() const
{
    QString out;
    for (const Run& run : runs)
        out += run.text;
    // Trims the ends and folds each stretch of whitespace, line breaks included, into one space.
    return out.simplified();
}

QVariantList BriefText::words() const
{
    QList<StyledRuns::Styled> styled;
    for (const Run& run : runs)
        styled.append({run.text,
                       {{QStringLiteral("ink"), inkName(run.ink)},
                        {QStringLiteral("strike"), run.strike},
                        {QStringLiteral("underline"), run.underline},
                        {QStringLiteral("fix"), run.fix}}});
    return StyledRuns::words(styled);
}

QVariantMap BriefText::toVariant() const
{
    QVariantMap map{
        {QStringLiteral("words"), words()}, {QStringLiteral("swap"), swap}, {QStringLiteral("plain"), plain()}};
    if (swap) {
        // Either side may be empty: each is found by its ink.
        QString before;
        QString after;
        // Stays false when before is empty, since no struck run exists to read it from.
        bool strike = false;
        for (const Run& run : runs) {
            if (run.ink == Ink::struck) {
                before = run.text;
                strike = run.strike;
            } else if (run.fix) {
                // The arrow between the sides has muted ink and no fix flag, so it matches neither
                // branch and is left out of both texts.
                after = run.text;
            }
        }
        map.insert(QStringLiteral("before"), before);
        map.insert(QStringLiteral("beforeStrike"), strike);
        map.insert(QStringLiteral("after"), after);
    }
    return map;
}

} // namespace vq
