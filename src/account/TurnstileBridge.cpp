/*
 * Turns what the verification page posts, and the view's load failures, into signals, and decides
 * where the view may go. Messages and navigation both rest on sameOrigin() against the widget's
 * page URL, so that property has to be set before either is let through.
 */
#include "account/TurnstileBridge.h"

#include <QVariantMap>

namespace vq {

namespace {

// The text form of a reported error value: a string as it is, a number in decimal.
QString reasonText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double) {
        const double number = value.toDouble();
        // A whole number prints without exponent or fraction: 300030.0 becomes "300030". Others
        // take QVariant's own text form.
        if (number == double(qint64(number)))
            return QString::number(qint64(number));
    }
    return value.toString();
}

} // namespace

bool TurnstileBridge::sameOrigin(const QUrl& a, const QUrl& b)
{
    // A missing port counts as the scheme's default, so an https URL without one matches the same
    // host with 443. An invalid URL matches nothing, not even itself.
    return a.isValid() && b.isValid() && a.scheme() == b.scheme() && a.host() == b.host() &&
        a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
        b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

void TurnstileBridge::postMessage(const QVariant& body)
{
    if (!sameOrigin(m_currentUrl, m_pageUrl) || body.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap message = body.toMap();
    const QVariant token = message.value(QStringLiteral("token"));
    // A usable token wins over the other keys; an empty or non-text one falls through to them.
    if (token.typeId() == QMetaType::QString && !token.toString().isEmpty()) {
        const QVariant interactive = message.value(QStringLiteral("interactive"));
        // Only a real boolean counts: the text "true" or the number 1 gives false.
        Q_EMIT answered(token.toString(), interactive.typeId() == QMetaType::Bool && interactive.toBool());
        return;
    }
    // The key's presence is enough, whatever its value.
    if (message.contains(QStringLiteral("expired")))
        return Q_EMIT expired();
    if (message.contains(QStringLiteral("error")))
        Q_EMIT failure(reasonText(message.value(QStringLiteral("error"))));
}

void TurnstileBridge::loadFailed(int httpStatus)
{
    Q_EMIT failure(httpStatus > 0 ? QStringLiteral("http-%1").arg(httpStatus) : QStringLiteral("load"));
}

bool TurnstileBridge::mayNavigate(const QUrl& url) const { return sameOrigin(url, m_pageUrl); }

void TurnstileBridge::newWindow(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        Q_EMIT openExternally(url);
}

} // namespace vq
