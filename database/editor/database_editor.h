#pragma once
#include "database/code/forward.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/forward.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/folder.h"
#include "tqos/system/process.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <string>
#include <memory>
#include <vector>

class EVENT;
class FOLDER_LOAD;
class FOLDER_SAVE;
class HISTORY_FILE;
class PERSON;
class PLAYING_HISTORY_LIST;
class PROPERTY_VALUE_LIST;
class STRING;
class TYPED_VALUE;

// DATABASE_EDITOR: process 9, the one object through which every change to
// the loaded database passes. It owns the undo history and the folder being
// edited, keeps the modified flag and the state word, and tells the current
// screen when the database changes.
//
// Every editable field has one setter, set_<record>_<field>, with the one
// signature (editor, record, value, record_undo) -> bool (a FIELD_SETTER);
// the setter is also the field's identity in the history and the way undo
// calls it back. The setters are declared by their family lists
// (setters/<family>_setter_list.h), which only the family's setters, pages
// and tests include, and defined once each, from their rows, by the
// machinery of field_setter.h.
//
// The road of one edit:
//   panel handler -> set_<field>(editor, record, value, true)
//     class check, reach, read, clamp, compare -> record_field_change
//     (history, keyed by record type, unique id and setter) -> write
//     -> set_modified -> 'dbms' to the screen while idle
//   undo / redo -> take a step -> find the record again by type and
//     unique id -> the setter with record_undo false -> 'dbed' (one step)
//     or 'dbrs' (a group, undo_all)
class DATABASE_EDITOR : public PROCESS {
public:
    static constexpr int32_t PROCESS_ID = 9;
    // How often the editor asks to be ticked.
    static constexpr int32_t TICK_MILLISECONDS = 20;
    // How long the steps of a load or save may run in one tick before the
    // window has its turn: short enough that it paints and the progress
    // panel moves many times a second.
    static constexpr uint32_t PASS_TICK_MILLISECONDS = 100;

    // What the editor is doing. A load passes LOADING -> LOAD_READING ->
    // LOAD_FINISHING, a save SAVING -> SAVE_WRITING -> SAVE_FINISHING (run);
    // the reading and the writing take as many ticks as they need.
    enum class STATE : uint8_t {
        IDLE,
        // The progress panel opens.
        LOADING,
        // The panel closes and 'dbld' goes out.
        LOAD_FINISHING,
        // The files are read, a few steps a tick.
        LOAD_READING,
        // The progress panel opens.
        SAVING,
        // The files are written, a few steps a tick.
        SAVE_WRITING,
        // The panel closes, and 'dbms' and 'dbsv' go out.
        SAVE_FINISHING,
        RESETTING,
        UNDOING_ALL,
        REPLAYING_GROUP,
    };

    // The notifications to the current screen, and the properties of 'dbed'.
    static constexpr uint32_t EVENT_MODIFIED = four_char_code("dbms");
    static constexpr uint32_t EVENT_RECORDS_CHANGED = four_char_code("dbrs");
    static constexpr uint32_t EVENT_RECORD_EDITED = four_char_code("dbed");
    static constexpr uint32_t EVENT_LOADED = four_char_code("dbld");
    static constexpr uint32_t EVENT_SAVED = four_char_code("dbsv");
    static constexpr uint32_t EVENT_RESETTING = four_char_code("rsdi");
    static constexpr uint32_t PROPERTY_TYPE = four_char_code("type");
    static constexpr uint32_t PROPERTY_ID = four_char_code("id  ");
    // After a group: every record its steps changed, as 'dbed' names one (a
    // list of lists of 'type', 'id  ' and 'plac'), so that the screen can
    // keep the page that shows one of them instead of going to the last
    // one's.
    static constexpr uint32_t PROPERTY_GROUP_RECORDS = four_char_code("grec");
    // The place the field changed was last changed at (see WORKPLACE): its
    // ids as a list under 0, 1 ...; absent when none is known.
    static constexpr uint32_t PROPERTY_PLACE = four_char_code("plac");
    // The record that place showed, as 'type' and 'id  ' (its table index
    // now); absent when it named none, or the record is gone.
    static constexpr uint32_t PROPERTY_PLACE_RECORD = four_char_code("prec");

    // Registers as process 9 (taking the slot over), not loaded, not
    // modified, the current working folder, idle, an empty history.
    DATABASE_EDITOR();
    ~DATABASE_EDITOR() override;

