/*
 * Holds three compact ways of naming a match and moves them between streams, the running database
 * and screen text. A competition is kept as a table index and looked up whenever it is needed,
 * while stage names and teams are kept as references that must be linked after a database load.
 * Message reading turns references into records at once, gathers them in locals and stores them
 * only when the last step has succeeded. SHORT_FIXTURE embeds a FIXTURE_NAME and passes reading,
 * writing and linking on to it, so a change to the name's layout changes the short fixture's too.
 */
#include "database/code/records/competitions/fixture_name.h"
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/files/mended_values.h"
#include "database/code/references/sub_record_references.h"
#include "tqos/text/string.h"

#include <string_view>

namespace {

// The competition at an index of the running database's table: none for a
// negative index and one beyond the table.
DATABASE_RECORD* comp_at(int32_t index)
{
    // Without a running database there is no table to ask; the null answer makes get_text and
    // FIXTURE_NAME::write treat the match as one without a competition.
    const DATABASE* database = get_database();
    return database ? record_at_message_index(database->get_comp_table(), index) : nullptr;
}

// The message reader resolves its stage names in this table of the running database; the database
// it receives as mended_in serves only the noting of mended values.
DATABASE_TABLE_BASE* stage_name_table()
{
    const DATABASE* database = get_database();
    return database ? database->get_stage_name_table() : nullptr;
}

// One option may hold several words: with a stage name to show, "nocomp short" both drops the
// competition and picks the short form.
bool option_has(std::string_view option, const char* word)
{
    return option.find(word) != std::string_view::npos;
}

const char* const COMP_ONLY_TEXT = "<%comp#1-short><COMMENT: fixture_name; fixture name only e.g. FA Cup>";

// By the number of stage names shown (0 to 3).
const char* const SHORT_WITH_COMP[] = {
    "<%comp#1-short>",
    "<%comp#1-short> <%stage_name#1-short>",
    "<%comp#1-short> <%stage_name#1-short> <%stage_name#2-short>",
    "<%comp#1-short> <%stage_name#1-short> <%stage_name#2-short> <%stage_name#3-short>",
};
// Four entries for the counts 0 to 3: raising STAGE_NAME_COUNT needs a further row here and in the
// other three tables, or get_text would index past their ends.
const char* const SHORT_WITHOUT_COMP[] = {
    "Friendly",
    "<%stage_name#1-short>",
    "<%stage_name#1-short> <%stage_name#2-short>",
    "<%stage_name#1-short> <%stage_name#2-short> <%stage_name#3-short>",
};
const char* const LONG_WITH_COMP[] = {
    "<%comp#1-long>",
    "<%comp#1-long> <%stage_name#1-long>",
    "<%comp#1-long> <%stage_name#1-long> <%stage_name#2-long>",
    "<%comp#1-long> <%stage_name#1-long> <%stage_name#2-long> <%stage_name#3-long>",
};
// Without a competition or a stage name the long form writes nothing.
const char* const LONG_WITHOUT_COMP[] = {
    nullptr,
    "<%stage_name#1-long>",
    "<%stage_name#1-long> <%stage_name#2-long>",
    "<%stage_name#1-long> <%stage_name#2-long> <%stage_name#3-long>",
};

} // namespace

// [SECTION] FIXTURE_NAME

DATABASE_RECORD* FIXTURE_NAME::get_stage_name(int32_t which) const
{
    return which >= 0 && which < STAGE_NAME_COUNT ? stage_names[which].get() : nullptr;
}

void FIXTURE_NAME::set_stage_name(int32_t which, DATABASE_RECORD* stage_name)
{
    // An index outside 0 to 2 is ignored, with no sign to the caller.
    if (which >= 0 && which < STAGE_NAME_COUNT)
        stage_names[which].set(stage_name);
}

DATABASE_RECORD* FIXTURE_NAME::find_comp() const
{
    return comp_at(comp_index);
}

