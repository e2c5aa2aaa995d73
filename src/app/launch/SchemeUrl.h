#pragma once

#include <QString>
#include <QUrl>

namespace vq {

// A URL handed to the application, kept as the text it came as. Its scheme and host are read
// from that text as written: QUrl lower-cases both, and the open command's host must match
// exactly ("voxquill://OPEN" is not the open command).
class SchemeUrl {
public:
    SchemeUrl() = default;
    explicit SchemeUrl(QString text) : m_text(std::move(text)) { }

    const QString& text() const { return m_text; }
    // The scheme as written; empty when the text has none.
    QString scheme() const;
    // The host as written; empty when there is none.
    QString host() const;
    // For handlers that read the rest (path, query).
    QUrl url() const { return QUrl(m_text); }
    // "scheme://host", with "?" for a missing scheme and each part cut at 64 characters: what the
    // log may show (never the query, which may carry a sign-in answer).
    QString describe() const;

    // A command-line argument as URL text: bytes outside printable ASCII are percent-encoded,
    // everything else is kept as given.
    static QString fromArgument(const QByteArray& argument);

    bool operator==(const SchemeUrl&) const = default;

private:
    QString m_text;
};

} // namespace vq
