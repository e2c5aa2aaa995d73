#pragma once

// The main window's part of a feedback report's facts: the page the person was on.

namespace vq {

struct FeedbackFacts;
class MainWindowModel;

class FeedbackWindowFacts {
public:
    // "page" is the selected tab's name, a habit page open or not; "habit_open" tells whether
    // one is.
    static void fill(FeedbackFacts& facts, const MainWindowModel& window);
};

} // namespace vq
