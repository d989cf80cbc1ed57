#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_page.h"

#include <cstdint>

class DATA_ITEM_LIST;
class EVENT;
class PERSON;
class STARTING_PLAYER_RECORD_INFO;

// The two player records of a club or a nation, the most appearances and
// the most goals: each a linked person (box 'mapv' / 'mgov', label 'mapp'
// / 'mgop', chooser button 'maob' / 'moob'; a pick arrives under the
// label's id), his first and second name and the count.
//
// While a person is linked his names come from him and cannot be typed;
// a picked person gives his names to the record before his id, all in one
// step. Unticking unlinks him and keeps his names as typed names. A count
// that is no number or does not fit 0 to 65535 is refused and the stored
// count shown again.
class RECORD_HOLDERS {
public:
    enum KIND : int32_t { APPEARANCES, GOALS, KIND_COUNT };
    struct SETTERS {
        FIELD_SETTER holder;
        FIELD_SETTER first_name;
        FIELD_SETTER second_name;
        FIELD_SETTER count;
    };
    static const LINKED_RECORD_IDS GROUPS[KIND_COUNT];
    // First name, second name and count boxes.
    static const uint32_t TEXT_IDS[KIND_COUNT][3];

    // The setters and the choice lists' tags (person lists) by kind.
    RECORD_HOLDERS(const SETTERS (&setters)[KIND_COUNT], const uint32_t (&list_tags)[KIND_COUNT]);

    // Whether the id is a widget or an event of the groups.
    static bool is_own_event(uint32_t id);
    // The flags from the record's player records.
    void take_flags(const STARTING_PLAYER_RECORD_INFO* records);
    bool is_linked(KIND kind) const { return linked[kind]; }
    // The linked person; null for none.
    static PERSON* find_holder(const STARTING_PLAYER_RECORD_INFO* records, KIND kind);
    // The player records of a club or a nation; null while it has none,
    // and for any other record.
    static STARTING_PLAYER_RECORD_INFO* records_of(DATABASE_RECORD& record);

    // Handles the groups' box, pick and text events (not the chooser
    // buttons); false for any other id. `records` is looked up anew after
    // each change, since a first change makes them.
    bool on_message(CONTAINER& page, RECORD_CHOOSER& chooser, DATABASE_RECORD& record,
        STARTING_PLAYER_RECORD_INFO* (*find_records)(DATABASE_RECORD&), uint32_t id, const EVENT& event);
    bool refresh(CONTAINER& page, RECORD_CHOOSER& chooser, KIND kind, const STARTING_PLAYER_RECORD_INFO* records);
    DATA_ITEM_LIST* get_list(KIND kind);
    WIDGET* get_button(CONTAINER& page, KIND kind) { return widgets[kind][2].find(page, GROUPS[kind].button); }

private:
    const SETTERS (&setters)[KIND_COUNT];
    const uint32_t (&list_tags)[KIND_COUNT];
    CACHED_CHILD widgets[KIND_COUNT][3];
    CACHED_CHILD texts[KIND_COUNT][3];
    DATA_ITEM_LIST* lists[KIND_COUNT] = {};
    bool linked[KIND_COUNT] = {};
};
