#pragma once
#include "database/code/files/mended_values.h"
#include "database/code/forward.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

// A record's stored fields are listed once, in file order, in one member
// template of its class:
//
//     template <typename FIELDS>
//     bool transfer_fields(FIELDS& fields)
//     {
//         return fields(name_gender) && fields(latitude) && fields(nation)
//             && fields.since(INHABITANTS_VERSION, inhabitants, uint8_t(0));
//     }
//
// Reading runs it with a RECORD_READER, writing with a RECORD_WRITER, so
// the two directions cannot drift apart: a field added to one is in the
// other. Each step answers whether it succeeded and the list stops at the
// first failure.
//
// Both objects carry what a record's body may depend on: the stream, the
// version of the file (a writer always writes the current format), which
// file the body travels in, and the database being read.
//
// A field is an integer (its width is its own), a float (its bit pattern,
// swapped like a 32-bit integer), a double, a fixed array of fields (each
// element in turn), or any object with
// `read(INPUT_STREAM&)` and `write(OUTPUT_STREAM&) const` (texts, dates,
// stored references; a kit part's `read_from_stream` and `write_to_stream`
// serve the same), or a part that lists its own fields in a
// `transfer_fields` of its own (it then sees the version and the file too).
//
// A counted list of entries the list owns (pointers) is
// `fields.template owned_list<COUNT>(list, most, entry)`: each entry is
// read into a new one; empty slots are neither counted nor written.
//
// A run of fixed-width fields that a writer puts together in one
// FIELD_BLOCK for speed (integers, floats, stored references) is listed in
// `fields.template block<CAPACITY>([&](auto& run) { return run(a) && run(b); })`:
// a reader reads the run field by field, a writer writes the block once.
//
// A field the file carries and the record keeps none of is
// `fields.discarded(VALUE(written))`: read and dropped, written as given.
//
// A counted list of values (an ARRAY) is its count, of the width of COUNT,
// then each entry, whose fields one function lists for both directions:
//
//     fields.template list<uint8_t>(replacements, 127, [](auto& entry_fields, REPLACEMENT& entry) {
//         return entry_fields(entry.person) && entry_fields(entry.flag);
//     })
//
// A std::vector of fields is a short list: one signed count byte, then
// each element, at most 127. Reading empties the list first and refuses a
// negative count; an element that fails to read is dropped and stops the
// read. Writing a list longer than the count byte can say writes its first
// 127 elements.
inline constexpr int32_t MAXIMUM_SHORT_LIST = 127;

template <typename VALUE>
inline constexpr bool IS_SHORT_LIST = false;
template <typename ELEMENT>
inline constexpr bool IS_SHORT_LIST<std::vector<ELEMENT>> = true;

// An owning list of texts, stored as a short list.
using TEXT_FORMS = std::vector<STRING>;
inline constexpr int32_t MAXIMUM_TEXT_FORMS = MAXIMUM_SHORT_LIST;

// Adds a text to a list unless it is full; whether it was added.
inline bool add_text_form(TEXT_FORMS& forms, const STRING& form)
{
    if (forms.size() >= size_t(MAXIMUM_TEXT_FORMS))
        return false;
    forms.push_back(form);
    return true;
}

// Puts in a list's place as many of the texts as it has room for, from the
// first.
inline void assign_text_forms(TEXT_FORMS& forms, const TEXT_FORMS& texts)
{
    forms.clear();
    for (const STRING& text : texts)
        add_text_form(forms, text);
}

// Which file a record's body travels in: the main database file, or the
// server form of a file, which carries fields the main one leaves out.
enum class RECORD_FILE : uint8_t { MAIN, SERVER };
// The files a record's references travel in: both, or the server form
// alone.
enum class RECORD_FILES : uint8_t { EVERY_FILE, SERVER_FILE_ONLY };

