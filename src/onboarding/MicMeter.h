#pragma once

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The microphone check's meter: the 14 most recent levels, oldest first, each held within
// 0.12...1 so a bar never vanishes. Main thread.
class MicMeter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The microphone check makes its meter.")
    Q_PROPERTY(QList<qreal> levels READ levels NOTIFY levelsChanged)
    // The newest level, what a screen reader reads.
    Q_PROPERTY(qreal level READ level NOTIFY levelsChanged)
public:
    static constexpr int kCount = 14;
    static constexpr qreal kRest = 0.12;

    explicit MicMeter(QObject* parent = nullptr);

    const QList<qreal>& levels() const { return m_levels; }
    qreal level() const { return m_levels.last(); }

    // Drops the oldest level and adds `level`, capped at 1 and raised to the rest level.
    void push(qreal level);
    // Every bar back at rest.
    void rest();

Q_SIGNALS:
    void levelsChanged();

private:
    QList<qreal> m_levels;
};

} // namespace vq
