/*
 * Decides when the microphone menu may open and builds its rows from the system default and the
 * selection's entries. It keeps no state, so the caller passes in the moment, the devices and the
 * symbol lookup.
 */
#include "dictation/MicMenu.h"

#include "audio/MicKind.h"
#include "core/Localized.h"

namespace vq {

bool MicMenu::mayOpen(Moment moment, bool messageOffersMic)
{
    switch (moment) {
    case Moment::starting: return false;
    case Moment::recording: return true;
    case Moment::atRest: return messageOffersMic;
    }
    // Reached only by a value outside the enum, which opens nothing.
    return false;
}

QList<MicMenuRow> MicMenu::rows(const std::optional<AudioDevice>& systemDefault,
                                const QList<MicrophoneSelection::MenuRow>& entries, const Symbol& symbolOf)
{
    QList<MicMenuRow> rows;
    // The empty id marks the system default; MicrophoneControl::choose turns it back into no
    // device.
    rows.append(
        {QString(),
         systemDefault ? localized("mic.systemDefaultNamed %@", systemDefault->name) : localized("mic.systemDefault"),
         symbolOf(std::nullopt)});
    for (const MicrophoneSelection::MenuRow& entry : entries) {
        // A disconnected microphone keeps its uid, but symbolOf is not asked about it.
        if (entry.isConnected)
            rows.append({entry.device.uid, entry.device.name, symbolOf(entry.device.uid)});
        else
            rows.append({entry.device.uid, localized("mic.notConnected %@", entry.device.name), genericSymbol()});
    }
    return rows;
}

QString MicMenu::genericSymbol()
{
    return MicKind(MicKind::generic).symbol([](const QString&) { return true; });
}

} // namespace vq
