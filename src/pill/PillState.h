#pragma once

#include "bar/BarSnapshot.h"

#include <QObject>

namespace vq {

// Placeholder until the pill is built: the two facts the quiet-time rule reads, at rest.
class PillState : public QObject {
    Q_OBJECT
public:
    explicit PillState(bool sessionShown = false) : m_sessionShown(sessionShown) {}

    // True while the dictation session shows the pill.
    bool isSessionShown() const { return m_sessionShown; }
    // The resting floating bar.
    BarSnapshot bar() const { return m_bar; }

private:
    bool m_sessionShown;
    BarSnapshot m_bar;
};

} // namespace vq
