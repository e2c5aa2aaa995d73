#pragma once

// Who owns the primary selection (what the person last selected, anywhere): a selection counts
// as the front application's only when that application's process holds it, else it is stale.
// On X11 the owner's process comes from the X-Resource extension (the client's own pid, as the
// server knows it, not a property the client could set). Every call is bounded and may be made
// from any thread.

#include <QtGlobal>

#include <memory>
#include <optional>

namespace vq {

class SelectionOwner {
public:
    virtual ~SelectionOwner() = default;

    // The process of the client that owns the primary selection now; none when nobody owns it,
    // the server cannot tell, or there is no display.
    virtual std::optional<qint64> primaryOwnerProcess() = 0;

    // The process-wide instance (makeSelectionOwner() unless a test installed another).
    static SelectionOwner& shared();
};

// The owner lookup of this desktop (platform/linux).
std::shared_ptr<SelectionOwner> makeSelectionOwner();

} // namespace vq
