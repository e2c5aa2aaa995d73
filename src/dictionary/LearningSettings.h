#pragma once

#include "core/PreferenceStore.h"

#include <QObject>

namespace vq {

// What the dictation learns from, both bound to the account: the text around the cursor sent for
// accuracy, and the fixes the person makes to a pasted take. Each is read from the store when the
// object is made and written back on every assignment (PreferenceStore). Main thread only.
class LearningSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool contextAccuracy READ contextAccuracy WRITE setContextAccuracy NOTIFY contextAccuracyChanged)
    Q_PROPERTY(bool learnFromFixes READ learnFromFixes WRITE setLearnFromFixes NOTIFY learnFromFixesChanged)

public:
    explicit LearningSettings(PreferenceStore& store);
    ~LearningSettings() override;

    bool contextAccuracy() const { return m_contextAccuracy.value(); }
    void setContextAccuracy(bool value) { m_contextAccuracy.assign(value); }
    bool learnFromFixes() const { return m_learnFromFixes.value(); }
    void setLearnFromFixes(bool value) { m_learnFromFixes.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences() { return std::tie(m_contextAccuracy, m_learnFromFixes); }

Q_SIGNALS:
    void contextAccuracyChanged(bool value);
    void learnFromFixesChanged(bool value);

private:
    Preference<bool> m_contextAccuracy;
    Preference<bool> m_learnFromFixes;
};

} // namespace vq
