#pragma once

#include <QString>

namespace vq {

// How a browser sign-in ended without a credential. A cancel (by the person, on the provider's
// page, or by a newer attempt) is shown to nobody; every other failure has its text.
struct SignInError {
    enum class Kind {
        failed, // `text` says why, already localised
        canceled,
        missingIdentityToken,
        stateMismatch,
        timedOut,
    };
    Kind kind = Kind::failed;
    QString text;
    // Which provider's wording a time-out takes.
    bool google = false;

    static SignInError failed(QString text) { return {Kind::failed, std::move(text)}; }
    static SignInError canceled() { return {Kind::canceled, {}}; }
    bool isCanceled() const { return kind == Kind::canceled; }
    // The localised text shown for the failure; empty for a cancel.
    QString description() const;
    // The case's name, for the log.
    QString name() const;

    bool operator==(const SignInError&) const = default;
};

} // namespace vq
