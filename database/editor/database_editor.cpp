#include "database/editor/database_editor.h"

#include "database/code/data_item_list.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database_table.h"
#include "database/code/files/database_writer.h"
#include "database/code/files/folder_load.h"
#include "database/code/files/histories.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/editor_progress.h"
#include "database/editor/field_setter.h"
#include "database/editor/history_file.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/result_code.h"
#include "tqos/system/settings.h"
#include "tqos/text/date_text.h"
#include "tqos/text/money.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"
#include "ui/event_handler.h"
#include "ui/screen_client_manager.h"

#include <algorithm>

// [SECTION] Index
//   construction, process, settings
//   state and notifications ('dbms', 'dbed', 'dbrs')
//   undo and redo (the replay): undo -> take step -> apply_edit_step or
//     replay_group -> find_edited_record -> setter(record, value, false)
//   the setter machinery's own functions
//   plural names and formation names

DATABASE_EDITOR::DATABASE_EDITOR() : PROCESS(PROCESS_ID), history(new DATABASE_EDIT_HISTORY) { }

DATABASE_EDITOR::~DATABASE_EDITOR()
{
    // Nothing can ask for a choice list once the editor has gone.
    delete_all_item_lists();
    delete history;
    delete history_file;
    release_removed_records();
}

DATABASE_EDITOR* get_database_editor()
{
    // An id beyond the process list would be reported as a bad access.
    if (process_count() <= DATABASE_EDITOR::PROCESS_ID)
        return nullptr;
    return dynamic_cast<DATABASE_EDITOR*>(get_process(DATABASE_EDITOR::PROCESS_ID));
}

DATABASE_EDIT_HISTORY* get_edit_history()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    return editor ? editor->get_history() : nullptr;
}

void DATABASE_EDITOR::start_up()
{
    read_settings();
}

// [SECTION] Settings

