/*
 * Holds a player's rating values with two further bytes and moves them through streams.
 * BASE_PLAYING_DATA stores the flag byte and then the values, while PLAYING_DATA lists the values
 * and then the extra byte, so the two layouts are not interchangeable. get_value_tag turns an
 * index into the values into a four-character tag.
 */
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"


void BASE_PLAYING_DATA::clear()
{
    for (uint8_t& value : values)
        value = 0;
    flag_byte = 0;
    extra_byte = 0;
}

bool BASE_PLAYING_DATA::write(OUTPUT_STREAM& stream) const
{
    // The flag byte leads and extra_byte is not part of this layout; read has to follow the same
    // order.
    if (!stream.write_byte(flag_byte))
        return false;
    for (uint8_t value : values)
        if (!stream.write_byte(value))
            return false;
    return true;
}

bool BASE_PLAYING_DATA::read(INPUT_STREAM& stream)
{
    if (!stream.read_byte(flag_byte))
        return false;
    // A stream that fails partway leaves the values read so far in place, so after false the
    // record mixes old and new. extra_byte keeps what it held in either case.
    for (uint8_t& value : values)
        if (!stream.read_byte(value))
            return false;
    return true;
}

uint32_t BASE_PLAYING_DATA::get_value_tag(int32_t index)
{
    // The place in this list is the index into values, so moving a tag relabels a stored value.
    // Some tags occur twice: "free" at 8 and 60, "rght" at 9 and 50, "left" at 10 and 49, "long"
    // at 29 and 55. A tag alone therefore does not identify one value.
    static constexpr uint32_t TAGS[VALUE_COUNT] = {
        // The position ratings.
        four_char_code("goal"), four_char_code("swep"),
        four_char_code("defn"), four_char_code("defm"),
        four_char_code("midf"), four_char_code("atkm"),
        four_char_code("attk"), four_char_code("wing"),
        four_char_code("free"), four_char_code("rght"),
        four_char_code("left"), four_char_code("cent"),
        four_char_code("defl"), four_char_code("defc"),
        four_char_code("defr"), four_char_code("demc"),
        four_char_code("midl"), four_char_code("midc"),
        four_char_code("midr"), four_char_code("atml"),
        four_char_code("atmc"), four_char_code("atmr"),
        four_char_code("attc"), four_char_code("wbls"),
        four_char_code("wbrs"),
        // The playing attributes, "Crossing" (25) to "Concentration" (78).
        four_char_code("cros"), four_char_code("drbl"),
        four_char_code("fnsh"), four_char_code("head"),
        four_char_code("long"), four_char_code("mark"),
        four_char_code("move"), four_char_code("pass"),
        four_char_code("pens"), four_char_code("tack"),
        four_char_code("visn"), four_char_code("hand"),
        four_char_code("arel"), four_char_code("cmnd"),
        four_char_code("comm"), four_char_code("kick"),
        four_char_code("thrw"), four_char_code("antp"),
        four_char_code("desc"), four_char_code("oneo"),
        four_char_code("posn"), four_char_code("rflx"),
        four_char_code("frst"), four_char_code("tcnq"),
        four_char_code("left"), four_char_code("rght"),
        four_char_code("flar"), four_char_code("corn"),
        four_char_code("team"), four_char_code("work"),
        four_char_code("long"), four_char_code("esnt"),
        four_char_code("rush"), four_char_code("pnch"),
        four_char_code("accl"), four_char_code("free"),
        four_char_code("srng"), four_char_code("stmn"),
        four_char_code("pace"), four_char_code("jump"),
        four_char_code("lead"), four_char_code("drty"),
        four_char_code("baln"), four_char_code("brvr"),
        four_char_code("cnst"), four_char_code("agrs"),
        four_char_code("aglt"), four_char_code("impr"),
        four_char_code("injy"), four_char_code("vers"),
        four_char_code("natr"), four_char_code("detr"),
        four_char_code("cosu"), four_char_code("conc"),
    };
    // Index 0 gives "goal" and 78 gives "conc"; an index outside the table gives 0 instead of
    // reading past the array.
    if (index < 0 || index >= VALUE_COUNT)
        return 0;
    return TAGS[index];
}

// [SECTION] PLAYING_DATA

template <typename FIELDS>
bool PLAYING_DATA::transfer_fields(FIELDS& fields)
{
    // The values travel as one run, and extra_byte is tried only if that run succeeds. flag_byte
    // is not listed.
    return fields(byte_run(values, VALUE_COUNT)) && fields(extra_byte);
}

// The explicit instantiation stands after transfer_fields because that template's body is defined
// in this source, and the record's code needs it visible to be generated.
template class SERVER_RUN_RECORD<PLAYING_DATA>;
