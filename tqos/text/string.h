#pragma once
#include "tqos/properties/forward.h"
#include "tqos/system/stream.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/forward.h"

#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

class OBJECT_POOL;
class PROPERTY_VALUE_LIST;
struct ARGUMENT_VALUE;
enum class ARGUMENT_KIND : int32_t;

// Which set of number words STRING::assign_number_words takes.
enum class NUMBER_WORD_CASE : uint8_t { CAPITALISED = 0, LOWER = 1 };

// The link kind that asks a substituted client for no link properties.
inline constexpr uint8_t NO_LINK_KIND = 255;

// The system's one text type and the holder it is built on.
//
// Index:
//   [SECTION] SIMPLE_STRING: a holder of one shared record
//   [SECTION] STRING
//   [SECTION] Pools and shared texts
//   [SECTION] PLATFORM_STRING and PLATFORM_C_STRING
//
// A holder keeps only a pointer to its COMMON_STRING record; copies share
// the record and count it. A change first makes the record the holder's own
// (copy on write), then changes it in place. Characters move between heaps
// behind the holder's back, so get_chars() is valid only until the next
// operation that creates or changes any text.
//
// STRING's operations are defined across several files: string.cpp (the
// holder, assignment, appending, stream form), string_format.cpp,
// string_queries.cpp, translation.cpp (translation and comments),
// number_words.cpp (number texts) and argument_markup.cpp (substitution).
//
// Lengths never exceed MAXIMUM_STRING_LENGTH (65535): an operation that
// would make a text longer keeps what fits (assign keeps the first 65535
// characters, append and insert add only as many as fit). A source that
// lies in the holder's own storage (s.append(s.get_chars(), n)) is read as
// it was before the operation.

// [SECTION] SIMPLE_STRING

template <typename CHAR>
class SIMPLE_STRING {
public:
    using RECORD = COMMON_STRING<CHAR>;

    SIMPLE_STRING() : record(family().get_empty_record()) { COMMON_STRING_FAMILY<CHAR>::take(*record); }
    SIMPLE_STRING(const SIMPLE_STRING& other) : record(other.record) { COMMON_STRING_FAMILY<CHAR>::take(*record); }
    SIMPLE_STRING& operator=(const SIMPLE_STRING& other)
    {
        share(other.record);
        return *this;
    }
    // After the heaps are torn down at exit the record is left alone.
    ~SIMPLE_STRING()
    {
        COMMON_STRING_FAMILY<CHAR>& heaps = family();
        if (heaps.is_alive())
            heaps.release(*record);
    }

    int32_t get_length() const { return record->length; }
    bool is_empty() const { return record->length == 0; }
    // Null-terminated; valid until any text next changes.
    const CHAR* get_chars() const { return record->characters; }
    // The terminator at index length; 0 beyond.
    CHAR char_at(int32_t index) const
    {
        return index >= 0 && index <= record->length ? record->characters[index] : CHAR(0);
    }
    const RECORD& get_record() const { return *record; }
    bool shares_record_with(const SIMPLE_STRING& other) const { return record == other.record; }

    void clear();
    // Exactly n characters (zeros included); n of 0 shares the empty text.
    void assign(const CHAR* characters, int32_t n);
    void append(const CHAR* characters, int32_t n);
    void append_char(CHAR character) { append(&character, 1); }
    // Before `index` (0 ... length); any other index changes nothing.
    void insert(int32_t index, const CHAR* characters, int32_t n);
    void insert_char(int32_t index, CHAR character) { insert(index, &character, 1); }
    // An index outside the text changes nothing.
    void set_char(int32_t index, CHAR character);
    // Removes from..to inclusive; nothing unless 0 <= from <= to < length.
    void remove_range(int32_t from, int32_t to);
    void remove_at(int32_t index) { remove_range(index, index); }
    // Keeps the first n characters; n at or above the length changes
    // nothing.
    void truncate(int32_t n);
    // Holds `taken` in place of the current record, which is released. The
    // caller hands over one reference it took (a translation table's shared
    // text, a record built outside any holder).
    void adopt_record(RECORD* taken);
    // Shares one read-only record with every other interned holder of the
    // same text (texts read from files are interned). The first change
    // copies it out again.
    void intern();