// Picks the stage names, then a template by option and count, then fills it. With a competition,
// stage names in slots 0 and 2 and the option "short", shown_count is 2, the template is
// SHORT_WITH_COMP[2], and the name from slot 2 is substituted as number 2 and gives the answer.
bool FIXTURE_NAME::get_text(STRING& out, const char* option) const
{
    // Building a string_view from a null pointer is undefined, so a null option is replaced before
    // any search.
    const std::string_view words = option ? option : "";
    DATABASE_RECORD* comp = find_comp();

    // The stage names shown, without gaps. A first stage of the two hidden
    // kinds gives its place to the one after it.
    DATABASE_RECORD* shown[STAGE_NAME_COUNT] = { nullptr, nullptr, nullptr };
    int32_t shown_count = 0;
    DATABASE_RECORD* first = stage_names[0].get();
    DATABASE_RECORD* second = stage_names[1].get();
    // A hidden first stage name gives way only when a second one exists; alone, it is still shown.
    // This branch shows one name at most: ids 73, 5 and 9 show only 5.
    if (first && second
        && (first->get_unique_id() == FIRST_HIDDEN_STAGE_NAME_ID
            || first->get_unique_id() == SECOND_HIDDEN_STAGE_NAME_ID)) {
        shown[shown_count++] = second;
    } else {
        for (const STORED_REFERENCE& stage_name : stage_names)
            if (stage_name.get())
                shown[shown_count++] = stage_name.get();
    }

    // Clearing the local here makes the template choice, the substitution and the final answer all
    // work as if the match had no competition.
    if (option_has(words, "nocomp") && shown_count > 0)
        comp = nullptr;

    bool short_form = false;
    bool three_letter = false;
    // "comp_only_inc_friendly" first: it holds "comp_only".
    if (option_has(words, "comp_only_inc_friendly")) {
        out.assign_translated(comp ? COMP_ONLY_TEXT
                                   : "Friendly<COMMENT: fixture_name; default fixture name e.g. PLAYER X has lit up "
                                     "the tournament>");
    } else if (option_has(words, "comp_only")) {
        out.assign_translated(comp ? COMP_ONLY_TEXT
                                   : "tournament<COMMENT: fixture_name; default fixture name e.g. PLAYER X has lit "
                                     "up the tournament>");
    } else if (option_has(words, "short")) {
        short_form = true;
        out.assign_translated(comp ? SHORT_WITH_COMP[shown_count] : SHORT_WITHOUT_COMP[shown_count]);
    } else if (option_has(words, "3letter")) {
        three_letter = true;
        if (comp)
            out = STRING("<%comp#1-3letter>");
        else
            out.assign_translated("FRN<COMMENT: 3 letter abbreviation for 'Friendly' competition>");
    } else {
        // The entry is null only when there is neither a competition nor a stage name, and then
        // the substitutions below have nothing to insert into the caller's text either.
        const char* literal = comp ? LONG_WITH_COMP[shown_count] : LONG_WITHOUT_COMP[shown_count];
        if (literal)
            out.assign_translated(literal);
    }

    if (comp)
        out.substitute_client(1, comp, NO_LINK_KIND);
    // Placeholders count from 1 and the array from 0, hence the added one.
    for (int32_t i = 0; i < shown_count; ++i)
        out.substitute_client(int16_t(i + 1), shown[i], NO_LINK_KIND);

    STRING scratch;
    // The name text itself is thrown away; only its answer is wanted. The three-letter form shows
    // no stage name, so it skips this and asks the competition.
    if (shown_count > 0 && !three_letter)
        return shown[shown_count - 1]->get_name_text(scratch, short_form ? "short" : "long");
    if (comp)
        return comp->get_name_text(scratch, option);
    return true;
}

int8_t FIXTURE_NAME::render(STRING& out, const char* option) const
{
    // The answer of get_text is dropped: rendering returns 0 whatever it was.
    get_text(out, option);
    return 0;
}

const char* FIXTURE_NAME::get_kind_name() const
{
    return "fixture_name";
}

bool FIXTURE_NAME::read_from_database(INPUT_STREAM& stream, const DATABASE*)
{
    // The stage names stay unlinked until link_references runs, whereas the competition index
    // needs no linking.
    return read_part(*this, stream);
}