    // [SECTION] As a process
    //
    // The start-up reads the settings.
    void start_up() override;
    // Before the database shuts down: a load or save still running is
    // given up (the open database, or the old files, stay as they were).
    void shut_down() override;

    // [SECTION] Settings
    //
    // "Language" (a language name; the system language's own choice when
    // absent), "Currency" (0 to 52; anything else, or nothing, is 0) and
    // "Date Format" (0 when absent), applied to the language system, the
    // display currency and the date format.
    void read_settings();
    // Each selects the value and keeps it in its setting (the options
    // screen).
    void set_currency_setting(int8_t currency);
    void set_date_format_setting(uint8_t date_format);

    // [SECTION] State
    bool is_loaded() const { return loaded; }
    void set_loaded(bool is_loaded) { loaded = is_loaded; }
    bool is_modified() const { return modified; }
    // Stores the flag; while idle sends 'dbms', changed or not.
    void set_modified(bool is_modified);
    STATE get_state() const { return state; }
    void set_state(STATE new_state) { state = new_state; }
    // Nothing under way: no load or save pass, no reset, no replay. Only
    // then may a pass start, and only then do the commands that read or
    // change the whole database (save, open, undo) run.
    bool is_idle() const { return state == STATE::IDLE; }
    // A load pass (or a save pass) has started and not yet ended with its
    // 'dbld' ('dbsv').
    bool is_loading() const;
    bool is_saving() const;
    // The folder the open database belongs to, which a save writes into.
    // It changes only when a load of another folder succeeds or a save
    // into another one (Save As) has written every file: after a refused
    // load or a failed Save As the next save still goes to the database's
    // own folder, never over another folder's files.
    FOLDER& get_database_folder() { return database_folder; }
    // The progress count of loading and saving; 0 on start_save.
    static int16_t get_progress_count();
    // Progress 0, SAVING (the save is done in the tick); true. Refused
    // (false, nothing changed) unless idle: a save started during a load
    // would write the open database over the folder being loaded, and the
    // load's end would never come. start_save writes into the database's
    // folder, start_save_into into another (Save As).
    bool start_save();
    bool start_save_into(const FOLDER& folder);
    // Whether a load with backup has copied this folder's files already:
    // the user folder's "backup" holds a folder of copies for it.
    static bool backup_folder_exists(const FOLDER& folder);

    // [SECTION] Undo and redo
    DATABASE_EDIT_HISTORY* get_history() const { return history; }
    bool can_undo() const;
    bool can_redo() const;
    // One step back: a single edit is replayed and its setter's answer
    // returned, then 'dbed'; a group (closing marker) is replayed whole in
    // REPLAYING_GROUP, then 'dbrs' and 'dbed' for the record of its last
    // recorded change (when it is in the database), answering the last
    // setter's result. False when there is nothing to undo.
    bool undo();
    // The mirror of undo.
    bool redo();
    // Undoes every step (UNDOING_ALL, groups too, with no notice on the
    // way), empties the history, 'dbrs'. True. A save does not empty the
    // history, so that this reaches back to the load whatever was saved
    // since.
    bool undo_all();
    // Whether the files hold changes of the history since the load: the
    // last save that wrote every file wrote the database with a step in
    // effect. Undo All takes those changes back too, and the files keep
    // them until the next save. A load clears it, and so does a save of
    // the database undone back to its load (the files are as loaded
    // again), while a save after a step undone past the saved one and a
    // new change keeps it.
    bool has_saved_changes_since_load() const { return saved_changes_since_load; }
    // [SECTION] Typing put aside
    //
    // A box whose keys a menu, a dialog or another screen takes for a while
    // hands over what the user has typed so far, and it is stored, so that
    // nothing typed is lost whatever the command leads to (the program's
    // end, a save from the quit question). When the user then finishes the
    // typing in that box, what was stored meanwhile is taken back first,
    // so that the value ends as typing it at once ends: the same value in
    // every field, one undo step. The screen names the box (the ids down
    // to it, which a screen rebuilt from its saved state gives it again)
    // and tells the editor before and after each hand-over that puts the
    // typing aside; nothing is taken back once anything else has moved the
    // history, nor after a load, an undo or a redo. A save keeps it: what
    // was saved is what the typing stored meanwhile, and once that is taken
    // back the database is modified again.
    struct HISTORY_MARK {
        int32_t position = -1;
        int32_t step_count = 0;
        bool modified = false;
    };
    HISTORY_MARK mark_history() const;
    void begin_putting_typing_aside(const std::vector<uint32_t>& box);
    void end_putting_typing_aside();
    // Undoes what the putting aside stored, without a word to the screen
    // (which shows the records again once the finished value is stored),
    // drops it from the history and puts the modified flag back; true when
    // it did.
    bool take_back_typing_put_aside(const std::vector<uint32_t>& box);
    // Whether the box's typing is put aside still, nothing having moved
    // the history since.
    bool holds_typing_put_aside(const std::vector<uint32_t>& box) const;
    void forget_typing_put_aside() { typing_put_aside = false; }

