#include "service/MultipartForm.h"

#include <QHttpMultiPart>
#include <QUuid>

namespace vq {

QByteArray MultipartForm::newBoundary()
{
    return "Boundary-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper();
}

MultipartForm::MultipartForm(QByteArray boundary) : m_boundary(std::move(boundary)) {}

QByteArray MultipartForm::contentType() const
{
    return "multipart/form-data; boundary=" + m_boundary;
}

void MultipartForm::addText(const char* name, const QString& value)
{
    m_parts.append({"form-data; name=\"" + QByteArray(name) + '"', {}, value.toUtf8()});
}

void MultipartForm::addFile(const char* name, const char* filename, const char* contentType, const QByteArray& bytes)
{
    m_parts.append({"form-data; name=\"" + QByteArray(name) + "\"; filename=\"" + QByteArray(filename) + '"',
                    QByteArray(contentType), bytes});
}

qint64 MultipartForm::size() const
{
    // "--B\r\n" before the first part, "\r\n--B\r\n" between parts, "\r\n--B--\r\n" at the end.
    const qint64 b = m_boundary.size();
    qint64 total = m_parts.isEmpty() ? 0 : (2 + b + 2) + (m_parts.size() - 1) * (2 + 2 + b + 2) + (2 + 2 + b + 2 + 2);
    for (const Part& p : m_parts) {
        total += qint64(sizeof("Content-Disposition: ") - 1) + p.disposition.size() + 2;
        if (!p.contentType.isEmpty())
            total += qint64(sizeof("Content-Type: ") - 1) + p.contentType.size() + 2;
        total += 2 + p.body.size();
    }
    return total;
}

QHttpMultiPart* MultipartForm::toHttpMultiPart() const
{
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    multi->setBoundary(m_boundary);
    for (const Part& p : m_parts) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", p.disposition);
        if (!p.contentType.isEmpty())
            part.setRawHeader("Content-Type", p.contentType);
        part.setBody(p.body); // shared, not copied
        multi->append(part);
    }
    return multi;
}

} // namespace vq
