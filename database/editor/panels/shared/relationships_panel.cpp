/*
 * Shows and edits one kind of relationship entry belonging to a person, club or nation. Properties
 * or the constructor turn the owner and kind texts into numbers, set_record then files the record
 * under the owner type, and the show message fills the table. Buttons, cells and replies all reach
 * on_widget_message, which packs each change into a typed list for the person or container setters
 * with undo recorded. A row carries its entry's position in the owner's whole list, so the table
 * is rebuilt after every addition or removal. The owner type has to be known before the record is
 * set.
 */
#include "database/editor/panels/shared/relationships_panel.h"

#include "database/editor/panels/shared/list_table.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"

#include <optional>

using namespace widget_property;

// [SECTION] Tables
//
//   'shwx' -> fill_list: the owner's entries of the page's kind, one row
//     each, its id the entry's position in the whole list
//   'add ' -> the picker -> 'adit' -> add_entries -> the setter, recorded
//   'stra' -> set_rating; 'remv' / 'clec' -> remove_entry per row

namespace {

constexpr PROPERTY_CODE HEADINGS = four_char_code("hdgs");
constexpr uint32_t ADD = four_char_code("add ");
constexpr uint32_t REMOVE = four_char_code("remv");
constexpr uint32_t CLEAR = four_char_code("cler");
constexpr uint32_t CLEAR_CONFIRMED = four_char_code("clec");
constexpr uint32_t PICKED = four_char_code("adit");

// These values index both OWNERS and the panel's owners array, so the three must keep the same
// order. Inside the panel's methods the bare name OWNER_TYPE means the class's property code, not
// this enum.
enum OWNER_TYPE : int32_t { OWNER_PERSON = 0, OWNER_CLUB = 1, OWNER_NATION = 2 };

struct KIND_ROW {
    const char* name;
    int8_t relation_kind;
    int8_t target_kind;
    int32_t record_type;
    const char* question;
};

// The target kind and the record type go together: 1 with clubs, 2 with nations, 3 with people.
// For example "rival_nation" gives relation kind 6, target kind 2 and the nation table. A new row
// whose targets are not clubs also needs a case in add_row.
const KIND_ROW KINDS[] = {
    { "favourite_club", 3, 1, RECORD_TYPE_CLUB, "Are you sure you want to clear all favourite clubs?" },
    { "disliked_club", 4, 1, RECORD_TYPE_CLUB, "Are you sure you want to clear all disliked clubs?" },
    { "favourite_staff", 1, 3, RECORD_TYPE_PERSON, "Are you sure you want to clear all favourite staff?" },
    { "disliked_staff", 2, 3, RECORD_TYPE_PERSON, "Are you sure you want to clear all disliked staff?" },
    { "rival_club", 5, 1, RECORD_TYPE_CLUB, "Are you sure you want to clear all rival clubs?" },
    { "rival_nation", 6, 2, RECORD_TYPE_NATION, "Are you sure you want to clear all rival nations?" },
    // The preferred nations page's own kind.
    { "preferred_nation", 9, 2, RECORD_TYPE_NATION, "Are you sure you want to clear all nationalities?" },
};

struct OWNER_ROW {
    const char* name;
    int32_t record_type;
};

const OWNER_ROW OWNERS[] = { { "person", RECORD_TYPE_PERSON }, { "club", RECORD_TYPE_CLUB },
    { "nation", RECORD_TYPE_NATION } };

bool is_text(const STRING& text, const char* wanted)
{
    return text == STRING(wanted);
}

// The owner's entries: a person's, or a club's or nation's.
int32_t entry_count(DATABASE_RECORD* owner)
{
    // The owner's class is found at run time, and a null owner or one of neither class counts as
    // having no entries. The count is read as a signed byte, the same width as the row ids.
    if (auto* person = dynamic_cast<PERSON*>(owner))
        return int8_t(person->get_relationship_count());
    if (auto* container = dynamic_cast<TEAM_CONTAINER*>(owner))
        return int8_t(container->get_relationship_count());
    return 0;
}

// Takes a position in the whole list, below entry_count for the same owner; callers must be ready
// for null.
const RELATIONSHIP* entry_at(DATABASE_RECORD* owner, int32_t index)
{
    if (auto* person = dynamic_cast<PERSON*>(owner))
        return person->get_relationship(index);
    if (auto* container = dynamic_cast<TEAM_CONTAINER*>(owner))
        return container->get_relationship_at(index);
    return nullptr;
}

} // namespace

