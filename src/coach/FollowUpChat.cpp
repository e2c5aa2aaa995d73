/*
 * Runs the question and answer exchange under a coach card. The turns and the draft live in the
 * pill's card, not here: asking appends the question and a pending answer, a task waits for the
 * coach, and settling finds that answer by id and fills it in. The pill is held weakly, so the
 * public methods check that it still exists.
 */
#include "coach/FollowUpChat.h"

#include "core/Localized.h"
#include "pill/PillState.h"
#include "pill/surface/CardState.h"

namespace vq {

FollowUpChat::FollowUpChat(Links links, QObject* parent) : QObject(parent), m(std::move(links)), m_pill(m.pill) { }

// A task that resumes after this sees the cancelled token and leaves without settling its turn.
FollowUpChat::~FollowUpChat() { m_life.cancel(); }

void FollowUpChat::open()
{
    if (!m_pill || !m_pill->phase().isCard())
        return;
    if (m.engage)
        m.engage();
    m_pill->card().setExpanded(true);
    m_pill->card().setChatting(true);
    if (m.beginTyping)
        m.beginTyping();
    m_pill->card().setComposerFocused(true);
}

void FollowUpChat::close()
{
    if (!m_pill)
        return;
    // The keyboard is given back only while the pill's window holds it, so closing twice does not
    // end typing twice.
    if (m.acceptingKeys && m.acceptingKeys() && m.endTyping)
        m.endTyping();
    // A single turn or an unsent draft is enough to keep the chat open.
    if (m_pill->card().chat().isEmpty() && m_pill->card().draft().isEmpty())
        m_pill->card().setChatting(false);
}

void FollowUpChat::ask(const QString& question)
{
    // Stricter than open, which accepts any card: the question needs the tip phase because the
    // coach tip is sent along.
    if (!m_pill || !m_pill->phase().is(PillPhase::Kind::tip) || question.trimmed().isEmpty() || !m.ask)
        return;
    QList<CoachChatTurn> history;
    // Collected before the new turns are appended: the question travels separately, and a pending
    // answer has no text yet.
    for (const CoachChatTurn& turn : m_pill->card().chat())
        if (!turn.pending)
            history.append(turn);
    QList<CoachChatTurn> chat = m_pill->card().chat();
    chat.append({QUuid::createUuid(), CoachChatTurn::Role::user, question, false});
    const QUuid answer = QUuid::createUuid();
    chat.append({answer, CoachChatTurn::Role::assistant, QString(), true});
    m_pill->card().setChat(chat);
    m_pill->card().setDraft(QString());
    m_pill->card().setChatting(true);
    m_tasks.add(asking(question, m_pill->phase().coachTip(), m_pill->card().utterance, history, answer, m_life));
}

// Parameters are taken by value because the coroutine outlives the call to ask; references to its
// locals would dangle after the first suspension.
QCoro::Task<void> FollowUpChat::asking(QString question, CoachTip tip, QString utterance, QList<CoachChatTurn> history,
                                       QUuid turn, CancelToken life)
{
    const ServiceResult<QString> answer = co_await m.ask(std::move(question), std::move(tip), std::move(utterance),
                                                         std::move(history), life);
    // Checked before any member is used after the wait, since the object may be gone by then; the
    // token is the coroutine's own copy.
    if (life.isCancelled())
        co_return;
    if (answer) {
        settle(turn, *answer);
        co_return;
    }
    m_log.info("Follow-up failed: ", answer.error().description());
    // A failure settles the turn too, with a localized message, so it does not stay pending.
    settle(turn, localized("dictation.coach.unreachable"));
}

void FollowUpChat::settle(const QUuid& turn, const QString& text)
{
    if (!m_pill)
        return;
    // Works on a fresh copy, so turns added during the wait are kept. If the id is no longer
    // found, nothing is written back.
    QList<CoachChatTurn> chat = m_pill->card().chat();
    for (CoachChatTurn& t : chat) {
        if (t.id != turn)
            continue;
        t.content = text;
        t.pending = false;
        m_pill->card().setChat(chat);
        return;
    }
}

} // namespace vq
