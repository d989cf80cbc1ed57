/*
 * Reads and writes the names a database record has in each language of the database, as one flat
 * list that an edit can store and undo. A table per record kind gives the number of names and the
 * functions that reach them, so the same capture and restore code serves clubs, nations,
 * competitions and the rest. The current language's names live in the record itself, the other
 * languages' in entry lists keyed by the record's unique id. store_language_names captures the old
 * list, hands old and new to the editor's change recording, then restores the new list into the
 * database.
 */
#include "database/editor/language_names.h"

#include "database/editor/field_setter.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

namespace {

// The records whose name fields are plain members: one table of pointers
// serves reading and writing.
STRING* club_field(DATABASE_RECORD& record, int32_t field)
{
    // A record of another class gives a null pointer, which get_member turns into a blank name and
    // set_member into no write.
    auto* club = dynamic_cast<CLUB*>(&record);
    if (!club)
        return nullptr;
    // The order here fixes what a club field number means, and club_entry_field must list its
    // names in the same order. If the two differ, a name moves to another field depending on
    // whether the language is the current one. The field must be 0 to 4, as the index is used as
    // it comes.
    STRING* fields[] = { &club->name, &club->short_name, &club->six_letter_name, &club->nickname,
        &club->second_nickname };
    return fields[field];
}

template <STRING* (*FIELD)(DATABASE_RECORD&, int32_t)>
STRING get_member(const DATABASE_RECORD& record, int32_t field)
{
    // The cast lets one non-const pointer table serve reading too; the text is only copied out
    // here.
    const STRING* stored = FIELD(const_cast<DATABASE_RECORD&>(record), field);
    return stored ? *stored : STRING();
}

template <STRING* (*FIELD)(DATABASE_RECORD&, int32_t)>
void set_member(DATABASE_RECORD& record, int32_t field, const STRING& text)
{
    if (STRING* stored = FIELD(record, field))
        *stored = text;
}

template <typename RECORD_CLASS>
bool is_of_class(const DATABASE_RECORD& record)
{
    // A class derived from RECORD_CLASS passes as well. Many accessors below use static_cast with
    // no check of their own, so this test has to come before them, as it does in
    // capture_language_names and restore_language_names.
    return dynamic_cast<const RECORD_CLASS*>(&record) != nullptr;
}

// A competition keeps its names behind accessors that carry a gender.
STRING get_comp_field(const DATABASE_RECORD& record, int32_t field)
{
    const auto& comp = static_cast<const COMP&>(record);
    // The order has to agree with the cases of set_comp_field, or a name read from one field would
    // be written back to another.
    const STRING* fields[] = { &comp.get_name(), &comp.get_short_name(), &comp.get_three_letter_name() };
    return *fields[field];
}

void set_comp_field(DATABASE_RECORD& record, int32_t field, const STRING& text)
{
    auto& comp = static_cast<COMP&>(record);
    switch (field) {
    // The setter takes text and gender together, so the present gender is passed back in and a
    // change of text leaves it as it was. The three-letter name carries none.
    case COMP_LONG_NAME: comp.set_name(text, comp.get_name_gender()); break;
    case COMP_SHORT_NAME: comp.set_short_name(text, comp.get_short_name_gender()); break;
    default: comp.set_three_letter_name(text); break;
    }
}

STRING* comp_entry_field(LANGUAGE_ENTRY& entry, int32_t field)
{
    COMP_TEXTS& texts = static_cast<COMP_LANG&>(entry).texts;
    STRING* fields[] = { &texts.name, &texts.short_name, &texts.three_letter_name };
    return fields[field];
}

STRING* club_entry_field(LANGUAGE_ENTRY& entry, int32_t field)
{
    // The cast is right only for entries out of club_names, which CLUB_LANGUAGE_NAMES pairs with
    // this function.
    auto& names = static_cast<CLUB_LANG&>(entry);
    STRING* fields[] = { &names.name, &names.short_name, &names.six_letter_name, &names.nickname,
        &names.second_nickname };
    return fields[field];
}

STRING* nation_field(DATABASE_RECORD& record, int32_t field)
{
    auto* nation = dynamic_cast<NATION*>(&record);
    if (!nation)
        return nullptr;
    STRING* fields[] = { &nation->name, &nation->short_name, &nation->three_letter_name, &nation->nationality_name };
    return fields[field];
}

STRING* nation_entry_field(LANGUAGE_ENTRY& entry, int32_t field)
{
    auto& names = static_cast<NATION_LANG&>(entry);
    // Same order as nation_field, for the same reason as with clubs.
    STRING* fields[] = { &names.name, &names.short_name, &names.three_letter_name, &names.nationality_name };
    return fields[field];
}

// Awards, cities, injuries and media sources keep two names behind
// accessors: the field FIRST is the first pair's, any other the second's.
template <typename RECORD_CLASS, int32_t FIRST, auto GET_FIRST, auto GET_SECOND>
STRING get_two_names(const DATABASE_RECORD& record, int32_t field)
{
    const auto& typed = static_cast<const RECORD_CLASS&>(record);
    return field == FIRST ? (typed.*GET_FIRST)() : (typed.*GET_SECOND)();
}

template <typename RECORD_CLASS, int32_t FIRST, auto SET_FIRST, auto SET_SECOND>
void set_two_names(DATABASE_RECORD& record, int32_t field, const STRING& text)
{
    auto& typed = static_cast<RECORD_CLASS&>(record);
    if (field == FIRST)
        (typed.*SET_FIRST)(text);
    else
        (typed.*SET_SECOND)(text);
}

// The language's entries of one record kind.
template <auto LIST>
LANGUAGE_ENTRY_LIST& entries_of(DATABASE_LANGUAGE& language)
{
    return language.*LIST;
}

// A stadium has one name, kept behind accessors.
STRING get_stadium_field(const DATABASE_RECORD& record, int32_t)
{
    return static_cast<const STADIUM&>(record).get_name();
}

void set_stadium_field(DATABASE_RECORD& record, int32_t, const STRING& text)
{
    static_cast<STADIUM&>(record).set_name(text);
}

// The entries of awards (their names numbered), cities, injuries and
// stadiums are plain name entries, the name first.
STRING* name_entry_field(LANGUAGE_ENTRY& entry, int32_t field)
{
    return static_cast<NAME_LANGUAGE_ENTRY&>(entry).get_name_field(field);
}

// A continent keeps its names behind accessors, its entries too.
STRING get_continent_field(const DATABASE_RECORD& record, int32_t field)
{
    const auto& continent = static_cast<const CONTINENT&>(record);
    // Taking these addresses relies on the accessors returning references. The order has to agree
    // with the cases of set_continent_field.
    const STRING* fields[] = { &continent.get_name(), &continent.get_three_letter_name(),
        &continent.get_continentality(), &continent.get_federation_name(), &continent.get_federation_short_name() };
    return *fields[field];
}

void set_continent_field(DATABASE_RECORD& record, int32_t field, const STRING& text)
{
    auto& continent = static_cast<CONTINENT&>(record);
    switch (field) {
    case CONTINENT_NAME: continent.set_name(text); break;
    case CONTINENT_THREE_LETTER_NAME: continent.set_three_letter_name(text); break;
    case CONTINENT_CONTINENTALITY: continent.set_continentality(text); break;
    case CONTINENT_FEDERATION_NAME: continent.set_federation_name(text); break;
    default: continent.set_federation_short_name(text); break;
    }
}

STRING* continent_entry_field(LANGUAGE_ENTRY& entry, int32_t field)
{
    return static_cast<CONTINENT_LANG&>(entry).get_text_field(field);
}

// A media source's entries hold the short name first, then the name.
STRING* media_source_entry_field(LANGUAGE_ENTRY& entry, int32_t field)
{
    // Without this swap the two names would change places between the record, used for the current
    // language, and the entries, used for the others.
    return static_cast<NAME_LANGUAGE_ENTRY&>(entry).get_name_field(field == MEDIA_SOURCE_NAME ? 1 : 0);
}

int32_t language_count(const DATABASE& database)
{
    // Every language the list holds, beyond any 8-bit counter.
    int32_t count = 0;
    // The count ends at the first position that gives null, so the callers can dereference each
    // position below it without a test. With languages at 0, 1 and 2 and null at 3 the count is 3.
    while (database.get_language_at(count))
        ++count;
    return count;
}

// Gives the position rather than the entry because removal works by position; -1 when no entry has
// the id. Empty slots are passed over.
int32_t find_entry_index(const LANGUAGE_ENTRY_LIST& list, int32_t unique_id)
{
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (list.get(i) && list.get(i)->get_unique_id() == unique_id)
            return i;
    return -1;
}

} // namespace

