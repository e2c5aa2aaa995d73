/*
 * Supplies the process-wide reader, and a write that answers false unless a reader overrides it.
 */
#include "platform/Accessibility.h"

#include "core/Shared.h"

namespace vq {

Accessibility& Accessibility::shared() { return Shared<Accessibility>::get(makeAccessibility); }

QCoro::Task<bool> Accessibility::replaceSelection(quint64, QString, CancelToken) { co_return false; }

} // namespace vq
