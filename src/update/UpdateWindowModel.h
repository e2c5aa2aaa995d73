#pragma once

#include "update/UpdateUserDriver.h"

#include <QObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace vq {

// The update window of a check the person started, one window whose state follows the check:
// looking, a newer version found (with its notes), downloading, ready to restart, up to date, or
// failed. Each question is answered by its buttons; closing the window dismisses it. Main thread.
class UpdateWindowModel : public QObject, public UpdateWindows {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The updater shows the update window.")
    // "checking", "found", "downloading", "ready", "notFound" or "failed".
    Q_PROPERTY(QString stage READ stageName NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(qreal fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
public:
    enum class Stage {
        checking,
        found,
        downloading,
        ready,
        notFound,
        failed
    };

    using MakeWindow = std::function<std::unique_ptr<QWindow>(UpdateWindowModel&)>;

    explicit UpdateWindowModel(MakeWindow makeWindow);
    ~UpdateWindowModel() override;

    Stage stage() const { return m_stage; }
    QString stageName() const;
    const QString& version() const { return m_version; }
    const QString& notes() const { return m_notes; }
    qreal fraction() const { return m_fraction; }
    const QString& message() const { return m_message; }
    QWindow* window() const { return m_window.get(); }

    void showChecking() override;
    void showUpdateFound(const QString& version, const QString& notes, UpdateReply reply) override;
    void showDownloadProgress(qint64 received, qint64 expected) override;
    void showReady(const QString& version, UpdateReply reply) override;
    void showNotFound(std::function<void()> acknowledged) override;
    void showError(const QString& message, std::function<void()> acknowledged) override;
    void dismiss() override;

    // The buttons: install (or restart), later, skip this version, OK.
    Q_INVOKABLE void install();
    Q_INVOKABLE void later();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void acknowledge();

Q_SIGNALS:
    void changed();

private:
    void enter(Stage stage);
    void answer(UpdateChoice choice);
    void close();

    MakeWindow m_makeWindow;
    std::unique_ptr<QWindow> m_window;
    Stage m_stage = Stage::checking;
    QString m_version;
    QString m_notes;
    qreal m_fraction = 0;
    QString m_message;
    UpdateReply m_reply;
    std::function<void()> m_acknowledged;
};

} // namespace vq
