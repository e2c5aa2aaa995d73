#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace vq {

// The person's web browser: pages of the service and the sign-in providers open there. Main
// thread.
class Browser {
public:
    virtual ~Browser() = default;

    // Opens `url` in the default browser. Only https pages, and http ones on a loopback address
    // (a development service), are opened; anything else, or no browser to open it with, answers
    // false.
    virtual bool open(const QUrl& url) = 0;
    // What a person calls the default browser (its desktop entry's name), or nothing when no
    // application opens https pages.
    virtual std::optional<QString> defaultName() = 0;

    // The pages a browser may be asked to open (see open()).
    static bool mayOpen(const QUrl& url);

    static Browser& shared();
};

// The browser of this desktop, through its default handlers (GIO).
std::shared_ptr<Browser> makeBrowser();

} // namespace vq