// How much of a record a read or a link takes on. A class's body reads its
// own fields and hands OWN to the class below it; the loader asks for WHOLE,
// which also takes in the parts a class has beside its chain of bases (a
// club's team container, a person kind's data block).
enum class RECORD_PARTS : uint8_t { OWN, WHOLE };

// Whether a written record starts with its class byte. The loader's tables
// write it before each record; a class writing its base's part does not.
enum class CLASS_BYTE_USE : uint8_t { OMITTED, WRITTEN };

class RECORD_READER {
public:
    static constexpr bool READING = true;

    RECORD_READER(INPUT_STREAM& stream, uint16_t version, RECORD_FILE file = RECORD_FILE::MAIN,
        DATABASE* database = nullptr)
        : input(stream), file_version(version), file_kind(file), target(database)
    {
    }

    INPUT_STREAM& stream() const { return input; }
    uint16_t version() const { return file_version; }
    RECORD_FILE file() const { return file_kind; }
    bool is_server_file() const { return file_kind == RECORD_FILE::SERVER; }
    DATABASE* database() const { return target; }
    // Whether the file being read has what files of `first_version` brought.
    bool has(uint16_t first_version) const { return file_version >= first_version; }

    // Reads one field. A fixed-width value is stored only when all its
    // bytes came, so a short file never leaves a field torn.
    template <typename VALUE>
    [[nodiscard]] bool operator()(VALUE& value)
    {
        if constexpr (std::is_array_v<VALUE>) {
            for (auto& element : value)
                if (!(*this)(element))
                    return false;
            return true;
        } else if constexpr (std::is_integral_v<VALUE> || std::is_enum_v<VALUE>) {
            static_assert(!std::is_same_v<VALUE, bool>,
                "a yes-or-no byte is read through yes_or_no_byte, which tells one other than 0 or 1");
            using RAW = std::conditional_t<sizeof(VALUE) == 1, uint8_t,
                std::conditional_t<sizeof(VALUE) == 2, uint16_t, std::conditional_t<sizeof(VALUE) == 4, uint32_t, uint64_t>>>;
            RAW raw {};
            if (!read_raw(raw))
                return false;
            value = VALUE(raw);
            return true;
        } else if constexpr (std::is_same_v<VALUE, float>) {
            uint32_t bits = 0;
            if (!input.read_unsigned_long(bits))
                return false;
            value = std::bit_cast<float>(bits);
            return true;
        } else if constexpr (std::is_same_v<VALUE, double>) {
            return input.read_double(value);
        } else if constexpr (IS_SHORT_LIST<VALUE>) {
            return read_short_list(value);
        } else if constexpr (requires { value.transfer_fields(*this); }) {
            return value.transfer_fields(*this);
        } else if constexpr (requires { value.read_from_stream(input); }) {
            return value.read_from_stream(input);
        } else {
            return value.read(input);
        }
    }

    // A counted list of owned entries, each read into a new entry; one that
    // fails is deleted.
    template <typename COUNT, typename LIST, typename ENTRY>
    [[nodiscard]] bool owned_list(LIST& items, int32_t most, ENTRY&& entry)
    {
        static_assert(std::is_integral_v<COUNT>, "a list's count is an integer");
        using ITEM = std::remove_pointer_t<std::remove_cvref_t<decltype(items.get(0))>>;
        COUNT count = 0;
        if (!(*this)(count) || int64_t(count) > most)
            return false;
        items.clear();
        for (int64_t i = 0; i < int64_t(count); ++i) {
            ITEM* item = new ITEM;
            if (!entry(*this, *item)) {
                delete item;
                return false;
            }
            items.add(item);
        }
        return true;
    }

    // A run a writer puts together in a block; read as it comes.
    template <int32_t CAPACITY, typename RUN>
    [[nodiscard]] bool block(RUN&& run)
    {
        return run(*this);
    }

    // A field the record keeps nothing of: read and dropped.
    template <typename VALUE>
    [[nodiscard]] bool discarded(const VALUE& written)
    {
        VALUE dropped = written;
        return (*this)(dropped);
    }

