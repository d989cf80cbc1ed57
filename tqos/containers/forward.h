/*
 * These declarations suffice for pointers and references; creating an object, or deriving from one
 * of these, needs the defining header.
 */
#pragma once
// The container templates, for headers that only name them.

template <typename T, typename INDEX> class ARRAY;
template <typename T, typename INDEX> class BASE_DEL_ARRAY;
template <typename T, typename INDEX> class DEL_ARRAY;
// With auto, the type of the step counts too: steps 8 and 8u give two distinct array types.
template <typename T, typename INDEX, auto STEP> class STEP_ARRAY;
template <typename T, typename INDEX, auto STEP> class STACK;
template <typename T, typename INDEX, auto STEP> class BASE_DEL_STEP_ARRAY;
template <typename T, typename INDEX, auto STEP> class DEL_STEP_ARRAY;
template <typename T, typename INDEX, auto N> class LOOP_ARRAY;
template <typename T, typename INDEX, auto N> class BASE_DEL_LOOP_ARRAY;
template <typename T, typename INDEX, auto N> class DEL_LOOP_ARRAY;
template <typename T, typename INDEX, auto STEP> class REFERENCE_ARRAY;
// Its members convert T* to REFERENCE_COUNTED*, so T must be complete where they are instantiated.
template <typename T> class REFERENCE_COUNTER;
template <typename T> class FINDER;
template <typename T> class EQUALITY_FINDER;
template <typename T> class SORTER;
template <typename T> class SIMPLE_SORTER;
template <typename T, typename INDEX> class STREAM_ARRAY;
class REFERENCE_COUNTED;
class BASE_SORTER;
