/*
 * Mirrors the stored step flags in a set, filled once from the preferences; marking a step updates
 * both before observers are told.
 */
#include "home/GetStarted.h"

#include "core/Defaults.h"

namespace vq {

GetStarted::GetStarted(Defaults& defaults, int dictations) : m_defaults(defaults)
{
    for (const auto& row : WireTable<Step>::rows)
        if (m_defaults.boolValue(key(row.value)))
            m_done.insert(row.value);
    noteDictations(dictations);
}

QString GetStarted::key(Step step) { return QStringLiteral("getStarted.") + toWire(step); }

void GetStarted::mark(Step step)
{
    // Makes repeated calls harmless: a step already done is neither written nor signalled again.
    if (m_done.count(step) > 0)
        return;
    m_done.insert(step);
    m_defaults.set(key(step), true);
    Q_EMIT doneChanged();
}

void GetStarted::noteDictations(int dictations)
{
    if (dictations > 0)
        mark(Step::dictate);
}

bool GetStarted::isDoneNamed(const QString& step) const
{
    const std::optional<Step> s = fromWire<Step>(step);
    // An unknown name answers false, just like a step still to do.
    return s && isDone(*s);
}

} // namespace vq
