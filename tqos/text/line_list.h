#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/text/string.h"

#include <cstdint>

// Owning lists of strings: each element is a separately allocated STRING
// that the list deletes. The index type and step are part of each list's
// type, so the lists below are distinct types even where they hold the same
// thing.

TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 10, STRING*);

// The lines of a text laid out over several lines (a multi-line string, a
// clickable text), one STRING per line, in order.
class LINE_LIST : public DEL_STEP_ARRAY<STRING*, int32_t, 10> {
public:
    ~LINE_LIST() override;
};

// The other lists of strings, built once with the rest: short lists with an
// 8-bit index (at most 127 strings), the help files of the help system and
// the banned addresses (16-bit index, step 1), and longer working lists.
TQ_EXTERN_DEL_STEP_ARRAY(int8_t, 4, STRING*);
TQ_EXTERN_DEL_STEP_ARRAY(int8_t, 5, STRING*);
TQ_EXTERN_DEL_STEP_ARRAY(int8_t, 20, STRING*);
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 1, STRING*);
TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 20, STRING*);
TQ_EXTERN_DEL_ARRAY(int32_t, STRING*);
