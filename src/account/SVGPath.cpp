/*
 * Turns path data into a QPainterPath in two passes. tokenize() splits the text into command
 * letters and numbers, and Reader walks those tokens, with apply() taking the coordinates each
 * command needs. Reader keeps the current point, the subpath's start and the last control point,
 * on which relative, closing and smooth-curve commands depend.
 */
#include "account/SVGPath.h"

namespace vq::SVGPath {

QList<Token> tokenize(const QString& data)
{
    QList<Token> tokens;
    QString pending;
    bool hasPoint = false;
    // Ends the number being collected. An empty text or a lone "-" does not convert and adds no
    // token, so this may be called at any boundary.
    const auto flush = [&] {
        bool ok = false;
        const double value = pending.toDouble(&ok);
        if (ok)
            tokens << Token(value);
        pending.clear();
        hasPoint = false;
    };
    for (const QChar c : data) {
        if (c.isLetter()) {
            flush();
            tokens << Token(Command{c});
        } else if (c == u'-') {
            flush();
            pending = QStringLiteral("-");
        } else if (c == u'.') {
            // A second point starts a new number: "1.5.5-2" gives 1.5, 0.5 and -2.
            if (hasPoint)
                flush();
            pending += c;
            hasPoint = true;
        } else if (c >= u'0' && c <= u'9') {
            pending += c;
        } else {
            flush();
        }
    }
    // The last number has no character after it to end it.
    flush();
    return tokens;
}

namespace {

// Walks the tokens, one command's coordinates at a time.
class Reader {
public:
    explicit Reader(const QList<Token>& tokens) : m_tokens(tokens) { }

    QPainterPath run()
    {
        QChar command = u'M';
        while (m_at < m_tokens.size()) {
            if (const auto* c = std::get_if<Command>(&m_tokens[m_at])) {
                command = c->letter;
                ++m_at;
                apply(command);
            } else {
                // A number where a command is expected repeats the current one; after a move the
                // repeats are lines, after Z and unknown commands they are skipped.
                const QChar upper = command.toUpper();
                // "M 0 0 10 0 10 10" moves to (0,0), then draws lines to (10,0) and (10,10).
                if (upper == u'M')
                    command = command.isLower() ? u'l' : u'L';
                else if (upper != u'L' && upper != u'H' && upper != u'V' && upper != u'C' && upper != u'S') {
                    // Each pass must use up a token or the loop would not end. The commands let
                    // through below read at least this number.
                    ++m_at;
                    continue;
                }
                apply(command);
            }
        }
        return m_path;
    }

private:
    double number()
    {
        // A command in the number's place is left for run(): "L 5 Z" draws to (5,0) and then
        // closes.
        if (m_at < m_tokens.size())
            if (const auto* v = std::get_if<double>(&m_tokens[m_at])) {
                ++m_at;
                return *v;
            }
        return 0;
    }
    QPointF point(bool relative, const QPointF& origin)
    {
        const double x = number();
        const double y = number();
        return relative ? origin + QPointF(x, y) : QPointF(x, y);
    }

    void apply(QChar command)
    {
        const bool relative = command.isLower();
        // A copy from before the command, so all three points of a relative curve are offsets from
        // its start and not from each other.
        const QPointF start = m_current;
        switch (command.toUpper().unicode()) {
        case 'M':
            m_current = m_subpathStart = point(relative, start);
            m_path.moveTo(m_current);
            m_lastWasCurve = false;
            break;
        case 'L': lineTo(point(relative, start)); break;
        case 'H': {
            const double x = number();
            lineTo(QPointF(relative ? start.x() + x : x, start.y()));
            break;
        }
        case 'V': {
            const double y = number();
            lineTo(QPointF(start.x(), relative ? start.y() + y : y));
            break;
        }
        case 'C': {
            // The control points are read in statements of their own, because the order in which
            // function arguments are evaluated isn't fixed and the tokens must be taken in
            // sequence.
            const QPointF c1 = point(relative, start);
            const QPointF c2 = point(relative, start);
            curveTo(c1, c2, point(relative, start));
            break;
        }
        case 'S': {
            // The first control point mirrors the previous curve's second one: start (10,10) and
            // control (8,6) give (12,14). Without a curve before, it is the start itself.
            const QPointF c1 = m_lastWasCurve ? 2 * start - m_lastControl : start;
            const QPointF c2 = point(relative, start);
            curveTo(c1, c2, point(relative, start));
            break;
        }
        case 'Z':
            m_path.closeSubpath();
            // A relative command after Z counts from the subpath's start.
            m_current = m_subpathStart;
            m_lastWasCurve = false;
            break;
        default: break;
        }
    }
    void lineTo(const QPointF& to)
    {
        m_path.lineTo(to);
        m_current = to;
        m_lastWasCurve = false;
    }
    void curveTo(const QPointF& c1, const QPointF& c2, const QPointF& to)
    {
        m_path.cubicTo(c1, c2, to);
        m_lastControl = c2;
        m_current = to;
        m_lastWasCurve = true;
    }

    // A reference, so the list must outlive the reader, as the local in parse() does.
    const QList<Token>& m_tokens;
    qsizetype m_at = 0;
    QPainterPath m_path;
    QPointF m_current;
    QPointF m_subpathStart;
    QPointF m_lastControl;
    bool m_lastWasCurve = false;
};

} // namespace

QPainterPath parse(const QString& data)
{
    const QList<Token> tokens = tokenize(data);
    return Reader(tokens).run();
}

} // namespace vq::SVGPath
