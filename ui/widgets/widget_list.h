#pragma once
#include "tqos/containers/step_array.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// The children of a container, in drawing order; the list owns them.
class WIDGET_LIST : public DEL_STEP_ARRAY<WIDGET*, int32_t, 50> {
public:
    ~WIDGET_LIST() override;
};