// Each table holds the field count, the class test, the record's reader and writer, the language's
// entry list and the entry's field lookup. The count bounds the loops over fields, so it must not
// exceed what the lookups can index, and it sets the list layout: a club takes 1 + 5 values per
// language.
const LANGUAGE_NAME_KIND CLUB_LANGUAGE_NAMES = { 5, is_of_class<CLUB>, get_member<club_field>, set_member<club_field>,
    entries_of<&DATABASE_LANGUAGE::club_names>, club_entry_field };
const LANGUAGE_NAME_KIND NATION_LANGUAGE_NAMES = { 4, is_of_class<NATION>, get_member<nation_field>,
    set_member<nation_field>, entries_of<&DATABASE_LANGUAGE::nation_names>, nation_entry_field };
// Here the field number goes straight to the entry as its slot, so the record's numbering and the
// entry's must agree.
const LANGUAGE_NAME_KIND CITY_LANGUAGE_NAMES = { 2, is_of_class<CITY>,
    get_two_names<CITY, CITY_NAME, &CITY::get_name, &CITY::get_citizen_name>,
    set_two_names<CITY, CITY_NAME, &CITY::set_name, &CITY::set_citizen_name>,
    entries_of<&DATABASE_LANGUAGE::city_names>, name_entry_field };
