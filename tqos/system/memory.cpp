#include "tqos/system/memory.h"

#include "tqos/platform/message_box.h"

#include <cstdlib>
#include <new>

static constexpr size_t RESERVE_SIZE = 512000;
static constexpr size_t NAME_CAPACITY = 128;

// Taken with a plain malloc during static initialisation, before anything
// else can have exhausted the heap.
static void* reserve_block = malloc(RESERVE_SIZE);

static HEAP_RESIZE_FUNCTION heap_resize = realloc;

// The names live in fixed buffers: when memory runs out, building a message
// must not need the heap.
struct REPORT_NAME {
    char16_t units[NAME_CAPACITY] = {};
    size_t length = 0;

    void assign(std::u16string_view text)
    {
        length = text.size() < NAME_CAPACITY ? text.size() : NAME_CAPACITY;
        for (size_t i = 0; i < length; ++i)
            units[i] = text[i];
    }
    std::u16string_view view() const { return { units, length }; }
};

static REPORT_NAME application_name;
static REPORT_NAME application_short_name;

namespace {
// Frees the reserve at exit if it was never needed.
struct RESERVE_RELEASER {
    ~RESERVE_RELEASER()
    {
        free(reserve_block);
        reserve_block = nullptr;
    }
} reserve_releaser;

struct FIXED_TEXT {
    char16_t units[NAME_CAPACITY + 96] = {};
    size_t length = 0;

    void append(std::u16string_view text)
    {
        for (char16_t unit : text) {
            if (length == sizeof(units) / sizeof(units[0]))
                return;
            units[length++] = unit;
        }
    }
    std::u16string_view view() const { return { units, length }; }
};
}

void set_memory_report_names(std::u16string_view name, std::u16string_view short_name)
{
    application_name.assign(name);
    application_short_name.assign(short_name);
}

void set_heap_resize_function(HEAP_RESIZE_FUNCTION function)
{
    heap_resize = function ? function : realloc;
}

void restore_memory_reserve()
{
    if (!reserve_block)
        reserve_block = malloc(RESERVE_SIZE);
}

bool has_memory_reserve()
{
    return reserve_block != nullptr;
}

void handle_out_of_memory()
{
    FIXED_TEXT title;
    FIXED_TEXT text;
    title.append(application_short_name.view());
    text.append(application_name.view());

    if (reserve_block) {
        free(reserve_block);
        reserve_block = nullptr;
        title.append(u" Memory Warning");
        text.append(u" is running dangerously low on memory. Please quit and free up some memory.");
        platform_show_message_box(title.view(), text.view());
        return;
    }

    title.append(u" Out Of Memory");
    text.append(u" has run out of memory and will now quit.");
    platform_show_message_box(title.view(), text.view());
    platform_terminate_now();
}

void* realloc_with_retry(void* block, size_t size)
{
    if (size == 0) {
        free(block);
        return nullptr;
    }
    void* result = heap_resize(block, size);
    while (!result) {
        handle_out_of_memory();
        result = heap_resize(block, size);
    }
    return result;
}

void* allocate_memory(size_t size)
{
    if (size == 0)
        return nullptr;
    // Straight to malloc while the heap is the system's own: realloc of
    // nothing comes to the same, by a longer road.
    if (heap_resize == realloc)
        if (void* block = malloc(size))
            return block;
    return realloc_with_retry(nullptr, size);
}

void release_memory(void* block)
{
    free(block);
}

// Every `new` of the program goes through the same allocator, so no
// allocation anywhere answers null or throws.
void* operator new(size_t size)
{
    return allocate_memory(size ? size : 1);
}

void* operator new[](size_t size)
{
    return allocate_memory(size ? size : 1);
}

void operator delete(void* block) noexcept
{
    release_memory(block);
}

void operator delete[](void* block) noexcept
{
    release_memory(block);
}

void operator delete(void* block, size_t) noexcept
{
    release_memory(block);
}

void operator delete[](void* block, size_t) noexcept
{
    release_memory(block);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return allocate_memory(size ? size : 1);
}

void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return allocate_memory(size ? size : 1);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    release_memory(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    release_memory(block);
}
