#pragma once

#include "audio/MicrophoneSelection.h"
#include "pill/PillValues.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

// The pill's microphone menu as the session builds it: when it may open, and its rows (the
// system default first, then the selection's favourites and other connected microphones).
class MicMenu {
public:
    // Where the session stands when the menu is asked for.
    enum class Moment {
        starting,
        recording,
        atRest
    };
    // The symbol drawn for a device (none: the system default input).
    using Symbol = std::function<QString(const std::optional<QString>& uid)>;

    // Never while a take starts; always while it records; at rest only under a message that
    // offers the microphone control.
    static bool mayOpen(Moment moment, bool messageOffersMic);

    static QList<MicMenuRow> rows(const std::optional<AudioDevice>& systemDefault,
                                  const QList<MicrophoneSelection::MenuRow>& entries, const Symbol& symbolOf);

    // The symbol of a microphone whose kind is not known.
    static QString genericSymbol();
};

} // namespace vq
