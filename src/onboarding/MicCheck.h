#pragma once

#include "core/Clock.h"
#include "onboarding/MicTest.h"
#include "pill/sheets/MicDrawerModel.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

class MicrophoneSelection;
class Onboarding;

// What the permissions step's microphone check shows: the menu of microphones over the session's
// selection, and a test of its own for each time the check is on screen. A test lives from
// show() to hide(), and its recorder with it. Main thread.
class MicCheck : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the microphone check.")
    // Absent until the session's microphones are handed in.
    Q_PROPERTY(MicDrawerModel* microphones READ microphones NOTIFY microphonesChanged)
    // Absent while the check is not on screen.
    Q_PROPERTY(MicTest* test READ test NOTIFY testChanged)
public:
    struct Links {
        std::function<bool()> microphoneGranted;
        std::function<std::unique_ptr<AudioRecorder>()> makeRecorder;
    };

    MicCheck(Links links, Onboarding& flow, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~MicCheck() override;

    // The session's selection; the menu empties when it goes.
    void useMicrophones(const std::shared_ptr<MicrophoneSelection>& selection);
    MicDrawerModel* microphones() const { return m_microphones.get(); }
    MicTest* test() const { return m_test.get(); }

    // The check came on screen: the microphones are listed afresh and a test starts.
    Q_INVOKABLE void show();
    // The check went: its test ends with everything it started.
    Q_INVOKABLE void hide();
    // A row of the menu: that microphone (the first row: the system default) becomes the one to
    // use, and the test starts again on it, even when it was already the one.
    Q_INVOKABLE void choose(int row);

Q_SIGNALS:
    void microphonesChanged();
    void testChanged();

private:
    Links m_links;
    Onboarding& m_flow;
    Clock& m_clock;
    std::weak_ptr<MicrophoneSelection> m_selection;
    std::unique_ptr<MicDrawerModel> m_microphones;
    std::unique_ptr<MicTest> m_test;
};

} // namespace vq
