/*
 * Moves the personality and staff attribute values of a person between the people file's stream
 * and memory, and maps each value to the tag the editor knows it by. One field order ties
 * everything together: the index a caller passes, the position in the tag table and the place in
 * the stream agree, so a value added or moved in one must be moved in the others. The tag lookups
 * share two bounds-checked table helpers. Reading the staff attributes also depends on the file
 * version, because older files hold a shorter run.
 */
#include "database/code/records/people/person_data.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

namespace {

// The editor's property tag of a field of the table; 0 outside it.
template <int32_t COUNT>
uint32_t tag_at(const uint32_t (&tags)[COUNT], int32_t field)
{
    // COUNT is deduced from the table, so the check follows its length: in the 40-entry table,
    // index 39 is read while 40 and -1 answer 0.
    if (field < 0 || field >= COUNT)
        return 0;
    return tags[field];
}

// The field of a tag; -1 for a tag that names none. Tag 0 stands for a
// field without a tag and names nothing.
template <int32_t COUNT>
int32_t field_of_tag(const uint32_t (&tags)[COUNT], uint32_t tag)
{
    // The scan must refuse tag 0 itself, since the staff table stores 0 at index 38 and a search
    // for 0 would otherwise answer 38.
    for (int32_t field = 0; field < COUNT; ++field)
        if (tag != 0 && tags[field] == tag)
            return field;
    return -1;
}

} // namespace

// [SECTION] PERSON_DATA

static constexpr uint32_t PERSON_DATA_TAGS[PERSON_DATA::FIELD_COUNT] = {
    four_char_code("adpt"),
    four_char_code("ambt"),
    four_char_code("loyl"),
    four_char_code("pres"),
    four_char_code("prof"),
    four_char_code("sprt"),
    four_char_code("temp"),
    four_char_code("cntv"),
};

template <typename FIELDS>
bool PERSON_DATA::transfer_fields(FIELDS& fields)
{
    // The order of these calls is the byte order in the stream, so swapping two would load
    // existing files into the wrong fields. The chain stops at the first field that fails and
    // answers false; fields before it have already been transferred.
    return fields(adaptability) && fields(ambition) && fields(loyalty) && fields(pressure) && fields(professionalism)
        && fields(sportsmanship) && fields(temperament) && fields(controversy);
}

// The header declares this instantiation extern, so other sources link against this one. It
// belongs in this file because the body of transfer_fields is visible only here.
template class SERVER_RUN_RECORD<PERSON_DATA>;

int8_t PERSON_DATA::get_value(int32_t field) const
{
    switch (field) {
    case ADAPTABILITY: return adaptability;
    case AMBITION: return ambition;
    case LOYALTY: return loyalty;
    case PRESSURE: return pressure;
    case PROFESSIONALISM: return professionalism;
    case SPORTSMANSHIP: return sportsmanship;
    case TEMPERAMENT: return temperament;
    case CONTROVERSY: return controversy;
    }
    return 0;
}

void PERSON_DATA::set_value(int32_t field, int8_t value)
{
    switch (field) {
    case ADAPTABILITY: adaptability = value; return;
    case AMBITION: ambition = value; return;
    case LOYALTY: loyalty = value; return;
    case PRESSURE: pressure = value; return;
    case PROFESSIONALISM: professionalism = value; return;
    case SPORTSMANSHIP: sportsmanship = value; return;
    case TEMPERAMENT: temperament = value; return;
    case CONTROVERSY: controversy = value; return;
    }
}

uint32_t PERSON_DATA::get_field_tag(int32_t field)
{
    return tag_at(PERSON_DATA_TAGS, field);
}

int32_t PERSON_DATA::find_field_by_tag(uint32_t tag)
{
    // Tags are unique only within their own table: 'temp' is field 6 here but byte 24 of the staff
    // attributes, so the caller must pick the lookup that suits the record.
    return field_of_tag(PERSON_DATA_TAGS, tag);
}

// [SECTION] BASE_NON_PLAYING_DATA

static constexpr uint32_t NON_PLAYING_DATA_TAGS[BASE_NON_PLAYING_DATA::VALUE_COUNT] = {
    four_char_code("attk"), four_char_code("buss"), four_char_code("tchq"), four_char_code("drct"),
    four_char_code("dcpl"), four_char_code("free"), four_char_code("intr"), four_char_code("mark"),
    four_char_code("offs"), four_char_code("patn"), four_char_code("prss"), four_char_code("rsrs"),
    four_char_code("yung"), four_char_code("detr"), four_char_code("buyg"), four_char_code("mind"),
    four_char_code("sitg"), four_char_code("uply"), four_char_code("subs"), four_char_code("dept"),
    four_char_code("flam"), four_char_code("flex"), four_char_code("hatr"), four_char_code("sqro"),
    four_char_code("temp"), four_char_code("widt"), four_char_code("cchg"), four_char_code("chgk"),
    four_char_code("judg"), four_char_code("potn"), four_char_code("manh"), four_char_code("motv"),
    four_char_code("phys"), four_char_code("tcts"), four_char_code("coat"), four_char_code("code"),
    four_char_code("cofi"), four_char_code("come"), 0, four_char_code("cota"),
};

void BASE_NON_PLAYING_DATA::clear()
{
    for (uint8_t& value : values)
        value = 0;
}

uint32_t BASE_NON_PLAYING_DATA::get_value_tag(int32_t index)
{
    return tag_at(NON_PLAYING_DATA_TAGS, index);
}

// Byte 38 has no tag.
int32_t BASE_NON_PLAYING_DATA::find_value_by_tag(uint32_t tag)
{
    return field_of_tag(NON_PLAYING_DATA_TAGS, tag);
}

// [SECTION] NON_PLAYING_DATA

template <typename FIELDS>
bool NON_PLAYING_DATA::transfer_fields(FIELDS& fields)
{
    return fields(byte_run(values, VALUE_COUNT));
}

// A version 253 file takes the short branch and fills bytes 0-33; a version 254 file fills 0-39.
// Asking for 40 bytes from the older form would consume six that belong to whatever follows in the
// stream.
bool NON_PLAYING_DATA::read_run(RECORD_READER& reader)
{
    // Older files hold the first 34 alone.
    if (!reader.has(FIRST_VERSION_WITH_ALL_VALUES))
        return read_field_run<OLD_VALUE_COUNT>(
            reader.stream(), [this](auto& run) { return run(byte_run(values, OLD_VALUE_COUNT)); });
    return read_field_run<VALUE_COUNT>(reader.stream(), [this](auto& run) { return transfer_fields(run); });
}

template class SERVER_RUN_RECORD<NON_PLAYING_DATA>;
