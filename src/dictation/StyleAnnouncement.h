#pragma once

#include "core/Clock.h"
#include "pill/PillValues.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QString>

#include <optional>

namespace vq {

// The small style tag the pill shows when a take starts in another writing style than the one
// last shown, so the person knows which style the text will get. Shown for 2.0 s, collapsed, and
// cleared 0.5 s later; a new announcement restarts the sequence.
class StyleAnnouncement {
public:
    using Tag = StyleTag;
    // Where the tag is drawn (the pill's model).
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void setStyleTag(const std::optional<Tag>& tag) = 0;
        virtual void setStyleTagShown(bool shown) = 0;
    };

    static constexpr qint64 kShownMs = 2000;
    static constexpr qint64 kCollapseMs = 500;

    StyleAnnouncement(Sink& sink, Clock& clock = Clock::shared());
    ~StyleAnnouncement();
    StyleAnnouncement(const StyleAnnouncement&) = delete;
    StyleAnnouncement& operator=(const StyleAnnouncement&) = delete;

    // For a cursor take that has started recording: `category` is its metadata's style category
    // (nothing without a take or metadata). With formatting off nothing is announced and the last
    // announced style is kept.
    void announceIfSwitched(std::optional<StyleCategory> category, FormattingLevel formatting,
                            const WritingStyles& styles);

    // The wire value of the style last shown ("work:formal"), kept for the session's life.
    const std::optional<QString>& lastAnnounced() const { return m_lastAnnounced; }

    // "Work · Formal"; a category without a tag title (other) gives the style's alone.
    static QString tagText(StyleCategory category, const WritingStyles& styles);

private:
    void cancelTimers();

    Sink& m_sink;
    Clock& m_clock;
    std::optional<QString> m_lastAnnounced;
    std::optional<Clock::TimerId> m_collapseTimer;
    std::optional<Clock::TimerId> m_clearTimer;
};

} // namespace vq
