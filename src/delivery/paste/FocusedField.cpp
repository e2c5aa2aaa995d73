/*
 * Makes one request to the accessibility layer and reduces the answer to a field's identity and,
 * under the rule in probeOf(), its text.
 */
#include "delivery/paste/FocusedField.h"

namespace vq::FocusedField {

std::optional<FieldProbe> probeOf(const std::optional<Accessibility::Focus>& focus)
{
    if (!focus)
        return std::nullopt;
    FieldProbe probe{focus->identity, std::nullopt};
    // A text over the limit is dropped whole rather than cut: a shortened one could lack the very
    // words searched for.
    if (focus->kind == Accessibility::Kind::text && focus->value && focus->value->size() <= longestText)
        probe.value = focus->value;
    return probe;
}

QCoro::Task<std::optional<FieldProbe>> probe(Accessibility& accessibility, std::optional<qint64> frontPid,
                                             CancelToken token)
{
    Accessibility::Request request;
    request.value = true;
    request.longestValue = longestText;
    request.frontPid = frontPid;
    const std::optional<Accessibility::Focus> focus = co_await accessibility.focused(request, std::move(token));
    co_return probeOf(focus);
}

} // namespace vq::FocusedField
