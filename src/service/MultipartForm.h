#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QHttpMultiPart;

namespace vq {

// A multipart/form-data body: text parts and file parts in the order added. It is sent part by
// part from memory, so a recording in a file part is shared, never copied into a second buffer;
// on the wire every part opens with "--boundary", each line ends in CR LF, and the closing
// boundary line ends the body.
class MultipartForm {
public:
    // "Boundary-" and a new random UUID in upper case.
    static QByteArray newBoundary();

    explicit MultipartForm(QByteArray boundary = newBoundary());

    // "multipart/form-data; boundary=<boundary>".
    QByteArray contentType() const;
    const QByteArray& boundary() const { return m_boundary; }

    // Part names are the caller's constants; values are written as UTF-8 as they are.
    void addText(const char* name, const QString& value);
    void addFile(const char* name, const char* filename, const char* contentType, const QByteArray& bytes);

    int partCount() const { return int(m_parts.size()); }
    // The body's length on the wire.
    qint64 size() const;
    // The body for the network layer (owned by the caller).
    QHttpMultiPart* toHttpMultiPart() const;

private:
    struct Part {
        QByteArray disposition; // the Content-Disposition value
        QByteArray contentType; // empty for a text part
        QByteArray body;
    };
    QByteArray m_boundary;
    QList<Part> m_parts;
};

} // namespace vq