// The setters read these values by place, so the order is fixed and the list should arrive empty.
// Adding a favourite club gives -1, the club, 3, 1, 100; removing the entry at position 4 gives 4,
// null, 3, 1, 100.
void make_relationship_data(
    TYPED_LIST& out, int32_t position, const DATABASE_RECORD* target, int8_t relation_kind, int8_t target_kind, int8_t level)
{
    out.add(new TYPED_VALUE(int8_t(position)));
    out.add(new TYPED_VALUE(static_cast<const void*>(target)));
    out.add(new TYPED_VALUE(relation_kind));
    out.add(new TYPED_VALUE(target_kind));
    out.add(new TYPED_VALUE(level));
}

// The owner type stays -1 until a property sets it, and until then get_owner answers null.
RELATIONSHIPS_PANEL::RELATIONSHIPS_PANEL()
    : owners { PAGE_RECORD(RECORD_TYPE_PERSON), PAGE_RECORD(RECORD_TYPE_CLUB), PAGE_RECORD(RECORD_TYPE_NATION) }
{
}

// For derived pages that fix their owner and kind in code. The two lookups run in the body, after
// the members' default values are in place, so that those defaults cannot overwrite what they
// find.
RELATIONSHIPS_PANEL::RELATIONSHIPS_PANEL(uint32_t list_id, uint32_t selection_event, RATINGS ratings,
    const char* owner, const char* kind, uint32_t choice_list)
    : list_id(list_id), selection_event(selection_event), ratings(ratings),
      owners { PAGE_RECORD(RECORD_TYPE_PERSON), PAGE_RECORD(RECORD_TYPE_CLUB), PAGE_RECORD(RECORD_TYPE_NATION) },
      data_list_id(choice_list)
{
    set_owner_type(STRING(owner));
    set_relationship_type(STRING(kind));
}

TQ_DEFINE_PAGE_CLASS(RELATIONSHIPS_PANEL, "relp")

void RELATIONSHIPS_PANEL::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "relationship_type", RELATIONSHIP_TYPE },
        { "data_list_id", DATA_LIST_ID },
    };
    register_property_words(words);
}

void RELATIONSHIPS_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("relationships");
}

// Searches by the member list_id, not by the constant LIST, which lets a derived page with another
// list id reuse all the code here.
TABLE* RELATIONSHIPS_PANEL::get_list()
{
    return list.find_as<TABLE>(*this, list_id);
}

// The test keeps the unknown type, -1, from indexing in front of the array.
DATABASE_RECORD* RELATIONSHIPS_PANEL::get_owner()
{
    return owner_type >= 0 ? owners[owner_type].get() : nullptr;
}

// [SECTION] Properties

bool RELATIONSHIPS_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Gives back the texts as they were set, even when they matched no known owner or kind.
    switch (code) {
    case DATA_LIST_ID: value = TYPED_VALUE(data_list_id); return true;
    case RELATIONSHIP_TYPE: value = TYPED_VALUE(relationship_type); return true;
    case OWNER_TYPE: value = TYPED_VALUE(owner_type_text); return true;
    }
    return EDITOR_DATA_PANEL::get_property(code, value);
}

bool RELATIONSHIPS_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case DATA_LIST_ID: data_list_id = value.as_unsigned_long(); return true;
    case RELATIONSHIP_TYPE: set_relationship_type(value.as_string()); return true;
    case OWNER_TYPE: set_owner_type(value.as_string()); return true;
    }
    return EDITOR_DATA_PANEL::set_property(code, value);
}

// Both kinds and the question are reset first, so a text that matches no row leaves kinds 0 and an
// empty question. "favourite_staff", for example, gives relation kind 1, target kind 3 and the
// person table.
void RELATIONSHIPS_PANEL::set_relationship_type(const STRING& text)
{
    relationship_type = text;
    relation_kind = 0;
    target_kind = 0;
    clear_question = STRING();
    for (const KIND_ROW& row : KINDS) {
        if (!is_text(text, row.name))
            continue;
        relation_kind = row.relation_kind;
        target_kind = row.target_kind;
        target_record_type = row.record_type;
        clear_question.assign_translated(row.question);
    }
}

// A text that matches no owner gives -1. Changing the type does not move a record already set:
// get_owner then looks in another slot, which set_record left empty, so the record must be set
// again.
void RELATIONSHIPS_PANEL::set_owner_type(const STRING& text)
{
    owner_type_text = text;
    owner_type = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (is_text(text, OWNERS[i].name))
            owner_type = i;
}

// [SECTION] Messages

