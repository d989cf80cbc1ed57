#include "tqos/containers/reference.h"

REFERENCE_COUNTED::~REFERENCE_COUNTED() = default;

void REFERENCE_COUNTED::last_reference_gone() { }

void REFERENCE_COUNTED::about_to_release() { }

uint32_t REFERENCE_COUNTED::release()
{
    about_to_release();
    // Read only after the hook: it may have released references itself.
    if (reference_count == 0)
        return 0; // never held: its owner destroys it, not a release
    --reference_count;
    if (reference_count != 0)
        return reference_count;
    last_reference_gone();
    delete this;
    return 0;
}
