/*
 * Appends each part straight to one buffer and ends it with the closing boundary. The content type
 * must be sent with the same form's body, since both carry its boundary.
 */
#include "service/MultipartForm.h"

#include <QUuid>

namespace vq {

QByteArray MultipartForm::newBoundary()
{
    return "Boundary-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces).toUpper();
}

MultipartForm::MultipartForm(QByteArray boundary, qsizetype expectedSize) : m_boundary(std::move(boundary))
{
    // The extra 2048 bytes leave room for boundaries and part headers: an expected size of 100000
    // reserves 102048. It is only a hint, and the buffer still grows beyond it.
    m_body.reserve(expectedSize + 2048);
}

QByteArray MultipartForm::contentType() const { return "multipart/form-data; boundary=" + m_boundary; }

// Leaves the disposition line unfinished, so that addFile() can add a filename to it; each caller
// must end the line itself.
void MultipartForm::open(const char* name)
{
    m_body.append("--").append(m_boundary).append("\r\n");
    m_body.append("Content-Disposition: form-data; name=\"").append(name).append('"');
}

void MultipartForm::addText(const char* name, const QString& value)
{
    open(name);
    m_body.append("\r\n\r\n").append(value.toUtf8()).append("\r\n");
}

void MultipartForm::addFile(const char* name, const char* filename, const char* contentType, const QByteArray& bytes)
{
    open(name);
    m_body.append("; filename=\"").append(filename).append("\"\r\n");
    m_body.append("Content-Type: ").append(contentType).append("\r\n\r\n");
    m_body.append(bytes).append("\r\n");
}

QByteArray MultipartForm::finish()
{
    m_body.append("--").append(m_boundary).append("--\r\n");
    // The buffer is moved out, so this has to be the last call on the form.
    return std::move(m_body);
}

} // namespace vq