const LANGUAGE_NAME_KIND CONTINENT_LANGUAGE_NAMES = { 5, is_of_class<CONTINENT>, get_continent_field,
    set_continent_field, entries_of<&DATABASE_LANGUAGE::continent_names>, continent_entry_field };
const LANGUAGE_NAME_KIND COMP_LANGUAGE_NAMES = { 3, is_of_class<COMP>, get_comp_field, set_comp_field,
    entries_of<&DATABASE_LANGUAGE::comp_names>, comp_entry_field };
const LANGUAGE_NAME_KIND STADIUM_LANGUAGE_NAMES = { 1, is_of_class<STADIUM>, get_stadium_field, set_stadium_field,
    entries_of<&DATABASE_LANGUAGE::stadium_names>, name_entry_field };
const LANGUAGE_NAME_KIND INJURY_LANGUAGE_NAMES = { 2, is_of_class<INJURY>,
    get_two_names<INJURY, INJURY_NAME, &INJURY::get_name, &INJURY::get_sentence_name>,
    set_two_names<INJURY, INJURY_NAME, &INJURY::set_name, &INJURY::set_sentence_name>,
    entries_of<&DATABASE_LANGUAGE::injury_names>, name_entry_field };
const LANGUAGE_NAME_KIND MEDIA_SOURCE_LANGUAGE_NAMES = { 2, is_of_class<MEDIA_SOURCE>,
    get_two_names<MEDIA_SOURCE, MEDIA_SOURCE_NAME, &MEDIA_SOURCE::get_name, &MEDIA_SOURCE::get_short_name>,
    set_two_names<MEDIA_SOURCE, MEDIA_SOURCE_NAME, &MEDIA_SOURCE::set_name, &MEDIA_SOURCE::set_short_name>,
    entries_of<&DATABASE_LANGUAGE::media_source_names>, media_source_entry_field };
const LANGUAGE_NAME_KIND AWARD_LANGUAGE_NAMES = { 2, is_of_class<AWARD>,
    get_two_names<AWARD, AWARD_LONG_NAME, &AWARD::get_name, &AWARD::get_short_name>,
    set_two_names<AWARD, AWARD_LONG_NAME, &AWARD::set_name, &AWARD::set_short_name>,
    entries_of<&DATABASE_LANGUAGE::award_names>, name_entry_field };

// Compares unique ids, not positions in the language list; null counts as not left out. Capture
// and restore don't ask this, so such languages still have their place in the lists.
bool is_language_left_out(const LANGUAGE* language)
{
    if (!language)
        return false;
    switch (language->get_unique_id()) {
    case 16:
    case 17:
    case 21:
    case 1000002:
    case 1000003: return true;
    }
    return false;
}

bool is_current_language(const DATABASE& database, const DATABASE_LANGUAGE& language)
{
    // The null test comes first so that a language file without a language doesn't match a
    // database whose current language is null.
    return language.get_language() && language.get_language() == database.get_current_language();
}

