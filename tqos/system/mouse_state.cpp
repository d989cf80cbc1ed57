#include "tqos/system/mouse_state.h"

void MOUSE_STATE::activate_pointer()
{
    if (!pointer)
        return;
    // FIXME: MOUSE_POINTER::activate once the mouse pointers exist; until
    // then no pointer is ever set and the system's arrow stays.
}
