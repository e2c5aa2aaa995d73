/*
 * Turns the views' row indexes, frames and presses into calls on the microphone menu state of the
 * pill it follows. The state knows rows by id and the views by index, so the methods here convert
 * between the two. Frames the views report are what a press is later tested against, in the order
 * pressBegan, pressMoved, pressEnded.
 */
#include "pill/PillMicMenu.h"

#include "pill/MicMenuState.h"
#include "pill/PillFollow.h"

namespace vq {

void PillMicMenu::setPill(PillState* pill)
{
    if (!followPill(m_pill, pill, this, &PillMicMenu::rowsChanged, &MicMenuState::micMenuChanged,
                    &MicMenuState::micMenuSelectedChanged, &MicMenuState::micMenuHoveredChanged))
        return;
    Q_EMIT pillChanged();
    Q_EMIT rowsChanged();
}

// Gives -1 without a pill, rows or id, and also when the id is no longer among the rows.
int PillMicMenu::indexOf(const std::optional<QString>& id) const
{
    if (!m_pill || !m_pill->micMenu().rows() || !id)
        return -1;
    const QList<MicMenuRow>& rows = *m_pill->micMenu().rows();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id == *id)
            return i;
    return -1;
}

int PillMicMenu::selectedIndex() const { return m_pill ? indexOf(m_pill->micMenu().micMenuSelected()) : -1; }

int PillMicMenu::hoveredIndex() const { return m_pill ? indexOf(m_pill->micMenu().micMenuHovered()) : -1; }

int PillMicMenu::dividerIndex() const
{
    if (!m_pill || !m_pill->micMenu().rows())
        return -1;
    for (int i = 0; i < m_pill->micMenu().rows()->size(); ++i)
        if (dividerAfter(*m_pill, i))
            return i;
    return -1;
}

std::optional<QString> PillMicMenu::menuRow(const PillState& pill, QPointF p)
{
    if (!pill.micMenu().rows())
        return std::nullopt;
    for (const MicMenuRow& row : *pill.micMenu().rows()) {
        // A row whose frame has not been reported cannot be hit; where frames overlap, the earlier
        // row wins.
        const auto frame = pill.micMenu().micMenuRowFrames.constFind(row.id);
        if (frame != pill.micMenu().micMenuRowFrames.cend() && frame->contains(p))
            return row.id;
    }
    return std::nullopt;
}

bool PillMicMenu::dividerAfter(const PillState& pill, int index)
{
    // A lone row gets no divider. With the ids "", "a" and "b", the divider follows index 0.
    if (!pill.micMenu().rows() || pill.micMenu().rows()->size() < 2 || index < 0 ||
        index >= pill.micMenu().rows()->size())
        return false;
    return pill.micMenu().rows()->at(index).id.isEmpty();
}

void PillMicMenu::reportRow(int index, const QRectF& frame)
{
    if (m_pill && m_pill->micMenu().rows() && index >= 0 && index < m_pill->micMenu().rows()->size())
        m_pill->micMenu().reportMicMenuRowFrame(m_pill->micMenu().rows()->at(index).id, frame);
}

void PillMicMenu::reportMenu(const QRectF& frame)
{
    if (m_pill)
        m_pill->micMenu().setMicMenuFrame(frame);
}

void PillMicMenu::pressBegan()
{
    if (!m_pill)
        return;
    // Read before pickMicrophone, so that it tells how this press found the menu.
    m_openAtPress = m_pill->micMenu().micMenuOpen();
    m_pill->micMenu().pickMicrophone();
}

void PillMicMenu::pressMoved(double x, double y)
{
    if (!m_pill || !m_pill->micMenu().rows())
        return;
    const std::optional<QString> row = menuRow(*m_pill, {x, y});
    // Moves within one row write nothing; leaving the rows writes an empty hover.
    if (row != m_pill->micMenu().micMenuHovered())
        m_pill->micMenu().setMicMenuHovered(row);
}

void PillMicMenu::pressEnded(double x, double y, bool onButton)
{
    if (!m_pill)
        return;
    // A release on a row chooses it. On the button, it closes the menu only if the press found it
    // open, so the click that opens the menu does not close it again.
    if (const std::optional<QString> row = menuRow(*m_pill, {x, y}))
        m_pill->micMenu().chooseMicrophone(*row);
    else if (!onButton || m_openAtPress)
        m_pill->micMenu().dismissMicMenu();
    m_openAtPress = false;
}

void PillMicMenu::choose(int index)
{
    if (m_pill && m_pill->micMenu().rows() && index >= 0 && index < m_pill->micMenu().rows()->size())
        m_pill->micMenu().chooseMicrophone(m_pill->micMenu().rows()->at(index).id);
}

} // namespace vq
