#pragma once

#include <QString>

#include <optional>

namespace vq {

// The language a person practises in besides English, as the practice screens word it.
struct PracticeLanguage {
    // The person wants translation and did not name English alone: takes are said in `code`.
    bool translate = false;
    // The first language besides English the person named (or, before any answer, the desktop's).
    std::optional<QString> code;
    // The display name of `code`'s base language, or "your language" without one.
    QString name;

    friend bool operator==(const PracticeLanguage&, const PracticeLanguage&) = default;
};

} // namespace vq
