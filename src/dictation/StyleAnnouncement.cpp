/*
 * Shows a style tag through the sink when a take's style differs from the one last announced, then
 * takes it down in two timed steps. The first timer hides the tag and starts the second, which
 * clears it, so at most one is pending at a time. Both callbacks capture `this`, which is why the
 * destructor cancels them.
 */
#include "dictation/StyleAnnouncement.h"

namespace vq {

StyleAnnouncement::StyleAnnouncement(Sink& sink, Clock& clock) : m_sink(sink), m_clock(clock) { }

StyleAnnouncement::~StyleAnnouncement() { cancelTimers(); }

QString StyleAnnouncement::tagText(StyleCategory category, const WritingStyles& styles)
{
    const QString style = styles[category].tagTitle();
    if (const std::optional<QString> categoryTag = category.tagTitle())
        return *categoryTag + QStringLiteral(" \u00B7 ") + style;
    return style;
}

void StyleAnnouncement::announceIfSwitched(std::optional<StyleCategory> category, FormattingLevel formatting,
                                           const WritingStyles& styles)
{
    if (formatting == FormattingLevel::off || !category)
        return;
    const QString wire = styles.wireValue(*category);
    if (m_lastAnnounced == wire)
        return;
    m_lastAnnounced = wire;
    m_sink.setStyleTag(Tag{tagText(*category, styles), *category});
    m_sink.setStyleTagShown(true);

    // Without this cancel, a timer left from the previous tag would hide or clear the new one
    // early.
    cancelTimers();
    m_collapseTimer = m_clock.startTimer(kShownMs, [this] {
        // The id is dropped as its timer fires, so `cancelTimers` won't cancel one that already
        // ran.
        m_collapseTimer.reset();
        m_sink.setStyleTagShown(false);
        m_clearTimer = m_clock.startTimer(kCollapseMs, [this] {
            m_clearTimer.reset();
            m_sink.setStyleTag(std::nullopt);
        });
    });
}

void StyleAnnouncement::cancelTimers()
{
    if (m_collapseTimer)
        m_clock.cancelTimer(*std::exchange(m_collapseTimer, std::nullopt));
    if (m_clearTimer)
        m_clock.cancelTimer(*std::exchange(m_clearTimer, std::nullopt));
}

} // namespace vq
