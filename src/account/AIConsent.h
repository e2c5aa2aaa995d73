#pragma once

#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class ServerClient;
class SessionStore;
class SignInGate;

// The person's agreement to the outside AI providers, which must be given at the account's
// required policy version before a take may start. `ask()` brings the consent sheet up over the
// main window; `agree()` records the agreement with the service. The sheet's state and actions
// live here for the main window to draw (while `sheetShown`). Main thread.
class AIConsent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the consent model.")
    Q_PROPERTY(bool sheetShown READ sheetShown NOTIFY sheetShownChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QUrl privacyUrl READ privacyUrl CONSTANT)
public:
    // What consent asks of the main window and the walkthrough; an unset link does nothing (or
    // answers false).
    struct Links {
        // The main window comes forward on its Home tab, with any overlay closed.
        std::function<void()> showHome;
        // The walkthrough is on screen (it has a consent step of its own).
        std::function<bool()> walkthroughActive;
        // Accessibility or the microphone is not granted yet.
        std::function<bool()> permissionsMissing;
        // Starts the walkthrough's device set-up, not at the person's request.
        std::function<void()> beginDeviceSetup;
        // Opens a web page in the person's browser.
        std::function<void(const QUrl&)> openPage;
    };

    // The three collaborators must outlive the consent model.
    AIConsent(SessionStore& store, SignInGate& gate, ServerClient& client, Links links = {});
    ~AIConsent() override;

    // The policy version an agreement is sent at: the signed-in account's required version, or 1
    // (also when nobody is signed in).
    static qint64 policyVersion(const SessionStore& store);

    // For a signed-in person without a sufficient consent: the main window comes forward on
    // Home and, unless the walkthrough or the sign-in screen holds it, shows the consent sheet.
    // Nothing otherwise.
    void ask();
    // Records the agreement at the policy version; answers whether the consent now suffices
    // (after a failure: whatever it was before).
    QCoro::Task<bool> agree();

    bool sheetShown() const { return m_sheetShown; }
    bool busy() const { return m_busy; }
    bool failed() const { return m_failed; }
    QUrl privacyUrl() const;
    // What goes between the disclosure sentence and the policy link: nothing after an
    // ideographic full stop, one space otherwise.
    Q_INVOKABLE static QString disclosureSeparator(const QString& sentence);
    // The disclosure sentence and, after its separator, the policy link at `size` points, as
    // rich text (our own texts, escaped).
    Q_INVOKABLE QString disclosure(double size) const;
    // The policy link of the disclosure: the privacy page in the browser.
    Q_INVOKABLE void openPolicy();

    // The sheet's primary button: agrees; a sufficient consent closes the sheet (and starts the
    // device set-up when permissions are missing), anything else shows the failure line.
    Q_INVOKABLE void agreeFromSheet();
    // The sheet's secondary button, or navigation that replaces the overlay: the sheet closes,
    // nothing is recorded (a request under way still completes and is applied).
    Q_INVOKABLE void closeSheet();

Q_SIGNALS:
    void sheetShownChanged(bool shown);
    void busyChanged(bool busy);
    void failedChanged(bool failed);

private:
    QCoro::Task<void> runSheetAgreement();
    void setSheetShown(bool shown);
    void setBusy(bool busy);
    void setFailed(bool failed);

    SessionStore& m_store;
    SignInGate& m_gate;
    ServerClient& m_client;
    Links m_links;
    Logger m_log{QStringLiteral("Consent")};
    bool m_sheetShown = false;
    bool m_busy = false;
    bool m_failed = false;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
