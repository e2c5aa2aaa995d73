#pragma once

#include "platform/Accessibility.h"

#include <QStringList>

#include <optional>

namespace vq::test {

// A focused element that tests set directly. Like the real layer, it reads only what a request
// asks for, never the text of a secure or non-text element, and drops a value over the limit.
class FakeAccessibility final : public Accessibility {
public:
    std::optional<Focus> focus; // none: nothing has the focus
    int readings = 0;
    std::optional<Request> lastRequest;
    // Answers replaceSelection(); by default a write to the focused text element's selection
    // lands in its value (`ignoresWrites`: reported written, the value left as it was).
    std::optional<bool> writeAnswer;
    bool ignoresWrites = false;
    QStringList writes;

    QCoro::Task<std::optional<Focus>> focused(Request request, CancelToken) override
    {
        ++readings;
        lastRequest = request;
        if (!focus)
            co_return std::nullopt;
        Focus answer;
        answer.identity = focus->identity;
        answer.kind = focus->kind;
        answer.ownProcess = focus->ownProcess;
        if (request.windowTitle)
            answer.windowTitle = focus->windowTitle;
        if (focus->kind == Kind::text) {
            if (request.value && focus->value && focus->value->size() <= request.longestValue) {
                answer.value = focus->value;
                if (request.selection)
                    answer.selection = focus->selection;
            }
            if (request.placeholder)
                answer.placeholder = focus->placeholder;
            if (request.selectedText)
                answer.selectedText = focus->selectedText;
        }
        co_return answer;
    }

    QCoro::Task<bool> replaceSelection(quint64 identity, QString text, CancelToken) override
    {
        writes.append(text);
        if (writeAnswer)
            co_return *writeAnswer;
        if (!focus || focus->identity != identity || focus->kind != Kind::text || !focus->selection || !focus->value)
            co_return false;
        if (!ignoresWrites) {
            focus->value->replace(focus->selection->location, focus->selection->length, text);
            focus->selection = Range{focus->selection->location, text.size()};
            focus->selectedText = text;
        }
        co_return true;
    }
};

} // namespace vq::test
