#pragma once

#include "navigation/RichDetail.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// A small explanation card as its view draws it: an optional header (symbol and title, in the
// accent), an optional body, an optional inline control and the buttons, framed by its style.
// Texts are already looked up; each button carries the action its host performs.
struct RichDetailCard {
    // `card` stands alone above the pill, `tooltip` is the smaller one over a control, `bare` is
    // drawn in a frame of its host's.
    enum class Style {
        card,
        tooltip,
        bare
    };
    // The header's colour: the label ink, or the translate mode's ink.
    enum class Accent {
        primary,
        translate
    };
    struct Button {
        QString title;
        DetailAction action;

        friend bool operator==(const Button&, const Button&) = default;
    };

    std::optional<QString> symbol;
    std::optional<QString> title;
    std::optional<QString> detail;
    std::optional<DetailControl> control;
    QList<Button> buttons;
    Style style = Style::card;
    Accent accent = Accent::primary;

    // The buttons' titles, in order.
    QStringList buttonTitles() const
    {
        QStringList titles;
        for (const Button& b : buttons)
            titles.append(b.title);
        return titles;
    }

    // A tooltip of one title and nothing else, in the label ink.
    static RichDetailCard plainTooltip(const QString& title)
    {
        RichDetailCard c;
        c.title = title;
        c.style = Style::tooltip;
        return c;
    }

    friend bool operator==(const RichDetailCard&, const RichDetailCard&) = default;
};

} // namespace vq
