/*
 * Owns the microphone menu and the running test, and ties both to the selection. useMicrophones()
 * replaces the menu, show() makes and starts a test, choose() restarts it, and hide() takes it
 * down. Both objects are let go with deleteLater(), as views may still hold them.
 */
#include "onboarding/MicCheck.h"

#include "audio/MicrophoneSelection.h"
#include "pill/sheets/MicDrawerModel.h"

namespace vq {

MicCheck::MicCheck(Links links, Onboarding& flow, Clock& clock, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_flow(flow), m_clock(clock)
{ }

MicCheck::~MicCheck() = default;

void MicCheck::useMicrophones(const std::shared_ptr<MicrophoneSelection>& selection)
{
    // The old menu goes after the views let go of it.
    if (m_microphones)
        m_microphones.release()->deleteLater();
    m_selection = selection;
    if (selection)
        m_microphones = std::make_unique<MicDrawerModel>(*selection, MicDrawerModel::Form::connectedOnly);
    Q_EMIT microphonesChanged();
}

void MicCheck::show()
{
    if (m_microphones)
        m_microphones->refresh();
    if (!m_test) {
        MicTest::Links links;
        links.microphoneGranted = m_links.microphoneGranted;
        links.makeRecorder = m_links.makeRecorder;
        // The test asks for the ladder at each start and holds the selection only weakly; once
        // that is gone, a ladder with a single empty entry takes its place.
        links.ladder = [selection = std::weak_ptr<MicrophoneSelection>(m_selection)] {
            const auto live = selection.lock();
            return live ? live->ladder() : AudioRecorder::Ladder{std::nullopt};
        };
        m_test = std::make_unique<MicTest>(std::move(links), m_flow, m_clock);
        Q_EMIT testChanged();
    }
    m_test->start();
}

void MicCheck::hide()
{
    if (!m_test)
        return;
    // Moved out before the signal, so that views reading test() in answer to it already get null.
    std::unique_ptr<MicTest> going = std::move(m_test);
    Q_EMIT testChanged();
    // Its start and recorder end here; the object itself goes once the views let go of it.
    going->stop();
    going->end();
    going.release()->deleteLater();
}

void MicCheck::choose(int row)
{
    if (m_microphones)
        m_microphones->choose(row);
    if (m_test) {
        // start() does nothing while a recorder is held, so the old one must be stopped first.
        m_test->stop();
        m_test->start();
    }
}

} // namespace vq