bool RELATIONSHIPS_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // The first two messages do the page's own part and then still go on to the base class. The
    // page's own ids stop at on_widget_message.
    switch (id) {
    case four_char_code("init"): init_headings(); return EDITOR_DATA_PANEL::handle_message(id, event);
    case four_char_code("shwx"): fill_list(); return EDITOR_DATA_PANEL::handle_message(id, event);
    case ADD:
    case PICKED:
    case CLEAR:
    case CLEAR_CONFIRMED:
    case REMOVE:
    case RATING_CHANGED: return on_widget_message(id, event);
    }
    // The selection event is a member that differs between pages, so it cannot be a case label and
    // is compared separately.
    if (id == selection_event)
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool RELATIONSHIPS_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // With no database loaded every id counts as handled and nothing is changed.
    if (!is_database_loaded())
        return true;
    switch (widget_id) {
    case ADD: return open_record_chooser();
    case PICKED: {
        // Both questions of this page are remembered with the number 0, so there is nothing to
        // read from it.
        int32_t unused = 0;
        // Only the owner the picker was opened for takes its picks.
        if (!pending.take_reply(PICKED, get_owner(), unused)) {
            update_buttons();
            return true;
        }
        return add_entries(read_picked_records(event));
    }
    case CLEAR: return confirm_clear();
    case CLEAR_CONFIRMED: {
        int32_t unused = 0;
        // A reply that does not belong to the current owner answers true without clearing
        // anything; otherwise the result is that of clear_all.
        return !pending.take_reply(CLEAR_CONFIRMED, get_owner(), unused) || clear_all();
    }
    case REMOVE: return remove_selected();
    // The index is the entry's position, given to the rating cell by add_row as a signed byte, and
    // not the row number.
    case RATING_CHANGED: return set_rating(event.get(INDEX).as_char(), event.get(TEXT).as_string());
    }
    // Selecting a row changes only which buttons are enabled. An id that is not the page's own
    // answers false.
    if (widget_id != selection_event)
        return false;
    update_buttons();
    return true;
}

bool RELATIONSHIPS_PANEL::set_record(const TYPED_VALUE& record)
{
    // The pointer must have been stored from a DATABASE_RECORD*, since a cast from void cannot
    // check it.
    auto* shown = static_cast<DATABASE_RECORD*>(const_cast<void*>(record.as_pointer()));
    // All slots are emptied first, so that no owner of an earlier type lingers. With an unknown
    // owner type the record is not kept, though the answer is still true.
    for (PAGE_RECORD& kept : owners)
        kept.set(nullptr);
    if (owner_type >= 0)
        owners[owner_type].set(shown);
    return true;
}

// [SECTION] The list

void RELATIONSHIPS_PANEL::init_headings()
{
    // The page's title serves twice, as the text of the title box and as the heading of the first
    // column. Without one, neither is touched.
    TYPED_VALUE title;
    if (!get_property(TITLE, title))
        return;
    if (WIDGET* box = title_box.find(*this, four_char_code("retb")))
        box->set_property(TITLE, title);
    TABLE* table = get_list();
    if (!table)
        return;
    // The headings must match the cells that add_row makes: the link in column 0 and, only on
    // pages with ratings, the number in column 1.
    TYPED_LIST headings;
    headings.add(new TYPED_VALUE(title.as_string()));
    STRING rating;
    if (ratings == RATINGS::YES)
        headings.add(new TYPED_VALUE(rating.assign_translated("Rating")));
    table->set_property(HEADINGS, TYPED_VALUE(headings));
}

bool RELATIONSHIPS_PANEL::fill_list()
{
    TABLE* table = get_list();
    DATABASE_RECORD* shown = get_owner();
    if (table && shown) {
        // Has to be made before the table is cleared, as it is what puts the sorting back once the
        // new rows are in.
        const KEPT_SORT sort(*table);
        clear_list_table(*table);
        const int32_t count = entry_count(shown);
        // Positions run over all of the owner's entries, but only those of the page's kind get a
        // row. With entries of kinds 3, 1 and 3 on a page of kind 3, two rows appear, with ids 0
        // and 2.
        for (int32_t position = 0; position < count; ++position) {
            const RELATIONSHIP* entry = entry_at(shown, position);
            if (entry && int8_t(entry->type) == relation_kind && entry->get_target())
                add_row(position, entry->get_target(), entry->level);
        }
        sort.put_back_if_sorted(*table);
    }
    update_buttons();
    return table && shown;
}

