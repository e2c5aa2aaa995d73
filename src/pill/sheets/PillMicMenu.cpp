/*
 * Turns one press of the microphone button into calls on the menu's state, and works out row
 * positions for the view. Rows first report their frames; pressMoved() and pressEnded() then
 * search those frames, so a row that has not reported cannot be hit. A press must run from
 * pressBegan() to pressEnded(), since the first records whether the menu was open and the last
 * decides by it. Opening, choosing and closing leave as requests through the state; the rows are
 * not changed here.
 */
#include "pill/sheets/PillMicMenu.h"

namespace vq {

void PillMicMenu::setMenu(MicMenuState* menu)
{
    if (m_menu == menu)
        return;
    // Without this the former menu would go on triggering rowsChanged here.
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    m_menu = menu;
    if (m_menu) {
        // One signal serves all three positions, because a new list of rows can move the selected
        // and the hovered index even when their ids stay the same.
        for (auto changed : {&MicMenuState::micMenuChanged, &MicMenuState::micMenuSelectedChanged,
                             &MicMenuState::micMenuHoveredChanged})
            connect(m_menu, changed, this, &PillMicMenu::rowsChanged);
    }
    Q_EMIT menuChanged();
    Q_EMIT rowsChanged();
}

int PillMicMenu::indexOf(const std::optional<QString>& id) const
{
    if (!m_menu || !m_menu->rows() || !id)
        return -1;
    const QList<MicMenuRow>& rows = *m_menu->rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id == *id)
            return i;
    return -1;
}

int PillMicMenu::selectedIndex() const { return m_menu ? indexOf(m_menu->micMenuSelected()) : -1; }

int PillMicMenu::hoveredIndex() const { return m_menu ? indexOf(m_menu->micMenuHovered()) : -1; }

int PillMicMenu::dividerIndex() const
{
    if (!m_menu || !m_menu->rows())
        return -1;
    for (int i = 0; i < m_menu->rows()->size(); ++i)
        if (dividerAfter(*m_menu, i))
            return i;
    return -1;
}

std::optional<QString> PillMicMenu::menuRow(const MicMenuState& menu, QPointF p)
{
    if (!menu.rows())
        return std::nullopt;
    // Goes through the present rows and not through the frames, so a frame left over from a row no
    // longer in the menu is never hit.
    for (const MicMenuRow& row : *menu.rows()) {
        const auto frame = menu.micMenuRowFrames.constFind(row.id);
        if (frame != menu.micMenuRowFrames.cend() && frame->contains(p))
            return row.id;
    }
    return std::nullopt;
}

bool PillMicMenu::dividerAfter(const MicMenuState& menu, int index)
{
    if (!menu.rows() || menu.rows()->size() < 2 || index < 0 || index >= menu.rows()->size())
        return false;
    return menu.rows()->at(index).id.isEmpty();
}

void PillMicMenu::reportRow(int index, const QRectF& frame)
{
    if (m_menu && m_menu->rows() && index >= 0 && index < m_menu->rows()->size())
        m_menu->reportMicMenuRowFrame(m_menu->rows()->at(index).id, frame);
}

void PillMicMenu::reportMenu(const QRectF& frame)
{
    if (m_menu)
        m_menu->setMicMenuFrame(frame);
}

void PillMicMenu::pressBegan()
{
    if (!m_menu)
        return;
    // Read before the request, which may open the menu at once. Read afterwards, it could be true
    // for a first click, and pressEnded() would close the menu that click had just opened.
    m_openAtPress = m_menu->micMenuOpen();
    m_menu->pickMicrophone();
}

void PillMicMenu::pressMoved(double x, double y)
{
    if (!m_menu || !m_menu->rows())
        return;
    const std::optional<QString> row = menuRow(*m_menu, {x, y});
    // The setter is called only when the row differs, so moving within one row does not notify
    // again.
    if (row != m_menu->micMenuHovered())
        m_menu->setMicMenuHovered(row);
}

void PillMicMenu::pressEnded(double x, double y, bool onButton)
{
    if (!m_menu)
        return;
    // A row is tested first and wins even where it overlaps the button. A first click on the
    // button has onButton true and m_openAtPress false, so neither branch runs and the menu stays;
    // on a second click m_openAtPress is true and the menu is dismissed.
    if (const std::optional<QString> row = menuRow(*m_menu, {x, y}))
        m_menu->chooseMicrophone(*row);
    else if (!onButton || m_openAtPress)
        m_menu->dismissMicMenu();
    m_openAtPress = false;
}

void PillMicMenu::choose(int index)
{
    if (m_menu && m_menu->rows() && index >= 0 && index < m_menu->rows()->size())
        m_menu->chooseMicrophone(m_menu->rows()->at(index).id);
}

} // namespace vq
