#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// The split screens' help menu: a new feedback mail to the support address, the privacy page
// and the terms. Main thread.
class HelpPillModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the walkthrough's help menu.")
public:
    struct Links {
        // Hands a mailto: link to the desktop's mail application.
        std::function<void(const QUrl&)> openMail;
        // Opens a page of the service in the browser.
        std::function<void(const QUrl&)> openPage;
    };

    HelpPillModel(QString supportAddress, QUrl privacy, QUrl terms, Links links, QObject* parent = nullptr);

    // The new message to `address`; none when the address does not make a mail link (empty, or
    // carrying anything but an address).
    static std::optional<QUrl> feedbackMail(const QString& address);

    // Each does nothing when its link cannot be formed.
    Q_INVOKABLE void sendFeedback() const;
    Q_INVOKABLE void openPrivacy() const;
    Q_INVOKABLE void openTerms() const;

private:
    void openPage(const QUrl& page) const;

    QString m_supportAddress;
    QUrl m_privacy;
    QUrl m_terms;
    Links m_links;
};

} // namespace vq