    bool equals(const CHAR* characters, int32_t n) const;
    int32_t find_char(int32_t start, CHAR character) const { return record->find_char(start, character); }
    int32_t find_last_char(int32_t start, CHAR character) const { return record->find_last_char(start, character); }
    int32_t find_first_of(int32_t start, const char* set) const { return record->find_first_of(start, set); }
    int32_t find_first_not_of(int32_t start, const char* set) const { return record->find_first_not_of(start, set); }
    int32_t find_last_not_of(int32_t start, const char* set) const { return record->find_last_not_of(start, set); }

    // The 8-bit family's texts (option words of the markup, 8-bit
    // temporaries) are built and compared from C strings.
    void assign_c_string(const char* text)
        requires(sizeof(CHAR) == 1);
    bool equals_c_string(const char* text) const
        requires(sizeof(CHAR) == 1);

protected:
    static COMMON_STRING_FAMILY<CHAR>& family() { return get_string_family<CHAR>(); }
    // Releases the old record, then takes the other one.
    void share(RECORD* other);
    // A record of the holder's own with room for n characters, whose old
    // text may be dropped.
    void prepare_for_overwrite(int32_t n);
    // A record of the holder's own with room for n characters, keeping the
    // text.
    void unshare(int32_t n) { record = family().unshare(*record, n); }
    CHAR* writable_chars() { return record->characters; }
    void set_length(int32_t n)
    {
        record->length = uint16_t(n);
        record->characters[n] = CHAR(0);
    }

    RECORD* record;
};

// [SECTION] STRING

// UTF-16 text. 8-bit arguments (C strings, characters, format strings) are
// Latin-1: each byte widens to the unit of the same value.
class STRING : public STREAMABLE, public SIMPLE_STRING<char16_t> {
public:
    STRING() = default;
    STRING(const STRING& other) = default;
    STRING(const char* text) { *this = text; }
    STRING(const char16_t* text) { *this = text; }
    STRING(const char16_t* text, int32_t n) { assign(text, n); }
    STRING(const char* text, int32_t n) { assign_c_string(text, n); }
    explicit STRING(char character) { assign_c_string(&character, 1); }
    explicit STRING(char16_t character) { assign(&character, 1); }
    explicit STRING(int32_t value) { assign_number_text(value); }
    explicit STRING(int16_t value) { assign_number_text(value); }
    explicit STRING(uint16_t value) { assign_number_text(value); }
    // "true" or "false". Only a real bool: a stray pointer must not become
    // a boolean word.
    template <std::same_as<bool> BOOLEAN>
    explicit STRING(BOOLEAN value)
    {
        assign_boolean(value);
    }
    STRING(std::nullptr_t) = delete;
    ~STRING() override;

    // [SECTION] Assignment
    STRING& operator=(const STRING& other);
    // A null pointer assigns the empty text; "-" shares one global record.
    STRING& operator=(const char* text);
    STRING& operator=(const char16_t* text);
    STRING& operator=(std::nullptr_t) = delete;

    using SIMPLE_STRING::assign;
    // n bytes, widened.
    STRING& assign_c_string(const char* text, int32_t n);
    STRING& assign_long(int32_t value) { return assign_number_text(value); }
    STRING& assign_double(double value) { return assign_two_decimals(value); }
    STRING& assign_boolean(bool value);
    // The value's text form, as its type gives it.
    STRING& assign_typed_value(const TYPED_VALUE& value);
    // The decimal text. -99 ... 99 and the years 1950 ... 2010 share one
    // text each, so the commonest numbers cost no allocation.
    STRING& assign_number_text(int32_t value);
    // Rounded half away from zero to hundredths, shown with two decimals
    // ("0.13" for 0.125, "-0.13" for -0.125). Hundredths are counted in 64
    // bits, so large amounts show exactly; a value beyond even that (or not
    // a number) shows as printf writes it with two decimals.
    STRING& assign_two_decimals(double value);
    // "1st", "2nd", "11th", "21st" ... in the active language: the ordinal
    // literal is translated, then the number put into it.
    STRING& assign_ordinal(int32_t value);
    // "zero" ... "one hundred" (or "Zero" ... "One hundred") in the active
    // language; any other value (read as unsigned, so negatives too) is the
    // decimal text.
    STRING& assign_number_words(uint32_t value, NUMBER_WORD_CASE letter_case);
    // A time of day from hhmm: 1545 is "15:45", 905 "9:05", in the active
    // language's pattern.
    STRING& assign_time_of_day(int16_t hhmm);
    // printf-style into 1024 characters; longer output is cut. Conversions
    // follow the design's widths: "l" with an integer conversion is the
    // design's 32-bit long (int32_t), "ll" 64 bits. In `format` "%s" takes a
    // const char* and "%ls" a const char16_t*; in `format_wide` "%s" and
    // "%ls" take a const char16_t* and "%hs" a const char*. "%n" writes
    // nothing.
    STRING& format(const char* format, ...);
    STRING& format_wide(const char16_t* format, ...);
    STRING& vformat(const char* format, va_list arguments);
    STRING& vformat_wide(const char16_t* format, va_list arguments);
    // The text of a four-character code: the four characters, high byte
    // first, when all are printable and safe in XML; else "0x" and eight
    // lower-case hexadecimal digits.
    STRING& assign_four_char_code(uint32_t code);

