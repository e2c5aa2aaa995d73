#include "platform/HeapTrim.h"

#include <malloc.h>

namespace vq::HeapTrim {

void giveBack()
{
    // No padding kept at the top of the main heap; glibc also hands back the free pages inside
    // every arena.
    malloc_trim(0);
}

} // namespace vq::HeapTrim
