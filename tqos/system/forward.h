#pragma once
// The system layer's classes, for headers that only name them.

class BASE_STREAM;
class INPUT_STREAM;
class OUTPUT_STREAM;
class STREAM;
class NULL_STREAM;
class WRITEABLE;
class READABLE;
class STREAMABLE;
class FLAGS;
class STREAM_FLAGS;
class OBJECT_POOL;
class PROCESS;
class PROCESS_LIST;
class TIMER;
class RANDOM;
class RANDOM_SEED;
class GLOBAL_RANDOM;
class TQOS_MSG;