    // [SECTION] Translation
    // The literal translated into the active language, its translator
    // comments removed and its leading blanks kept. `variant` picks one of
    // several translations (read as unsigned).
    STRING& assign_translated(const char* literal, int32_t variant = 0);
    // This text translated, keeping the spaces around it.
    STRING& translate(int32_t variant = 0);
    // Removes translator comments: "<...>" and "[...]" whose opening bracket
    // is not followed by "%" (argument tags stay). A doubled opening bracket
    // stands for the bracket itself; a comment without its closing bracket
    // stays, with everything after it.
    STRING& strip_comments();

    // [SECTION] Argument markup
    //
    // A translated text holds numbered tags: "<%number#1>", "<%club#1-short>",
    // "[%cash#1-long]". Each call fills every tag of its key ("number#1")
    // in one pass and leaves the tags of other keys for their own calls, so
    // a text is translated once and then filled one argument at a time, in
    // any order. Links, when given and not empty, make the filled text
    // clickable (a hidden section that strip_link_markers removes); null
    // means none. Every call answers this string.
    STRING& substitute_number(int16_t n, int32_t value, const PROPERTY_VALUE_LIST* links = nullptr);
    STRING& substitute_fraction(int16_t n, double value, const PROPERTY_VALUE_LIST* links = nullptr);
    // The key is kind_name "#" n, or "string#" n without a kind name. The
    // grammatical info goes to the inflection with the value.
    STRING& substitute_string(int16_t n, const STRING& value, const PROPERTY_VALUE_LIST* links = nullptr,
        const char* kind_name = nullptr, int16_t grammatical_info = 0);
    // A null client changes nothing. The client is asked for the link
    // properties of `link_kind` unless that is NO_LINK_KIND. The key's kind
    // is kind_name, or the client's own kind name; the option override,
    // when given, replaces every tag's option word.
    STRING& substitute_client(int16_t n, const STRING_CLIENT* client, uint8_t link_kind,
        const char* kind_name = nullptr, const char* option_override = nullptr);
    STRING& substitute_client_with_links(int16_t n, const STRING_CLIENT* client, const PROPERTY_VALUE_LIST* links,
        const char* kind_name = nullptr, const char* option_override = nullptr);
    // The pass itself, for a key made by the caller.
    STRING& substitute_argument(ARGUMENT_KIND kind, const ARGUMENT_VALUE& value, std::u16string_view key,
        const PROPERTY_VALUE_LIST* links, int16_t grammatical_info, const char* option_override);

    // [SECTION] Appending and trimming
    STRING& operator+=(const STRING& other);
    STRING& operator+=(char16_t character);
    STRING& operator+=(char character);
    STRING& operator+=(const char* text) { return append_c_string(text); }
    STRING& operator+=(const char16_t* text) { return append_wide_c_string(text); }
    using SIMPLE_STRING::append;
    STRING& append_c_string(const char* text);
    // n bytes, widened.
    STRING& append_c_string(const char* text, int32_t n);
    STRING& append_wide_c_string(const char16_t* text);
    // Blanks: space, tab, line feed, carriage return.
    STRING& trim_left();
    STRING& trim_right();

    // [SECTION] Stream form
    // A u32 count, then (when it is not 0) the count units and a 0 unit, all
    // 16-bit. Reading refuses a count above 65535 and leaves the text empty
    // on any failure; a text read is interned.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    bool write_to_stream(OUTPUT_STREAM& stream) const { return write(stream); }
    bool read_from_stream(INPUT_STREAM& stream) { return read(stream); }

