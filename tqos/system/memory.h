#pragma once
#include <cstddef>
#include <string_view>

// The allocator behind every object and buffer of the system. It never
// answers null for a non-empty request: when the heap runs dry it gives back
// a reserve block kept for that moment and warns the user, and when the
// reserve is spent too it tells the user and ends the process at once.

void* allocate_memory(size_t size);
void release_memory(void* block);

// realloc that never answers null for a size above 0. A size of 0 frees the
// block and answers null.
void* realloc_with_retry(void* block, size_t size);

// Called when the heap could not satisfy a request: the first time it
// releases the reserve (with the "Memory Warning" box) and returns so the
// caller can retry; once the reserve is spent it shows "Out Of Memory" and
// terminates with exit code -1.
void handle_out_of_memory();

bool has_memory_reserve();

// The two names the out-of-memory boxes are built from: the application's
// name and its short name. The kernel sets them when it is created; texts
// longer than the boxes' buffers are cut.
void set_memory_report_names(std::u16string_view name, std::u16string_view short_name);

// Test seam: the heap's resize function (realloc by default). Null restores it.
using HEAP_RESIZE_FUNCTION = void* (*)(void* block, size_t size);
void set_heap_resize_function(HEAP_RESIZE_FUNCTION function);
// Test seam: takes a fresh reserve block, as at start-up.
void restore_memory_reserve();
