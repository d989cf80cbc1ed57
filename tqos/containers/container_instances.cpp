#include "tqos/containers/container_instances.h"

#include "tqos/containers/reference.h"
#include "tqos/containers/stream_array.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/rectangle_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/system/stream.h"
#include "tqos/text/line_list.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

// The one definition of each instance declared `extern template` in
// container_instances.h and in the headers of the lists that use them.
// Owning lists delete their elements, so the element classes must be
// complete here: this file includes their headers, which no header of the
// containers folder does.
//
// Each level is defined exactly once, so the levels that several instances
// share (the ARRAY and BASE_DEL_ARRAY under every step of one element and
// index) stand on their own line, before the instances built on them.
//
// Index:
//   [SECTION] Numbers and bytes
//   [SECTION] Property lists, typed lists and languages
//   [SECTION] Streams and folders
//   [SECTION] Rectangles and points
//   [SECTION] Images
//   [SECTION] Strings

// A definition is an explicit instantiation without `extern`.
#define TQ_DEFINITION

// [SECTION] Numbers and bytes

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, int8_t);
TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, int16_t);
TQ_ARRAY_LEVEL(TQ_DEFINITION, uint8_t, float);
TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, int8_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 10, int32_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, uint32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 10, uint32_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 5, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 10, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 50, int32_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, uint32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 10, uint32_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 1, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 10, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 100, int32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 200, int32_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, uint32_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 10, uint32_t);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, uint8_t*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 32, uint8_t*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, uint32_t, uint8_t);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, uint32_t, 1024, uint8_t);

TQ_LOOP_ARRAY_LEVEL(TQ_DEFINITION, int8_t, 8, int16_t);

template class FINDER<int32_t>;
template class EQUALITY_FINDER<int32_t>;
template class SORTER<int32_t>;
template class SIMPLE_SORTER<int32_t>;

template class STREAM_ARRAY<int8_t, int8_t>;
template class STREAM_ARRAY<int16_t, int8_t>;

// [SECTION] Property lists, typed lists and languages

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, PROPERTY_VALUE*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int16_t, PROPERTY_VALUE*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 5, PROPERTY_VALUE*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, TYPED_VALUE*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int16_t, TYPED_VALUE*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 5, TYPED_VALUE*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, SYSTEM_LANGUAGE::GENDER_INFO*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int16_t, SYSTEM_LANGUAGE::GENDER_INFO*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 10, SYSTEM_LANGUAGE::GENDER_INFO*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, SYSTEM_LANGUAGE::GENDER_INFO_ARRAY*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int16_t, SYSTEM_LANGUAGE::GENDER_INFO_ARRAY*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 10, SYSTEM_LANGUAGE::GENDER_INFO_ARRAY*);

// [SECTION] Streams and folders

template class REFERENCE_COUNTER<INPUT_STREAM>;
template class REFERENCE_COUNTER<OUTPUT_STREAM>;

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, FOLDER*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, FOLDER*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 5, FOLDER*);

// [SECTION] Rectangles and points

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, RECTANGLE*);
TQ_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, RECTANGLE*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int16_t, RECTANGLE*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, RECTANGLE*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 10, RECTANGLE*); // RECTANGLE_LIST
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 100, RECTANGLE*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, RECTANGLE*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, RECTANGLE*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 10, RECTANGLE*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, COORDINATE_BASE<double, double>*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, COORDINATE_BASE<double, double>*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 40, COORDINATE_BASE<double, double>*);

// [SECTION] Images

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, IMAGE_BASE*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, IMAGE_BASE*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 4, IMAGE_BASE*); // IMAGE_BASE_ARRAY

// [SECTION] Strings

TQ_ARRAY_LEVEL(TQ_DEFINITION, int8_t, STRING*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int8_t, STRING*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 4, STRING*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 5, STRING*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int8_t, 20, STRING*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int16_t, STRING*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int16_t, STRING*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int16_t, 1, STRING*);

TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, STRING*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, STRING*);
TQ_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, STRING*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 10, STRING*); // LINE_LIST
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 20, STRING*);