    // Replays one edit one value back (undo) or forward on its record,
    // found again by type and unique id, with record_undo false; 'dbed'
    // when the setter answered true and the editor is idle. False for no
    // edit, the group marker, or a refused setter.
    bool apply_edit_step(DATABASE_EDIT* edit, bool undo);
    // The record at the table index of the code's table; null for a code
    // the editor keeps no table for, or an index outside the table.
    DATABASE_RECORD* find_record(int32_t record_type, int32_t table_index) const;
    // The record an edit names: the one at its remembered index when it
    // still has the edit's unique id, else the table's record of that id
    // (the remembered index is brought up to date). Null when it is gone.
    DATABASE_RECORD* find_edited_record(DATABASE_EDIT& edit) const;
    // 'dbed' for the edit's record, a sub-record reported as its owner;
    // after a group, with every record the group changed.
    void notify_record_edited(DATABASE_EDIT* edit, DATABASE_RECORD* record, TYPED_VALUE* value,
        const PROPERTY_VALUE_LIST* group_records = nullptr);
    // The record 'dbed' names for the edit's: a sub-record's owner (a
    // starting loan's person, a club debt's club ...).
    void record_shown_for(const DATABASE_EDIT& edit, DATABASE_RECORD* record, const TYPED_VALUE* value,
        int32_t& type, int32_t& id) const;

    // [SECTION] Where the user changes fields
    //
    // While the user works on a part of the screen (a page handling what
    // was done on it), the screen names it as the workplace; each field a
    // setter records meanwhile is noted as changed there, the place asked
    // of the workplace only then. An undo or a redo names the place of the
    // field it changed with the record ('dbed' 'plac'), so that the screen
    // can show the field changed rather than the page it had up.
    class WORKPLACE {
    public:
        // The place's ids, outermost first, in the screen's own terms;
        // none for a place the screen cannot show again.
        virtual void name_place(std::vector<uint32_t>& ids) const = 0;
        // The record the place shows, which need not be the one whose
        // field changes there (a player's club cleared on his club's Squad
        // page); null when it shows none.
        virtual DATABASE_RECORD* record_shown() const { return nullptr; }

    protected:
        ~WORKPLACE() = default;
    };
    // The workplace while it lives, the one before it again afterwards;
    // nothing without an editor.
    class AT_WORKPLACE {
    public:
        AT_WORKPLACE(DATABASE_EDITOR* editor, const WORKPLACE& place);
        ~AT_WORKPLACE();
        AT_WORKPLACE(const AT_WORKPLACE&) = delete;
        AT_WORKPLACE& operator=(const AT_WORKPLACE&) = delete;

    private:
        DATABASE_EDITOR* editor;
        const WORKPLACE* before;
    };
    // The field of a record was recorded: noted at the workplace, when
    // there is one. Each field of each record has its place: a field that
    // records of every kind share (a record's place in its table, which a
    // deletion records) is changed on many pages, and an undo shows the
    // one its record's change was made on, never another record's.
    void note_field_recorded(const DATABASE_EDIT_KEY& key);
    // The place the field of the record was last changed at, as 'dbed'
    // names it; an empty list when none is known.
    PROPERTY_VALUE_LIST place_of_edit(const DATABASE_EDIT_KEY& key) const;
    // The record that place showed, as 'dbed' names it; an empty list when
    // it named none or the record is no longer in its table.
    PROPERTY_VALUE_LIST record_of_place(const DATABASE_EDIT_KEY& key) const;