    // A field that files before `first_version` lack: read from files that
    // have it, set to `absent` for older ones.
    template <typename VALUE, typename ABSENT>
    [[nodiscard]] bool since(uint16_t first_version, VALUE& value, const ABSENT& absent)
    {
        if (file_version < first_version) {
            value = absent;
            return true;
        }
        return (*this)(value);
    }

    // A field that files before `first_version` lack, left as it is when
    // reading them.
    template <typename VALUE>
    [[nodiscard]] bool since(uint16_t first_version, VALUE& value)
    {
        return file_version < first_version || (*this)(value);
    }

    // A field the server form of a file carries and the main form leaves
    // out; left as it is when reading the main form.
    template <typename VALUE>
    [[nodiscard]] bool server_only(VALUE& value)
    {
        return !is_server_file() || (*this)(value);
    }

    // A counted list: a count above `most` is a damaged file. The list is
    // emptied once the count is read and each entry is added as it comes.
    // A ring that keeps its latest entries names `shortened`, noted when it
    // holds fewer than its count, since a save counts those it holds.
    template <typename COUNT, typename LIST, typename ENTRY>
    [[nodiscard]] bool list(LIST& items, int32_t most, ENTRY&& entry, MENDED_VALUE shortened = MENDED_VALUE::COUNT)
    {
        static_assert(std::is_integral_v<COUNT>, "a list's count is an integer");
        COUNT count = 0;
        if (!(*this)(count) || int64_t(count) > most)
            return false;
        items.clear();
        for (int64_t i = 0; i < int64_t(count); ++i) {
            std::remove_cvref_t<decltype(items.get(0))> item {};
            if (!entry(*this, item))
                return false;
            items.add(item);
        }
        if (shortened != MENDED_VALUE::COUNT && int64_t(items.get_count()) != int64_t(count))
            note_mended_value(target, shortened);
        return true;
    }

private:
    template <typename ELEMENT>
    bool read_short_list(std::vector<ELEMENT>& list)
    {
        list.clear();
        int8_t count = 0;
        if (!input.read_byte(count) || count < 0)
            return false;
        for (int32_t i = 0; i < count; ++i) {
            ELEMENT element {};
            if (!(*this)(element))
                return false;
            list.push_back(element);
        }
        return true;
    }

    template <typename RAW>
    bool read_raw(RAW& raw)
    {
        if constexpr (sizeof(RAW) == 1)
            return input.read_byte(raw);
        else if constexpr (sizeof(RAW) == 2)
            return input.read_unsigned_short(raw);
        else if constexpr (sizeof(RAW) == 4)
            return input.read_unsigned_long(raw);
        else {
            static_assert(sizeof(RAW) == 8, "a field of 8, 16, 32 or 64 bits");
            int64_t wide = 0;
            if (!input.read_large(wide))
                return false;
            raw = RAW(wide);
            return true;
        }
    }

    INPUT_STREAM& input;
    uint16_t file_version;
    RECORD_FILE file_kind;
    DATABASE* target;
};

class RECORD_WRITER {
public:
    static constexpr bool READING = false;

    explicit RECORD_WRITER(OUTPUT_STREAM& stream, RECORD_FILE file = RECORD_FILE::MAIN)
        : output(stream), file_kind(file)
    {
    }

    OUTPUT_STREAM& stream() const { return output; }
    RECORD_FILE file() const { return file_kind; }
    bool is_server_file() const { return file_kind == RECORD_FILE::SERVER; }
    // A writer writes the current format, which has every field.
    static constexpr bool has(uint16_t) { return true; }

