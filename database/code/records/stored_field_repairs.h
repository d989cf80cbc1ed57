#pragma once
#include "database/code/files/mended_values.h"
#include "database/code/records/stored_fields.h"

#include <cstdint>
#include <type_traits>

// Forms of a record's field list (see stored_fields.h) for what a reader
// does that a writer does not undo: values mended once they are read,
// fields of older files read and dropped, values made up for older files,
// yes-or-no bytes and owned parts behind a presence flag. Each is a free
// function taking the list's reader or writer, so it serves a
// RECORD_READER, a RECORD_WRITER and a block writer alike:
//
//     return fields(reputation) && after_reading(fields, [&] { repair(); })
//         && dropped_before<uint32_t>(fields, FIRST_VERSION_WITHOUT_OLD_WORD)
//         && optional_part<uint8_t>(fields, history, MENDED_VALUE::CLUB_PRESENCE_FLAG);

// Runs `repair` when reading, at this point of the list; a writer writes
// the values as they stand, so the repaired values are what the next save
// stores.
template <typename FIELDS, typename REPAIR>
[[nodiscard]] bool after_reading(FIELDS&, REPAIR&& repair)
{
    if constexpr (FIELDS::READING)
        repair();
    return true;
}

// A field files before `first_version_without` carry and newer ones lack:
// read and dropped from those, never written.
template <typename VALUE, typename FIELDS>
[[nodiscard]] bool dropped_before(FIELDS& fields, uint16_t first_version_without)
{
    if constexpr (FIELDS::READING) {
        if (!fields.has(first_version_without)) {
            VALUE dropped {};
            return fields(dropped);
        }
    }
    return true;
}

// A field the record keeps nothing of, in any list (a block's run too):
// read and dropped, written as `written`.
template <typename FIELDS, typename VALUE>
[[nodiscard]] bool dropped_field(FIELDS& fields, const VALUE& written)
{
    if constexpr (FIELDS::READING) {
        VALUE dropped = written;
        return fields(dropped);
    } else {
        return fields(written);
    }
}

// A field files before `first_version` lack; reading those sets it to what
// `make_absent()` answers, called only then (a drawn value must not be
// drawn for files that carry the field).
template <typename FIELDS, typename VALUE, typename MAKE>
[[nodiscard]] bool since_made(FIELDS& fields, uint16_t first_version, VALUE& value, MAKE&& make_absent)
{
    if constexpr (FIELDS::READING) {
        if (!fields.has(first_version)) {
            value = make_absent();
            return true;
        }
    }
    return fields(value);
}

// A yes-or-no field stored as a byte, 1 for yes and 0 for no: reading
// takes any byte but 0 for yes and notes one other than 1 as `mended`,
// since the save writes 1 for it. The readers refuse a bool field of
// their own, so that every such byte comes this way.
template <typename FIELDS>
[[nodiscard]] bool yes_or_no_byte(FIELDS& fields, bool& yes, MENDED_VALUE mended)
{
    uint8_t stored = yes ? 1 : 0;
    if (!fields(stored))
        return false;
    if constexpr (FIELDS::READING) {
        if (stored > 1)
            note_mended_value(fields.database(), mended);
        yes = stored != 0;
    }
    return true;
}

// An owned part behind a presence flag of type PRESENCE: reading deletes
// the part held, then reads a new one when the flag is not 0 (a part that
// fails stays, read as far as it went); a writer writes 1 and the part, or
// 0 without one. A flag other than 0 or 1 is noted as `mended`, since the
// save writes 1 for it.
template <typename PRESENCE, typename FIELDS, typename PART>
[[nodiscard]] bool optional_part(FIELDS& fields, PART*& part, MENDED_VALUE mended)
{
    static_assert(std::is_integral_v<PRESENCE>, "a presence flag is an integer");
    if constexpr (FIELDS::READING) {
        PRESENCE presence = 0;
        if (!fields(presence))
            return false;
        delete part;
        part = nullptr;
        if (presence == 0)
            return true;
        if (presence != 1)
            note_mended_value(fields.database(), mended);
        part = new PART;
        return fields(*part);
    } else {
        return fields(PRESENCE(part ? 1 : 0)) && (!part || fields(*part));
    }
}