    // [SECTION] The setter machinery (field_setter.h builds on these)
    //
    // Whether a setter called with the flag records: the flag set and the
    // history unlocked.
    bool is_recording(bool record_undo) const;
    // While undo or redo runs a recorded setter again. A setter whose change
    // brought others with it (each recorded as a step of its own in the same
    // group) writes only its own field then: the steps beside it give back
    // exactly what the others held, where doing them again would reach
    // records the change never touched.
    bool is_replaying() const { return replaying; }
    // The key of a field of a record: the code of the table that holds the
    // record (RECORD_TYPE_NONE when none does), its unique id, its table
    // index when it has no unique id, and the setter.
    DATABASE_EDIT_KEY make_edit_key(DATABASE_RECORD* record, FIELD_SETTER field) const;
    // The code of the table that holds the record; RECORD_TYPE_NONE.
    int32_t find_record_type(const DATABASE_RECORD* record) const;

    // [SECTION] Whole-record stores
    //
    // Each: the new record is the value's pointer reading. A new record of
    // table index -1 is appended; one with an index is put at that index
    // (the table grows with empty places); with no new record the old
    // record's place is emptied. Never recorded; marks the database
    // modified; false when neither record is of the store's class, or for
    // a table the database lacks. A record a store takes out of its table
    // is kept by the editor (removed records), alive and unchanged, until
    // the database is reset or the editor goes.
    bool store_city(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_club(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_team(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_continent(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_nation(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_person(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_stadium(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_weather(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_competition(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_award(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_sponsor(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_media_source(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_language(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_injury(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_injury(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_confidence(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_future_transfer(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_loan(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_ban(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_retirement(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_comp_history(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_person_award_history(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_playing_history(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_club_debt(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_stadium_change(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);
    bool store_starting_club_history(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo);

    // A record of the table of the code out of its table (its slot emptied,
    // its table index -1, the record kept), and back: into a table a save
    // sorts, the slot it left when that is still empty, else the end; into
    // any other, where its unique id places it. Never recorded; each
    // marks the database modified. False when the record is not (or, to
    // go back, already) in the table.
    bool take_out_of_table(int32_t record_type, DATABASE_RECORD* record);
    bool put_back_in_table(int32_t record_type, DATABASE_RECORD* record, int32_t slot);

    // The records the stores took out of their tables, still alive.
    int32_t get_removed_record_count() const { return int32_t(removed_records.size()); }
    // Null outside 0 to count - 1.
    DATABASE_RECORD* get_removed_record(int32_t index) const
    {
        return index >= 0 && index < get_removed_record_count() ? removed_records[size_t(index)] : nullptr;
    }
    bool holds_removed_record(const DATABASE_RECORD* record) const;
    // Deletes them: nothing can bring them back any more (a new load).
    void release_removed_records();

    // [SECTION] Loading and saving (database_editor_load_save.cpp)
    //
    // A pass runs on the tick:
    //   start_load -> LOADING: open the panel -> LOAD_READING: the load's
    //     steps -> LOAD_FINISHING: close it, 'dbld' -> IDLE
    //   start_save -> SAVING: open the panel -> SAVE_WRITING: the save's
    //     steps -> SAVE_FINISHING: close it, 'dbms', 'dbsv' -> IDLE
    // A step is a part of a file (FOLDER_LOAD, FOLDER_SAVE), a backup copy
    // or a pass over the tables. Each tick runs steps for
    // PASS_TICK_MILLISECONDS (at least one) and reports how far the pass
    // is through the progress messages (editor_progress.h), the bar
    // counting to 1000; then the window has its turn to paint, and the
    // tick asks to run again at once.
    //
    // The folder and the backup wish; state LOADING. True; refused (false,
    // nothing changed) unless idle. The database's folder stays its own
    // until the load has read the new one whole.
    bool start_load(const FOLDER& folder, bool backup);
    // Whether the last load pass opened its folder; a refused one left the
    // open database, its folder and its backup copies as they were.
    bool did_last_load_succeed() const { return last_load_succeeded; }
    // The tick: advances the state machine; 0 while a pass runs, else
    // TICK_MILLISECONDS.
    int32_t tick() override;
    int32_t run();
    // Between start_load or start_save and the 'dbld' or 'dbsv' that ends
    // the pass.
    bool is_running_pass() const;
    // The load pass of the database's folder at once (its steps run to the
    // end); true when every step did. The folder is read into a new
    // database, which replaces the open one only when it was read whole: a
    // failed load leaves the open database, its edits and its undo history
    // as they were (and the editor loaded or not as before).
    virtual bool load();
    // The save pass into the database's folder at once; true when every
    // file was written. Nothing is
    // written while no database is loaded. A failed save keeps the
    // modified flag and reports which file failed; the files are put in
    // place all together, so a failure leaves every old file as it was.
    virtual bool save();
    // Tells the screen first when asked ('rsdi'), so that nothing holds a
    // record while the records go; then empties the database, the removed
    // records, the choice lists (in place) and the history; the editor is
    // no longer loaded.
    virtual void reset_database(bool notify);
    // Whether every ".dat" file of the folder opens for update, and, when a
    // backup is wished, the copies made that were missing. The first
    // failure is shown to the user. A load runs the same in steps: the
    // check, the backup folder entered, one copy a step.
    bool open_for_editing(FOLDER& folder);
    // The check alone: whether every ".dat" file of the folder, and every
    // file of the database standing there in any form (a folder of its
    // name, say), opens for update; the first that does not is shown to
    // the user, with the folder. The screen asks it before it asks about a
    // backup, so that nothing is asked about a folder that cannot open.
    bool check_files_for_editing(FOLDER& folder);
    // The folder inside the user folder's "backup" that keeps the copies of
    // one database folder: its own name and a hash of its whole path, so
    // that two databases with the same file names never share copies.
    static STRING get_backup_folder_name(const FOLDER& folder);
    bool did_last_save_succeed() const { return last_save_succeeded; }
    // Whether a save may go into the folder as far as its listing goes: a
    // folder the system cannot list would hide the files a save replaces,
    // and which of them it must keep. When it cannot be listed the user is
    // told so, with the system's reason, as the refusal of a save; the
    // caller then asks nothing and writes nothing. Save As asks it before
    // it asks about the files it would replace, and every save before it
    // writes.
    bool check_folder_for_saving(const FOLDER& folder);
    // The files of the folder a save into it would write over ("server_db.dat"
    // ...), in the order of the database's file names: what Save As asks
    // about before it replaces another database.
    std::vector<STRING> find_files_a_save_replaces(const FOLDER& folder);
    // Whether the last save left a record at another place than it had
    // before (a deleted record's slot closed up, or the display order made
    // anew): the choice lists, which name records by their places, were
    // flagged then and must be rebuilt; otherwise they still hold.
    bool did_last_save_move_records() const { return last_save_moved_records; }

    // [SECTION] Sorting, rationalising and language data
    // (database_editor_sorting.cpp)
    //
    // The fifteen display tables (and with people the persons and the
    // three name tables) into display order (by_name) or unique-id order,
    // renumbered; then the person-language links. True.
    bool prepare_loaded_database(bool by_name, bool with_people);
    // Removes the empty slots of every table the editor edits and tidies
    // clubs and nations. True.
    bool rationalise_database();
    // One name table by owner (no owner first), then use count, highest
    // first; renumbered; each nation's range of names of the table's kind.
    void index_person_names(DATABASE_TABLE_BASE& table);
    // A save puts the tables in unique-id order to write them and then back
    // in display order. While nothing changed since they were last sorted
    // by name, the order they had is kept and put back, which costs a walk
    // over the records instead of a sort by name; empty when there is
    // nothing to keep. Restoring sorts by name when what was kept no longer
    // fits.
    std::vector<std::vector<DATABASE_RECORD*>> keep_display_order() const;
    bool restore_display_order(const std::vector<std::vector<DATABASE_RECORD*>>& kept);
    // Whether a save sorts the table (the display tables, persons and
    // names, and the club-history lines, which stay in the order the save
    // gave them): every other table is written in the order it holds.
    bool is_reordered_by_save(const DATABASE_TABLE_BASE& table) const;
    // The slots of the tables a save reorders, empty ones included: the
    // same before and after rationalising when no deletion left a slot.
    int64_t count_reordered_slots() const;
    // The records' names now, as the data of the current language; false
    // when the language list has no entry for it.
    bool save_current_language();
    // Another language current, the names edited so far kept. True when no
    // database is loaded.
    bool switch_database_language(const STRING& name);
    // The options screen's choice of a system language; "English" when the
    // database has no names for it. The setting "Language" keeps it.
    void change_language(int8_t index);

    // [SECTION] Choice lists (choice_lists.cpp)
    //
    // The choice list of the tag over the record type's table: the list
    // made before with the same tag and type, brought up to date when it
    // is stale, else a new one, built at once. Null, and nothing made, for
    // a type without choice lists or before the database has its tables.
    static DATA_ITEM_LIST* get_item_list(uint32_t record_type, uint32_t tag);
    // Every list rebuilt and titled again in the current language.
    static void retitle_item_lists();

    // [SECTION] Record lookup (database_editor_lookup.cpp)
    //
    // The table index of the first matching sub-record, -1 when none.
    int32_t find_starting_injury_index(const DATABASE_RECORD* person) const;
    int32_t find_starting_confidence_index(const DATABASE_RECORD* person) const;
    int32_t find_starting_future_transfer_index(const DATABASE_RECORD* person) const;
    int32_t find_starting_loan_index(const DATABASE_RECORD* person) const;
    int32_t find_starting_ban_index(const DATABASE_RECORD* person) const;
    int32_t find_starting_retirement_index(const DATABASE_RECORD* person) const;
    // Flag byte 0 and the club's first team.
    int32_t find_starting_club_debt_index(const DATABASE_RECORD* club) const;
    int32_t find_stadium_change_type1_index(const DATABASE_RECORD* club) const;
    int32_t find_stadium_change_type2_index(const DATABASE_RECORD* club) const;
    // The matching records in table order (the caller keeps the list, the
    // tables the records).
    std::vector<DATABASE_RECORD*> find_referring_records(const DATABASE_RECORD* competition) const;
    std::vector<DATABASE_RECORD*> find_award_history_records(const DATABASE_RECORD* award) const;
    // The further debts (flag byte not 0) of teams of the club.
    std::vector<DATABASE_RECORD*> find_club_debt_records(const DATABASE_RECORD* club) const;
    std::vector<DATABASE_RECORD*> find_club_history_records(const DATABASE_RECORD* club) const;

    // [SECTION] Playing histories (database_editor_playing_history.cpp)
    //
    // The person's playing-history records: those of the PLAYING_HISTORY
    // table, else those of the folder's history files (then added to the
    // table). A new list; the caller deletes it, the table keeps the
    // records.
    PLAYING_HISTORY_LIST* get_playing_history(PERSON* person);
    // The list, sorted by year, becomes the person's history in the history
    // files (written with the next save) and his career totals are counted
    // again. False for no list, or when the history files cannot be read.
    bool write_playing_history(PERSON* person, PLAYING_HISTORY_LIST* list);
    // The history of every person handed back so far is handed back again
    // from his lines in the table wherever the history files no longer say
    // what the lines say: an undo or a redo changes lines, never the files
    // or the totals, which would then disagree with the people file. False
    // when the history files could not be read for one of them (the
    // history file says why); he is tried again the next time.
    bool hand_back_playing_histories_again();
    // The history files of the folder being edited.
    HISTORY_FILE& get_history_file();
    // Whether the person's list of the history files could not be read
    // when his seasons were last asked for: none of them is shown.
    bool is_history_not_read(int32_t person_id) const { return histories_not_read.count(person_id) != 0; }
    // A season Add Season made. While it holds nothing given (no year, and
    // every other field as made), a save leaves it out of the files, and
    // the table, the page and the steps that name it keep it: a redo that
    // gives it back its year, and the next save, find it there. A line read
    // from the files is always written.
    void note_season_added(const PLAYING_HISTORY& line) { seasons_added.insert(&line); }
    bool leaves_season_out_of_files(const PLAYING_HISTORY& line) const;

private:
    // Where a load or save pass is.
    enum class PASS_STEP : uint8_t {
        START,
        BACKUP,
        OPEN_FILES,
        FILES,
        LANGUAGE,
        ORDER,
        PEOPLE_ORDER,
        DISPLAY_ORDER,
        OVER,
    };
    // The parts of prepare_loaded_database, which a load runs as steps of
    // their own.
    enum class ORDER_PART : uint8_t {
        DISPLAY_TABLES_BY_NAME,
        DISPLAY_TABLES_BY_ID,
        NAMES_BY_TEXT,
        NAMES_BY_NATION,
        PEOPLE_BY_NAME,
        PEOPLE_BY_ID,
    };
    void order_tables(ORDER_PART part);
    // After the parts: whether the display order is whole, and the
    // person-language links sorted by the new indices.
    void settle_order(bool display_order_whole);
    void begin_pass();
    // Runs the pass's steps for the tick's share of time; false once the
    // pass is over.
    bool run_pass_steps(bool (DATABASE_EDITOR::*step)());
    // One step of the pass; false once it is over.
    bool load_step();
    bool save_step();
    // The load is over; false, for load_step.
    bool end_load(bool opened, bool succeeded = false);
    // open_for_editing in parts after the check: the backup folder of the
    // folder entered; one file copied when missing.
    bool enter_backup_folder(const FOLDER& folder);
    bool back_up_file(FOLDER& folder, const STRING& name);
    // The copies this load made, and the folders it made for them,
    // taken away again: a folder that did not open has no backup, and the
    // question is asked again when it is opened next.
    void remove_backup_copies_made();
    // What a refused load tells the user, under the title: why, and which
    // folder was not opened (and which database stays open).
    void show_load_refusal(const FOLDER& folder, const STRING& reason, uint32_t reply,
        const char* title_literal = "Unable to open the database for editing");
    // What a save that failed tells the user: why, and which folder it did
    // not save into (and, after a Save As, the folder that stays the
    // database's).
    void show_save_refusal(const FOLDER& folder, const STRING& reason);

    template <typename RECORD_CLASS>
    bool store_record(DATABASE_RECORD* old_record, TYPED_VALUE* value, int32_t record_type);
    // After a load replaced the database: what the editor kept of the old
    // one (removed records, histories written, the undo history) goes.
    void forget_replaced_database();
    // A history pair of the folder loaded that is not read whole joins the
    // load's warnings.
    void warn_of_unreadable_history_pair(DATABASE& database);
    bool put_record(DATABASE_TABLE_BASE& table, DATABASE_RECORD* old_record, DATABASE_RECORD* new_record);
    void keep_removed_record(DATABASE_RECORD* record);
    void take_back_removed_record(DATABASE_RECORD* record);
    // Replays the steps of a group in REPLAYING_GROUP with `take_step` and the
    // value move of the direction; the last setter's answer.
    bool replay_group(bool undo);
    // The edit's setter run with the value, record_undo false, as a replay.
    bool replay_setter(DATABASE_EDIT& edit, DATABASE_RECORD* record, TYPED_VALUE* value);

    bool loaded = false;
    bool modified = false;
    // The display tables, persons and names are in the order the last sort
    // by name gave them, and nothing has changed since.
    bool display_order_current = false;
    FOLDER database_folder;
    // The folder the pass under way reads (a load) or writes (a save):
    // it becomes the database's folder only when the pass succeeds.
    FOLDER pass_folder;
    STATE state = STATE::IDLE;
    bool replaying = false;
    DATABASE_EDIT_HISTORY* history = nullptr;
    bool further_flag = false; // held, read by nothing
    std::vector<DATABASE_RECORD*> removed_records;
    bool backup_on_open = false;
    HISTORY_FILE* history_file = nullptr;
    // The unique ids of the persons whose histories write_playing_history
    // wrote since the history files were read.
    std::vector<int32_t> handed_back_people;
    // A person's lines as get_playing_history first gave them, in their
    // stored form and the order a hand-back writes them, and his career
    // totals then. Lines handed back the same as those get those totals
    // back rather than a count of them, so that undoing every change gives
    // the people file back as it was: the totals a file holds need not be
    // the count of its lines.
    struct HISTORY_AS_FIRST_SHOWN {
        std::vector<std::vector<uint8_t>> lines;
        // They came from the people file, which carries them from then on.
        bool in_people_file = false;
        bool had_totals = false;
        std::vector<uint16_t> totals;
    };
    std::map<int32_t, HISTORY_AS_FIRST_SHOWN> histories_as_first_shown;
    void note_history_as_first_shown(PERSON& person, const PLAYING_HISTORY_LIST& lines);
    // The playing-history index entry of a person as the folder's index
    // holds it, for each person whose entry the editor changed since: his
    // seasons given back as the files hold them give him that entry back,
    // so that the index is saved as it was.
    struct INDEX_ENTRY {
        bool there = false;
        uint32_t value = 0;
        bool operator==(const INDEX_ENTRY& other) const = default;
    };
    std::map<int32_t, INDEX_ENTRY> index_entries_as_saved;
    INDEX_ENTRY index_entry_as_saved(int32_t person_id) const;
    bool is_history_as_first_shown(const PERSON& person, const std::vector<const PLAYING_HISTORY*>& lines) const;
    bool is_history_written(const PERSON& person, const std::vector<const PLAYING_HISTORY*>& lines);
    // Each handed-back person's lines as the last hand-back that went
    // through gave them to the files, in their stored form.
    std::map<int32_t, std::vector<std::vector<uint8_t>>> histories_handed_back_as;
    // The persons whose history a save wrote since they were first shown:
    // the files no longer hold what they were shown with.
    std::set<int32_t> histories_saved_since_shown;
    // The persons whose list get_playing_history could not read: a page
    // showed none of its seasons.
    std::set<int32_t> histories_not_read;
    std::set<const PLAYING_HISTORY*> seasons_added;
    // A hand-back the files cannot take: the failure's words (the file's
    // reason, set before) name the person and his seasons that need the
    // pair, and the way out.
    void refuse_hand_back(const PERSON& person, const std::vector<const PLAYING_HISTORY*>& records);
    // The same words for the first person whose list the pair's changes
    // hold, for a save the pair cannot take; empty when none.
    std::string name_pair_change() const;
    // A hand-back since hand_back_playing_histories_again began found the
    // history files unreadable: which file, and why.
    bool hand_back_failed = false;
    STRING hand_back_failed_file;
    std::string hand_back_failure;
    // A save wrote the histories: before the files are marked saved.
    void note_histories_saved();
    // Before a save writes the people file: the lines of persons the
    // people file held no seasons of when loaded (read from the history
    // pair, or made for them) are marked to be left out, and put after the
    // others. A view of a person's seasons then changes nothing a save
    // writes.
    void leave_paired_histories_out_of_people_file();
    void set_index_entry(int32_t person_id, const INDEX_ENTRY& entry);
    // The career totals of the lines: their first totals when they are the
    // lines first shown, else counted from them.
    bool settle_career_totals(PERSON& person, const PLAYING_HISTORY_LIST& lines);
    bool last_save_succeeded = true;
    bool last_load_succeeded = true;
    bool saved_changes_since_load = false;
    // The box whose typing was put aside, and the history before and after
    // what its hand-overs stored.
    bool typing_put_aside = false;
    std::vector<uint32_t> typing_box;
    HISTORY_MARK typing_before;
    HISTORY_MARK typing_after;
    // The backup copies the load under way made, and how many of the
    // innermost folders on the way to them it made (their own, and
    // "backup").
    std::vector<STRING> backup_copies_made;
    int32_t backup_folders_made = 0;
    bool last_save_moved_records = true;

    // The pass running: its step, whether it went well so far, how far it
    // is on the progress bar (and what the bar shows), the folder's files
    // and where the backup copies go, the load or save of the files, and
    // the display order a save puts back.
    PASS_STEP pass_step = PASS_STEP::OVER;
    bool pass_succeeded = false;
    int32_t pass_progress = 0;
    int32_t shown_progress = 0;
    std::vector<STRING> files_for_editing;
    int32_t next_backup_file = 0;
    FOLDER backup_folder;
    std::unique_ptr<FOLDER_LOAD> folder_load;
    std::unique_ptr<FOLDER_SAVE> folder_save;
    std::vector<std::vector<DATABASE_RECORD*>> kept_display_order;
    int64_t slots_before_save = 0;

    const WORKPLACE* workplace = nullptr;
    // Where a field was last changed: the place's ids and the record it
    // showed, by its table's code and unique id (-1: none).
    struct FIELD_PLACE {
        std::vector<uint32_t> ids;
        int32_t record_type = -1;
        int32_t unique_id = -1;
    };
    struct EDIT_KEY_HASH {
        size_t operator()(const DATABASE_EDIT_KEY& key) const { return size_t(hash_edit_key(key)); }
    };
    std::unordered_map<DATABASE_EDIT_KEY, FIELD_PLACE, EDIT_KEY_HASH> field_places;
};

// Process 9 as a DATABASE_EDITOR; null when there is none.
DATABASE_EDITOR* get_database_editor();
// Its edit history; null when there is none. A page's command that changes
// several fields is one undo step under an EDIT_GROUP_MARKER of it (which
// groups nothing given null).
DATABASE_EDIT_HISTORY* get_edit_history();

// Hands the event to the current screen of the first client of the screen
// client manager (process 2); dropped silently when any of them is missing.
void send_to_screen_process(EVENT* event);

// The translated title of a record type's list; empty for a code without.
STRING get_record_type_plural_name(int32_t record_type);
// The translated name of a formation; "Not Set" outside 0 to 25.
void get_formation_name(int8_t formation, STRING& out);