    template <typename VALUE>
    [[nodiscard]] bool operator()(const VALUE& value)
    {
        if constexpr (std::is_array_v<VALUE>) {
            for (const auto& element : value)
                if (!(*this)(element))
                    return false;
            return true;
        } else if constexpr (std::is_integral_v<VALUE> || std::is_enum_v<VALUE>) {
            if constexpr (sizeof(VALUE) == 1)
                return output.write_byte(uint8_t(value));
            else if constexpr (sizeof(VALUE) == 2)
                return output.write_unsigned_short(uint16_t(value));
            else if constexpr (sizeof(VALUE) == 4)
                return output.write_unsigned_long(uint32_t(value));
            else
                return output.write_large(int64_t(value));
        } else if constexpr (std::is_same_v<VALUE, float>) {
            return output.write_unsigned_long(std::bit_cast<uint32_t>(value));
        } else if constexpr (std::is_same_v<VALUE, double>) {
            return output.write_double(value);
        } else if constexpr (IS_SHORT_LIST<VALUE>) {
            return write_short_list(value);
        } else if constexpr (requires { const_cast<VALUE&>(value).transfer_fields(*this); }) {
            // The list only reads the fields when given a writer.
            return const_cast<VALUE&>(value).transfer_fields(*this);
        } else if constexpr (requires { value.write_to_stream(output); }) {
            return value.write_to_stream(output);
        } else {
            return value.write(output);
        }
    }

    template <typename VALUE>
    [[nodiscard]] bool discarded(const VALUE& written)
    {
        return (*this)(written);
    }

    template <typename COUNT, typename LIST, typename ENTRY>
    [[nodiscard]] bool owned_list(const LIST& items, int32_t, ENTRY&& entry)
    {
        static_assert(std::is_integral_v<COUNT>, "a list's count is an integer");
        using INDEX = decltype(items.get_count());
        int64_t count = 0;
        for (int64_t i = 0; i < int64_t(items.get_count()); ++i)
            if (items.get(INDEX(i)))
                ++count;
        if (!(*this)(COUNT(count)))
            return false;
        for (int64_t i = 0; i < int64_t(items.get_count()); ++i)
            if (auto* item = items.get(INDEX(i)))
                if (!entry(*this, *item))
                    return false;
        return true;
    }

    template <int32_t CAPACITY, typename RUN>
    [[nodiscard]] bool block(RUN&& run);

    template <typename VALUE, typename ABSENT>
    [[nodiscard]] bool since(uint16_t, const VALUE& value, const ABSENT&)
    {
        return (*this)(value);
    }

    template <typename VALUE>
    [[nodiscard]] bool since(uint16_t, const VALUE& value)
    {
        return (*this)(value);
    }

    template <typename VALUE>
    [[nodiscard]] bool server_only(const VALUE& value)
    {
        return !is_server_file() || (*this)(value);
    }

    template <typename COUNT, typename LIST, typename ENTRY>
    [[nodiscard]] bool list(const LIST& items, int32_t, ENTRY&& entry, MENDED_VALUE = MENDED_VALUE::COUNT)
    {
        static_assert(std::is_integral_v<COUNT>, "a list's count is an integer");
        if (!(*this)(COUNT(items.get_count())))
            return false;
        for (int64_t i = 0; i < int64_t(items.get_count()); ++i) {
            auto item = items.get(decltype(items.get_count())(i));
            if (!entry(*this, item))
                return false;
        }
        return true;
    }

private:
    template <typename ELEMENT>
    bool write_short_list(const std::vector<ELEMENT>& list)
    {
        const size_t count = list.size() > size_t(MAXIMUM_SHORT_LIST) ? size_t(MAXIMUM_SHORT_LIST) : list.size();
        if (!output.write_byte(uint8_t(count)))
            return false;
        for (size_t i = 0; i < count; ++i)
            if (!(*this)(list[i]))
                return false;
        return true;
    }

    OUTPUT_STREAM& output;
    RECORD_FILE file_kind;
};

// A date carried as its day and year, without a TQ_DATE's time.
template <typename DATE>
struct DAY_AND_YEAR {
    DATE& date;
};
template <typename DATE>
DAY_AND_YEAR<DATE> day_and_year(DATE& date)
{
    return { date };
}

