/*
 * Lays a brief out as the text parts of one card line. of() fills the parts that the brief's form
 * has and leaves the others empty. compact() starts from a finding's before and after texts, makes
 * a brief of them and passes it to of().
 */
#include "cards/BriefLine.h"

namespace vq {

BriefLine BriefLine::of(const Brief& brief, bool strikes)
{
    BriefLine line;
    line.strikes = strikes;
    if (const auto* change = std::get_if<Brief::Inline>(&brief.form)) {
        line.lead = change->lead;
        line.struck = change->struck;
        line.fix = change->fix;
        line.tail = change->tail;
    } else if (const auto* say = std::get_if<Brief::Say>(&brief.form)) {
        line.fix = say->text;
    } else if (const auto* drop = std::get_if<Brief::Drop>(&brief.form)) {
        line.struck = drop->text;
    } else if (const auto* insert = std::get_if<Brief::Insert>(&brief.form)) {
        // The whole after text; its first added words are the fix, between their neighbours.
        QString* part = &line.lead;
        // Runs of "I ", added "really" and " like it" give the lead "I ", the fix "really" and the
        // tail " like it". Once the fix is set, part points at the tail, so a second added run
        // lands there as plain context.
        for (const Brief::Run& run : insert->runs) {
            if (run.mark == Brief::Run::Mark::added && part == &line.lead) {
                line.fix = run.text;
                part = &line.tail;
            } else {
                *part += run.text;
            }
        }
    } else if (const auto* swap = std::get_if<Brief::Swap>(&brief.form)) {
        line.struck = swap->before;
        line.fix = swap->after;
    }
    return line;
}

BriefLine BriefLine::compact(CoachTipKind kind, const QString& before, const QString& after,
                             std::optional<BriefForm> form, const QString& utterance)
{
    if (kind == CoachTipKind::gap)
        return of(Brief{Brief::Swap{before, after}}, false);
    const Brief::Texts widened = Brief::widened(before, after, utterance);
    return of(Brief::make(widened.before, widened.after, form).shortened(3));
}

} // namespace vq
