#pragma once
#include "tqos/containers/finder.h"
#include "tqos/containers/loop_array.h"
#include "tqos/containers/step_array.h"

#include <cstdint>

// Container instances built once, in container_instances.cpp.
//
// Every list type is a template instance, and without help each source file
// that makes one compiles the whole instance again: its virtual table and
// every virtual operation, for every level of the template. An instance
// that many files use, or that waits here for the lists still to be written,
// is declared `extern template` here or in the header of the class that uses
// it, and defined once in container_instances.cpp. A file that does not see
// the declaration compiles its own copy, which the linker merges with the
// rest: harmless, only slower.
//
// An explicit instantiation covers one class, not its bases, so each level
// of an instance is named: a DEL_STEP_ARRAY is its ARRAY, BASE_DEL_ARRAY,
// stepped growth, BASE_DEL_STEP_ARRAY and DEL_STEP_ARRAY levels. The macros
// below name the levels so that only this file knows how the templates are
// layered. The element type comes last, so an element whose name has a
// comma in it (COORDINATE_BASE<double, double>*) needs no alias.

// [SECTION] The levels, for the definitions
//
// KIND is `extern` for a declaration and empty for the definition. A level
// shared by two instances (the ARRAY under STEP_ARRAY<T,I,1> and
// STEP_ARRAY<T,I,10>) may be declared twice but defined only once, which is
// why container_instances.cpp names the levels one by one.

#define TQ_ARRAY_LEVEL(KIND, INDEX, ...) KIND template class ARRAY<__VA_ARGS__, INDEX>
#define TQ_BASE_DEL_ARRAY_LEVEL(KIND, INDEX, ...) KIND template class BASE_DEL_ARRAY<__VA_ARGS__, INDEX>
#define TQ_DEL_ARRAY_LEVEL(KIND, INDEX, ...) KIND template class DEL_ARRAY<__VA_ARGS__, INDEX>
#define TQ_STEP_ARRAY_LEVELS(KIND, INDEX, STEP, ...)                                                  \
    KIND template class STEPPED_ARRAY<ARRAY<__VA_ARGS__, INDEX>, STEP, FULL_GROWTH::JUMP_TO_LARGEST>; \
    KIND template class STEP_ARRAY<__VA_ARGS__, INDEX, STEP>
#define TQ_DEL_STEP_ARRAY_LEVELS(KIND, INDEX, STEP, ...)                                                     \
    KIND template class STEPPED_ARRAY<BASE_DEL_ARRAY<__VA_ARGS__, INDEX>, STEP, FULL_GROWTH::ONE_AT_A_TIME>; \
    KIND template class BASE_DEL_STEP_ARRAY<__VA_ARGS__, INDEX, STEP>;                                       \
    KIND template class DEL_STEP_ARRAY<__VA_ARGS__, INDEX, STEP>
#define TQ_LOOP_ARRAY_LEVEL(KIND, INDEX, N, ...) KIND template class LOOP_ARRAY<__VA_ARGS__, INDEX, N>

// [SECTION] Whole instances, for the headers
//
// Every level of one instance, declared extern, for the header of the class
// that derives from or holds the instance.

#define TQ_EXTERN_STEP_ARRAY(INDEX, STEP, ...)             \
    TQ_ARRAY_LEVEL(extern, INDEX, __VA_ARGS__);            \
    TQ_STEP_ARRAY_LEVELS(extern, INDEX, STEP, __VA_ARGS__)
#define TQ_EXTERN_DEL_STEP_ARRAY(INDEX, STEP, ...)             \
    TQ_ARRAY_LEVEL(extern, INDEX, __VA_ARGS__);                \
    TQ_BASE_DEL_ARRAY_LEVEL(extern, INDEX, __VA_ARGS__);       \
    TQ_DEL_STEP_ARRAY_LEVELS(extern, INDEX, STEP, __VA_ARGS__)
#define TQ_EXTERN_DEL_ARRAY(INDEX, ...)                  \
    TQ_ARRAY_LEVEL(extern, INDEX, __VA_ARGS__);          \
    TQ_BASE_DEL_ARRAY_LEVEL(extern, INDEX, __VA_ARGS__); \
    TQ_DEL_ARRAY_LEVEL(extern, INDEX, __VA_ARGS__)

// [SECTION] Lists of numbers and bytes
//
// An 8-bit signed element or index is int8_t (never plain char), a 32-bit
// one int32_t, and uint32_t unsigned. Steps of 1 serve the short lists that
// a query builds once, 50 to 200 the long lists of record ids, 1024 the
// bytes of a message (BYTE_ARRAY), 32 the block lists of the object pools.

TQ_ARRAY_LEVEL(extern, int8_t, int8_t);
TQ_ARRAY_LEVEL(extern, int8_t, int16_t);
TQ_ARRAY_LEVEL(extern, uint8_t, float);
TQ_ARRAY_LEVEL(extern, int32_t, int8_t);

TQ_EXTERN_STEP_ARRAY(int8_t, 10, int32_t);
TQ_EXTERN_STEP_ARRAY(int8_t, 10, uint32_t);
TQ_EXTERN_STEP_ARRAY(int16_t, 1, int32_t);
TQ_EXTERN_STEP_ARRAY(int16_t, 5, int32_t);
TQ_EXTERN_STEP_ARRAY(int16_t, 10, int32_t);
TQ_EXTERN_STEP_ARRAY(int16_t, 10, uint32_t);
TQ_EXTERN_STEP_ARRAY(int16_t, 50, int32_t);
TQ_EXTERN_STEP_ARRAY(int32_t, 1, int32_t);
TQ_EXTERN_STEP_ARRAY(int32_t, 10, int32_t);
TQ_EXTERN_STEP_ARRAY(int32_t, 10, uint32_t); // ID_LIST
TQ_EXTERN_STEP_ARRAY(int32_t, 100, int32_t);
TQ_EXTERN_STEP_ARRAY(int32_t, 200, int32_t);
TQ_EXTERN_STEP_ARRAY(int32_t, 32, uint8_t*); // OBJECT_POOL and the record pools
TQ_EXTERN_STEP_ARRAY(uint32_t, 1024, uint8_t); // BYTE_ARRAY

TQ_LOOP_ARRAY_LEVEL(extern, int8_t, 8, int16_t);

extern template class FINDER<int32_t>;
extern template class EQUALITY_FINDER<int32_t>;
extern template class SORTER<int32_t>;
extern template class SIMPLE_SORTER<int32_t>;
