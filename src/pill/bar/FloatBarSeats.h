#pragma once

#include "pill/bar/BarModel.h"
#include "pill/bar/BarSnapshot.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class KeyLayout;
class PillState;
class ShortcutSettings;
class StyleSettings;
class TranslateMode;

// How one seat of the open bar looks: where it stands in the row, its icon, the capsule behind
// it (white at `fill`, scaled by `capsuleScale`) and the translate looks.
struct SeatLook {
    ButtonID id = ButtonID::mark;
    QRectF rect; // in the row's own coordinates
    QString symbol; // empty for the mark (drawn as the engraved mark) and the status seat
    double iconSize = 13;
    bool active = false; // its sheet is open
    bool swollen = false; // hovered, with its label showing
    double fill = 0;
    double capsuleScale = 1;
    bool translateOn = false;
    double iconOpacity = 1;

    friend bool operator==(const SeatLook&, const SeatLook&) = default;
};

// What a click on a seat does.
enum class BarTapKind {
    none, // the status seat
    openHome, // close the sheet, bring up the main window at home
    dictate, // close the sheet, toggle a hands-free take
    switchTranslate, // flip translation; an open sheet stays open
    spokenLanguages, // close the sheet, open the settings at the spoken languages
    toggleSheet, // open `sheet`, or close it when it is the open one
    paste // paste the newest dictation again
};

struct BarTap {
    BarTapKind kind = BarTapKind::none;
    std::optional<BarSheet> sheet; // toggleSheet

    friend bool operator==(const BarTap&, const BarTap&) = default;
};

// The open bar's row of seats: the mark (or the status chip) and the six buttons, each at its
// rect from FloatBar, with the look the published bar snapshot and the translate mode give it,
// its caption (also its name for screen readers) and its action. Holds no state of its own.
// Main thread.
class FloatBarSeats : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the bar's seats.")
    Q_PROPERTY(double rowWidth READ rowWidth NOTIFY changed)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QRectF labelSeat READ labelSeat NOTIFY changed)
    Q_PROPERTY(QRectF chipRect READ chipRect NOTIFY changed)

public:
    enum Role {
        seatRole = Qt::UserRole + 1,
        captionRole,
        rectRole,
        symbolRole,
        iconSizeRole,
        activeRole,
        fillRole,
        capsuleScaleRole,
        translateOnRole,
        iconOpacityRole,
        markRole,
        statusRole
    };

    // `pill`, `settings`, `layout` and `translate` outlive the seats.
    FloatBarSeats(PillState& pill, ShortcutSettings& shortcuts, StyleSettings& style, const KeyLayout& layout,
                  TranslateMode& translate, QObject* parent = nullptr);

    // The row's layout for `status`: centred in a (open width x 46) panel, the bar's bottom at 36,
    // so every seat's rect lies inside the (open width x 36) row.
    static BarLayout rowLayout(const std::optional<BarStatus>& status);
    static SeatLook look(ButtonID id, const BarSnapshot& bar, bool translateOn, bool translateAvailable, bool dark);
    static BarTap tapFor(ButtonID id, bool translateAvailable);
    // The icon and its point size; an empty name for the mark and the status seat.
    static std::pair<QString, double> icon(ButtonID id);

    // The caption over a seat, which is also the seat's name for screen readers.
    QString caption(ButtonID id) const;
    double rowWidth() const;
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    // The hover label's words (the pasted flash, or the hovered seat's caption); empty when no
    // label shows. The translate seat's label is its tooltip card, drawn by the tooltip.
    QString label() const;
    // The status seat's rect in the row; empty without a status.
    QRectF chipRect() const;
    // The labelled seat's rect in the panel.
    QRectF labelSeat() const;
    // Where the hover label of `width` x `height` stands in the panel: centred over its seat,
    // 6 pt above the bar, kept the margin from the panel's sides for the side anchors.
    Q_INVOKABLE QRectF labelFrame(double width, double height) const;

    // Performs the seat's action.
    Q_INVOKABLE void tap(int seat);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void changed();
    // The mark was clicked: the main window comes up at home.
    void homeRequested();

private:
    void refresh();
    void closeSheet();
    QList<SeatLook> looks() const;

    QPointer<PillState> m_pill;
    ShortcutSettings& m_shortcuts;
    StyleSettings& m_style;
    const KeyLayout& m_layout;
    TranslateMode& m_translate;
    bool m_dark = false;
    QList<SeatLook> m_looks;
};

} // namespace vq