bool FIXTURE_NAME::write_to_database(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

void FIXTURE_NAME::link_references(const DATABASE* database)
{
    if (!database)
        return;
    for (STORED_REFERENCE& stage_name : stage_names)
        link_world_reference(stage_name, database, database->get_stage_name_table());
}

bool FIXTURE_NAME::write(OUTPUT_STREAM& stream) const
{
    // The bit depends on finding the record, not on the index: an index beyond the table is
    // written as no competition. A competition with the first and third stage names gives 1 + 2 +
    // 8 = 11.
    const DATABASE_RECORD* comp = find_comp();
    uint8_t mask = comp ? 1 : 0;
    for (int32_t i = 0; i < STAGE_NAME_COUNT; ++i)
        if (stage_names[i].get())
            mask = uint8_t(mask | (2u << i));
    if (!stream.write_byte(mask))
        return false;
    if (comp && !write_comp_reference_in_message(comp, stream))
        return false;
    // The test must be the one that set the mask bits, or the reader would expect a different
    // number of references.
    for (const STORED_REFERENCE& stage_name : stage_names)
        if (stage_name.get() && !write_index_or_indexed_reference(stage_name.get(), stream))
            return false;
    return true;
}

bool FIXTURE_NAME::read(INPUT_STREAM& stream)
{
    return read(stream, nullptr);
}

bool FIXTURE_NAME::read(INPUT_STREAM& stream, const DATABASE* mended_in)
{
    uint8_t mask = 0;
    if (!stream.read_byte(mask))
        return false;
    DATABASE_RECORD* comp = nullptr;
    if ((mask & 1) != 0 && !read_comp_reference_in_message(comp, stream))
        return false;
    DATABASE_RECORD* read_stage_names[STAGE_NAME_COUNT] = { nullptr, nullptr, nullptr };
    DATABASE_TABLE_BASE* table = stage_name_table();
    for (int32_t i = 0; i < STAGE_NAME_COUNT; ++i)
        if ((mask & (2u << i)) != 0 && !read_index_or_indexed_reference(read_stage_names[i], stream, table))
            return false;
    // Nothing below can fail, so a broken stream leaves the name as it was. All three slots are
    // set, null ones included, so no earlier stage name survives.
    comp_index = message_index_of(comp);
    // A save marks the parts that name a record, and those alone.
    uint8_t written_mask = comp ? 1 : 0;
    for (int32_t i = 0; i < STAGE_NAME_COUNT; ++i) {
        stage_names[i].set(read_stage_names[i]);
        if (read_stage_names[i])
            written_mask = uint8_t(written_mask | (2u << i));
    }
    // A mask of 19 whose competition and first stage name are both found rebuilds as 3, because
    // bit 4 names no part, and is noted. The values read are kept all the same.
    if (mask != written_mask)
        note_mended_value(mended_in, MENDED_VALUE::FIXTURE_NAME_MASK);
    return true;
}

// [SECTION] SHORT_FIXTURE

bool SHORT_FIXTURE::read_from_database(INPUT_STREAM& stream, const DATABASE*)
{
    return read_part(*this, stream);
}

bool SHORT_FIXTURE::write_to_database(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

void SHORT_FIXTURE::link_references(const DATABASE* database)
{
    if (!database)
        return;
    // Both teams link through the same table; the name links its own stage names.
    link_world_reference(first_team, database, database->get_team_table());
    link_world_reference(second_team, database, database->get_team_table());
    name.link_references(database);
}

bool SHORT_FIXTURE::write(OUTPUT_STREAM& stream) const
{
    // The order must match the reader's. Unlike the name, this form has no mask, so the
    // competition and both teams are written even when null. A failed step stops the chain, with
    // the earlier parts already in the stream.
    return date.write(stream) && write_comp_reference_in_message(comp_at(comp_index), stream) && name.write(stream)
        && stream.write_byte(first_byte) && write_team_reference_in_message(first_team.get(), stream)
        && write_team_reference_in_message(second_team.get(), stream) && stream.write_byte(second_byte)
        && stream.write_byte(third_byte) && stream.write_long(fixture_value);
}

// The whole match is read before anything is kept; a failed step answers
// false and leaves the fixture as it was.
bool SHORT_FIXTURE::read(INPUT_STREAM& stream)
{
    return read(stream, nullptr);
}

bool SHORT_FIXTURE::read(INPUT_STREAM& stream, const DATABASE* mended_in)
{
    TQ_SHORT_DATE read_date;
    DATABASE_RECORD* comp = nullptr;
    FIXTURE_NAME read_name;
    uint8_t read_first_byte = 0;
    DATABASE_RECORD* read_first_team = nullptr;
    DATABASE_RECORD* read_second_team = nullptr;
    uint8_t read_second_byte = 0;
    uint8_t read_third_byte = 0;
    int32_t read_value = 0;
    // The chain stops at the first failure, and the name is read into a local as well, so its own
    // success cannot change the fixture early.
    if (!read_date.read(stream) || !read_comp_reference_in_message(comp, stream) || !read_name.read(stream, mended_in)
        || !stream.read_byte(read_first_byte) || !read_team_reference_in_message(read_first_team, stream)
        || !read_team_reference_in_message(read_second_team, stream) || !stream.read_byte(read_second_byte)
        || !stream.read_byte(read_third_byte) || !stream.read_long(read_value))
        return false;
    date = read_date;
    // This index and the one inside the name are separate values, each with its own reference in
    // the message.
    comp_index = message_index_of(comp);
    name = read_name;
    first_byte = read_first_byte;
    first_team.set(read_first_team);
    second_team.set(read_second_team);
    second_byte = read_second_byte;
    third_byte = read_third_byte;
    fixture_value = read_value;
    return true;
}

// [SECTION] FIXTURE_ID

bool FIXTURE_ID::write(OUTPUT_STREAM& stream) const
{
    // The date goes before the id. By the key's formula, year 2008 and day 100 give ((2008 << 9) |
    // 100) << 8 = 263218176.
    return stream.write_unsigned_long(date.to_packed()) && stream.write_long(fixture_id);
}

bool FIXTURE_ID::read(INPUT_STREAM& stream)
{
    uint32_t key = 0;
    int32_t id = -1;
    // Both values land in locals first, so a stream that ends after the key changes neither
    // member.
    if (!stream.read_unsigned_long(key) || !stream.read_long(id))
        return false;
    fixture_id = id;
    date.from_packed(key);
    return true;
}