    // [SECTION] Access and searching
    // Only of a STRING that outlives the view: the view of a temporary
    // would point into freed memory once the statement ends.
    std::u16string_view view() const& { return { get_chars(), size_t(get_length()) }; }
    std::u16string_view view() const&& = delete;
    // Copies that own their units, for a STRING that does not outlive the
    // statement (a function's result).
    std::u16string to_u16string() const;
    std::string to_utf8() const;
    int32_t count_char(char16_t character) const;
    // min(length - from, n) units from `from`; answers how many. The 8-bit
    // form keeps the low byte of each unit.
    int32_t copy_to_buffer(int32_t from, char16_t* buffer, int32_t n) const;
    int32_t copy_to_buffer(int32_t from, char* buffer, int32_t n) const;
    using SIMPLE_STRING::find_char;
    int32_t find_char(int32_t start, char character) const
    {
        return SIMPLE_STRING::find_char(start, char16_t(uint8_t(character)));
    }
    // The first position at or after `start` where the needle's units
    // follow, or -1. Without case sensitivity both are upper-cased first.
    int32_t find(const STRING& needle, int32_t start = 0, bool case_sensitive = true) const;
    // In word mode every blank-separated word of the query (each cut to 29
    // characters) must be found, and at least one must exist.
    bool contains(const STRING& query, bool word_mode = false, bool case_sensitive = true) const;

    // [SECTION] Comparison
    // With an empty side: this length minus the other's. Otherwise -1, 0 or
    // 1 by the first differing unit (a proper prefix is smaller); without
    // case sensitivity units are folded to lower case first.
    int32_t compare(const STRING& other, bool case_sensitive = true) const;
    int32_t compare_c_string(const char* text, bool case_sensitive = true) const;
    bool operator==(const STRING& other) const;
    bool operator==(const char* text) const { return equals_c_string(text); }
    bool operator==(const char16_t* text) const { return equals_wide_c_string(text); }
    bool equals_c_string(const char* text) const;
    bool equals_wide_c_string(const char16_t* text) const;
    bool differs_from_c_string(const char* text) const { return !equals_c_string(text); }
    bool operator<(const STRING& other) const;
    // Compares the first min(lengths) units; equal so far answers -1 when
    // this text is the shorter, else 0.
    int32_t compare_prefix(const STRING& other) const;
    // Compares the first min(n, lengths) units; equal so far answers -1
    // when this text is shorter than n, else 0.
    int32_t compare_first(const STRING& other, int32_t n) const;

    // [SECTION] Case, substrings, conversions
    // A negative index changes every character, an index in the text that
    // one character, any other index nothing.
    STRING& to_lower(int32_t index = -1);
    STRING& to_upper(int32_t index = -1);
    // from..min(to, length - 1) when 0 <= from <= length and from <= to,
    // else the empty text. `out` may be this string.
    void substring(int32_t from, int32_t to, STRING& out) const;
    STRING substring(int32_t from, int32_t to) const;
    void left(int32_t n, STRING& out) const;
    STRING left(int32_t n) const;
    void mid(int32_t from, STRING& out) const;
    STRING mid(int32_t from) const;

    // "0x..." hexadecimal; a decimal number when the text holds only
    // digits, blanks and at most one '-'; else the four-character code of
    // the first four characters (padded with blanks). No digits give 0.
    int32_t to_long() const;
    // -1 for a text starting with '-' and holding no number, else 0.
    int64_t to_int64() const;
    // The first number found, with a '-' just before it (possibly among
    // more '-') making it negative.
    int32_t parse_first_number() const;
    // 0 for a text without a number.
    double to_double() const;
    // A non-zero number, "yes", "true" or "ok" (any case).
    bool to_bool() const;

    // Latin letters with accents replaced by their base letters (Æ becomes
    // AE, ß ss).
    STRING without_accents() const;
    // Removes the hidden part of clickable text: unit 1, link data, unit 2,
    // shown text, unit 1 keeps the shown text.
    STRING& strip_link_markers();