void DATABASE_EDITOR::read_settings()
{
    get_system_language().select_language_from_setting();

    int8_t currency = 0;
    TYPED_VALUE stored;
    if (get_setting(SYMBOL("Currency"), stored, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        currency = stored.as_char();
    if (currency < 0 || currency >= CURRENCY_COUNT)
        currency = 0;
    cash_select_currency(currency);

    uint8_t date_format = 0;
    TYPED_VALUE stored_format;
    if (get_setting(SYMBOL("Date Format"), stored_format, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        date_format = uint8_t(stored_format.as_char());
    select_date_format(date_format);
}

void DATABASE_EDITOR::set_currency_setting(int8_t currency)
{
    cash_set_currency(currency);
}

void DATABASE_EDITOR::set_date_format_setting(uint8_t date_format)
{
    set_date_format(date_format);
}

// [SECTION] State and notifications

void DATABASE_EDITOR::set_modified(bool is_modified)
{
    modified = is_modified;
    // A change may move a record in the display order.
    if (is_modified)
        display_order_current = false;
    if (state != STATE::IDLE)
        return;
    EVENT event(EVENT_MODIFIED, 0);
    send_to_screen_process(&event);
}

int16_t DATABASE_EDITOR::get_progress_count()
{
    return int16_t(get_progress_step_count());
}

bool DATABASE_EDITOR::is_loading() const
{
    return state == STATE::LOADING || state == STATE::LOAD_READING || state == STATE::LOAD_FINISHING;
}

bool DATABASE_EDITOR::is_saving() const
{
    return state == STATE::SAVING || state == STATE::SAVE_WRITING || state == STATE::SAVE_FINISHING;
}

bool DATABASE_EDITOR::start_save()
{
    return start_save_into(database_folder);
}

bool DATABASE_EDITOR::start_save_into(const FOLDER& folder)
{
    if (!is_idle())
        return false;
    pass_folder.copy_location(folder);
    pass_folder.copy_path(folder);
    set_progress_step_count(0);
    state = STATE::SAVING;
    return true;
}

bool DATABASE_EDITOR::backup_folder_exists(const FOLDER& folder)
{
    // Where a load with backup puts this folder's copies.
    FOLDER backup(SYMBOL("user_folder"));
    return backup.enter_folder(FILE_NAME("backup")) == RESULT_CODE::SUCCESS
        && backup.enter_folder(FILE_NAME(get_backup_folder_name(folder))) == RESULT_CODE::SUCCESS;
}

void send_to_screen_process(EVENT* event)
{
    if (!event || process_count() <= SCREEN_CLIENT_MANAGER::PROCESS_ID)
        return;
    auto* manager = dynamic_cast<SCREEN_CLIENT_MANAGER*>(get_process(SCREEN_CLIENT_MANAGER::PROCESS_ID));
    if (!manager)
        return;
    EVENT_HANDLER* screen = manager->get_current_screen_handler();
    if (screen)
        screen->handle_event(*event);
}

// The owner a sub-record is reported as: the table index of its person,
// competition, award or (through its team) club.
static int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

static int32_t club_index_of_team(const DATABASE_RECORD* team)
{
    const auto* team_base = dynamic_cast<const TEAM_BASE*>(team);
    return team_base ? index_of(team_base->get_club()) : -1;
}

void DATABASE_EDITOR::record_shown_for(const DATABASE_EDIT& edit, DATABASE_RECORD* record, const TYPED_VALUE* value,
    int32_t& type, int32_t& id) const
{
    type = edit.get_record_type();
    id = edit.get_record_index();
    DATABASE_RECORD* looked_at = record;
    if (!looked_at && value)
        looked_at = static_cast<DATABASE_RECORD*>(value->as_pointer());

    switch (type) {
    case RECORD_TYPE_STARTING_LOAN:
        if (auto* loan = dynamic_cast<STARTING_LOAN*>(looked_at))
            type = RECORD_TYPE_PERSON, id = index_of(loan->person.get());
        break;
    case RECORD_TYPE_STARTING_INJURY:
        if (auto* injury = dynamic_cast<STARTING_INJURY*>(looked_at))
            type = RECORD_TYPE_PERSON, id = index_of(injury->person.get());
        break;
    case RECORD_TYPE_STARTING_CONFIDENCE:
        if (auto* confidence = dynamic_cast<STARTING_CONFIDENCE*>(looked_at))
            type = RECORD_TYPE_PERSON, id = index_of(confidence->person.get());
        break;
    case RECORD_TYPE_STARTING_FUTURE_TRANSFER:
        if (auto* transfer = dynamic_cast<STARTING_FUTURE_TRANSFER*>(looked_at))
            type = RECORD_TYPE_PERSON, id = index_of(transfer->person.get());
        break;
    case RECORD_TYPE_PLAYING_HISTORY:
        if (auto* history_line = dynamic_cast<PLAYING_HISTORY*>(looked_at))
            type = RECORD_TYPE_PERSON, id = index_of(history_line->get_person());
        break;
    case RECORD_TYPE_COMP_HISTORY:
        if (auto* comp_history = dynamic_cast<COMP_HISTORY*>(looked_at))
            type = RECORD_TYPE_COMP, id = index_of(comp_history->get_comp());
        break;
    case RECORD_TYPE_PERSON_AWARD_HISTORY:
        if (auto* award_history = dynamic_cast<PERSON_AWARD_HISTORY*>(looked_at))
            type = RECORD_TYPE_AWARD, id = index_of(award_history->get_award());
        break;
    case RECORD_TYPE_STARTING_CLUB_DEBT:
        if (auto* debt = dynamic_cast<STARTING_CLUB_DEBT*>(looked_at))
            type = RECORD_TYPE_CLUB, id = club_index_of_team(debt->team.get());
        break;
    case RECORD_TYPE_STADIUM_CHANGE:
        if (auto* change = dynamic_cast<STADIUM_CHANGE*>(looked_at))
            type = RECORD_TYPE_CLUB, id = club_index_of_team(change->get_team());
        break;
    case RECORD_TYPE_STARTING_CLUB_HISTORY:
        if (auto* club_history = dynamic_cast<STARTING_CLUB_HISTORY*>(looked_at))
            type = RECORD_TYPE_CLUB, id = club_index_of_team(club_history->team.get());
        break;
    case RECORD_TYPE_STARTING_BAN: {
        auto* ban = dynamic_cast<STARTING_BAN*>(looked_at);
        type = RECORD_TYPE_PERSON;
        id = ban ? index_of(ban->person.get()) : -1;
        break;
    }
    case RECORD_TYPE_STARTING_RETIREMENT: {
        auto* retirement = dynamic_cast<STARTING_RETIREMENT*>(looked_at);
        const DATABASE* database = get_database();
        const DATABASE_TABLE_BASE* people = database ? database->get_table(RECORD_TYPE_PERSON) : nullptr;
        type = RECORD_TYPE_PERSON;
        id = retirement && people ? index_of(people->find_record_by_id(retirement->person_id)) : -1;
        break;
    }
    default:
        break;
    }
}

void DATABASE_EDITOR::notify_record_edited(DATABASE_EDIT* edit, DATABASE_RECORD* record, TYPED_VALUE* value,
    const PROPERTY_VALUE_LIST* group_records)
{
    if (!edit)
        return;
    int32_t type = RECORD_TYPE_NONE;
    int32_t id = -1;
    record_shown_for(*edit, record, value, type, id);
    EVENT event(EVENT_RECORD_EDITED, 0);
    event.set(PROPERTY_TYPE, TYPED_VALUE(type));
    event.set(PROPERTY_ID, TYPED_VALUE(id));
    const PROPERTY_VALUE_LIST place = place_of_edit(edit->get_key());
    if (place.get_count() > 0)
        event.set(PROPERTY_PLACE, TYPED_VALUE(place));
    if (const PROPERTY_VALUE_LIST shown = record_of_place(edit->get_key()); shown.get_count() > 0)
        event.set(PROPERTY_PLACE_RECORD, TYPED_VALUE(shown));
    if (group_records)
        event.set(PROPERTY_GROUP_RECORDS, TYPED_VALUE(*group_records));
    send_to_screen_process(&event);
}

// [SECTION] Undo and redo

bool DATABASE_EDITOR::can_undo() const
{
    return history && history->get_step_position() >= 0;
}

bool DATABASE_EDITOR::can_redo() const
{
    return history && history->get_step_position() < history->get_step_count() - 1;
}

// The table of a code the editor edits; null for the codes it keeps no
// table for (the data records of people, the hall of fame...). Stage names
// and player types have tables, so their codes find records too.
static const DATABASE_TABLE_BASE* editable_table(int32_t record_type)
{
    switch (record_type) {
    case 4: case 10: case 11: case 13: case 18: case 28: case 34: case 36: case 39: case 40:
        return nullptr;
    default:
        break;
    }
    if (record_type < 0 || record_type > RECORD_TYPE_STARTING_RETIREMENT)
        return nullptr;
    const DATABASE* database = get_database();
    return database ? database->get_table(record_type) : nullptr;
}

DATABASE_RECORD* DATABASE_EDITOR::find_record(int32_t record_type, int32_t table_index) const
{
    const DATABASE_TABLE_BASE* table = editable_table(record_type);
    if (!table || table_index < 0)
        return nullptr;
    return table->get_record(table_index);
}

DATABASE_RECORD* DATABASE_EDITOR::find_edited_record(DATABASE_EDIT& edit) const
{
    // Any table an edit was keyed by: a deletion also records what it
    // changes in the tables no page edits (the hall of fame, the friendlies).
    const DATABASE* database = get_database();
    const int32_t record_type = edit.get_record_type();
    const DATABASE_TABLE_BASE* table
        = database && record_type >= 0 && record_type < RECORD_TYPE_COUNT ? database->get_table(record_type) : nullptr;
    if (edit.get_unique_id() < 0) {
        // A record without an id is the record the step named, wherever its
        // table holds it now; out of its table, there is nothing to change.
        auto* record = const_cast<DATABASE_RECORD*>(edit.get_key().record);
        const int32_t now = record ? record->get_table_index() : -1;
        if (!table || now < 0 || now >= table->get_count() || table->get_record(now) != record)
            return nullptr;
        edit.set_record_index(now);
        return record;
    }
    const int32_t index = edit.get_record_index();
    DATABASE_RECORD* at_index = table && index >= 0 ? table->get_record(index) : nullptr;
    if (at_index && at_index->get_unique_id() == edit.get_unique_id())
        return at_index;
    // The table was sorted or compacted since: look the id up.
    DATABASE_RECORD* found = table ? table->find_record_by_id(edit.get_unique_id()) : nullptr;
    if (found)
        edit.set_record_index(found->get_table_index());
    return found;
}

bool DATABASE_EDITOR::replay_setter(DATABASE_EDIT& edit, DATABASE_RECORD* record, TYPED_VALUE* value)
{
    const bool was_replaying = replaying;
    replaying = true;
    const bool result = edit.get_field()(*this, record, value, false);
    replaying = was_replaying;
    return result;
}

bool DATABASE_EDITOR::apply_edit_step(DATABASE_EDIT* edit, bool undo)
{
    if (!edit || edit->is_group_marker())
        return false;
    DATABASE_RECORD* record = find_edited_record(*edit);
    TYPED_VALUE* value = undo ? edit->previous_value() : edit->next_value();
    const bool result = replay_setter(*edit, record, value);
    // A record the step put back in its table (an added season redone) is
    // found there only now: its page shows it.
    if (!record)
        record = find_edited_record(*edit);
    if (result && state == STATE::IDLE)
        notify_record_edited(edit, record, value);
    return result;
}

bool DATABASE_EDITOR::replay_group(bool undo)
{
    const STATE previous_state = state;
    state = STATE::REPLAYING_GROUP;
    bool result = false;
    // The group's last recorded change: what it was done to.
    DATABASE_EDIT* last_recorded = nullptr;
    // Every record the group changed, as 'dbed' would name it.
    PROPERTY_VALUE_LIST changed;
    for (;;) {
        DATABASE_EDIT* edit = undo ? history->take_undo_step() : history->take_redo_step();
        if (!edit || edit->is_group_marker())
            break;
        if (!undo || !last_recorded)
            last_recorded = edit;
        DATABASE_RECORD* record = find_edited_record(*edit);
        TYPED_VALUE* value = undo ? edit->previous_value() : edit->next_value();
        result = replay_setter(*edit, record, value);
        PROPERTY_VALUE_LIST shown;
        int32_t type = RECORD_TYPE_NONE;
        int32_t id = -1;
        record_shown_for(*edit, find_edited_record(*edit), nullptr, type, id);
        shown.set(PROPERTY_TYPE, TYPED_VALUE(type));
        shown.set(PROPERTY_ID, TYPED_VALUE(id));
        if (const PROPERTY_VALUE_LIST place = place_of_edit(edit->get_key()); place.get_count() > 0)
            shown.set(PROPERTY_PLACE, TYPED_VALUE(place));
        if (const PROPERTY_VALUE_LIST place_shows = record_of_place(edit->get_key()); place_shows.get_count() > 0)
            shown.set(PROPERTY_PLACE_RECORD, TYPED_VALUE(place_shows));
        // Each record under the next number, which no entry has yet: added,
        // not set, as setting would search the whole list first and a group
        // of thousands of steps would take its count squared.
        changed.add(uint32_t(changed.get_count()), TYPED_VALUE(shown));
    }
    // Within an undo of everything nothing is told until its end.
    state = previous_state;
    if (state != STATE::IDLE)
        return result;
    EVENT event(EVENT_RECORDS_CHANGED, 0);
    send_to_screen_process(&event);
    // Then, as after every other undo, the record the change was made to is
    // shown, when it is in the database after the replay.
    if (DATABASE_RECORD* record = last_recorded ? find_edited_record(*last_recorded) : nullptr) {
        notify_record_edited(last_recorded, record, nullptr, &changed);
        return result;
    }
    // A record the replay took out of its table (a year of a competition's
    // history cleared again) is shown where it was changed: the record that
    // place shows, on that page.
    const PROPERTY_VALUE_LIST shown = last_recorded ? record_of_place(last_recorded->get_key()) : PROPERTY_VALUE_LIST();
    if (shown.get_count() == 0)
        return result;
    EVENT edited(EVENT_RECORD_EDITED, 0);
    edited.set(PROPERTY_TYPE, shown.get(PROPERTY_TYPE));
    edited.set(PROPERTY_ID, shown.get(PROPERTY_ID));
    edited.set(PROPERTY_PLACE, TYPED_VALUE(place_of_edit(last_recorded->get_key())));
    edited.set(PROPERTY_GROUP_RECORDS, TYPED_VALUE(changed));
    send_to_screen_process(&edited);
    return result;
}

bool DATABASE_EDITOR::undo()
{
    typing_put_aside = false;
    if (!can_undo())
        return false;
    DATABASE_EDIT* edit = history->take_undo_step();
    const bool result = edit->is_group_marker() ? replay_group(/*undo=*/true) : apply_edit_step(edit, /*undo=*/true);
    if (state != STATE::UNDOING_ALL)
        hand_back_playing_histories_again();
    return result;
}

bool DATABASE_EDITOR::redo()
{
    typing_put_aside = false;
    if (!can_redo())
        return false;
    DATABASE_EDIT* edit = history->take_redo_step();
    const bool result = edit->is_group_marker() ? replay_group(/*undo=*/false) : apply_edit_step(edit, /*undo=*/false);
    hand_back_playing_histories_again();
    return result;
}

DATABASE_EDITOR::HISTORY_MARK DATABASE_EDITOR::mark_history() const
{
    HISTORY_MARK mark;
    if (history) {
        mark.position = history->get_step_position();
        mark.step_count = history->get_step_count();
    }
    mark.modified = modified;
    return mark;
}

static bool same_place(const DATABASE_EDITOR::HISTORY_MARK& a, const DATABASE_EDITOR::HISTORY_MARK& b)
{
    return a.position == b.position && a.step_count == b.step_count;
}

void DATABASE_EDITOR::begin_putting_typing_aside(const std::vector<uint32_t>& box)
{
    const HISTORY_MARK now = mark_history();
    // The same typing put aside again (a menu, then the screen it chose)
    // goes on from where it was first put aside; a box the screen cannot
    // name is not told from another.
    if (typing_put_aside && typing_box == box && same_place(now, typing_after))
        return;
    typing_put_aside = !box.empty();
    typing_box = box;
    typing_before = now;
    typing_after = now;
}

void DATABASE_EDITOR::end_putting_typing_aside()
{
    if (typing_put_aside)
        typing_after = mark_history();
}

bool DATABASE_EDITOR::holds_typing_put_aside(const std::vector<uint32_t>& box) const
{
    return typing_put_aside && box == typing_box && same_place(mark_history(), typing_after);
}

bool DATABASE_EDITOR::take_back_typing_put_aside(const std::vector<uint32_t>& box)
{
    const bool held = holds_typing_put_aside(box);
    typing_put_aside = false;
    const HISTORY_MARK now = mark_history();
    // Only steps the hand-overs added at the end, and nothing since.
    if (!held || !history || !is_idle() || now.position != now.step_count - 1
        || now.position <= typing_before.position)
        return false;
    // As within an undo of everything, nothing is told.
    state = STATE::UNDOING_ALL;
    while (history->get_step_position() > typing_before.position && undo())
        continue;
    history->drop_redo_steps();
    state = STATE::IDLE;
    hand_back_playing_histories_again();
    set_modified(typing_before.modified);
    return history->get_step_position() == typing_before.position;
}

bool DATABASE_EDITOR::undo_all()
{
    if (!history)
        return false;
    state = STATE::UNDOING_ALL;
    while (history->get_step_position() >= 0)
        undo();
    history->clear(/*free_memory=*/true);
    state = STATE::IDLE;
    hand_back_playing_histories_again();
    EVENT event(EVENT_RECORDS_CHANGED, 0);
    send_to_screen_process(&event);
    return true;
}

// [SECTION] Where the user changes fields

DATABASE_EDITOR::AT_WORKPLACE::AT_WORKPLACE(DATABASE_EDITOR* editor, const WORKPLACE& place)
    : editor(editor), before(editor ? editor->workplace : nullptr)
{
    if (editor)
        editor->workplace = &place;
}

DATABASE_EDITOR::AT_WORKPLACE::~AT_WORKPLACE()
{
    if (editor)
        editor->workplace = before;
}

void DATABASE_EDITOR::note_field_recorded(const DATABASE_EDIT_KEY& key)
{
    if (!workplace || !key.field)
        return;
    FIELD_PLACE place;
    workplace->name_place(place.ids);
    // A place the screen cannot show again leaves the one known before.
    if (place.ids.empty())
        return;
    if (const DATABASE_RECORD* shown = workplace->record_shown(); shown && shown->get_unique_id() >= 0) {
        place.record_type = find_record_type(shown);
        place.unique_id = shown->get_unique_id();
    }
    field_places[key] = std::move(place);
}

PROPERTY_VALUE_LIST DATABASE_EDITOR::place_of_edit(const DATABASE_EDIT_KEY& key) const
{
    PROPERTY_VALUE_LIST place;
    const auto found = field_places.find(key);
    if (found == field_places.end())
        return place;
    for (size_t i = 0; i < found->second.ids.size(); ++i)
        place.add(uint32_t(i), TYPED_VALUE(found->second.ids[i]));
    return place;
}

PROPERTY_VALUE_LIST DATABASE_EDITOR::record_of_place(const DATABASE_EDIT_KEY& key) const
{
    PROPERTY_VALUE_LIST shown;
    const auto found = field_places.find(key);
    const DATABASE* database = get_database();
    if (found == field_places.end() || found->second.unique_id < 0 || !database)
        return shown;
    const int32_t type = found->second.record_type;
    const DATABASE_TABLE_BASE* table = type >= 0 && type < RECORD_TYPE_COUNT ? database->get_table(type) : nullptr;
    const DATABASE_RECORD* record = table ? table->find_record_by_id(found->second.unique_id) : nullptr;
    if (!record)
        return shown;
    shown.set(PROPERTY_TYPE, TYPED_VALUE(type));
    shown.set(PROPERTY_ID, TYPED_VALUE(record->get_table_index()));
    return shown;
}

// [SECTION] The setter machinery

bool DATABASE_EDITOR::is_recording(bool record_undo) const
{
    return record_undo && history && !history->is_locked();
}

int32_t DATABASE_EDITOR::find_record_type(const DATABASE_RECORD* record) const
{
    if (!record || record->get_table_index() < 0)
        return RECORD_TYPE_NONE;
    const DATABASE* database = get_database();
    if (!database)
        return RECORD_TYPE_NONE;
    const int32_t index = record->get_table_index();
    auto holds = [&](int32_t code) {
        const DATABASE_TABLE_BASE* table = database->get_table(code);
        return table && index < table->get_count() && table->get_record(index) == record;
    };
    // Most records name their own table; the others are looked for.
    const int32_t own = record->get_record_type();
    if (own >= 0 && holds(own))
        return own;
    for (int32_t code = 0; code < RECORD_TYPE_COUNT; ++code)
        if (code != own && holds(code))
            return code;
    return RECORD_TYPE_NONE;
}

DATABASE_EDIT_KEY DATABASE_EDITOR::make_edit_key(DATABASE_RECORD* record, FIELD_SETTER field) const
{
    DATABASE_EDIT_KEY key;
    key.record_type = find_record_type(record);
    key.unique_id = record ? record->get_unique_id() : -1;
    key.record = key.unique_id < 0 ? record : nullptr;
    key.field = field;
    return key;
}

DATABASE_RECORD* find_referenced_record(const TYPED_VALUE& value, int32_t table_code)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(table_code) : nullptr;
    if (!table)
        return nullptr;
    if (value.type_id() == TYPED_VALUE::TYPE_POINTER) {
        // A record without an id, named by itself: found while its table
        // holds it, wherever a save or a sort moved it.
        auto* record = static_cast<DATABASE_RECORD*>(value.as_pointer());
        const int32_t index = record ? record->get_table_index() : -1;
        return index >= 0 && index < table->get_count() && table->get_record(index) == record ? record : nullptr;
    }
    if (value.type_id() != TYPED_VALUE::TYPE_LARGE) {
        const int32_t index = value.as_long();
        return index >= 0 && index < table->get_count() ? table->get_record(index) : nullptr;
    }
    const uint64_t word = uint64_t(value.as_large());
    const int32_t unique_id = int32_t(uint32_t(word >> 32));
    const int32_t index = int32_t(uint32_t(word));
    DATABASE_RECORD* at_index = index >= 0 && index < table->get_count() ? table->get_record(index) : nullptr;
    if (at_index && at_index->get_unique_id() == unique_id)
        return at_index;
    return table->find_record_by_id(unique_id);
}

TYPED_VALUE* make_reference_value(const DATABASE_RECORD* record)
{
    if (!record || record->get_table_index() < 0)
        return new TYPED_VALUE(int32_t(-1));
    if (record->get_unique_id() < 0)
        return new TYPED_VALUE(static_cast<const void*>(record));
    const uint64_t word = uint64_t(uint32_t(record->get_unique_id())) << 32 | uint32_t(record->get_table_index());
    return new TYPED_VALUE(int64_t(word));
}

const TYPED_VALUE& setter_value(const TYPED_VALUE* value)
{
    static const TYPED_VALUE empty;
    return value ? *value : empty;
}

void record_field_change(DATABASE_EDITOR& editor, DATABASE_RECORD* record, FIELD_SETTER field,
    TYPED_VALUE* old_value, TYPED_VALUE* new_value)
{
    bool old_value_taken = false;
    record_field_change_with(
        editor, record, field,
        [&] {
            old_value_taken = true;
            return old_value;
        },
        new_value);
    if (!old_value_taken)
        delete old_value;
}

bool record_list_change(DATABASE_EDITOR& editor, DATABASE_RECORD* record, FIELD_SETTER field, bool record_undo,
    const TYPED_LIST& before, const TYPED_LIST& after)
{
    if (before.equals(after))
        return false;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, field, new TYPED_VALUE(before), new TYPED_VALUE(after));
    return true;
}

// [SECTION] Plural names and formation names

STRING get_record_type_plural_name(int32_t record_type)
{
    const char* literal = nullptr;
    switch (record_type) {
    case 0: literal = "Awards"; break;
    case 1: literal = "People"; break;
    case 2: literal = "Cities"; break;
    case 3: literal = "Clubs"; break;
    case 5: literal = "Continents"; break;
    case 6: literal = "Injuries"; break;
    case 7: literal = "Media Source"; break;
    case 8: literal = "Languages"; break;
    case 9: literal = "Nations"; break;
    case 20: literal = "Sponsors"; break;
    case 21: literal = "Stadium"; break;
    case 24: literal = "Teams"; break;
    case 25: literal = "Competitions"; break;
    case 27: literal = "Weather"; break;
    case 41: literal = "Currencies[COMMENT: Corvane Data Editor - Title for the list of currencies available in the game.]"; break;
    default: return STRING();
    }
    STRING name;
    name.assign_translated(literal);
    return name;
}

void get_formation_name(int8_t formation, STRING& out)
{
    static const char* const names[] = { "Not Set", "5-3-2 Sweeper", "5-3-2", "4-4-2", "4-3-3", "4-2-4", "3-5-2",
        "4-1-2-1-2", "4-5-1", "3-4-3", "3-4-1-2", "3-4-2-1", "4-3-2-1", "3-5-2 Sweeper", "4-3-1-2", "5-4-1",
        "4-4-1-1", "4-4-2 Sweeper", "4-2-3-1 Sweeper", "4-1-3-1-1 Sweeper", "4-1-3-2 Sweeper", "4-2-3-1 Denmark",
        "4-4-2 Defensive Midfielder", "4-5-1 Defensive Midfielder", "4-4-2 Brazil", "4-4-2 Diamond" };
    const int32_t count = int32_t(sizeof(names) / sizeof(names[0]));
    out.assign_translated(formation >= 0 && formation < count ? names[formation] : names[0]);
}
