#pragma once
#include "database/code/database_record.h"
#include "database/code/records/stored_field_repairs.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/field_block.h"
#include "tqos/text/date.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <type_traits>

// The block forms of a record's field list (see stored_fields.h): a run of
// fixed-width fields that a record reads in one go from a FIXED_FIELD_BLOCK
// and writes in one go through a FIELD_BLOCK, listed once for both:
//
//     template <typename RUN>
//     bool transfer_body(RUN& run)
//     {
//         return run(reputation) && run(nation) && run(day_and_year(born));
//     }
//
//     // Reading: the run's 10 bytes in one go, then its fields.
//     read_field_run<10>(stream, [this](auto& run) { return transfer_body(run); });
//
//     // Writing: into a block that may hold more (a class byte before the
//     // run, the identity after it), written in one go.
//     FIELD_BLOCK<1 + 10> block(stream);
//     block.put_byte(0);
//     BLOCK_FIELD_WRITER fields(block);
//     write_fields(*this, [&](RECORD& listed) { return listed.transfer_body(fields); });
//     block.write_to(stream);
//
// The persons are read and written by the hundred thousand; a block costs
// one check of the stream for the run instead of one per field, and its
// steps cannot fail once the run is read (or the block sized), so the
// list's `&&` chain folds away. A run's size is fixed, so a field that
// only some file versions have stands outside it.
//
// A list of more than a few fields is defined `[[gnu::always_inline]]
// inline`: out of line, it is handed the block's address, and every byte
// it stores may then alias the block's fill count and cursor, which the
// compiler reloads after each field.
//
// Besides what the stream forms take (integers, floats, doubles, stored
// references, a TQ_SHORT_DATE, whose stream form is its day and year), a
// run holds a TQ_DATE as its day and year alone (`day_and_year(date)`) and
// a run of raw bytes (`byte_run(bytes, n)`).
//
// The writer, BLOCK_FIELD_WRITER, is the one RECORD_WRITER's `block` form
// uses (stored_fields.h). A list whose reading has version gates can still
// be written as one block: it takes `since` as RECORD_WRITER does, so the
// same list reads with a RECORD_READER and writes into a block.

// Takes a run's fields from the bytes of a block already read whole.
class BLOCK_FIELD_READER {
public:
    static constexpr bool READING = true;

    explicit BLOCK_FIELD_READER(FIXED_FIELDS& fields) : run(fields) { }

    template <typename VALUE>
    [[gnu::always_inline]] bool operator()(VALUE& value)
    {
        if constexpr (std::is_integral_v<VALUE> || std::is_enum_v<VALUE>) {
            static_assert(!std::is_same_v<VALUE, bool>,
                "a yes-or-no byte is read through yes_or_no_byte, which tells one other than 0 or 1");
            using RAW = std::conditional_t<sizeof(VALUE) == 1, uint8_t,
                std::conditional_t<sizeof(VALUE) == 2, uint16_t, std::conditional_t<sizeof(VALUE) == 4, uint32_t, uint64_t>>>;
            value = VALUE(run.take<RAW>());
        } else if constexpr (std::is_same_v<VALUE, float>) {
            value = std::bit_cast<float>(run.take<uint32_t>());
        } else if constexpr (std::is_same_v<VALUE, double>) {
            value = run.take<double>();
        } else if constexpr (std::is_same_v<VALUE, STORED_REFERENCE>) {
            value.set_stored_index(run.take<uint32_t>());
        } else if constexpr (std::is_same_v<VALUE, TQ_SHORT_DATE>) {
            value.take_day_and_year(run);
        } else {
            static_assert(sizeof(VALUE) == 0, "a field a run cannot carry");
        }
        return true;
    }
    // The wrappers come as temporaries.
    template <typename DATE>
    [[gnu::always_inline]] bool operator()(DAY_AND_YEAR<DATE> field)
    {
        field.date.take_day_and_year(run);
        return true;
    }
    template <typename BYTE>
    [[gnu::always_inline]] bool operator()(BYTE_RUN<BYTE> field)
    {
        run.take_bytes(field.bytes, field.count);
        return true;
    }

private:
    FIXED_FIELDS& run;
};

// A field files before `first_version` store in the narrower READ_AS: read
// at that width from them and converted; read and written at its own width
// otherwise (a writer writes the current format).
template <typename READ_AS, typename FIELDS, typename VALUE>
[[nodiscard]] bool narrower_before(FIELDS& fields, uint16_t first_version, VALUE& value)
{
    static_assert(sizeof(READ_AS) < sizeof(VALUE), "a narrower form");
    if constexpr (std::is_same_v<FIELDS, RECORD_READER>) {
        if (!fields.has(first_version)) {
            READ_AS narrow = 0;
            if (!fields(narrow))
                return false;
            value = VALUE(narrow);
            return true;
        }
    }
    return fields(value);
}

// A field whose older, narrower form NARROW is widened without its sign.
template <typename NARROW, typename FIELDS, typename VALUE>
[[nodiscard]] bool widened_since(FIELDS& fields, uint16_t first_version, VALUE& value)
{
    return narrower_before<std::make_unsigned_t<NARROW>>(fields, first_version, value);
}

// A field whose older, narrower form NARROW is signed and widened with its
// sign.
template <typename NARROW, typename FIELDS, typename VALUE>
[[nodiscard]] bool sign_widened_since(FIELDS& fields, uint16_t first_version, VALUE& value)
{
    static_assert(std::is_signed_v<NARROW>, "a narrower signed form");
    return narrower_before<NARROW>(fields, first_version, value);
}

