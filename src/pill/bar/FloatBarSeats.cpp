/*
 * Turns the bar's snapshot, the translate mode and the dark flag into a list model with one row
 * per seat. The connected signals all lead to refresh(), which rebuilds the looks from scratch and
 * replaces the cached list that rowCount() and data() read. Captions, the label and the label and
 * chip rects are not cached but worked out on each read, so changed() is emitted after every
 * refresh. Clicks go the other way: tap() turns a raw seat value into a BarTap through tapFor()
 * and then calls the bar or the translate mode, or emits homeRequested().
 */
#include "pill/bar/FloatBarSeats.h"

#include "core/Clock.h"
#include "core/Localized.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/sheets/TranslateMode.h"
#include "style/FormattingLevel.h"
#include "style/StyleSettings.h"

namespace vq {

namespace {

// Decides which seat is lit as active. The paste seat lights for the recent sheet even though its
// own tap pastes and toggles no sheet.
bool ownsSheet(ButtonID id, const std::optional<BarSheet>& sheet)
{
    if (!sheet)
        return false;
    switch (id) {
    case ButtonID::paste: return *sheet == BarSheet::recent;
    case ButtonID::settings: return *sheet == BarSheet::settings;
    case ButtonID::transforms: return *sheet == BarSheet::transforms;
    case ButtonID::hide: return *sheet == BarSheet::hide;
    default: return false;
    }
}

} // namespace

// The pill sits in a QPointer, which turns null when the pill is destroyed, hence the m_pill
// checks in the methods. The other sources are plain references without such a check.
FloatBarSeats::FloatBarSeats(PillState& pill, ShortcutSettings& shortcuts, StyleSettings& style,
                             const KeyLayout& layout, TranslateMode& translate, QObject* parent)
    : QAbstractListModel(parent)
    , m_pill(&pill)
    , m_shortcuts(shortcuts)
    , m_style(style)
    , m_layout(layout)
    , m_translate(translate)
{
    connect(&pill.bar(), &BarState::barChanged, this, &FloatBarSeats::refresh);
    connect(&pill.bar(), &BarState::barAnchorChanged, this, &FloatBarSeats::refresh);
    connect(&pill.bar(), &BarState::barAppChanged, this, &FloatBarSeats::refresh);
    connect(&translate, &TranslateMode::changed, this, &FloatBarSeats::refresh);
    // Shortcuts, styles and formatting change no field of SeatLook, only the captions. They still
    // go through refresh(), because its dataChanged makes views read captionRole again.
    connect(&shortcuts, &ShortcutSettings::shortcutsChanged, this, &FloatBarSeats::refresh);
    connect(&style, &StyleSettings::stylesChanged, this, &FloatBarSeats::refresh);
    connect(&style, &StyleSettings::formattingChanged, this, &FloatBarSeats::refresh);
    // Filled directly instead of through refresh(): during construction there is no view yet to
    // notify.
    m_looks = looks();
}

BarLayout FloatBarSeats::rowLayout(const std::optional<BarStatus>& status)
{
    // An open width of 300 gives a 300 x 46 panel with the point and the centre at (150, 36).
    const double w = FloatBar::openWidth(status);
    BarLayout layout;
    layout.anchor = BarAnchor::center;
    layout.panelSize = QSizeF(w, 46);
    layout.point = QPointF(w / 2, 36);
    layout.centre = layout.point;
    return layout;
}

std::pair<QString, double> FloatBarSeats::icon(ButtonID id)
{
    switch (id) {
    case ButtonID::dictate: return {QStringLiteral("mic"), 13};
    case ButtonID::translate: return {QStringLiteral("translate"), 13};
    case ButtonID::transforms: return {QStringLiteral("wand.and.stars"), 13};
    case ButtonID::paste: return {QStringLiteral("doc.on.doc"), 12};
    case ButtonID::settings: return {QStringLiteral("slider.horizontal.3"), 13};
    case ButtonID::hide: return {QStringLiteral("eye.slash"), 12};
    case ButtonID::mark: return {QString(), 16};
    // Falls to the shared result below, an empty name at size 0. The mark has no name either but
    // keeps a size of 16.
    case ButtonID::status: break;
    }
    return {QString(), 0};
}

SeatLook FloatBarSeats::look(ButtonID id, const BarSnapshot& bar, bool translateOn, bool translateAvailable, bool dark)
{
    SeatLook look;
    look.id = id;
    // Uses the row's own layout and not the bar's real one, so a seat's rect does not depend on
    // where the bar is anchored.
    look.rect = FloatBar::buttonRect(id, rowLayout(bar.status), bar.status);
    std::tie(look.symbol, look.iconSize) = icon(id);
    look.active = ownsSheet(id, bar.sheet);
    look.swollen = bar.swollen == id && id != ButtonID::mark;
    // An open sheet wins over hovering: a dark seat that is both gets 0.22, not 0.16, yet still
    // takes the 1.1 scale below, which looks at the hover alone.
    look.fill = look.active ? (dark ? 0.22 : 0.9) : look.swollen ? (dark ? 0.16 : 0.7) : 0;
    look.capsuleScale = look.swollen ? 1.1 : 1;
    look.translateOn = id == ButtonID::translate && translateOn;
    // Unavailable translation only fades the icon. The seat still answers a click, which tapFor()
    // then sends to the spoken languages.
    look.iconOpacity = id == ButtonID::translate && !translateAvailable ? 0.38 : 1;
    return look;
}

// Fills in the sheet for the toggleSheet kind alone. tap() dereferences it for that kind without a
// check, so a new toggleSheet case must name its sheet.
BarTap FloatBarSeats::tapFor(ButtonID id, bool translateAvailable)
{
    switch (id) {
    case ButtonID::mark: return {BarTapKind::openHome, {}};
    case ButtonID::status: return {BarTapKind::none, {}};
    case ButtonID::dictate: return {BarTapKind::dictate, {}};
    case ButtonID::translate:
        return {translateAvailable ? BarTapKind::switchTranslate : BarTapKind::spokenLanguages, {}};
    case ButtonID::transforms: return {BarTapKind::toggleSheet, BarSheet::transforms};
    case ButtonID::paste: return {BarTapKind::paste, {}};
    case ButtonID::settings: return {BarTapKind::toggleSheet, BarSheet::settings};
    case ButtonID::hide: return {BarTapKind::toggleSheet, BarSheet::hide};
    }
    return {};
}

QString FloatBarSeats::caption(ButtonID id) const
{
    switch (id) {
    // The product's name, never translated.
    case ButtonID::mark: return QStringLiteral("Voxquill");
    case ButtonID::status: return {};
    case ButtonID::dictate:
        return localized("floatbar.dictate.withKey %@", m_shortcuts.primaryDictation().displayString(m_layout));
    case ButtonID::translate: return m_translate.accessibleName();
    case ButtonID::transforms: return localized("window.tab.transforms");
    case ButtonID::paste: return localized("floatbar.paste");
    case ButtonID::settings: {
        // The conditional yields a temporary optional, and binding it to the const reference keeps
        // it alive to the end of this case. With no application, the caption uses the fallback
        // name and the style of the category `other`.
        const std::optional<FloatBarApp>& app = m_pill ? m_pill->bar().barApp() : std::nullopt;
        const StyleCategory category = app ? app->category : StyleCategory(StyleCategory::other);
        return localized(QStringLiteral("floatbar.app.label %@ %@ %@"),
                         {app ? app->name : localized("floatbar.app.fallbackName"),
                          m_style.styles()[category].tagTitle(), m_style.formatting().title()});
    }
    case ButtonID::hide: return localized("floatbar.hide");
    }
    return {};
}

// The same openWidth() that rowLayout() uses, so the row is exactly as wide as the layout its
// seats are placed in.
double FloatBarSeats::rowWidth() const { return m_pill ? FloatBar::openWidth(m_pill->bar().snapshot().status) : 0; }

void FloatBarSeats::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    // Must be set before refresh(), as looks() reads it to choose the fills.
    m_dark = dark;
    refresh();
}

