/*
 * Runs the try on a transform's sheet and turns its state into the texts the sheet shows. run()
 * marks the try as running, clears the last outcome and starts attempt(), which awaits the service
 * and stores one outcome. tryChanged is emitted at both ends, so the label, the outcome name and
 * its text are read again together. The life token, cancelled in the destructor, keeps a late
 * answer from reaching a model that is gone.
 */
#include "transforms/TransformSheetModel.h"

#include "core/Localized.h"
#include "hotkeys/ShortcutBinding.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "transforms/TransformCards.h"

namespace vq {

TransformSheetModel::TransformSheetModel(Transform transform, ShortcutSettings& settings, const KeyLayout& layout,
                                         ShortcutCapture& capture, Links links, QObject* parent)
    : QObject(parent)
    , m_transform(transform)
    , m_settings(settings)
    , m_layout(layout)
    , m_capture(capture)
    , m_links(std::move(links))
    , m_slots(new ShortcutSlotsModel(TransformCards::gestureOf(transform), settings, layout, capture, this))
{
    // Keys and rejection are computed on each read and not stored here, so relaying these signals
    // is what makes a bound view read them again.
    connect(&settings, &ShortcutSettings::shortcutsChanged, this, &TransformSheetModel::keysChanged);
    connect(&capture, &ShortcutCapture::rejectionChanged, this, &TransformSheetModel::rejectionChanged);
}

TransformSheetModel::~TransformSheetModel()
{
    // A try still waiting ends here, before anything it would write goes.
    m_life.cancel();
}

QString TransformSheetModel::sampleOf(Transform transform)
{
    switch (transform) {
    case Transform::proofread:
        return QStringLiteral("I has send the report yesterday, but nobody have replied to it yet.");
    case Transform::polish:
        return QStringLiteral("hey so about the deck i added some slides but im not sure if they go with your part. "
                              "maybe we should remove the market thing?");
    case Transform::prompt:
        return QStringLiteral("ok so I want like a script that goes through my downloads folder and um moves the "
                              "pdfs somewhere by year I guess, and don't touch anything else");
    case Transform::nativize:
        return QStringLiteral("I am very interesting in this position and I would like to discuss about it with you "
                              "at your earliest convenient.");
    }
    return {};
}

QString TransformSheetModel::firstKey() const
{
    // The binding is built afresh on each call, so the keys are those of the settings at that
    // moment.
    const QList<Shortcut> keys =
        ShortcutBinding(TransformCards::gestureOf(m_transform), m_settings, m_layout).current();
    return keys.isEmpty() ? QString() : keys.first().displayString(m_layout);
}

QString TransformSheetModel::rejection() const { return m_capture.rejectionText(); }

QStringList TransformSheetModel::steps() const
{
    return {localized("transforms.step.select"),
            localized("transforms.step.press %@", Transforms::serviceTitle(m_transform)),
            m_transform == Transform::proofread ? localized("transforms.step.card")
                                                : localized("transforms.step.replace")};
}

QString TransformSheetModel::tryLabel() const
{
    return m_running ? localized("transforms.running") : localized("transforms.seeIt");
}

QString TransformSheetModel::outcomeName() const
{
    // No outcome gives an empty name, both before the first try and while one is running, since
    // run() clears the last one.
    if (!m_outcome)
        return {};
    switch (m_outcome->kind) {
    case Outcome::Kind::rewritten: return QStringLiteral("rewritten");
    case Outcome::Kind::failed: return QStringLiteral("failed");
    case Outcome::Kind::clean: return QStringLiteral("clean");
    }
    return {};
}

void TransformSheetModel::run()
{
    if (m_running)
        return;
    // Set before attempt() is called: a QCoro task starts at once and may finish without
    // suspending, and setting the flag afterwards would leave it stuck at true.
    m_running = true;
    m_outcome.reset();
    Q_EMIT tryChanged();
    // The child token lets the destructor's cancel of m_life reach this try.
    m_tasks.add(attempt(m_life.child()));
}

QCoro::Task<void> TransformSheetModel::attempt(CancelToken token)
{
    // The text on the sheet is the text sent; only the presence of a text in the answer tells a
    // rewrite from nothing to change.
    const QString sample = this->sample();
    Outcome outcome;
    try {
        // A transform with a rewrite kind goes to the rewrite call, one without to proofreading.
        if (const auto kind = Transforms::kindOf(m_transform)) {
            const ServiceResult<TransformResult> answer = co_await m_links.transform(sample, *kind, token);
            // Checked straight after the wait, before any member is used, because the model may
            // have been destroyed meanwhile.
            token.throwIfCancelled();
            // The error is tested first, as only a successful answer has a text to read. A text
            // that is present but empty still counts as rewritten.
            outcome = !answer              ? failure(answer.error())
                : answer->text.has_value() ? Outcome{Outcome::Kind::rewritten, *answer->text}
                                           : Outcome{Outcome::Kind::clean, {}};
        } else {
            const ServiceResult<ProofreadResult> answer = co_await m_links.proofread(sample, token);
            token.throwIfCancelled();
            outcome = !answer                   ? failure(answer.error())
                : answer->corrected.has_value() ? Outcome{Outcome::Kind::rewritten, *answer->corrected}
                                                : Outcome{Outcome::Kind::clean, {}};
        }
    } catch (const Cancelled&) {
        // The sheet went: nothing of it is left to show the answer.
        co_return;
    }
    // Outcome and flag are both set before the signal, so its listeners never see a finished try
    // that still reads as running.
    m_outcome = outcome;
    m_running = false;
    Q_EMIT tryChanged();
}

TransformSheetModel::Outcome TransformSheetModel::failure(const ClientError& error) const
{
    // Without an errorMessage link, the general failure text stands in.
    return {Outcome::Kind::failed, m_links.errorMessage ? m_links.errorMessage(error) : localized("proofread.failed")};
}

} // namespace vq