// n bytes as they lie, never swapped.
template <typename BYTE>
struct BYTE_RUN {
    static_assert(sizeof(BYTE) == 1, "a run of single bytes");
    BYTE* bytes;
    int32_t count;
};
template <typename BYTE>
BYTE_RUN<BYTE> byte_run(BYTE* bytes, int32_t count)
{
    return { bytes, count };
}

template <typename VALUE>
struct IS_DAY_AND_YEAR : std::false_type { };
template <typename DATE>
struct IS_DAY_AND_YEAR<DAY_AND_YEAR<DATE>> : std::true_type { };
template <typename VALUE>
struct IS_BYTE_RUN : std::false_type { };
template <typename BYTE>
struct IS_BYTE_RUN<BYTE_RUN<BYTE>> : std::true_type { };

// Puts a run of fixed-width fields into a FIELD_BLOCK, which reaches the
// stream in one write; the block may hold more than the run (a class byte
// before it, the identity after it). Besides numbers it takes a
// TQ_SHORT_DATE (its day and year), `day_and_year(date)`, `byte_run(bytes,
// n)` and anything that puts itself into a block (a stored reference).
template <int32_t CAPACITY>
class BLOCK_FIELD_WRITER {
public:
    static constexpr bool READING = false;

    explicit BLOCK_FIELD_WRITER(FIELD_BLOCK<CAPACITY>& block) : block(block) { }

    // A writer writes the current format, which has every field: the
    // block writes the list a RECORD_READER reads field by field, gates
    // and all.
    static constexpr bool has(uint16_t) { return true; }

    template <typename VALUE>
    [[nodiscard, gnu::always_inline]] bool operator()(const VALUE& value)
    {
        if constexpr (std::is_integral_v<VALUE> || std::is_enum_v<VALUE>) {
            if constexpr (sizeof(VALUE) == 1)
                block.put_byte(uint8_t(value));
            else if constexpr (sizeof(VALUE) == 2)
                block.put_unsigned_short(uint16_t(value));
            else if constexpr (sizeof(VALUE) == 4)
                block.put_unsigned_long(uint32_t(value));
            else
                block.put_large(int64_t(value));
        } else if constexpr (std::is_same_v<VALUE, float>) {
            block.put_unsigned_long(std::bit_cast<uint32_t>(value));
        } else if constexpr (std::is_same_v<VALUE, double>) {
            block.put_double(value);
        } else if constexpr (std::is_same_v<VALUE, TQ_SHORT_DATE>) {
            value.put_day_and_year(block);
        } else if constexpr (IS_DAY_AND_YEAR<VALUE>::value) {
            value.date.put_day_and_year(block);
        } else if constexpr (IS_BYTE_RUN<VALUE>::value) {
            block.put_bytes(value.bytes, value.count);
        } else if constexpr (requires { value.put(block); }) {
            value.put(block);
        } else {
            static_assert(sizeof(VALUE) == 0, "a field a run cannot carry");
        }
        return true;
    }

    template <typename VALUE, typename ABSENT>
    [[nodiscard, gnu::always_inline]] bool since(uint16_t, const VALUE& value, const ABSENT&)
    {
        return (*this)(value);
    }
    template <typename VALUE>
    [[nodiscard, gnu::always_inline]] bool since(uint16_t, const VALUE& value)
    {
        return (*this)(value);
    }

private:
    FIELD_BLOCK<CAPACITY>& block;
};

template <int32_t CAPACITY, typename RUN>
bool RECORD_WRITER::block(RUN&& run)
{
    FIELD_BLOCK<CAPACITY> fields(output);
    BLOCK_FIELD_WRITER block_writer(fields);
    return run(block_writer) && fields.write_to(output);
}

