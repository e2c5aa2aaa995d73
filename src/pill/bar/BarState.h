#pragma once

#include "coach/findings/ProTip.h"
#include "core/Logger.h"
#include "navigation/Transform.h"
#include "pill/bar/BarLayout.h"
#include "pill/bar/BarSnapshot.h"
#include "pill/bar/FloatBarApp.h"

#include <QDateTime>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// The resting floating bar's part of the pill: whether it rests on screen, its anchor and drag,
// the hidden notice, the mutable bar model the panel's pointer samples advance, its published
// snapshot, the front app and the bar's pro tip. The views read the snapshot and answer through
// the invokables, which emit the signals the session and the panel connect. Main thread only.
//
// Every assignment through a setter notifies, equal values included; the snapshot is published
// only by publishBar() (or setStatus(), which the pill state calls when its status words change).
class BarState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pill state owns its bar.")

    Q_PROPERTY(bool barResident READ barResident NOTIFY barResidentChanged)
    Q_PROPERTY(QString barAnchor READ barAnchorName NOTIFY barAnchorChanged)
    Q_PROPERTY(bool barDragging READ barDragging NOTIFY barDraggingChanged)
    Q_PROPERTY(QDateTime hiddenNotice READ hiddenNoticeTime NOTIFY hiddenNoticeChanged)
    Q_PROPERTY(QString barStage READ barStageName NOTIFY barChanged)
    Q_PROPERTY(double barWake READ barWake NOTIFY barChanged)
    Q_PROPERTY(bool barHasStatus READ barHasStatus NOTIFY barChanged)
    Q_PROPERTY(QString barAppName READ barAppName NOTIFY barAppChanged)
    // The open sheet's name ("recent", "settings", "transforms", "hide"); empty without one.
    Q_PROPERTY(QString barSheet READ barSheetName NOTIFY barChanged)

public:
    static constexpr double kFlashSeconds = BarModel::kFlashSeconds;

    explicit BarState(QObject* parent = nullptr);
    ~BarState() override;

    bool barResident() const { return m_barResident; }
    // Notifies barResidentChanged; the pill state syncs the bar's status words on it.
    void setBarResident(bool value);
    BarAnchor barAnchor() const { return m_barAnchor; }
    void setBarAnchor(BarAnchor anchor);
    bool barDragging() const { return m_barDragging; }
    void setBarDragging(bool value);
    const std::optional<QDateTime>& hiddenNotice() const { return m_hiddenNotice; }
    void setHiddenNotice(const std::optional<QDateTime>& until);
    // The bar's whole mutable state, advanced in place by the panel's pointer samples; views see
    // it only through snapshot(), republished by publishBar().
    BarModel& barModel() { return m_barModel; }
    const BarModel& barModel() const { return m_barModel; }
    const BarSnapshot& snapshot() const { return m_bar; }
    // For previews only (the onboarding's floating-bar screen): the live model publishes through
    // publishBar().
    void setPreviewBar(const BarSnapshot& snapshot);
    // Sets the status the bar shows inside itself, in the model and the snapshot; nothing when it
    // is already the shown one.
    void setStatus(const std::optional<BarStatus>& status);
    const std::optional<FloatBarApp>& barApp() const { return m_barApp; }
    void setBarApp(const std::optional<FloatBarApp>& app);
    const std::optional<ProTip>& barTip() const { return m_barTip; }
    void setBarTip(const std::optional<ProTip>& tip);

    // The frame of the open bar's label card, which keeps the bar open while the pointer is on it.
    void setBarLabelFrame(const QRectF& frame) { setFrame(m_barModel.labelFrame, frame); }
    // The layout of the current anchor in the fixed 800 x 620 panel.
    BarLayout barLayout() const { return BarLayout::make(m_barAnchor); }

    // Publishes the bar model's snapshot at `now` (system uptime seconds) when it differs from
    // the published one: emits barOpened() when the bar has just opened, and clears a bar tip
    // whose button went away or that a new sheet covers. The only way a snapshot is published
    // besides setStatus().
    void publishBar(double now);
    // Puts the bar to rest (no hover, label, sheet or hold) and publishes it.
    Q_INVOKABLE void restBar();
    // Opens `sheet`, or closes it when it is the open one; the settings sheet also tells
    // barAppSheetToggled(), both ways.
    void toggleBarSheet(BarSheet sheet);
    // Pastes recent text from the bar through onBarPaste: a success flashes the paste button and
    // closes the sheet; a failure only closes an open sheet. True when something was pasted.
    Q_INVOKABLE bool pasteFromBar(int count, int offset, const QString& origin);

    // Pastes recent takes for the bar (count, offset): true when there was text to paste. The one
    // answer the bar needs of its owner, so a function the session installs rather than a
    // signal; none pastes nothing.
    std::function<bool(int, int)> onBarPaste;

    Q_INVOKABLE void hideBar(double seconds) { Q_EMIT hideBarRequested(seconds); }
    Q_INVOKABLE void openCelebration() { Q_EMIT openCelebrationRequested(); }
    Q_INVOKABLE void barDictate() { Q_EMIT barDictateRequested(); }
    Q_INVOKABLE void barTransform(const QString& transform);
    Q_INVOKABLE void toggleBarSheetNamed(const QString& sheet);
    // The open sheet was drawn at `frame` (the pointer keeps the bar open over it).
    Q_INVOKABLE void reportSheetFrame(const QRectF& frame) { setFrame(m_barModel.sheetFrame, frame); }

    // QML forms of the typed values above.
    QString barAnchorName() const { return toWire(m_barAnchor); }
    QDateTime hiddenNoticeTime() const { return m_hiddenNotice.value_or(QDateTime()); }
    QString barStageName() const;
    double barWake() const { return m_bar.stage.clampedAmount(); }
    bool barHasStatus() const { return m_bar.status.has_value(); }
    QString barAppName() const { return m_barApp ? m_barApp->name : QString(); }
    QString barSheetName() const;

Q_SIGNALS:
    void barResidentChanged();
    void barAnchorChanged();
    void barDraggingChanged();
    void hiddenNoticeChanged();
    // The published snapshot changed.
    void barChanged();
    void barAppChanged();
    void barTipChanged();

    void hideBarRequested(double seconds);
    void openCelebrationRequested();
    void barDictateRequested();
    void barTransformRequested(vq::Transform transform);
    // The settings sheet of the bar was opened or closed.
    void barAppSheetToggled();
    // A published bar snapshot has just opened.
    void barOpened();
    // A frame the views report (the sheet's, the label card's) changed.
    void framesChanged();

private:
    void setFrame(QRectF& field, const QRectF& frame);

    Logger m_log{QStringLiteral("FloatBar")};

    bool m_barResident = false;
    BarAnchor m_barAnchor = BarAnchor::center;
    bool m_barDragging = false;
    std::optional<QDateTime> m_hiddenNotice;
    BarModel m_barModel;
    BarSnapshot m_bar;
    std::optional<FloatBarApp> m_barApp;
    std::optional<ProTip> m_barTip;
};

} // namespace vq
