#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vq::test {

// One part of a multipart/form-data body.
struct FormPart {
    QByteArray name;
    std::optional<QByteArray> filename;
    std::optional<QByteArray> contentType;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

// A multipart/form-data body read strictly: every line ends with CR LF, each part opens with
// "--boundary", the body ends with "--boundary--" and a line end, and nothing follows.
struct MultipartBody {
    bool valid = false;
    QString problem; // why it is not valid
    QByteArray boundary;
    QList<FormPart> parts;
};

// The boundary parameter of a Content-Type header, or nothing.
std::optional<QByteArray> multipartBoundary(const QByteArray& contentType);
MultipartBody parseMultipart(const QByteArray& contentType, const QByteArray& body);

} // namespace vq::test
