/*
 * Turns a PillState into the values its views bind to. setPill() hooks the pill's signals to
 * refresh(), which stores the surface state and its laid-out spec and then emits changed(). Some
 * getters, such as statusLook() and dismissible(), read that stored state and so follow the last
 * refresh; others, such as kind(), phase() and contentKey(), ask the pill at each call. Without a
 * pill the stored state is hidden, phase() is "idle" and the texts read from the pill are empty.
 */
#include "pill/surface/PillSurface.h"

#include "core/Localized.h"
#include "pill/PillFollow.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/CapsuleState.h"

#include <QLocale>

#include <cmath>

namespace vq {

void PillSurface::setPill(PillState* pill)
{
    if (!followPill(m_pill, pill, this, &PillSurface::refresh, &PillState::surfaceChanged, &PillState::phaseChanged,
                    &MessageState::messageChanged, &CapsuleState::remainingSecondsChanged, &BarState::barAnchorChanged,
                    &BarState::barChanged, &PillState::canCancelTakesChanged, &BarState::hiddenNoticeChanged,
                    &PillState::takeChanged, &PillState::capsuleKeyChanged, &CapsuleState::nudgeChanged))
        return;
    // Levels get their own signal: a new one notifies only level(), without laying the surface out
    // again through refresh(). m_pill must already hold the new pill here.
    if (m_pill)
        connect(&m_pill->capsule(), &CapsuleState::levelsChanged, this, &PillSurface::levelChanged);
    // The connections report only later changes, so the values the new pill already holds are read
    // and announced here.
    refresh();
    Q_EMIT levelChanged();
}

void PillSurface::refresh()
{
    // The state comes first because the spec is laid out from it, and both are stored before
    // changed() so that a bound view reads a matching pair.
    m_state = m_pill ? m_pill->surface() : SurfaceState::hidden();
    m_spec = SurfaceLayout::spec(m_state, m_pill ? m_pill->bar().barLayout() : BarLayout{});
    Q_EMIT changed();
}

QString PillSurface::kind() const { return m_pill ? m_pill->surfaceKindName() : QStringLiteral("hidden"); }

QString PillSurface::contentName(SurfaceContent content)
{
    switch (content) {
    case SurfaceContent::none: return QStringLiteral("none");
    case SurfaceContent::barRow: return QStringLiteral("bar");
    case SurfaceContent::statusWord: return QStringLiteral("statusWord");
    case SurfaceContent::statusRow: return QStringLiteral("statusRow");
    case SurfaceContent::recording: return QStringLiteral("recording");
    case SurfaceContent::message: return QStringLiteral("message");
    case SurfaceContent::tick: return QStringLiteral("tick");
    case SurfaceContent::celebration: return QStringLiteral("celebration");
    }
    // With no default case, a compiler can warn about an enumerator left out of the switch; this
    // return covers a value that matches no case.
    return QStringLiteral("none");
}

QString PillSurface::contentKey() const
{
    return m_pill ? contentKey(SurfaceLayout::content(m_pill->surface()), *m_pill) : QStringLiteral("none");
}

// Builds the identity from what tells one content from the next: the words for a status, the take
// number for a tick or celebration, the capsule's own key for a recording or message. Take 7 gives
// "tick-7" and take 8 "tick-8", so two ticks in a row are not taken for the same content.
QString PillSurface::contentKey(SurfaceContent content, const PillState& pill)
{
    const QString take = QString::number(pill.take());
    const QString words = PillState::statusWords(pill.phase()).value_or(QString());
    switch (content) {
    case SurfaceContent::none: return QStringLiteral("none");
    case SurfaceContent::barRow: return QStringLiteral("bar");
    case SurfaceContent::statusWord: return QStringLiteral("status-") + words;
    case SurfaceContent::statusRow: return QStringLiteral("statusrow-") + words;
    case SurfaceContent::tick: return QStringLiteral("tick-") + take;
    case SurfaceContent::celebration: {
        QString key = QStringLiteral("celebration-") + take;
        // The words are read only in the celebrating phase; in another phase the key ends at the
        // take. Words a and b on take 7 give celebration-7-["a", "b"].
        if (pill.phase().is(PillPhase::Kind::celebrating)) {
            QStringList quoted;
            for (const QString& word : pill.phase().words())
                quoted.append(QLatin1Char('"') + word + QLatin1Char('"'));
            key += QStringLiteral("-[") + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
        }
        return key;
    }
    case SurfaceContent::recording:
    case SurfaceContent::message: return pill.capsuleKey();
    }
    return QStringLiteral("none");
}

double PillSurface::contentAlignment(BarAnchor anchor, double offsetX)
{
    switch (anchor) {
    case BarAnchor::left: return 0;
    case BarAnchor::right: return 1;
    // The tolerance keeps a tiny remainder in the offset from moving the content: 0.005 still
    // centres, while 12 gives the leading side.
    case BarAnchor::center: return std::abs(offsetX) > 0.01 ? 0 : 0.5;
    }
    return 0.5;
}

double PillSurface::contentAlignment(const QString& anchor, double offsetX) const
{
    // A name that fromWire() does not resolve counts as the centre anchor.
    return contentAlignment(fromWire<BarAnchor>(anchor).value_or(BarAnchor::center), offsetX);
}

QString PillSurface::phase() const { return m_pill ? m_pill->phaseName() : QStringLiteral("idle"); }

bool PillSurface::endCaps() const
{
    return m_pill && m_pill->phase().is(PillPhase::Kind::recording) && m_pill->isHandsFree();
}

QString PillSurface::countdownText(int seconds)
{
    // Negative seconds show as "0:00" and 75 as "1:15". Minutes do not roll over into hours, so
    // 3600 gives "60:00".
    const int s = std::max(seconds, 0);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString PillSurface::countdown() const
{
    // The test is for a missing value, not for zero: with 0 seconds left the text is "0:00".
    if (!m_pill || !m_pill->capsule().remainingSeconds())
        return {};
    return countdownText(*m_pill->capsule().remainingSeconds());
}

double PillSurface::level() const
{
    if (!m_pill || m_pill->capsule().levels().isEmpty())
        return 0;
    return std::clamp(double(m_pill->capsule().levels().last()), 0.0, 1.0);
}

QString PillSurface::statusWords() const
{
    return m_pill ? PillState::statusWords(m_pill->phase()).value_or(QString()) : QString();
}

QString PillSurface::statusLook() const
{
    if (m_state.kind() != SurfaceState::Kind::status)
        return {};
    switch (m_state.look().kind()) {
    case StatusLook::Kind::wake: return QStringLiteral("wake");
    case StatusLook::Kind::alone: return QStringLiteral("alone");
    case StatusLook::Kind::rest: return QStringLiteral("rest");
    case StatusLook::Kind::open: return QStringLiteral("open");
    }
    return {};
}

bool PillSurface::statusShowsClose() const
{
    return m_state.kind() == SurfaceState::Kind::status && m_state.look().kind() == StatusLook::Kind::alone &&
        m_state.look().pointed() && m_state.barStatus().closable;
}

QString PillSurface::actionText() const
{
    // Each test guards the dereference after it: the pill, then the shown message, then its
    // action.
    if (!m_pill || !m_pill->message().shown() || !m_pill->message().shown()->def.action)
        return {};
    return localized(messageActionKey(*m_pill->message().shown()->def.action));
}

bool PillSurface::dismissible() const
{
    return m_state.kind() == SurfaceState::Kind::message && m_state.messageSpec().dismissible;
}

QString PillSurface::messageSymbol() const
{
    if (!messageWarns())
        return QStringLiteral("info.circle.fill");
    if (m_pill && m_pill->message().shown() && m_pill->message().shown()->def.id == PillMessage::micDead)
        return QStringLiteral("mic.slash.fill");
    return QStringLiteral("exclamationmark.triangle.fill");
}

bool PillSurface::messageWarns() const
{
    // Also true when the surface holds no message, so messageSymbol() does not pick the info glyph
    // then.
    return m_state.kind() != SurfaceState::Kind::message || m_state.messageSpec().severity == MessageSeverity::error;
}

QString PillSurface::notice() const
{
    if (!m_pill || !m_pill->bar().hiddenNotice())
        return {};
    return localized("floatbar.hidden.notice %@",
                     QLocale().toString(m_pill->bar().hiddenNotice()->time(), QLocale::ShortFormat));
}

QString PillSurface::accessibleName() const
{
    if (!m_pill)
        return {};
    switch (m_state.kind()) {
    case SurfaceState::Kind::recording:
        return m_pill->isHandsFree() ? localized("pill.a11y.recordingHandsFree") : localized("pill.a11y.recording");
    case SurfaceState::Kind::message: return m_pill->message().messageText();
    case SurfaceState::Kind::status: {
        // A status without words is still announced, under the bar's name.
        const QString words = statusWords();
        return words.isEmpty() ? localized("pill.a11y.bar") : words;
    }
    case SurfaceState::Kind::celebration: return localized("pill.a11y.celebration");
    case SurfaceState::Kind::allClear: return localized("pill.a11y.allClear");
    case SurfaceState::Kind::hidden: return {};
    case SurfaceState::Kind::wake:
    case SurfaceState::Kind::rest:
    case SurfaceState::Kind::open: return localized("pill.a11y.bar");
    }
    return {};
}

} // namespace vq
