#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/properties/geometry.h"

#include <cstdint>

// Lists of rectangles and points. In the owning ones each element is a
// separately allocated RECTANGLE (or point) that the list deletes. A 16-bit
// index caps a list at 32767 entries, an 8-bit one at 127.

TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 10, RECTANGLE*);
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 1, RECTANGLE*);

// Rectangles, growing by 10: a chart's item rectangles, for one.
class RECTANGLE_LIST : public DEL_STEP_ARRAY<RECTANGLE*, int16_t, 10> {
public:
    ~RECTANGLE_LIST() override;
};

// The other lists over geometry, built once with the rest.
TQ_EXTERN_STEP_ARRAY(int16_t, 1, RECTANGLE*); // not owning
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 100, RECTANGLE*);
TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 10, RECTANGLE*);
TQ_EXTERN_DEL_STEP_ARRAY(int8_t, 40, COORDINATE_BASE<double, double>*);