void RELATIONSHIPS_PANEL::add_row(int32_t position, const DATABASE_RECORD* target, int8_t level)
{
    TABLE* table = get_list();
    // The number of rows already there is the index of the new one: with two rows present, the
    // cells go into row 2.
    const int32_t row = count_data_rows(*table);
    // Drawn without a label's frame, whose edges would cover the first
    // and last letters of the name in a cell of the row's width.
    PROPERTY_VALUE_LIST plain;
    plain.set(four_char_code("aprn"), TYPED_VALUE(int32_t(0)));
    WIDGET* link = table->create_cell_widget(0, row, &CLICKABLE_LABEL::class_info(), plain);
    // Kinds 1 and 2 link to people, 6 and 9 to nations, and the rest (3, 4 and 5) to clubs. The
    // casts give null when the target is not of the class its kind calls for.
    switch (relation_kind) {
    case 1:
    case 2: RECORD_LINK_LABEL::set_link<RECORD_TYPE_PERSON>(link, dynamic_cast<const PERSON*>(target), ""); break;
    case 6:
    case PERSON_PREFERENCE_NATION_PANEL::PREFERRED_NATION:
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>(link, dynamic_cast<const NATION*>(target), "");
        break;
    default: RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>(link, dynamic_cast<const CLUB*>(target), ""); break;
    }
    // Stored as a signed byte because remove_selected and clear_all read it back with as_char.
    table->set_row_property(row, ITEM_ID, TYPED_VALUE(int8_t(position)));
    if (ratings == RATINGS::NO)
        return;
    // Every position of the owner's list fits in a signed byte.
    make_number_cell(*table, 1, row, RATING_CHANGED, int8_t(position), "Range: 0-100", 0, 100, level);
}

// Removing needs a selected row, clearing needs at least one row, and a missing list disables both
// buttons. To be called after anything that changes the rows or the selection.
void RELATIONSHIPS_PANEL::update_buttons()
{
    TABLE* table = get_list();
    const int32_t rows = table ? count_data_rows(*table) : 0;
    if (WIDGET* button = remove_button.find(*this, four_char_code("delt")))
        button->set_property(DISABLED, TYPED_VALUE(!table || table->count_selected_rows() < 1));
    if (WIDGET* button = clear_button.find(*this, CLEAR))
        button->set_property(DISABLED, TYPED_VALUE(rows < 1));
}

// [SECTION] Adding, rating and removing

bool RELATIONSHIPS_PANEL::open_record_chooser()
{
    DATABASE_RECORD* shown = get_owner();
    // The target type is -1 until a known relationship kind has been set, and then there is no
    // table to pick from.
    if (!shown || target_record_type < 0)
        return false;
    // The choice list is fetched once and kept, so data_list_id has to be set before the picker is
    // first opened.
    if (!choices)
        choices = DATABASE_EDITOR::get_item_list(uint32_t(target_record_type), data_list_id);
    // Several records may be added at once.
    if (!open_record_picker(choices, *this, PICKS::SEVERAL))
        return false;
    // Remembered only once the picker has opened, so a failed opening leaves the pending reply as
    // it was.
    pending.remember(PICKED, *shown, 0);
    return true;
}

bool RELATIONSHIPS_PANEL::add_entries(const std::vector<int32_t>& indices)
{
    DATABASE_EDITOR* editor = get_database_editor();
    bool added = false;
    // The records picked together are added in one undo step.
    std::optional<EDIT_GROUP_MARKER> together;
    // A single pick needs no group, as its store already records undo. The optional keeps the
    // marker alive until the function returns, after the last store.
    if (indices.size() > 1)
        together.emplace(get_edit_history(), /*record=*/true);
    // One index that finds no record, or one that the setter refuses, does not stop the others.
    // For 4, -1 and 9, with records at 4 and 9, two entries are tried, and the answer is true if
    // at least one was stored.
    for (const int32_t index : indices) {
        // A picker closed with nothing picked answers -1.
        const DATABASE_RECORD* target = index >= 0 ? editor->find_record(target_record_type, index) : nullptr;
        if (!target)
            continue;
        TYPED_LIST data;
        make_relationship_data(data, -1, target, relation_kind, target_kind, int8_t(NEW_LEVEL));
        if (store(data)) {
            added = true;
            fill_list();
        }
    }
    update_buttons();
    return added;
}

// Serves both adding and removing; the position inside the data decides which. People have a
// setter of their own, while clubs and nations share the container's.
bool RELATIONSHIPS_PANEL::store(const TYPED_LIST& data)
{
    DATABASE_RECORD* shown = get_owner();
    if (!shown)
        return false;
    TYPED_VALUE value(data);
    DATABASE_EDITOR* editor = get_database_editor();
    if (owner_type == OWNER_PERSON)
        return set_person_relationship(*editor, shown, &value, /*record_undo=*/true);
    return set_container_relationship(*editor, shown, &value, /*record_undo=*/true);
}

