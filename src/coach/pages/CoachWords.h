#pragma once

#include "coach/LearningReport.h"
#include "coach/pages/CoachRows.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// The words tab: how many habits are fixed and words used, when a word was last said, the words
// said (the latest encounter first) and those not said yet.
class CoachWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString fixedCount READ fixedCount NOTIFY changed)
    Q_PROPERTY(QString usedCount READ usedCount NOTIFY changed)
    // The short day of the latest week any said word was said; an em dash without one.
    Q_PROPERTY(QString latest READ latest NOTIFY changed)
    // Roles: before (empty without one), target, lastDay (empty without one), caption.
    Q_PROPERTY(vq::CoachRows* said READ said CONSTANT)
    // Roles: target, insteadOf (empty without a before form).
    Q_PROPERTY(vq::CoachRows* notYet READ notYet CONSTANT)
    // The tab's title as styled text: its closing word in the accent's italic.
    Q_PROPERTY(QString title READ title NOTIFY changed)
public:
    using ShortDay = std::function<std::optional<QString>(const QString&)>;

    explicit CoachWords(QObject* parent = nullptr);

    // Shows the report's words (nothing: not loaded); `shortDay` writes a "yyyy-MM-dd" day.
    void show(const std::optional<SkillsList>& skills, const ShortDay& shortDay);

    // The day of a word's latest week with a hit, searching from the last; nothing without one.
    static std::optional<QString> lastHitDay(const SkillSummary& word);
    // The title's two localised parts, escaped, the second in `accent` and italic, then a stop.
    static QString titleMarkup(const QColor& accent);
    QString title() const;

    bool loaded() const { return m_loaded; }
    QString fixedCount() const { return m_fixedCount; }
    QString usedCount() const { return m_usedCount; }
    QString latest() const { return m_latest; }
    CoachRows* said() { return &m_said; }
    CoachRows* notYet() { return &m_notYet; }

Q_SIGNALS:
    void changed();

private:
    bool m_loaded = false;
    QString m_fixedCount;
    QString m_usedCount;
    QString m_latest;
    CoachRows m_said{{"before", "target", "lastDay", "caption"}};
    CoachRows m_notYet{{"target", "insteadOf"}};
};

} // namespace vq
