/*
 * Keeps texts as counted records shared between holders, and adds the 16-bit text class, its
 * stream form, its pooled allocation and the flat copies made for system calls. A change runs in a
 * fixed order: cut the length to what fits, save a source that lies in the record about to change,
 * make the record the holder's own, move the characters, set the length, then let the heap family
 * do its upkeep. prepare_for_overwrite serves changes that drop the old text and unshare those
 * that keep it. Both may replace the record, so character pointers are fetched again afterwards.
 */
#include "tqos/text/string.h"

#include "tqos/platform/utf8.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/memory.h"
#include "tqos/system/object_pool.h"
#include "tqos/text/characters.h"

#include <cstring>
#include <string>

// [SECTION] Helpers

template <typename CHAR>
static void move_characters(CHAR* destination, const CHAR* source, int32_t n)
{
    // The early return also keeps a null pointer with a count of 0 away from memmove, which must
    // not be given one.
    if (n <= 0 || destination == source)
        return;
    // memmove rather than memcpy, because insert and remove_range shift a tail within one buffer,
    // where source and destination overlap.
    memmove(destination, source, size_t(n) * sizeof(CHAR));
}

static int32_t smaller(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

// The 64-bit parameter lets a count be judged before it is narrowed. A negative count becomes 0,
// which the callers treat as no text.
static int32_t clamped_length(int64_t n)
{
    if (n <= 0)
        return 0;
    return n > MAXIMUM_STRING_LENGTH ? MAXIMUM_STRING_LENGTH : int32_t(n);
}

template <typename CHAR>
static int32_t c_string_length(const CHAR* text)
{
    if (!text)
        return 0;
    int64_t n = 0;
    // Stops one past the maximum, so an over-long text answers 65536. Assigning and appending cut
    // that to what fits, while equals_c_string finds it unequal to every text a holder can have.
    while (text[n] && n <= MAXIMUM_STRING_LENGTH)
        ++n;
    return int32_t(n);
}

namespace {
// Characters copied out of a record before the record is changed: the
// change may move or free the storage they came from.
template <typename CHAR>
class SOURCE_COPY {
public:
    // Up to 256 units stay in the object itself and longer runs take a heap block. A count of 0
    // copies nothing, which insert uses when its source needs no saving.
    SOURCE_COPY(const CHAR* source, int32_t n)
    {
        if (n > INLINE_COUNT)
            units = static_cast<CHAR*>(allocate_memory(size_t(n) * sizeof(CHAR)));
        move_characters(units, source, n);
    }
    // A copy would carry a pointer into the other object's inline units, or release the same heap
    // block twice.
    SOURCE_COPY(const SOURCE_COPY&) = delete;
    SOURCE_COPY& operator=(const SOURCE_COPY&) = delete;
    ~SOURCE_COPY()
    {
        if (units != inline_units)
            release_memory(units);
    }
    const CHAR* get() const { return units; }

private:
    static constexpr int32_t INLINE_COUNT = 256;
    CHAR inline_units[INLINE_COUNT];
    CHAR* units = inline_units;
};
}

// [SECTION] SIMPLE_STRING

template <typename CHAR>
void SIMPLE_STRING<CHAR>::share(RECORD* other)
{
    // The release below comes before the take, so without this check a holder could give up the
    // last reference to the very record it is about to take.
    if (other == record)
        return;
    COMMON_STRING_FAMILY<CHAR>& heaps = family();
    heaps.release(*record);
    record = other;
    heaps.take(*record);
}

// Reuses the present record only when no other holder shares it, its heap is known and writable,
// and the text fits. Otherwise an empty record replaces it. The length is left for the caller to
// set once the characters are written.
template <typename CHAR>
void SIMPLE_STRING<CHAR>::prepare_for_overwrite(int32_t n)
{
    COMMON_STRING_FAMILY<CHAR>& heaps = family();
    if (!record->is_shared()) {
        COMMON_STRING_HEAP<CHAR>* heap = heaps.heap_of(*record);
        // The comparison is strict because the terminator needs a unit too: 10 characters require
        // a capacity of at least 11. An unshared record can still lie in a read-only heap, as an
        // interned one does, hence the separate test.
        if (heap && !heap->is_read_only() && n < record->capacity) {
            heap->touch(*record);
            return;
        }
    }
    RECORD* fresh = heaps.create_record(nullptr, 0, n + 1);
    heaps.release(*record);
    record = fresh;
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::clear()
{
    share(family().get_empty_record());
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::assign(const CHAR* characters, int32_t n)
{
    n = clamped_length(n);
    if (n == 0 || !characters) {
        clear();
        return;
    }
    // The source may be part of this very text, as in s.assign(s.get_chars() + 2, 3). Preparing
    // the record may release that storage, so the characters are saved first.
    if (record->holds(characters)) {
        const SOURCE_COPY<CHAR> copy(characters, n);
        prepare_for_overwrite(n);
        move_characters(writable_chars(), copy.get(), n);
    } else {
        prepare_for_overwrite(n);
        move_characters(writable_chars(), characters, n);
    }
    set_length(n);
    family().maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::append(const CHAR* characters, int32_t n)
{
    const int32_t old_length = get_length();
    // Bounding by the room left keeps the sum within the record's 16-bit length. With 65530
    // characters present and 10 offered, only 5 are added.
    n = smaller(clamped_length(n), MAXIMUM_STRING_LENGTH - old_length);
    if (n == 0 || !characters)
        return;
    if (record->holds(characters)) {
        const SOURCE_COPY<CHAR> copy(characters, n);
        unshare(old_length + n);
        move_characters(writable_chars() + old_length, copy.get(), n);
    } else {
        unshare(old_length + n);
        move_characters(writable_chars() + old_length, characters, n);
    }
    set_length(old_length + n);
    family().maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::insert(int32_t index, const CHAR* characters, int32_t n)
{
    const int32_t old_length = get_length();
    if (index < 0 || index > old_length)
        return;
    n = smaller(clamped_length(n), MAXIMUM_STRING_LENGTH - old_length);
    if (n == 0 || !characters)
        return;
    const bool inside = record->holds(characters);
    // The source is saved before unshare, which may replace the record, and before the tail shift,
    // which would overwrite it. A source from elsewhere gives a count of 0 and is read directly.
    const SOURCE_COPY<CHAR> copy(characters, inside ? n : 0);
    const CHAR* source = inside ? copy.get() : characters;
    unshare(old_length + n);
    CHAR* text = writable_chars();
    // The tail must move before the gap is filled. Inserting "XY" at 1 into "abcd" moves "bcd"
    // from 1 to 3, then writes "XY" at 1, giving "aXYbcd".
    move_characters(text + index + n, text + index, old_length - index);
    move_characters(text + index, source, n);
    set_length(old_length + n);
    family().maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::set_char(int32_t index, CHAR character)
{
    // Writing the character already there returns early too, so a shared record is not copied for
    // nothing.
    if (index < 0 || index >= get_length() || record->characters[index] == character)
        return;
    unshare(get_length());
    writable_chars()[index] = character;
    family().maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::remove_range(int32_t from, int32_t to)
{
    const int32_t old_length = get_length();
    if (from < 0 || to < from || to >= old_length)
        return;
    // Both ends are included, hence the + 1: removing 1 to 2 from "abcdef" leaves 4 characters.
    // The tail of 6 - 2 - 1 = 3 then moves from index 3 to index 1, giving "adef".
    const int32_t new_length = old_length - (to - from + 1);
    if (new_length == 0) {
        clear();
        return;
    }
    COMMON_STRING_FAMILY<CHAR>& heaps = family();
    if (!record->is_shared()) {
        // make_writable may answer a different record, so the holder's pointer is updated before
        // the characters are fetched.
        record = heaps.make_writable(*record, old_length);
        CHAR* text = writable_chars();
        move_characters(text + from, text + to + 1, old_length - to - 1);
    } else {
        // Other holders still read the old record, so the result is put together in a new one: the
        // head on creation, then the tail. The old record is released only after the tail has been
        // copied out of it.
        RECORD* fresh = heaps.create_record(record->characters, from, new_length + 1);
        move_characters(fresh->characters + from, record->characters + to + 1, old_length - to - 1);
        heaps.release(*record);
        record = fresh;
    }
    set_length(new_length);
    heaps.maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::truncate(int32_t n)
{
    if (n < 0)
        n = 0;
    if (n >= get_length())
        return;
    if (n == 0) {
        clear();
        return;
    }
    COMMON_STRING_FAMILY<CHAR>& heaps = family();
    if (record->is_shared()) {
        // Only the n characters that stay are copied, rather than unsharing the whole text and
        // then cutting it.
        RECORD* fresh = heaps.create_record(record->characters, n);
        heaps.release(*record);
        record = fresh;
    } else {
        record = heaps.make_writable(*record, n);
        set_length(n);
    }
    heaps.maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::adopt_record(RECORD* taken)
{
    COMMON_STRING_FAMILY<CHAR>& heaps = family();
    heaps.release(*record);
    // No take here: the reference handed over by the caller becomes this holder's own, and a
    // second one would never be given back.
    record = taken;
    heaps.maintain();
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::intern()
{
    // This holder neither releases nor takes, so the family's intern has to settle the references
    // of both the old and the answered record.
    record = family().intern(*record);
}

template <typename CHAR>
bool SIMPLE_STRING<CHAR>::equals(const CHAR* characters, int32_t n) const
{
    if (n != get_length())
        return false;
    // Checked before memcmp so that a null pointer with a count of 0 equals the empty text.
    // Otherwise `characters` must be readable for n units.
    if (n == 0 || characters == record->characters)
        return true;
    return memcmp(characters, record->characters, size_t(n) * sizeof(CHAR)) == 0;
}

template <typename CHAR>
void SIMPLE_STRING<CHAR>::assign_c_string(const char* text)
    requires(sizeof(CHAR) == 1)
{
    // The `if constexpr` repeats the constraint for clang 14, which
    // instantiates constrained members in an explicit instantiation.
    if constexpr (sizeof(CHAR) == 1)
        assign(text, c_string_length(text));
}

template <typename CHAR>
bool SIMPLE_STRING<CHAR>::equals_c_string(const char* text) const
    requires(sizeof(CHAR) == 1)
{
    // A null pointer counts as length 0 and so equals the empty text; the n == 0 test below keeps
    // it from being read.
    const int32_t n = c_string_length(text);
    if constexpr (sizeof(CHAR) == 1)
        return n == get_length() && (n == 0 || text[n] == 0) && equals(text, n);
    else
        return false;
}

// The member templates are defined in this source file, so other files can link only against the
// character types instantiated here.
template class SIMPLE_STRING<char>;
template class SIMPLE_STRING<char16_t>;

// [SECTION] Shared texts

static const STRING& dash_string()
{
    // Built with an explicit length, which goes through assign. The constructor without a length
    // uses operator=, which would call this function again while the static is still being
    // initialised.
    static const STRING dash(u"-", 1);
    return dash;
}

static const STRING& boolean_word(bool value)
{
    static const STRING true_word(u"true", 4);
    static const STRING false_word(u"false", 5);
    return value ? true_word : false_word;
}

const STRING& get_empty_string()
{
    static const STRING empty;
    return empty;
}

// [SECTION] STRING lifetime and assignment

STRING::~STRING() = default;

STRING& STRING::operator=(const STRING& other)
{
    SIMPLE_STRING::operator=(other);
    return *this;
}

STRING& STRING::operator=(const char* text)
{
    // text[1] is read only once text[0] is known to be '-', so an empty text is not read past its
    // terminator.
    if (text && text[0] == '-' && text[1] == 0) {
        const STRING& dash = dash_string();
        if (this != &dash)
            share(dash.record);
        return *this;
    }
    return assign_c_string(text, c_string_length(text));
}

STRING& STRING::operator=(const char16_t* text)
{
    if (text && text[0] == u'-' && text[1] == 0) {
        const STRING& dash = dash_string();
        if (this != &dash)
            share(dash.record);
        return *this;
    }
    assign(text, c_string_length(text));
    return *this;
}

STRING& STRING::assign_c_string(const char* text, int32_t n)
{
    n = clamped_length(n);
    if (n == 0 || !text) {
        clear();
        return *this;
    }
    // Unlike assign, this makes no check for a source inside the record, since the source is 8-bit
    // and the record holds 16-bit units.
    prepare_for_overwrite(n);
    string_widen_chars(writable_chars(), text, n);
    set_length(n);
    family().maintain();
    return *this;
}

STRING& STRING::assign_boolean(bool value)
{
    share(boolean_word(value).record);
    return *this;
}

STRING& STRING::assign_typed_value(const TYPED_VALUE& value)
{
    return *this = value.as_string();
}

// Bytes are taken from the high end, so 0x41424344 gives "ABCD". One unsuitable byte turns the
// whole code into hexadecimal: 0x41423C44 contains '<' and gives "0x41423c44".
STRING& STRING::assign_four_char_code(uint32_t code)
{
    char characters[4];
    bool printable = true;
    for (int32_t i = 0; i < 4; ++i) {
        const uint8_t byte = uint8_t(code >> (24 - 8 * i));
        characters[i] = char(byte);
        const bool unsafe = byte == '<' || byte == '>' || byte == '&' || byte == '"' || byte == '\'' || byte == '\\';
        if (byte < 0x20 || byte > 0x7E || unsafe)
            printable = false;
    }
    if (printable)
        return assign_c_string(characters, 4);
    return format("0x%08x", unsigned(code));
}

// A non-zero high byte starts the text anew, and zero bytes are skipped wherever they stand.
// 0x41004200 replaces the text by "AB", while 0x00414243 adds "ABC" to what is there.
void string_append_four_char_code(uint32_t code, STRING& text)
{
    for (int32_t shift = 24; shift >= 0; shift -= 8) {
        const char byte = char(uint8_t(code >> shift));
        if (byte == 0)
            continue;
        if (shift == 24)
            text = STRING(byte);
        else
            text += byte;
    }
}

// [SECTION] Appending and trimming

STRING& STRING::operator+=(const STRING& other)
{
    // An empty text takes over the other's record instead of copying its characters.
    if (is_empty()) {
        *this = other;
        return *this;
    }
    append(other.get_chars(), other.get_length());
    return *this;
}

STRING& STRING::operator+=(char16_t character)
{
    append_char(character);
    return *this;
}

STRING& STRING::operator+=(char character)
{
    // The step through uint8_t stops sign extension where char is signed: byte 0xE9 must become
    // unit 0x00E9, not 0xFFE9.
    const char16_t unit = char16_t(uint8_t(character));
    append_char(unit);
    return *this;
}

STRING& STRING::append_c_string(const char* text)
{
    return append_c_string(text, c_string_length(text));
}

STRING& STRING::append_c_string(const char* text, int32_t n)
{
    const int32_t old_length = get_length();
    n = smaller(clamped_length(n), MAXIMUM_STRING_LENGTH - old_length);
    if (n == 0 || !text)
        return *this;
    unshare(old_length + n);
    string_widen_chars(writable_chars() + old_length, text, n);
    set_length(old_length + n);
    family().maintain();
    return *this;
}

STRING& STRING::append_wide_c_string(const char16_t* text)
{
    append(text, c_string_length(text));
    return *this;
}

STRING& STRING::trim_left()
{
    int32_t blanks = 0;
    while (blanks < get_length() && is_blank_char(char_at(blanks)))
        ++blanks;
    // remove_range includes its end, so two leading blanks are removed as 0 to 1. A text of blanks
    // alone is removed whole and ends up sharing the empty record.
    if (blanks > 0)
        remove_range(0, blanks - 1);
    return *this;
}

STRING& STRING::trim_right()
{
    int32_t end = get_length();
    while (end > 0 && is_blank_char(char_at(end - 1)))
        --end;
    truncate(end);
    return *this;
}

// The result starts by sharing the first operand's record. The append then gives it a record of
// its own, so the operand keeps its text.
STRING operator+(const STRING& first, const STRING& second)
{
    STRING result(first);
    result += second;
    return result;
}

STRING operator+(const STRING& first, const char* second)
{
    STRING result(first);
    result.append_c_string(second);
    return result;
}

STRING operator+(const STRING& first, const char16_t* second)
{
    STRING result(first);
    result.append_wide_c_string(second);
    return result;
}

STRING operator+(const STRING& first, char16_t second)
{
    STRING result(first);
    result += second;
    return result;
}

STRING operator+(const char* first, const STRING& second)
{
    STRING result(first);
    result += second;
    return result;
}

STRING operator+(const char16_t* first, const STRING& second)
{
    STRING result(first);
    result += second;
    return result;
}

std::u16string STRING::to_u16string() const
{
    return std::u16string(view());
}

std::string STRING::to_utf8() const
{
    return utf16_to_utf8(view());
}

// [SECTION] Stream form

bool STRING::write(OUTPUT_STREAM& stream) const
{
    const int32_t count = get_length();
    if (!stream.write_unsigned_long(uint32_t(count)))
        return false;
    // An empty text is its count alone, without a terminator. read returns at the same point, and
    // the two must stay in step.
    if (count == 0)
        return true;
    // The terminator goes with the text: count + 1 units.
    return stream.write_wide_chars(get_chars(), count + 1);
}

// Reads in chunks of at most 1024 units, so a damaged count costs at most
// the 65535 units the format allows before the stream runs dry.
bool STRING::read(INPUT_STREAM& stream)
{
    uint32_t count = 0;
    const bool has_count = stream.read_unsigned_long(count);
    // Cleared before the first return, so that a failed count read does not leave the old text
    // behind.
    clear();
    if (!has_count)
        return false;
    if (count == 0)
        return true;
    if (count > uint32_t(MAXIMUM_STRING_LENGTH))
        return false;

    // Room for the whole text at once, so the chunks append in place.
    COMMON_STRING_FAMILY<char16_t>& heaps = family();
    RECORD* room = heaps.create_record(nullptr, 0, int32_t(count) + 1);
    heaps.release(*record);
    record = room;

    static constexpr int32_t CHUNK = 1024;
    char16_t chunk[CHUNK];
    // A count of 2500 is read as chunks of 1024, 1024 and 452 units. If one fails, the part
    // already appended is dropped.
    for (int32_t remaining = int32_t(count); remaining > 0;) {
        const int32_t n = smaller(remaining, CHUNK);
        if (!stream.read_wide_chars(chunk, n)) {
            clear();
            return false;
        }
        append(chunk, n);
        remaining -= n;
    }
    // Read to move the stream past the terminator; its value is not examined.
    uint16_t terminator = 0;
    if (!stream.read_unsigned_short(terminator)) {
        clear();
        return false;
    }
    // Interning has to wait until the last chunk is in, because a change to an interned text
    // copies it out again.
    intern();
    return true;
}

// [SECTION] Allocation

static OBJECT_POOL* string_pool = nullptr;

OBJECT_POOL& get_string_pool()
{
    return get_named_pool(string_pool, "STRING", 10000, int32_t(sizeof(STRING)));
}

void free_string_item(void* item)
{
    get_string_pool().free(item);
}

// A class derived from STRING is larger and takes the general allocator.
void* STRING::operator new(size_t size)
{
    if (size != sizeof(STRING))
        return allocate_memory(size);
    return get_string_pool().allocate();
}

void STRING::operator delete(void* item, size_t size)
{
    if (!item)
        return;
    // The destructor is virtual, so `size` is that of the object's real class even when deleted
    // through a STRING pointer. The test therefore chooses the same allocator that operator new
    // chose.
    if (size != sizeof(STRING)) {
        release_memory(item);
        return;
    }
    free_string_item(item);
}

// Arrays bypass the pool whatever their size, so the matching delete[] needs no size to know where
// the block came from.
void* STRING::operator new[](size_t size)
{
    return allocate_memory(size);
}

void STRING::operator delete[](void* block)
{
    release_memory(block);
}

// [SECTION] PLATFORM_STRING

PLATFORM_STRING::PLATFORM_STRING(const STRING& text)
{
    length = text.get_length();
    reserve(length);
    // The leading unit stops at 255 while `length` keeps the true count: a text of 300 characters
    // has 255 here and 300 from get_length.
    units[0] = char16_t(smaller(length, 255));
    move_characters(units + 1, text.get_chars(), length);
    units[length + 1] = 0;
}

PLATFORM_STRING::~PLATFORM_STRING()
{
    // Releases heap_buffer rather than `units`, which may point at the inline buffer inside this
    // object.
    release_memory(heap_buffer);
}

// The two extra units are the leading one and the terminator, so up to 2047 characters stay
// inline. Existing characters are not carried over when the buffer changes, so the text must be
// written after this call.
void PLATFORM_STRING::reserve(int32_t n)
{
    if (n + 2 <= INLINE_SIZE) {
        units = inline_buffer;
        return;
    }
    if (heap_size < n + 2) {
        release_memory(heap_buffer);
        heap_buffer = static_cast<char16_t*>(allocate_memory(size_t(n + 2) * sizeof(char16_t)));
        heap_size = n + 2;
    }
    units = heap_buffer;
}

// [SECTION] PLATFORM_C_STRING

char* PLATFORM_C_STRING::prepare(int32_t n)
{
    length = n;
    // buffer_size starts at the inline size, so 2047 bytes still fit and 2048 move to the heap.
    // The length byte and terminator are written here; the caller must fill the n bytes between
    // them.
    if (n + 2 > buffer_size) {
        release_memory(heap_buffer);
        heap_buffer = static_cast<char*>(allocate_memory(size_t(n + 2)));
        buffer_size = n + 2;
        bytes = heap_buffer;
    }
    bytes[0] = char(uint8_t(smaller(n, 255)));
    bytes[n + 1] = 0;
    return bytes + 1;
}

PLATFORM_C_STRING::PLATFORM_C_STRING(const SIMPLE_STRING<char>& text)
{
    char* place = prepare(text.get_length());
    move_characters(place, text.get_chars(), text.get_length());
}

PLATFORM_C_STRING::PLATFORM_C_STRING(const STRING& text)
{
    char* place = prepare(text.get_length());
    string_narrow_chars(place, text.get_chars(), text.get_length());
}

PLATFORM_C_STRING::~PLATFORM_C_STRING()
{
    release_memory(heap_buffer);
}
