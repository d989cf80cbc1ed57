#pragma once
#include "database/code/forward.h"
#include "database/editor/forward.h"

#include <cstdint>

class LANGUAGE;
class LANGUAGE_ENTRY;
class LANGUAGE_ENTRY_LIST;
class STRING;
class TYPED_LIST;

// One record's names in every language of the database. A record's names
// in the database's current language are its own fields; in each other
// language they are the fields of its entry in that language's list,
// found by the record's unique id, when it has one.
//
// A kind of record names its name fields once (LANGUAGE_NAME_KIND); the
// rest is written once for every kind:
//
//   is_language_left_out     the languages no name is edited in
//   capture_language_names   every name of the record in every language,
//                            as one list (the value the undo history keeps)
//   restore_language_names   the record's names made what such a list says:
//                            entries made, changed or removed
//
// A captured list holds, per language in the database's order, a flag
// (true: the record has names there) and then one text per name field.
struct LANGUAGE_NAME_KIND {
    int32_t field_count;
    // Whether the record is of the kind's class.
    bool (*is_kind)(const DATABASE_RECORD& record);
    // The record's own name field, read and written.
    STRING (*get_field)(const DATABASE_RECORD& record, int32_t field);
    void (*set_field)(DATABASE_RECORD& record, int32_t field, const STRING& text);
    LANGUAGE_ENTRY_LIST& (*entries)(DATABASE_LANGUAGE& language);
    STRING* (*entry_field)(LANGUAGE_ENTRY& entry, int32_t field);
};

// A club's long name, short name, six-letter name and two nicknames.
extern const LANGUAGE_NAME_KIND CLUB_LANGUAGE_NAMES;
enum CLUB_NAME_FIELD : int32_t { CLUB_LONG_NAME, CLUB_SHORT_NAME, CLUB_SIX_LETTER_NAME, CLUB_NICKNAME,
    CLUB_SECOND_NICKNAME };

// A nation's long name, short name, three-letter name and nationality.
extern const LANGUAGE_NAME_KIND NATION_LANGUAGE_NAMES;
enum NATION_NAME_FIELD : int32_t { NATION_LONG_NAME, NATION_SHORT_NAME, NATION_THREE_LETTER_NAME,
    NATION_NATIONALITY };

// A competition's name, short name and three-letter name.
extern const LANGUAGE_NAME_KIND COMP_LANGUAGE_NAMES;
enum COMP_NAME_FIELD : int32_t { COMP_LONG_NAME, COMP_SHORT_NAME, COMP_THREE_LETTER_NAME };

// A stadium's name.
extern const LANGUAGE_NAME_KIND STADIUM_LANGUAGE_NAMES;
// An award's name and short name.
extern const LANGUAGE_NAME_KIND AWARD_LANGUAGE_NAMES;
enum AWARD_NAME_FIELD : int32_t { AWARD_LONG_NAME, AWARD_SHORT_NAME };
// A city's name and the name of its citizens.
extern const LANGUAGE_NAME_KIND CITY_LANGUAGE_NAMES;
enum CITY_NAME_FIELD : int32_t { CITY_NAME, CITY_CITIZEN_NAME };

// A continent's name, three-letter name, continentality, federation name
// and federation short name.
extern const LANGUAGE_NAME_KIND CONTINENT_LANGUAGE_NAMES;
enum CONTINENT_NAME_FIELD : int32_t { CONTINENT_NAME, CONTINENT_THREE_LETTER_NAME, CONTINENT_CONTINENTALITY,
    CONTINENT_FEDERATION_NAME, CONTINENT_FEDERATION_SHORT_NAME };

// An injury's name and sentence name.
extern const LANGUAGE_NAME_KIND INJURY_LANGUAGE_NAMES;
enum INJURY_NAME_FIELD : int32_t { INJURY_NAME, INJURY_SENTENCE_NAME };
// A media source's name and short name (its entries hold the short name
// first).
extern const LANGUAGE_NAME_KIND MEDIA_SOURCE_LANGUAGE_NAMES;
enum MEDIA_SOURCE_NAME_FIELD : int32_t { MEDIA_SOURCE_NAME, MEDIA_SOURCE_SHORT_NAME };

// The languages of unique id 16, 17, 21, 1000002 and 1000003 carry no
// names of their own.
bool is_language_left_out(const LANGUAGE* language);
// Whether the block is the database's current language, whose names are
// the records' own fields.
bool is_current_language(const DATABASE& database, const DATABASE_LANGUAGE& language);

void capture_language_names(
    const DATABASE& database, DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& kind, TYPED_LIST& out);
// False, changing nothing, for a list of another shape or a record of
// another class.
bool restore_language_names(
    DATABASE& database, DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& kind, const TYPED_LIST& names);

// The body of every names-in-every-language setter: the value is a
// captured list. Equal to the names now: true, nothing recorded. Else the
// old names and the new ones go to the history as one edit of the setter,
// the names are restored from the value and the database is marked
// modified. False for a record of another class or a list of another shape.
bool store_language_names(DATABASE_EDITOR& editor, FIELD_SETTER identity, DATABASE_RECORD* record,
    const TYPED_VALUE* value, bool record_undo, const LANGUAGE_NAME_KIND& kind);

// The setter set_NAME as that body for the names KIND.
#define DEFINE_LANGUAGE_NAMES_SETTER(NAME, KIND)                                                            \
    bool set_##NAME(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo) \
    {                                                                                                       \
        return store_language_names(editor, &set_##NAME, record, value, record_undo, KIND);                 \
    }