QString FloatBarSeats::label() const
{
    if (!m_pill || !m_pill->bar().snapshot().label)
        return {};
    // The flash comes before the card test and the seat's caption, so it shows on the translate
    // seat too. It still needs a labelled seat, since without one the method has already returned.
    if (m_pill->bar().snapshot().flash == BarFlash::pasted)
        return localized("floatbar.pasted");
    // Under a card only the flash shows; the translate seat's label is its tooltip card.
    if (m_pill->cardOnScreen() || m_pill->bar().barTip() || *m_pill->bar().snapshot().label == ButtonID::translate)
        return {};
    return caption(*m_pill->bar().snapshot().label);
}

QRectF FloatBarSeats::chipRect() const
{
    if (!m_pill)
        return {};
    const std::optional<BarStatus>& status = m_pill->bar().snapshot().status;
    return FloatBar::buttonRect(ButtonID::status, rowLayout(status), status);
}

// Measured with the bar's real layout in the panel, unlike chipRect() and the rows' rects, which
// use rowLayout(). The two kinds of coordinates must not be mixed.
QRectF FloatBarSeats::labelSeat() const
{
    if (!m_pill || !m_pill->bar().snapshot().label)
        return {};
    return FloatBar::buttonRect(*m_pill->bar().snapshot().label, m_pill->bar().barLayout(),
                                m_pill->bar().snapshot().status);
}