// Reads a run of SIZE bytes and hands its fields to `list`; false, setting
// nothing, when the stream ends inside the run.
template <int32_t SIZE, typename LIST>
[[nodiscard, gnu::always_inline]] inline bool read_field_run(INPUT_STREAM& stream, LIST&& list)
{
    FIXED_FIELD_BLOCK<SIZE> block;
    if (!block.read(stream))
        return false;
    FIXED_FIELDS fields = block.fields();
    BLOCK_FIELD_READER reader(fields);
    const bool listed = list(reader);
    assert(fields.is_used_up() && "the run's size is its fields' widths");
    return listed;
}

// [SECTION] Runs inside a field list
//
// A list read by a RECORD_READER and written by a RECORD_WRITER can hold
// runs that go out as one block:
//
//     fixed_run<28>(fields, [&](auto& run) { return run(a) && run(b); })
//         a run of fixed size: read in one go (nothing set when the stream
//         ends inside it), written in one go;
//     one_block<41>(fields, [&](auto& body) { return body.since(...) && ...; })
//         a stretch whose size depends on the file read (version gates,
//         fixed runs inside it): read as listed, written in one go, at most
//         CAPACITY bytes.
//
// Inside a block already being put together (a BLOCK_FIELD_WRITER) or a
// run already read (a BLOCK_FIELD_READER), either is its list alone, so
// the runs of a part can sit inside its owner's block.
template <int32_t CAPACITY, typename FIELDS, typename LIST>
[[nodiscard, gnu::always_inline]] inline bool one_block(FIELDS& fields, LIST&& list)
{
    if constexpr (std::is_same_v<FIELDS, RECORD_WRITER>) {
        FIELD_BLOCK<CAPACITY> block(fields.stream());
        BLOCK_FIELD_WRITER<CAPACITY> block_fields(block);
        return list(block_fields) && block.write_to(fields.stream());
    } else {
        return list(fields);
    }
}

template <int32_t SIZE, typename FIELDS, typename LIST>
[[nodiscard, gnu::always_inline]] inline bool fixed_run(FIELDS& fields, LIST&& list)
{
    if constexpr (std::is_same_v<FIELDS, RECORD_READER>)
        return read_field_run<SIZE>(fields.stream(), list);
    else
        return one_block<SIZE>(fields, list);
}

// A field read into the record and written from what the record answers
// at the time of writing (`written`), so that a save puts a stale stored
// value right.
template <typename FIELDS, typename VALUE>
[[nodiscard, gnu::always_inline]] inline bool written_as(FIELDS& fields, VALUE& field, const VALUE& written)
{
    if constexpr (FIELDS::READING)
        return fields(field);
    else
        return fields(written);
}

// [SECTION] Records whose body is one server-file run
//
// A record whose whole stored body is one fixed run that only the server
// file carries, then its identity (the person data tables, the playing
// histories). RECORD lists the run in `transfer_fields`, gives its size as
// RUN_SIZE and its record type as RECORD_TYPE, and may declare
// - `bool start_reading(const RECORD_READER&)`, run once the database is
//   known and before a byte is read (a value of the running game cleared);
// - `bool read_run(RECORD_READER&)`, which reads the run in its place (a run
//   that older files hold shorter).
// Such a record belongs to a record of a database; read alone it is
// nothing, so a reader without a database is refused. The run is read in
// one go, so that a short read tears no field.
//
// The writer begins with the class byte 0, the table's own class, whatever
// the caller asked (the loader reads that byte before every such record);
// then the run, in the server file; then the identity; all as one block.
//
// The run lists are defined in the records' .cpp files, so each record's
// .cpp instantiates its SERVER_RUN_RECORD once, after the list, and its
// header declares that instantiation `extern`.
template <typename RECORD>
class SERVER_RUN_RECORD : public DATABASE_RECORD {
public:
    int32_t get_record_type() const override;
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
};

template <typename RECORD>
int32_t SERVER_RUN_RECORD<RECORD>::get_record_type() const
{
    return RECORD::RECORD_TYPE;
}

template <typename RECORD>
bool SERVER_RUN_RECORD<RECORD>::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    if (!reader.database())
        return false;
    RECORD& record = static_cast<RECORD&>(*this);
    if constexpr (requires { record.start_reading(reader); }) {
        if (!record.start_reading(reader))
            return false;
    }
    if (reader.is_server_file()) {
        bool listed = false;
        if constexpr (requires { record.read_run(reader); })
            listed = record.read_run(reader);
        else
            listed = read_field_run<RECORD::RUN_SIZE>(
                reader.stream(), [&record](auto& run) { return record.transfer_fields(run); });
        if (!listed)
            return false;
    }
    return DATABASE_RECORD::read_from_database(reader, RECORD_PARTS::OWN);
}

template <typename RECORD>
bool SERVER_RUN_RECORD<RECORD>::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE) const
{
    FIELD_BLOCK<1 + RECORD::RUN_SIZE + IDENTITY_SIZE> block(writer.stream());
    block.put_byte(0);
    BLOCK_FIELD_WRITER fields(block);
    if (writer.is_server_file() && !write_fields(static_cast<const RECORD&>(*this), fields))
        return false;
    put_identity(block);
    return block.write_to(writer.stream());
}