bool RELATIONSHIPS_PANEL::set_rating(int32_t position, const STRING& text)
{
    DATABASE_RECORD* shown = get_owner();
    int32_t level = 0;
    // A rating that is no number from 0 to 100 stores nothing.
    if (!shown || !read_typed_number(text, 0, 100, level))
        return false;
    // The level setters take just two values, the position and the level. Typing 50 for the entry
    // at position 3 sends 3 and 50, while 101 has already been turned away above.
    TYPED_LIST items;
    items.add(new TYPED_VALUE(int8_t(position)));
    items.add(new TYPED_VALUE(int8_t(level)));
    TYPED_VALUE value(items);
    DATABASE_EDITOR* editor = get_database_editor();
    if (owner_type == OWNER_PERSON)
        return set_person_relationship_level(*editor, shown, &value, /*record_undo=*/true);
    return set_container_relationship_level(*editor, shown, &value, /*record_undo=*/true);
}

// The position is the row's id, not the row number. Row ids go stale once an entry has left the
// owner's list, and the refill after a successful store renews them.
bool RELATIONSHIPS_PANEL::remove_entry(int32_t position)
{
    if (!get_owner() || !get_list())
        return false;
    TYPED_LIST data;
    make_relationship_data(data, position, nullptr, relation_kind, target_kind, int8_t(NEW_LEVEL));
    if (!store(data))
        return false;
    fill_list();
    return true;
}

bool RELATIONSHIPS_PANEL::remove_selected()
{
    TABLE* table = get_list();
    bool removed = false;
    if (table && table->count_selected_rows() >= 1) {
        TYPED_VALUE id;
        // The id is read before the selection is cleared, as afterwards no selected row would be
        // left to ask for.
        const bool found = table->get_row_property(table->get_first_selected_row(), ITEM_ID, id);
        table->clear_selection();
        removed = found && remove_entry(id.as_char());
    }
    update_buttons();
    return removed;
}

// Only asks. The clearing happens later, when the confirmed reply reaches on_widget_message and
// still belongs to this owner.
bool RELATIONSHIPS_PANEL::confirm_clear()
{
    DATABASE_RECORD* shown = get_owner();
    if (!shown)
        return false;
    STRING title;
    pending.ask(*this, title.assign_translated("Clear relationships"), clear_question, CLEAR_CONFIRMED, *shown, 0);
    return true;
}

bool RELATIONSHIPS_PANEL::clear_all()
{
    TABLE* table = get_list();
    // Starts as true, so an empty table, or a page without a list or an owner, counts as cleared.
    bool cleared = true;
    if (table && get_owner()) {
        table->clear_selection();
        // The last row first: each removal rebuilds the list one row
        // shorter. All of them are one undo step, as the user cleared the
        // list with one answer.
        EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
        // Three rows are removed as rows 2, 1 and 0. Each pass reads its id from the table that
        // the previous removal rebuilt, so the ids hold even when a kept sort orders the rows
        // differently from the positions. The first failure ends the loop, and the rows removed
        // before it stay removed.
        for (int32_t row = count_data_rows(*table) - 1; row >= 0 && cleared; --row) {
            TYPED_VALUE id;
            cleared = table->get_row_property(row, ITEM_ID, id) && remove_entry(id.as_char());
        }
    }
    update_buttons();
    return cleared;
}

// [SECTION] PERSON_PREFERENCE_NATION_PANEL

PERSON_PREFERENCE_NATION_PANEL::PERSON_PREFERENCE_NATION_PANEL()
    : RELATIONSHIPS_PANEL(four_char_code("pfta"), four_char_code("ppts"), RATINGS::NO, "person", "preferred_nation",
        four_char_code("psnl"))
{
}

PERSON_PREFERENCE_NATION_PANEL::~PERSON_PREFERENCE_NATION_PANEL() = default;

const PERSISTENT_CLASS_INFO& PERSON_PREFERENCE_NATION_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<PERSON_PREFERENCE_NATION_PANEL>::instance(
        four_char_code("ppon"), four_char_code("widg"), "PERSON_PREFERENCE_NATION_PANEL");
}

void PERSON_PREFERENCE_NATION_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    // Replaces the inherited "relationships" layout. This layout's list has to carry the id 'pfta'
    // that the constructor passes on, or get_list will not find it.
    out = TYPED_VALUE("person pref nation");
}
