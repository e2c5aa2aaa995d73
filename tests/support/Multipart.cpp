/*
 * Splits a multipart/form-data body into its parts by byte offsets. The boundary taken from the
 * content type yields the opening, separating and closing markers; after both ends of the body are
 * checked, one loop walks from part to part, reading headers, then content. The first violation
 * stops parsing with a problem text, and parts read before it stay in the result, so callers must
 * check valid first.
 */
#include "support/Multipart.h"

#include <QRegularExpression>

namespace vq::test {

std::optional<QByteArray> multipartBoundary(const QByteArray& contentType)
{
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return std::nullopt;
    for (const QByteArray& param : contentType.split(';')) {
        const QByteArray p = param.trimmed();
        // Only a lowercased copy is compared, so the returned value keeps its case, which must
        // match the body byte for byte.
        if (p.toLower().startsWith("boundary="))
            return p.mid(9);
    }
    return std::nullopt;
}

namespace {

// The value of a Content-Disposition parameter (name="x"), or nothing.
std::optional<QByteArray> dispositionParameter(const QByteArray& disposition, const char* parameter)
{
    // Anchoring at the start or a semicolon keeps a search for name from matching inside
    // filename="x". An empty quoted value still counts as present.
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QLatin1String(parameter)));
    const auto m = re.match(QString::fromUtf8(disposition));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toUtf8();
}

} // namespace

MultipartBody parseMultipart(const QByteArray& contentType, const QByteArray& body)
{
    MultipartBody result;
    const auto boundary = multipartBoundary(contentType);
    if (!boundary || boundary->isEmpty()) {
        result.problem = QStringLiteral("no multipart boundary in the content type");
        return result;
    }
    result.boundary = *boundary;
    const QByteArray opener = "--" + *boundary;
    const QByteArray separator = "\r\n" + opener;
    const QByteArray closing = opener + "--\r\n";
    if (!body.startsWith(opener + "\r\n")) {
        result.problem = QStringLiteral("the body does not open with the boundary line");
        return result;
    }
    if (!body.endsWith("\r\n" + closing)) {
        result.problem = QStringLiteral("the body does not end with the closing boundary line");
        return result;
    }
    qsizetype at = opener.size() + 2;
    // With boundary B, closing is 7 bytes, so end is the size minus 9, while the first part's
    // headers start at 5.
    const qsizetype end = body.size() - closing.size() - 2; // the CR LF before the closing line
    for (;;) {
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", at);
        // A body with no parts fails here: "--B\r\n--B--\r\n" passes both end checks but holds no
        // empty line.
        if (headersEnd < 0 || headersEnd > end) {
            result.problem = QStringLiteral("a part has no empty line after its headers");
            return result;
        }
        FormPart part;
        const QByteArray block = body.mid(at, headersEnd - at);
        // The <= lets an empty block yield one empty line, which the colon check rejects.
        for (qsizetype from = 0; from <= block.size();) {
            qsizetype lineEnd = block.indexOf("\r\n", from);
            if (lineEnd < 0)
                lineEnd = block.size();
            const QByteArray line = block.mid(from, lineEnd - from);
            from = lineEnd + 2;
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0 || line.contains('\n') || line.contains('\r')) {
                result.problem = QStringLiteral("a part header line is malformed");
                return result;
            }
            part.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        // When a header is repeated, the last one wins.
        for (const auto& [key, value] : part.headers) {
            if (key.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
                if (!value.startsWith("form-data")) {
                    result.problem = QStringLiteral("a part is not form-data");
                    return result;
                }
                part.name = dispositionParameter(value, "name").value_or(QByteArray());
                part.filename = dispositionParameter(value, "filename");
            } else if (key.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                part.contentType = value;
            }
        }
        if (part.name.isEmpty()) {
            result.problem = QStringLiteral("a part has no name");
            return result;
        }
        const qsizetype bodyStart = headersEnd + 4;
        // The separator is also a prefix of the closing line, so the last part normally finds its
        // match exactly at end.
        const qsizetype next = body.indexOf(separator, bodyStart);
        const qsizetype bodyEnd = next < 0 || next > end ? end : next;
        part.body = body.mid(bodyStart, bodyEnd - bodyStart);
        result.parts.append(part);
        if (bodyEnd >= end)
            break;
        at = bodyEnd + separator.size();
        // Rejects content where the boundary is only the beginning of a longer line, such as
        // "--Bx".
        if (body.mid(at, 2) != "\r\n") {
            result.problem = QStringLiteral("a boundary line does not end with CR LF");
            return result;
        }
        at += 2;
    }
    result.valid = true;
    return result;
}

} // namespace vq::test
