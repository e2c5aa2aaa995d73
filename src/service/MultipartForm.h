#pragma once

#include <QByteArray>
#include <QString>

namespace vq {

// A multipart/form-data body assembled in one buffer: text parts and file parts in the order
// added, every line ending in CR LF, closed by finish().
class MultipartForm {
public:
    // "Boundary-" and a new random UUID in upper case.
    static QByteArray newBoundary();

    explicit MultipartForm(QByteArray boundary = newBoundary(), qsizetype expectedSize = 0);

    // "multipart/form-data; boundary=<boundary>".
    QByteArray contentType() const;
    const QByteArray& boundary() const { return m_boundary; }

    // Part names are the caller's constants; values are written as UTF-8 as they are.
    void addText(const char* name, const QString& value);
    void addFile(const char* name, const char* filename, const char* contentType, const QByteArray& bytes);
    // The body, with the closing boundary line.
    QByteArray finish();

private:
    void open(const char* name);

    QByteArray m_boundary;
    QByteArray m_body;
};

} // namespace vq