// Appends, per language in list order, a flag and then field_count names. A record of another kind
// adds nothing to the list.
void capture_language_names(
    const DATABASE& database, DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& kind, TYPED_LIST& out)
{
    if (!kind.is_kind(record))
        return;
    const int32_t count = language_count(database);
    for (int32_t position = 0; position < count; ++position) {
        DATABASE_LANGUAGE& language = *database.get_language_at(position);
        if (is_current_language(database, language)) {
            // The record itself always has its names, so the flag is true, and an entry the
            // current language may hold for this id is not looked at.
            out.add_value(TYPED_VALUE(true));
            for (int32_t field = 0; field < kind.field_count; ++field)
                out.add_value(TYPED_VALUE(kind.get_field(record, field)));
            continue;
        }
        LANGUAGE_ENTRY* entry = kind.entries(language).find_entry_by_id(record.get_unique_id());
        // The flag keeps a missing entry apart from one whose names are blank: restoring the first
        // removes the entry, restoring the second keeps it.
        out.add_value(TYPED_VALUE(entry != nullptr));
        // Blanks stand in for a missing entry so that each language takes the same number of
        // values, which the size check in restore_language_names counts on.
        for (int32_t field = 0; field < kind.field_count; ++field)
            out.add_value(TYPED_VALUE(entry ? *kind.entry_field(*entry, field) : STRING()));
    }
}

bool restore_language_names(
    DATABASE& database, DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& kind, const TYPED_LIST& names)
{
    const int32_t count = language_count(database);
    // Tested before anything is written, so a list of the wrong size changes nothing. For clubs in
    // 3 languages the size must be 3 * (5 + 1) = 18. A list captured when the database had another
    // number of languages is refused here.
    if (names.get_count() != count * (kind.field_count + 1) || !kind.is_kind(record))
        return false;
    int16_t at = 0;
    for (int32_t position = 0; position < count; ++position) {
        DATABASE_LANGUAGE& language = *database.get_language_at(position);
        // Read for the current language too, where its value is ignored, because the index has to
        // move past it.
        const bool has_names = names.value_at(at++).as_bool();
        if (is_current_language(database, language)) {
            for (int32_t field = 0; field < kind.field_count; ++field)
                kind.set_field(record, field, names.value_at(at++).as_string());
            continue;
        }
        LANGUAGE_ENTRY_LIST& entries = kind.entries(language);
        const int32_t index = find_entry_index(entries, record.get_unique_id());
        if (!has_names) {
            if (index >= 0)
                entries.remove(index);
            // Steps over the blanks of the missing entry to the next flag. For a nation whose flag
            // is at 5, the index is 6 after the flag is read and 10 after this step.
            at = int16_t(at + kind.field_count);
            continue;
        }
        // An entry already there is reused, so restoring twice doesn't give the record a second
        // one.
        LANGUAGE_ENTRY* entry = index >= 0 ? entries.get(index) : entries.add_entry_with_id(record.get_unique_id());
        // The index advances in the loop header, outside the test for a null entry, so the
        // languages that follow stay in step even when no entry could be had.
        for (int32_t field = 0; field < kind.field_count; ++field, ++at)
            if (entry)
                *kind.entry_field(*entry, field) = names.value_at(at).as_string();
    }
    return true;
}

// False means the request was refused: no record, no database, a record of another kind or a list
// of the wrong size. True doesn't by itself mean that something was written.
bool store_language_names(DATABASE_EDITOR& editor, FIELD_SETTER identity, DATABASE_RECORD* record,
    const TYPED_VALUE* value, bool record_undo, const LANGUAGE_NAME_KIND& kind)
{
    DATABASE* database = get_database();
    if (!record || !database || !kind.is_kind(*record))
        return false;
    const TYPED_LIST& names = setter_value(value).as_typed_list();
    TYPED_LIST old;
    // Has to run before the restore, which overwrites the names this list preserves.
    capture_language_names(*database, *record, kind, old);
    // restore_language_names would refuse such a list, but its answer isn't looked at below, so
    // the size is settled before a change is recorded.
    if (old.get_count() != names.get_count())
        return false;
    // When this gives false the names stay as they are and the database isn't marked modified, yet
    // the request counts as handled.
    if (!record_list_change(editor, record, identity, record_undo, old, names))
        return true;
    restore_language_names(*database, *record, kind, names);
    editor.set_modified(true);
    return true;
}