    // Moves the parser over this text by one chunk; answers whether the step
    // produced one.
    bool parse_with(CHUNK_PARSER& parser) const;
    // Caret movement by words.
    int32_t find_word_start(int32_t position) const;
    int32_t find_word_end(int32_t position) const;
    // Inserts the clipboard's text at `index` for a text that may hold
    // `maximum_length` - 1 characters: of the clipboard's first
    // maximum_length - length - 1 characters, those that are no control
    // characters (tabs and line breaks included). Answers how many were
    // inserted; an index outside 0 ... length inserts nothing.
    int32_t paste_clipboard(int32_t index, int32_t maximum_length);
    // Puts substring(from, to) on the clipboard; an empty range leaves the
    // clipboard as it was.
    void copy_to_clipboard(int32_t from, int32_t to) const;
    // "<" becomes "&lt;&lt;": the description parser turns that into "<<",
    // which the comment stripping of translation turns into one "<".
    STRING xml_escaped() const;

    // [SECTION] Allocation
    // Single strings made with new come from the "STRING" pool; arrays and
    // placement use the general allocator or the given place.
    static void* operator new(size_t size);
    static void operator delete(void* item, size_t size);
    static void* operator new[](size_t size);
    static void operator delete[](void* block);
    static void* operator new(size_t, void* place) { return place; }
};

STRING operator+(const STRING& first, const STRING& second);
STRING operator+(const STRING& first, const char* second);
STRING operator+(const STRING& first, const char16_t* second);
STRING operator+(const STRING& first, char16_t second);
STRING operator+(const char* first, const STRING& second);
STRING operator+(const char16_t* first, const STRING& second);

// Replaces the text by the code's high byte as one character when it is not
// 0, then appends each further non-zero byte, high to low. A code whose high
// byte is 0 only appends.
void string_append_four_char_code(uint32_t code, STRING& text);

// [SECTION] Pools and shared texts

OBJECT_POOL& get_string_pool();
// Returns storage of one STRING (already destroyed) to the pool.
void free_string_item(void* item);
// The empty text every out-of-range substring answers.
const STRING& get_empty_string();

// [SECTION] PLATFORM_STRING and PLATFORM_C_STRING

// A temporary null-terminated copy for operating-system calls: a leading
// unit holding min(length, 255), the characters, a 0 unit. The text handed
// on starts behind the leading unit.
class PLATFORM_STRING {
public:
    static constexpr int32_t INLINE_SIZE = 2049;

    explicit PLATFORM_STRING(const STRING& text);
    PLATFORM_STRING(const PLATFORM_STRING&) = delete;
    PLATFORM_STRING& operator=(const PLATFORM_STRING&) = delete;
    ~PLATFORM_STRING();

    // Room for n characters with the leading unit and the terminator.
    void reserve(int32_t n);
    const char16_t* get_text() const { return units + 1; }
    int32_t get_length() const { return length; }
    char16_t get_length_unit() const { return units[0]; }
    std::u16string_view view() const { return { units + 1, size_t(length) }; }
    bool uses_heap_buffer() const { return units == heap_buffer; }

private:
    int32_t length = 0;
    char16_t inline_buffer[INLINE_SIZE];
    char16_t* heap_buffer = nullptr;
    int32_t heap_size = 0;
    char16_t* units = inline_buffer;
};

// The 8-bit twin: a leading length byte, the bytes, a 0 byte. From an 8-bit
// text the bytes are copied; from a STRING each unit keeps its low byte.
class PLATFORM_C_STRING {
public:
    static constexpr int32_t INLINE_SIZE = 2049;

    explicit PLATFORM_C_STRING(const SIMPLE_STRING<char>& text);
    explicit PLATFORM_C_STRING(const STRING& text);
    PLATFORM_C_STRING(const PLATFORM_C_STRING&) = delete;
    PLATFORM_C_STRING& operator=(const PLATFORM_C_STRING&) = delete;
    ~PLATFORM_C_STRING();

    const char* get_text() const { return bytes + 1; }
    int32_t get_length() const { return length; }
    uint8_t get_length_byte() const { return uint8_t(bytes[0]); }
    bool uses_heap_buffer() const { return bytes == heap_buffer; }

private:
    // Room for the length byte, n bytes and the terminator; answers where
    // the bytes go.
    char* prepare(int32_t n);

    int32_t length = 0;
    char inline_buffer[INLINE_SIZE];
    char* heap_buffer = nullptr;
    int32_t buffer_size = INLINE_SIZE;
    char* bytes = inline_buffer;
};
