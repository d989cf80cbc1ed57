/*
 * Stores the name records that persons share, orders them, writes and reads lists of persons, and
 * builds the displayed text of a name. A name read from the file first holds only its nation's
 * index; link_references later swaps that for the record, and write_to_database can save it in
 * either state. The kinds of name differ here only in their class byte and record type. The
 * formatter at the end works on plain strings and needs none of the records.
 */
#include "database/code/records/people/person_names.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/references/message_references.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"

#include <cstring>
#include <initializer_list>

// [SECTION] PERSON_NAME

PERSON_NAME::PERSON_NAME() = default;

// A positive `fixed` starts the name at FIXED_USE_COUNT, anything else at 0.
PERSON_NAME::PERSON_NAME(const STRING& text, int32_t fixed, NATION* nation_record)
    : name(text), use_count(fixed > 0 ? FIXED_USE_COUNT : 0)
{
    set_nation(nation_record);
}

PERSON_NAME::~PERSON_NAME() = default;

void PERSON_NAME::set_nation(NATION* record)
{
    nation = record;
    // The record now decides. An index left over from reading would otherwise be linked later if
    // the record given is null.
    nation_index = NO_NATION_INDEX;
}

bool PERSON_NAME::is_family_name_first_nation(int32_t nation_unique_id)
{
    // These are unique ids, not table indices, so moving a nation within its table does not change
    // the answer.
    switch (nation_unique_id) {
    case 110:
    case 111:
    case 124:
    case 135:
    case 145:
        return true;
    default:
        return false;
    }
}

bool PERSON_NAME::has_family_name_first_nation() const
{
    // A name that has been read but not yet linked has no nation record and so answers false.
    return nation && is_family_name_first_nation(nation->get_unique_id());
}

uint8_t PERSON_NAME::get_class_byte() const
{
    return 0;
}

int32_t PERSON_NAME::get_record_type() const
{
    return RECORD_TYPE_NONE;
}

// The class byte that write_to_database puts in front is not read here, so the stream must already
// stand past it. The body goes into locals first, and a body that fails to read leaves the name as
// it was.
bool PERSON_NAME::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    STRING text;
    uint16_t count = 0;
    uint32_t index = NO_NATION_INDEX;
    if (!transfer_body(reader, text, count, index))
        return false;
    name = text;
    use_count = count;
    // Any earlier nation is dropped, because link_references does nothing while one is set.
    nation = nullptr;
    nation_index = index;
    return DATABASE_RECORD::read_from_database(reader, RECORD_PARTS::OWN);
}

bool PERSON_NAME::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    // Linked once: a later pass must not take the nation's present index
    // for the one the file stored.
    if (nation || nation_index == NO_NATION_INDEX || !database || !database->get_nation_table())
        return true;
    const DATABASE_TABLE_BASE* table = database->get_nation_table();
    // An index beyond the table names no nation.
    if (nation_index < uint32_t(table->get_count()))
        nation = dynamic_cast<NATION*>(table->get_record(int32_t(nation_index)));
    // Reached for an index beyond the table and for a slot that holds no nation. Clearing the
    // index ends the search for good: later passes return early and the name is saved without a
    // nation.
    if (!nation)
        nation_index = NO_NATION_INDEX;
    return true;
}

