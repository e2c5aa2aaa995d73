#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class Navigator;
enum class SettingsFocus;

// The ring around the spoken-languages row while the window's settings focus asks for it. While
// the row is on screen (start() to stop()), a new focus is taken away kHoldMs later on the
// continuous clock; asking for the same focus again does not restart the wait, and the row
// leaving the screen takes the focus away at once. Main thread.
class LanguagesHighlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings make the highlight.")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
public:
    static constexpr qint64 kHoldMs = 2400;

    // `window` and `clock` must outlive the highlight.
    explicit LanguagesHighlight(Navigator& window, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~LanguagesHighlight() override;

    bool shown() const;
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void shownChanged();

private:
    void follow();
    void cancelWait();

    Navigator& m_window;
    Clock& m_clock;
    bool m_active = false;
    std::optional<SettingsFocus> m_seen;
    std::optional<Clock::TimerId> m_wait;
};

} // namespace vq
