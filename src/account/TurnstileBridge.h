#pragma once

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The verification page's side of the web view: what the page posts on its "turnstile" channel
// read into answers, load failures named, and the rules for where the view may go. Messages
// count only while the view shows the widget's own page; the view navigates only within that
// page's origin and hands new windows to the browser, https only.
class TurnstileBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The widget's page, and the page the view's main frame shows now.
    Q_PROPERTY(QUrl pageUrl MEMBER m_pageUrl NOTIFY urlsChanged)
    Q_PROPERTY(QUrl currentUrl MEMBER m_currentUrl NOTIFY urlsChanged)
public:
    using QObject::QObject;

    // A message from the page: {"token", "interactive"}, {"expired"} or {"error"}; anything
    // else is ignored.
    Q_INVOKABLE void postMessage(const QVariant& body);
    // The main frame's load failed: with an HTTP status ("http-NNN") or without one ("load").
    Q_INVOKABLE void loadFailed(int httpStatus);
    // Whether the main frame may go to `url` (the page's own origin only).
    Q_INVOKABLE bool mayNavigate(const QUrl& url) const;
    // A new window the page asked for: opened in the browser when it is https; never in the view.
    Q_INVOKABLE void newWindow(const QUrl& url);

    static bool sameOrigin(const QUrl& a, const QUrl& b);

Q_SIGNALS:
    void urlsChanged();
    void answered(const QString& token, bool interactive);
    void expired();
    void failure(const QString& reason);
    void openExternally(const QUrl& url);

private:
    QUrl m_pageUrl;
    QUrl m_currentUrl;
};

} // namespace vq
