#include "pill/PillMicMenu.h"

#include "pill/PillFollow.h"

namespace vq {

void PillMicMenu::setPill(PillState* pill)
{
    if (!followPill(m_pill, pill, this,
                    {&PillState::micMenuChanged, &PillState::micMenuSelectedChanged, &PillState::micMenuHoveredChanged},
                    &PillMicMenu::rowsChanged))
        return;
    Q_EMIT pillChanged();
    Q_EMIT rowsChanged();
}

int PillMicMenu::indexOf(const std::optional<QString>& id) const
{
    if (!m_pill || !m_pill->micMenu() || !id)
        return -1;
    const QList<MicMenuRow>& rows = *m_pill->micMenu();
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].id == *id)
            return i;
    return -1;
}

int PillMicMenu::selectedIndex() const { return m_pill ? indexOf(m_pill->micMenuSelected()) : -1; }

int PillMicMenu::hoveredIndex() const { return m_pill ? indexOf(m_pill->micMenuHovered()) : -1; }

int PillMicMenu::dividerIndex() const
{
    if (!m_pill || !m_pill->micMenu())
        return -1;
    for (int i = 0; i < m_pill->micMenu()->size(); ++i)
        if (dividerAfter(*m_pill, i))
            return i;
    return -1;
}

std::optional<QString> PillMicMenu::menuRow(const PillState& pill, QPointF p)
{
    if (!pill.micMenu())
        return std::nullopt;
    for (const MicMenuRow& row : *pill.micMenu()) {
        const auto frame = pill.micMenuRowFrames.constFind(row.id);
        if (frame != pill.micMenuRowFrames.cend() && frame->contains(p))
            return row.id;
    }
    return std::nullopt;
}

bool PillMicMenu::dividerAfter(const PillState& pill, int index)
{
    if (!pill.micMenu() || pill.micMenu()->size() < 2 || index < 0 || index >= pill.micMenu()->size())
        return false;
    return pill.micMenu()->at(index).id.isEmpty();
}

void PillMicMenu::reportRow(int index, const QRectF& frame)
{
    if (m_pill && m_pill->micMenu() && index >= 0 && index < m_pill->micMenu()->size())
        m_pill->reportMicMenuRowFrame(m_pill->micMenu()->at(index).id, frame);
}

void PillMicMenu::reportMenu(const QRectF& frame)
{
    if (m_pill)
        m_pill->setMicMenuFrame(frame);
}

void PillMicMenu::pressBegan()
{
    if (!m_pill)
        return;
    m_openAtPress = m_pill->micMenuOpen();
    m_pill->pickMicrophone();
}

void PillMicMenu::pressMoved(double x, double y)
{
    if (!m_pill || !m_pill->micMenu())
        return;
    const std::optional<QString> row = menuRow(*m_pill, {x, y});
    if (row != m_pill->micMenuHovered())
        m_pill->setMicMenuHovered(row);
}

void PillMicMenu::pressEnded(double x, double y, bool onButton)
{
    if (!m_pill)
        return;
    if (const std::optional<QString> row = menuRow(*m_pill, {x, y}))
        m_pill->chooseMicrophone(*row);
    else if (!onButton || m_openAtPress)
        m_pill->dismissMicMenu();
    m_openAtPress = false;
}

void PillMicMenu::choose(int index)
{
    if (m_pill && m_pill->micMenu() && index >= 0 && index < m_pill->micMenu()->size())
        m_pill->chooseMicrophone(m_pill->micMenu()->at(index).id);
}

} // namespace vq
