/*
 * Takes a link's scheme and host straight from its text, changing no case and decoding nothing.
 * The readers share schemeLength(), which accepts the first colon only when valid scheme
 * characters stand before it. In the other direction, fromArgument() turns raw command-line bytes
 * into text of printable ASCII.
 */
#include "app/launch/SchemeUrl.h"

namespace vq {

namespace {

bool isSchemeChar(QChar c, bool first)
{
    const char16_t u = c.unicode();
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    if (first)
        return letter;
    return letter || (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.';
}

// The length of the scheme at the start of `text`, or -1 when there is none.
qsizetype schemeLength(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return -1;
    for (qsizetype i = 0; i < colon; ++i)
        if (!isSchemeChar(text.at(i), i == 0))
            return -1;
    return colon;
}

} // namespace

QString SchemeUrl::scheme() const
{
    const qsizetype n = schemeLength(m_text);
    return n < 0 ? QString() : m_text.left(n);
}

QString SchemeUrl::host() const
{
    const qsizetype n = schemeLength(m_text);
    // Without a scheme the host is looked for at the very start, so "//host/x" still yields
    // "host".
    const qsizetype start = (n < 0 ? 0 : n + 1);
    if (!QStringView(m_text).mid(start).startsWith(QLatin1String("//")))
        return {};
    const qsizetype from = start + 2;
    qsizetype end = from;
    while (end < m_text.size() && m_text.at(end) != QLatin1Char('/') && m_text.at(end) != QLatin1Char('?') &&
           m_text.at(end) != QLatin1Char('#'))
        ++end;
    QString authority = m_text.mid(from, end - from);
    // The last "@" ends the user part: "a@b@host:80" leaves "host:80", and the port is cut off
    // further down.
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0)
        authority = authority.mid(at + 1);
    if (authority.startsWith(QLatin1Char('['))) { // an IPv6 literal keeps its colons
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        // Cuts after the bracket, so "[::1]:80" gives "[::1]"; without a closing bracket the whole
        // text is returned.
        return close < 0 ? authority : authority.left(close + 1);
    }
    if (const qsizetype colon = authority.indexOf(QLatin1Char(':')); colon >= 0)
        authority.truncate(colon);
    return authority;
}

QString SchemeUrl::describe() const
{
    // A link may be any length; the log keeps enough of it to tell links apart.
    constexpr qsizetype kShown = 64;
    const auto shortened = [](QString part) {
        return part.size() > kShown ? part.left(kShown) + QStringLiteral("…") : part;
    };
    const QString s = scheme();
    return (s.isEmpty() ? QStringLiteral("?") : shortened(s)) + QStringLiteral("://") + shortened(host());
}

QString SchemeUrl::fromArgument(const QByteArray& argument)
{
    static const char hex[] = "0123456789ABCDEF";
    QString text;
    text.reserve(argument.size());
    for (char c : argument) {
        // A plain char may be signed, and a byte such as 0xC3 would then be negative and index
        // outside the digit table. As unsigned it becomes "%C3". An existing percent sign is kept,
        // so encoded text is not encoded twice.
        const uchar b = uchar(c);
        if (b <= 0x20 || b >= 0x7f) {
            text += QLatin1Char('%');
            text += QLatin1Char(hex[b >> 4]);
            text += QLatin1Char(hex[b & 0xf]);
        } else {
            text += QLatin1Char(c);
        }
    }
    return text;
}

} // namespace vq