bool PERSON_NAME::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE) const
{
    // A linked nation is written at its present place; a name read and not
    // yet linked keeps the index it was read with.
    uint32_t index = nation_index;
    // A nation with a negative table index has no place to be written, so the name is saved as
    // having none.
    if (nation)
        index = nation->get_table_index() >= 0 ? uint32_t(nation->get_table_index()) : NO_NATION_INDEX;
    uint16_t count = use_count;
    // The order of the calls is the stream layout: class byte, body, then the base record, which
    // omits its class byte because it has already been written.
    return writer.stream().write_byte(get_class_byte()) && transfer_body(writer, name, count, index)
        && DATABASE_RECORD::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

// [SECTION] The kinds

PERSON_FIRST_NAME::~PERSON_FIRST_NAME() = default;

uint8_t PERSON_FIRST_NAME::get_class_byte() const
{
    return CLASS_BYTE;
}

int32_t PERSON_FIRST_NAME::get_record_type() const
{
    return RECORD_TYPE_FIRST_NAME;
}

PERSON_SECOND_NAME::~PERSON_SECOND_NAME() = default;

uint8_t PERSON_SECOND_NAME::get_class_byte() const
{
    return CLASS_BYTE;
}

int32_t PERSON_SECOND_NAME::get_record_type() const
{
    return RECORD_TYPE_SECOND_NAME;
}

PERSON_COMMON_NAME::~PERSON_COMMON_NAME() = default;

uint8_t PERSON_COMMON_NAME::get_class_byte() const
{
    return CLASS_BYTE;
}

int32_t PERSON_COMMON_NAME::get_record_type() const
{
    return RECORD_TYPE_COMMON_NAME;
}

// [SECTION] Order

namespace {

// -1, 0 or 1: never a difference, which overflows or, on unsigned values,
// wraps.
template <typename VALUE>
int three_way(VALUE a, VALUE b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// The arguments point to array elements that are themselves record pointers, hence the double
// step. The static_cast does not check the type, so the array may hold nothing but names and
// nulls.
int compare_person_names_by_nation(const void* a, const void* b)
{
    const auto* first = static_cast<const PERSON_NAME*>(*static_cast<DATABASE_RECORD* const*>(a));
    const auto* second = static_cast<const PERSON_NAME*>(*static_cast<DATABASE_RECORD* const*>(b));
    // The empty slots of a table being edited go to the end.
    if (!first || !second)
        return three_way(first == nullptr, second == nullptr);
    const DATABASE_RECORD* first_nation = first->get_nation();
    const DATABASE_RECORD* second_nation = second->get_nation();
    // Names without a nation go first, unlike empty slots: false against true gives -1. Two of
    // them compare equal whatever their use counts.
    if (!first_nation || !second_nation)
        return three_way(first_nation != nullptr, second_nation != nullptr);
    if (const int by_nation = three_way(first_nation->get_table_index(), second_nation->get_table_index()))
        return by_nation;
    // The arguments are swapped to put the most used name first: counts 40 and 12 give
    // three_way(12, 40) = -1.
    return three_way(second->get_use_count(), first->get_use_count());
}

// [SECTION] PERSON_STEP_ARRAY

PERSON_STEP_ARRAY::PERSON_STEP_ARRAY() = default;

PERSON_STEP_ARRAY::~PERSON_STEP_ARRAY() = default;

// No count is written. Null entries are skipped and a default reference closes the list, which is
// what read stops at.
bool PERSON_STEP_ARRAY::write(OUTPUT_STREAM& stream) const
{
    for (int32_t i = 0; i < count; ++i) {
        const PERSON* person = data[i];
        if (!person)
            continue;
        DATABASE_RECORD_REFERENCE reference;
        person->make_reference(reference);
        if (!reference.write_to_stream(stream))
            return false;
    }
    return DATABASE_RECORD_REFERENCE().write_to_stream(stream);
}

bool PERSON_STEP_ARRAY::read(INPUT_STREAM& stream)
{
    // The persons are not the array's to delete, so only its own storage goes.
    clear(/*delete_elements=*/false, /*free_memory=*/true);
    // Without a database the loop still reads up to the terminator, so the stream ends in the
    // right place, but no person is added.
    const DATABASE* database = get_database();
    const DATABASE_RECORD_REFERENCE empty;
    for (;;) {
        DATABASE_RECORD_REFERENCE reference;
        // A stream that ends before the terminator is a damaged list: stop,
        // never go round again on a read that failed.
        if (!reference.read_from_stream(stream))
            return false;
        // Any one of these marks ends the list, and this is the only way to succeed.
        if (reference.get_record_type_byte() == 0xFF
            || uint32_t(reference.get_index()) == DATABASE_RECORD_REFERENCE::INDEX_MASK || reference == empty)
            return true;
        DATABASE_RECORD* record = database ? find_by_packed_id(*database, reference) : nullptr;
        // A reference that finds no record, or one that is not a person, is passed over, so the
        // list can come back shorter than it was written.
        if (PERSON* person = dynamic_cast<PERSON*>(record))
            add(person);
    }
}

// [SECTION] Name formats

namespace {

// The four texts of a name, each null when missing or empty.
struct NAME_PARTS {
    const STRING* first;
    const STRING* second;
    const STRING* common;
    const STRING* nick;
};

// Turning an empty text into null lets the formats below test a pointer alone.
const STRING* present(const STRING* text)
{
    return text && !text->is_empty() ? text : nullptr;
}

bool format_has(const char* format, const char* word)
{
    return std::strstr(format, word) != nullptr;
}

// "<%string#1> <%string#2>" and the like, filled.
void fill_pattern(STRING& out, const char* pattern, const STRING& one, const STRING& two)
{
    // The pattern is translated before the names go in, so the names are not part of the text
    // looked up. The numbers, not the positions, decide which name fills which slot.
    out.assign_translated(pattern);
    out.substitute_string(1, one);
    out.substitute_string(2, two);
}

// The first present text of the list, into out; false (out unchanged)
// when none is.
bool first_present(STRING& out, std::initializer_list<const STRING*> texts)
{
    // The order of the list is the order of preference.
    for (const STRING* text : texts) {
        if (text) {
            out = *text;
            return true;
        }
    }
    return false;
}

void render_reversed_nocomma(STRING& out, const NAME_PARTS& name)
{
    // A common name replaces both others. Without one, first \"Anna\" and second \"Berg\" give
    // \"Berg Anna\".
    if (name.common)
        out = *name.common;
    else if (name.first && name.second)
        fill_pattern(out, "<%string#2> <%string#1>", *name.first, *name.second);
    else
        first_present(out, { name.second, name.first });
}

void render_reversed_nocomma_full(STRING& out, const NAME_PARTS& name)
{
    // Here the common name is the last resort, used only when there is neither a first nor a
    // second name.
    if (name.first && name.second)
        fill_pattern(out, "<%string#2> <%string#1>", *name.first, *name.second);
    else
        first_present(out, { name.second, name.first, name.common });
}

} // namespace

// Picks one form by looking for words in `format` and puts the text into `out`; the return value
// is false on every path. A new format word has to be placed with care: \"reversed_nocomma_full\"
// must be tested before \"full\", \"initial_surname\" before \"surname\", and \"reversed\" after
// all the words that begin with it.
bool person_name_text(STRING& out, const STRING* first, const STRING* second, const STRING* common,
    const STRING* nick, const char* format, bool family_name_first)
{
    const NAME_PARTS name = { present(first), present(second), present(common), present(nick) };
    // A null format contains no word and so ends in the plain form at the bottom.
    if (!format)
        format = "";

    // The tests are substring tests, so their order decides: the longer
    // words come before the words they contain.
    if (name.nick && !format_has(format, "no_nick_name")) {
        // A nickname overrides every format that does not contain \"no_nick_name\", whatever other
        // words are in it.
        out = *name.nick;
    } else if (format_has(format, "reversed_initial")) {
        // Family name first drops both the comma and the shortening, so the whole first name
        // appears.
        if (family_name_first) {
            render_reversed_nocomma(out, name);
        } else if (name.common) {
            out = *name.common;
        } else if (name.first && name.second) {
            // \"Anna\" and \"Berg\" become \"Berg, A\", without a full stop.
            const STRING initial = name.first->left(1);
            fill_pattern(out, "<%string#1>, <%string#2>", *name.second, initial);
        } else {
            first_present(out, { name.second, name.first });
        }
    } else if (format_has(format, "reversed_nocomma_full")) {
        render_reversed_nocomma_full(out, name);
    } else if (format_has(format, "full")) {
        if (family_name_first)
            render_reversed_nocomma_full(out, name);
        else if (name.first && name.second)
            fill_pattern(out, "<%string#1> <%string#2>", *name.first, *name.second);
        else
            first_present(out, { name.second, name.first, name.common });
    } else if (format_has(format, "two_line")) {
        // The second line starts with a space, which is part of the pattern.
        if (name.common)
            out = *name.common;
        else if (name.first && name.second)
            fill_pattern(out, "<%string#1>\n <%string#2>", *name.first, *name.second);
        else
            first_present(out, { name.second, name.first });
    } else if (format_has(format, "initial_surname")) {
        if (name.common) {
            out = *name.common;
        } else if (name.first && name.second) {
            // \"Anna\" and \"Berg\" become \"A Berg\".
            const STRING initial = name.first->left(1);
            fill_pattern(out, "<%string#1> <%string#2>", initial, *name.second);
        } else {
            first_present(out, { name.second, name.first });
        }
    } else if (format_has(format, "surname") || format_has(format, "short")) {
        // Family name first gives both names here, not the second name alone.
        if (family_name_first)
            render_reversed_nocomma(out, name);
        else
            first_present(out, { name.common, name.second, name.first });
    } else if (format_has(format, "reversed_nocomma")) {
        render_reversed_nocomma(out, name);
    } else if (format_has(format, "reversed")) {
        // The comma, as in \"Berg, Anna\", appears only when the family name does not normally
        // come first.
        if (family_name_first)
            render_reversed_nocomma(out, name);
        else if (name.common)
            out = *name.common;
        else if (name.first && name.second)
            fill_pattern(out, "<%string#2>, <%string#1>", *name.first, *name.second);
        else
            first_present(out, { name.second, name.first });
    } else if (format_has(format, "first")) {
        // The second name is not a substitute in this form.
        first_present(out, { name.common, name.first });
    } else if (family_name_first) {
        render_reversed_nocomma(out, name);
    } else if (name.common) {
        out = *name.common;
    } else if (name.first && name.second) {
        fill_pattern(out, "<%string#1> <%string#2>", *name.first, *name.second);
    } else if (!first_present(out, { name.second, name.first })) {
        // With no text to show, the plain form empties `out`, where the forms above leave it
        // unchanged.
        out = "";
    }
    return false;
}