QRectF FloatBarSeats::labelFrame(double width, double height) const
{
    if (!m_pill || !m_pill->bar().snapshot().label)
        return {};
    return FloatBar::labelRect(*m_pill->bar().snapshot().label, QSizeF(width, height), m_pill->bar().barLayout(),
                               m_pill->bar().snapshot().status);
}

// Closes by toggling the sheet that is open. With none open nothing is called, because a toggle
// would need a sheet to open.
void FloatBarSeats::closeSheet()
{
    if (m_pill && m_pill->bar().barModel().sheet)
        m_pill->bar().toggleBarSheet(*m_pill->bar().barModel().sheet);
}

void FloatBarSeats::tap(int seat)
{
    // A number that matches no seat gives an empty optional, and the click is ignored.
    const std::optional<ButtonID> id = buttonIdFromRawValue(seat);
    if (!id || !m_pill)
        return;
    const BarTap action = tapFor(*id, m_translate.available());
    switch (action.kind) {
    case BarTapKind::none: return;
    case BarTapKind::openHome:
        // The sheet is closed first, so directly connected listeners of homeRequested() run after
        // that.
        closeSheet();
        Q_EMIT homeRequested();
        return;
    case BarTapKind::dictate:
        closeSheet();
        m_pill->bar().barDictate();
        return;
    case BarTapKind::switchTranslate: m_translate.toggleOnBar(); return;
    case BarTapKind::spokenLanguages:
        closeSheet();
        m_translate.openSpokenLanguages();
        return;
    case BarTapKind::toggleSheet: m_pill->bar().toggleBarSheet(*action.sheet); return;
    case BarTapKind::paste: m_pill->bar().pasteFromBar(1, 0, QStringLiteral("button")); return;
    }
}

QList<SeatLook> FloatBarSeats::looks() const
{
    QList<SeatLook> list;
    if (!m_pill)
        return list;
    const BarSnapshot& bar = m_pill->bar().snapshot();
    // Row order is the order of FloatBar::seats(), and the status decides which seats are in it.
    for (ButtonID id : FloatBar::seats(bar.status))
        list.append(look(id, bar, m_translate.on(), m_translate.available(), m_dark));
    return list;
}

void FloatBarSeats::refresh()
{
    const QList<SeatLook> next = looks();
    // A different number of rows needs a full reset, with the list replaced between the begin and
    // end calls. With an equal number the rows stay and only their data is announced, even if a
    // row now holds another seat, such as the status chip in place of the mark: the seat itself is
    // a role and is read again.
    if (next.size() != m_looks.size()) {
        beginResetModel();
        m_looks = next;
        endResetModel();
    } else {
        m_looks = next;
        // An empty list has no first or last index to announce.
        if (!m_looks.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_looks.size()) - 1));
    }
    Q_EMIT changed();
}

// A flat list: a valid parent is a row, and rows have no children.
int FloatBarSeats::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_looks.size()); }

QVariant FloatBarSeats::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_looks.size())
        return {};
    const SeatLook& seat = m_looks[index.row()];
    switch (role) {
    case seatRole: return int(seat.id);
    // Worked out on each read from the current shortcuts, style and application, not stored in
    // m_looks.
    case captionRole: return caption(seat.id);
    case rectRole: return seat.rect;
    case symbolRole: return seat.symbol;
    case iconSizeRole: return seat.iconSize;
    case activeRole: return seat.active;
    case fillRole: return seat.fill;
    case capsuleScaleRole: return seat.capsuleScale;
    case translateOnRole: return seat.translateOn;
    case iconOpacityRole: return seat.iconOpacity;
    case markRole: return seat.id == ButtonID::mark;
    case statusRole: return seat.id == ButtonID::status;
    default: return {};
    }
}

QHash<int, QByteArray> FloatBarSeats::roleNames() const
{
    // Delegates in QML bind to these names, so renaming one here breaks the bindings that use it.
    return {{seatRole, "seat"},
            {captionRole, "caption"},
            {rectRole, "rect"},
            {symbolRole, "symbol"},
            {iconSizeRole, "iconSize"},
            {activeRole, "active"},
            {fillRole, "fill"},
            {capsuleScaleRole, "capsuleScale"},
            {translateOnRole, "translateOn"},
            {iconOpacityRole, "iconOpacity"},
            {markRole, "mark"},
            {statusRole, "status"}};
}

} // namespace vq