// What linking a record's references needs once its file is read: the
// database whose tables the stored indices point into, and which file the
// record came from.
class RECORD_LINKER {
public:
    explicit RECORD_LINKER(DATABASE* database, RECORD_FILE file = RECORD_FILE::MAIN)
        : target(database), file_kind(file)
    {
    }

    DATABASE* database() const { return target; }
    RECORD_FILE file() const { return file_kind; }
    bool is_server_file() const { return file_kind == RECORD_FILE::SERVER; }

    // Runs `link` with the database and answers true: without a database
    // (or, for a record whose references only a server file holds, in a
    // main file) there is nothing to link.
    template <typename LINK>
    bool link_in_database(RECORD_FILES files, LINK&& link) const
    {
        if (target && (files == RECORD_FILES::EVERY_FILE || is_server_file()))
            link(target);
        return true;
    }
    template <typename LINK>
    bool link_in_database(LINK&& link) const
    {
        return link_in_database(RECORD_FILES::EVERY_FILE, link);
    }

private:
    DATABASE* target;
    RECORD_FILE file_kind;
};

// The file kind a loader's flag stands for.
constexpr RECORD_FILE record_file(bool server)
{
    return server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN;
}

// Writing runs the same list as reading, with any writer (a stream's or a
// block's); the list only reads the fields when given a writer, so handing
// it the record without const is sound. The record's whole list:
//
//     write_fields(*this, writer)
//
// or one of its runs, which a writer puts in a block of its own:
//
//     write_fields(*this, [&](RECORD& listed) { return listed.transfer_head_run(head_fields); })
template <typename RECORD, typename FIELDS>
    requires(!FIELDS::READING)
[[nodiscard, gnu::always_inline]] inline bool write_fields(const RECORD& record, FIELDS& fields)
{
    return const_cast<RECORD&>(record).transfer_fields(fields);
}

template <typename RECORD, typename LIST>
    requires(!requires { std::remove_cvref_t<LIST>::READING; } && std::is_invocable_r_v<bool, LIST&, RECORD&>)
[[nodiscard, gnu::always_inline]] inline bool write_fields(const RECORD& record, LIST&& list)
{
    return list(const_cast<RECORD&>(record));
}

// The read and write of a record whose class lists its own fields and then
// hands over to the class below it, BASE: its own fields in list order,
// then BASE's part. The loader writes the class byte before a record of the
// table; a class written as a base's part leaves it out.
template <typename BASE, typename RECORD>
[[nodiscard]] bool read_listed_record(RECORD& record, RECORD_READER& reader)
{
    return record.transfer_fields(reader) && record.BASE::read_from_database(reader, RECORD_PARTS::OWN);
}

template <typename BASE, typename RECORD>
[[nodiscard]] bool write_listed_record(
    const RECORD& record, RECORD_WRITER& writer, CLASS_BYTE_USE class_byte, uint8_t class_value = 0)
{
    return (class_byte == CLASS_BYTE_USE::OMITTED || writer.stream().write_byte(class_value))
        && write_fields(record, writer) && record.BASE::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

// The version a reader of a part is given where no version of the files
// changed the part's stream form.
constexpr uint16_t ANY_VERSION = 0;

// A part that stands in a stream by itself, outside a record's table, read
// and written through its field list alone, with what the list takes
// beside the reader or writer (the database, a writer's choice). No
// version of the files changed such a part.
template <typename PART, typename... CONTEXT>
[[nodiscard]] bool read_part(PART& part, INPUT_STREAM& stream, CONTEXT&&... context)
{
    RECORD_READER reader(stream, ANY_VERSION);
    return part.transfer_fields(reader, context...);
}

template <typename PART, typename... CONTEXT>
[[nodiscard]] bool write_part(const PART& part, OUTPUT_STREAM& stream, CONTEXT&&... context)
{
    RECORD_WRITER writer(stream);
    return write_fields(part, [&](PART& listed) { return listed.transfer_fields(writer, context...); });
}
