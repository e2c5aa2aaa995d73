#pragma once

#include "coach/findings/CoachTip.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QObject>
#include <QPointer>
#include <QUuid>

#include <functional>

namespace vq {

class PillState;

// The follow-up chat under a coach card: the composer takes the keyboard while the person types
// and gives it back to the application they were in; each question goes to the coach with the
// chat so far and its answer fills in the turn it belongs to, unless that chat has ended. Main
// thread.
class FollowUpChat final : public QObject {
    Q_OBJECT
public:
    using Ask = std::function<QCoro::Task<ServiceResult<QString>>(QString question, CoachTip tip, QString utterance,
                                                                  QList<CoachChatTurn> history, CancelToken token)>;
    struct Links {
        PillState* pill = nullptr;
        // The pill's window takes the keyboard, and gives it back to the application that had it.
        std::function<void()> beginTyping;
        std::function<void()> endTyping;
        std::function<bool()> acceptingKeys;
        // The card counts as engaged: it no longer leaves by itself.
        std::function<void()> engage;
        Ask ask;
    };

    explicit FollowUpChat(Links links, QObject* parent = nullptr);
    ~FollowUpChat() override;

    // The person opens the composer of the card on show.
    void open();
    // The composer loses interest: the keyboard goes back; an empty chat closes.
    void close();
    // Sends a question about the coach card on show.
    void ask(const QString& question);
    // Fills in the answer of a turn still in the chat.
    void settle(const QUuid& turn, const QString& text);

private:
    QCoro::Task<void> asking(QString question, CoachTip tip, QString utterance, QList<CoachChatTurn> history,
                             QUuid turn, CancelToken life);

    Links m;
    QPointer<PillState> m_pill;
    Logger m_log{QStringLiteral("DictationSession")};
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
