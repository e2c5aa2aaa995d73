#pragma once

#include <QString>

#include <memory>

namespace vq {

// Which program the desktop opens links of a URL scheme with ("voxquill://auth?..." from the
// browser). Main thread.
class SchemeHandler {
public:
    virtual ~SchemeHandler() = default;

    // Makes sure links of `scheme` reach a program: nothing when the desktop already has a
    // handler for it; otherwise a desktop entry of this user's that runs `executable` with the
    // link is written and made the scheme's default. False when that could not be done.
    virtual bool ensure(const QString& scheme, const QString& executable) = 0;

    // The Exec line of a desktop entry that runs `executable` with one URL, quoted as desktop
    // entries require (and escaped once more as the file's string values are).
    static QString execLine(const QString& executable);

    static SchemeHandler& shared();
};

std::shared_ptr<SchemeHandler> makeSchemeHandler();

} // namespace vq
