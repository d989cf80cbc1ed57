#include "database/editor/panels/club_detail_panel.h"

#include "database/code/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/nation.h"
#include "database/code/person.h"
#include "database/code/person_names.h"
#include "database/code/record_types.h"
#include "database/code/team.h"
#include "database/code/transfer_info.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/screens/screen.h"

#include <algorithm>
#include <limits>

namespace {

constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

constexpr uint32_t NATION_PAGE = four_char_code("ntnp");
constexpr uint32_t PERSON_PAGE = four_char_code("prsp");

// The club's names in the order of CLUB_NAME_FIELD: the setter and the
// text form each is shown in (null: the field as stored).
struct CLUB_NAME_ROW {
    FIELD_SETTER setter;
    const char* form;
};
const CLUB_NAME_ROW CLUB_NAME_ROWS[] = {
    { &DATABASE_EDITOR::set_club_name, "long" },
    { &DATABASE_EDITOR::set_club_short_name, "short" },
    { &DATABASE_EDITOR::set_club_six_letter_name, "6letter" },
    { &DATABASE_EDITOR::set_club_nickname, nullptr },
    { &DATABASE_EDITOR::set_club_second_nickname, nullptr },
};

// A typed number: the range the field holds and its setter.
struct CLUB_NUMBER_ROW {
    CLUB_DETAIL_PANEL::CHILD child;
    int32_t low;
    int32_t high;
    FIELD_SETTER setter;
};
// 'mora' reads any whole number and holds it to its range afterwards.
constexpr int32_t ANY_NUMBER = 100000000;
const CLUB_NUMBER_ROW CLUB_NUMBER_ROWS[] = {
    { CLUB_DETAIL_PANEL::REPUTATION, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max(),
        &DATABASE_EDITOR::set_club_reputation },
    { CLUB_DETAIL_PANEL::MORA, -ANY_NUMBER, ANY_NUMBER, &DATABASE_EDITOR::set_club_morale },
    { CLUB_DETAIL_PANEL::YEFO, 0, std::numeric_limits<uint16_t>::max(), &DATABASE_EDITOR::set_club_year_founded },
    { CLUB_DETAIL_PANEL::APPEARANCES, 0, std::numeric_limits<uint16_t>::max(),
        &DATABASE_EDITOR::set_club_appearances_record_count },
    { CLUB_DETAIL_PANEL::GOALS, 0, std::numeric_limits<uint16_t>::max(),
        &DATABASE_EDITOR::set_club_goals_record_count },
};

// The two player records: their widgets and setters.
struct HOLDER_ROW {
    CLUB_DETAIL_PANEL::CHILD first_name;
    CLUB_DETAIL_PANEL::CHILD second_name;
    CLUB_DETAIL_PANEL::CHILD count;
    FIELD_SETTER holder_setter;
    FIELD_SETTER first_name_setter;
    FIELD_SETTER second_name_setter;
};
const HOLDER_ROW HOLDER_ROWS[] = {
    { CLUB_DETAIL_PANEL::APPEARANCES_FIRST_NAME, CLUB_DETAIL_PANEL::APPEARANCES_SECOND_NAME,
        CLUB_DETAIL_PANEL::APPEARANCES, &DATABASE_EDITOR::set_club_appearances_record_holder,
        &DATABASE_EDITOR::set_club_appearances_record_first_name,
        &DATABASE_EDITOR::set_club_appearances_record_second_name },
    { CLUB_DETAIL_PANEL::GOALS_FIRST_NAME, CLUB_DETAIL_PANEL::GOALS_SECOND_NAME, CLUB_DETAIL_PANEL::GOALS,
        &DATABASE_EDITOR::set_club_goals_record_holder, &DATABASE_EDITOR::set_club_goals_record_first_name,
        &DATABASE_EDITOR::set_club_goals_record_second_name },
};

const HOLDER_ROW& holder_row(CLUB_DETAIL_PANEL::GROUP group)
{
    return HOLDER_ROWS[group == CLUB_DETAIL_PANEL::APPEARANCES_GROUP ? 0 : 1];
}

bool is_holder_group(CLUB_DETAIL_PANEL::GROUP group)
{
    return group == CLUB_DETAIL_PANEL::APPEARANCES_GROUP || group == CLUB_DETAIL_PANEL::GOALS_GROUP;
}

bool show_nation_link(WIDGET* label, const DATABASE_RECORD* nation, const char* option)
{
    return RECORD_LINK_LABEL::set_nation_link(label, nation, option);
}

bool show_person_link(WIDGET* label, const DATABASE_RECORD* person, const char* option)
{
    return RECORD_LINK_LABEL::set_person_link(label, person, option);
}

STRING person_name_text(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

} // namespace

const uint32_t CLUB_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("name"), four_char_code("nmbt"), four_char_code("shnm"), four_char_code("snbt"),
    four_char_code("slnm"), four_char_code("sxbt"), four_char_code("nick"), four_char_code("n1bt"),
    four_char_code("nic2"), four_char_code("n2bt"), four_char_code("rept"), four_char_code("mora"),
    four_char_code("yefo"), four_char_code("mafn"), four_char_code("masn"), four_char_code("maap"),
    four_char_code("mgfn"), four_char_code("mgsn"), four_char_code("mggo"),
};

const LINKED_RECORD_IDS CLUB_DETAIL_PANEL::GROUPS[GROUP_COUNT] = {
    { four_char_code("natv"), four_char_code("natn"), four_char_code("ntob"), four_char_code("ntst"), NATION_PAGE },
    { four_char_code("mngv"), four_char_code("mang"), four_char_code("mgob"), four_char_code("stmg"), PERSON_PAGE },
    { four_char_code("mapv"), four_char_code("mapp"), four_char_code("maob"), four_char_code("mapp"), 0 },
    { four_char_code("mgov"), four_char_code("mgop"), four_char_code("moob"), four_char_code("mgop"), 0 },
};

CLUB_DETAIL_PANEL::CLUB_DETAIL_PANEL() : club(RECORD_TYPE_CLUB) { }

CLUB_DETAIL_PANEL::~CLUB_DETAIL_PANEL() = default;

const PERSISTENT_CLASS_INFO& CLUB_DETAIL_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<CLUB_DETAIL_PANEL>::instance(
        four_char_code("cdtp"), four_char_code("widg"), "CLUB_DETAIL_PANEL");
}

void CLUB_DETAIL_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("club detail");
}

CLUB* CLUB_DETAIL_PANEL::get_club()
{
    return dynamic_cast<CLUB*>(club.get());
}

WIDGET* CLUB_DETAIL_PANEL::get_child(CHILD child)
{
    return children[child].find(*this, CHILD_IDS[child]);
}

WIDGET* CLUB_DETAIL_PANEL::get_group_child(GROUP group, int32_t part)
{
    const uint32_t ids[] = { GROUPS[group].box, GROUPS[group].label, GROUPS[group].button };
    WIDGET* widget = group_widgets[group][part].find(*this, ids[part]);
    // The name label is a record link or nothing.
    if (part == 1)
        return dynamic_cast<CLICKABLE_LABEL*>(widget);
    return widget;
}

STARTING_PLAYER_RECORD_INFO* CLUB_DETAIL_PANEL::get_player_records()
{
    CLUB* shown = get_club();
    if (!shown)
        return nullptr;
    return dynamic_cast<STARTING_PLAYER_RECORD_INFO*>(
        shown->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/false, -1));
}

PERSON* CLUB_DETAIL_PANEL::find_holder(int32_t unique_id)
{
    const DATABASE_TABLE_BASE* people = find_table(RECORD_TYPE_PERSON);
    if (unique_id < 0 || !people)
        return nullptr;
    return dynamic_cast<PERSON*>(people->find_record_by_id(unique_id));
}

const DATABASE_RECORD* CLUB_DETAIL_PANEL::linked_record(GROUP group)
{
    CLUB* shown = get_club();
    if (!shown)
        return nullptr;
    switch (group) {
    case NATION_GROUP: return shown->get_nation();
    case MANAGER_GROUP: return shown->get_manager_checked();
    case APPEARANCES_GROUP:
    case GOALS_GROUP: break;
    }
    const STARTING_PLAYER_RECORD_INFO* records = get_player_records();
    if (!records)
        return nullptr;
    return find_holder(group == APPEARANCES_GROUP ? records->appearances_holder_id : records->goals_holder_id);
}

// [SECTION] Messages

bool CLUB_DETAIL_PANEL::is_own_event(uint32_t id)
{
    for (const uint32_t child : CHILD_IDS)
        if (child == id)
            return true;
    for (const LINKED_RECORD_IDS& group : GROUPS)
        if (id == group.box || id == group.button || id == group.select_event)
            return true;
    return id == REPUTATION_EVENT || id == RECORD_CHOOSER::CLOSE_CHOOSER || id == LANGUAGE_NAMES_EDITOR::REPLY;
}

bool CLUB_DETAIL_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("shwx"))
        refresh_group(MANAGER_GROUP);
    else if (is_own_event(id))
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool CLUB_DETAIL_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    const STRING text = event.get(TEXT).as_string();
    for (int32_t field = 0; field < int32_t(std::size(CLUB_NAME_ROWS)); ++field) {
        if (widget_id == CHILD_IDS[field * 2])
            return set_name(field, text);
        if (widget_id == CHILD_IDS[field * 2 + 1])
            return show_language_names(widget_id);
    }
    if (widget_id == REPUTATION_EVENT)
        return set_number(REPUTATION, text);
    for (const CLUB_NUMBER_ROW& row : CLUB_NUMBER_ROWS)
        if (row.child != REPUTATION && widget_id == CHILD_IDS[row.child])
            return set_number(row.child, text);
    for (const CHILD name : { APPEARANCES_FIRST_NAME, APPEARANCES_SECOND_NAME, GOALS_FIRST_NAME, GOALS_SECOND_NAME })
        if (widget_id == CHILD_IDS[name])
            return set_holder_text(name, text);
    if (widget_id == LANGUAGE_NAMES_EDITOR::REPLY)
        return store_language_names(event);
    if (widget_id == RECORD_CHOOSER::CLOSE_CHOOSER)
        return toggle_record_chooser(widget_id, false);
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        const LINKED_RECORD_IDS& ids = GROUPS[group];
        if (widget_id == ids.box)
            return set_link_flag(GROUP(group), event.get(VALUE).as_bool());
        if (widget_id == ids.button)
            return toggle_record_chooser(widget_id, event.get(VALUE).as_bool());
        if (widget_id == ids.select_event)
            return pick(GROUP(group), event.get(SELECTION).as_long());
    }
    return false;
}

// [SECTION] Showing the club

bool CLUB_DETAIL_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* shown = dynamic_cast<CLUB*>(static_cast<DATABASE_RECORD*>(const_cast<void*>(record.as_pointer())));
    club.set(shown);
    if (!shown)
        return true;
    set_title_id(uint32_t(shown->get_unique_id()));
    for (int32_t group = 0; group < GROUP_COUNT; ++group)
        linked[group] = linked_record(GROUP(group)) != nullptr;
    refresh_all();
    return true;
}

void CLUB_DETAIL_PANEL::refresh_all()
{
    for (int32_t field = 0; field < int32_t(std::size(CLUB_NAME_ROWS)); ++field)
        refresh_name(field);
    refresh_group(NATION_GROUP);
    for (const CHILD number : { REPUTATION, MORA, YEFO })
        refresh_number(number);
    refresh_group(MANAGER_GROUP);
    refresh_group(APPEARANCES_GROUP);
    refresh_group(GOALS_GROUP);
    restore_record_chooser();
}

bool CLUB_DETAIL_PANEL::refresh_name(int32_t field)
{
    CLUB* shown = get_club();
    WIDGET* box = get_child(CHILD(field * 2));
    if (!shown || !box)
        return false;
    const DATABASE* database = get_database();
    // A change file set these names: they are its to change.
    const bool locked = database && !database->id_list_lacks_club(shown);
    box->set_property(DISABLED, TYPED_VALUE(locked));
    if (WIDGET* button = get_child(CHILD(field * 2 + 1)))
        button->set_property(DISABLED, TYPED_VALUE(locked));
    STRING text;
    if (CLUB_NAME_ROWS[field].form)
        shown->render(text, CLUB_NAME_ROWS[field].form);
    else
        text = *CLUB_LANGUAGE_NAMES.record_field(*shown, field);
    return set_widget_text(box, text);
}

bool CLUB_DETAIL_PANEL::refresh_number(CHILD child)
{
    CLUB* shown = get_club();
    WIDGET* box = get_child(child);
    if (!shown || !box)
        return false;
    const STARTING_PLAYER_RECORD_INFO* records = get_player_records();
    int32_t number = 0;
    switch (child) {
    case REPUTATION: number = int16_t(shown->get_reputation()); break;
    case MORA: number = int8_t(shown->morale); break;
    case YEFO: number = uint16_t(shown->year_founded); break;
    case APPEARANCES: number = records ? records->appearances : 0; break;
    case GOALS: number = records ? records->goals : 0; break;
    default: return false;
    }
    // A refused text is replaced by the stored value even when that is 0.
    const STRING shown_text(number);
    if (box->get_property_value(TEXT).as_string() == shown_text)
        return true;
    return set_widget_text(box, shown_text);
}

bool CLUB_DETAIL_PANEL::refresh_group(GROUP group)
{
    CLUB* shown = get_club();
    if (!shown)
        return false;
    WIDGET* parts[] = { get_group_child(group, 0), get_group_child(group, 1), get_group_child(group, 2) };
    if (!parts[0] || !parts[1] || !parts[2])
        return false;
    auto show_link = group == NATION_GROUP ? show_nation_link : show_person_link;
    refresh_linked_record(*this, chooser, group_widgets[group], GROUPS[group], linked[group], linked_record(group),
        show_link);
    if (group == NATION_GROUP) {
        // A club in a division keeps its nation: the league decides it.
        const bool in_division = shown->get_division() != nullptr;
        parts[0]->set_property(DISABLED, TYPED_VALUE(linked[group] && in_division));
        if (in_division)
            parts[2]->set_property(HIDDEN, TYPED_VALUE(true));
    }
    if (is_holder_group(group))
        refresh_holder(group);
    return true;
}

bool CLUB_DETAIL_PANEL::refresh_holder(GROUP group)
{
    const HOLDER_ROW& row = holder_row(group);
    const STARTING_PLAYER_RECORD_INFO* records = get_player_records();
    const bool appearances = group == APPEARANCES_GROUP;
    const STRING first = records ? (appearances ? records->appearances_first_name : records->goals_first_name) : STRING();
    const STRING second
        = records ? (appearances ? records->appearances_second_name : records->goals_second_name) : STRING();
    // A linked holder's names are his own.
    for (const auto& [child, text] : { std::pair { row.first_name, first }, std::pair { row.second_name, second } }) {
        WIDGET* box = get_child(child);
        if (!box)
            continue;
        box->set_property(DISABLED, TYPED_VALUE(linked[group]));
        set_widget_text(box, text);
    }
    return refresh_number(row.count);
}

bool CLUB_DETAIL_PANEL::set_initial_focus()
{
    WIDGET* long_name = get_child(LONG_NAME);
    SCREEN* screen = get_screen();
    if (long_name && screen)
        screen->set_focus(long_name);
    return true;
}

// [SECTION] Changes

bool CLUB_DETAIL_PANEL::set_name(int32_t field, const STRING& text)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    TYPED_VALUE value(text);
    (get_database_editor()->*CLUB_NAME_ROWS[field].setter)(shown, &value, true);
    if (field == CLUB_SHORT_NAME) {
        set_title(text);
        notify_record_changed(shown);
    }
    refresh_name(field);
    return true;
}

bool CLUB_DETAIL_PANEL::set_number(CHILD child, const STRING& text)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    const CLUB_NUMBER_ROW* row = nullptr;
    for (const CLUB_NUMBER_ROW& candidate : CLUB_NUMBER_ROWS)
        if (candidate.child == child)
            row = &candidate;
    int32_t number = 0;
    if (row && read_typed_number(text, row->low, row->high, number)) {
        if (child == MORA)
            number = std::clamp(number, LOWEST_MORA, HIGHEST_MORA);
        TYPED_VALUE value(number);
        (get_database_editor()->*row->setter)(shown, &value, true);
    }
    // Refused or stored, the box shows what the club now holds.
    if (child == APPEARANCES || child == GOALS)
        return refresh_group(child == APPEARANCES ? APPEARANCES_GROUP : GOALS_GROUP);
    refresh_number(child);
    return true;
}

bool CLUB_DETAIL_PANEL::set_holder_text(CHILD child, const STRING& text)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    const GROUP group = child == APPEARANCES_FIRST_NAME || child == APPEARANCES_SECOND_NAME ? APPEARANCES_GROUP
                                                                                           : GOALS_GROUP;
    const HOLDER_ROW& row = holder_row(group);
    TYPED_VALUE value(text);
    (get_database_editor()->*(child == row.first_name ? row.first_name_setter : row.second_name_setter))(
        shown, &value, true);
    return refresh_group(group);
}

bool CLUB_DETAIL_PANEL::set_link_flag(GROUP group, bool is_set)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    linked[group] = is_set;
    if (!is_set) {
        DATABASE_EDITOR* editor = get_database_editor();
        TYPED_VALUE none(int32_t(-1));
        switch (group) {
        case NATION_GROUP: editor->set_club_nation(shown, &none, true); break;
        case MANAGER_GROUP:
            // The manager leaves the club: a team is never left with a
            // manager the page no longer shows.
            if (PERSON* manager = shown->get_manager_checked())
                editor->set_person_club(manager, &none, true);
            break;
        case APPEARANCES_GROUP:
        case GOALS_GROUP: (editor->*holder_row(group).holder_setter)(shown, &none, true); break;
        }
    }
    return refresh_group(group);
}

bool CLUB_DETAIL_PANEL::pick(GROUP group, int32_t index)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    DATABASE_EDITOR* editor = get_database_editor();
    TYPED_VALUE chosen(index);
    switch (group) {
    case NATION_GROUP: editor->set_club_nation(shown, &chosen, true); break;
    case MANAGER_GROUP:
        if (TEAM* main_team = shown->find_team_by_type(TEAM_TYPE_MAIN))
            editor->set_team_manager(main_team, &chosen, true);
        break;
    case APPEARANCES_GROUP:
    case GOALS_GROUP: {
        auto* person = dynamic_cast<PERSON*>(index >= 0 ? editor->find_record(RECORD_TYPE_PERSON, index) : nullptr);
        if (!person)
            break;
        // The names first, then the id: one step for the user.
        const HOLDER_ROW& row = holder_row(group);
        EDIT_GROUP_MARKER step(editor->get_history(), true);
        if (const PERSON_NAME* first = person->get_first_name()) {
            TYPED_VALUE text(first->get_name());
            (editor->*row.first_name_setter)(shown, &text, true);
        }
        if (const PERSON_NAME* second = person->get_second_name()) {
            TYPED_VALUE text(second->get_name());
            (editor->*row.second_name_setter)(shown, &text, true);
        }
        TYPED_VALUE id(person->get_unique_id());
        (editor->*row.holder_setter)(shown, &id, true);
        break;
    }
    }
    linked[group] = linked_record(group) != nullptr || linked[group];
    return refresh_group(group);
}

// [SECTION] The record chooser

DATA_ITEM_LIST* CLUB_DETAIL_PANEL::get_list(GROUP group)
{
    static const struct {
        int32_t record_type;
        uint32_t tag;
    } LISTS[GROUP_COUNT] = {
        { RECORD_TYPE_NATION, four_char_code("cndl") },
        // FIXME: the managers' list should hold non-players only, through a
        // person-type filter rule the record filters do not offer yet; the
        // manager setter refuses a player meanwhile.
        { RECORD_TYPE_PERSON, four_char_code("cmdl") },
        { RECORD_TYPE_PERSON, four_char_code("cadl") },
        { RECORD_TYPE_PERSON, four_char_code("cgdl") },
    };
    if (!lists[group])
        lists[group] = DATABASE_EDITOR::get_item_list(LISTS[group].record_type, LISTS[group].tag);
    return lists[group];
}

bool CLUB_DETAIL_PANEL::toggle_record_chooser(uint32_t id, bool pressed)
{
    if (!pressed) {
        chooser.close(*this, get_group_child(NATION_GROUP, 2));
        return true;
    }
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        if (GROUPS[group].button != id)
            continue;
        DATA_ITEM_LIST* list = get_list(GROUP(group));
        select_record_in_list(list, linked_record(GROUP(group)), nullptr);
        chooser.open(*this, list, GROUPS[group]);
    }
    return true;
}

void CLUB_DETAIL_PANEL::restore_record_chooser()
{
    chooser.forget_pick(*this);
    uint32_t open = 0;
    for (int32_t group = 0; group < GROUP_COUNT; ++group) {
        WIDGET* button = get_group_child(GROUP(group), 2);
        if (button && select_record_in_list(get_list(GROUP(group)), linked_record(GROUP(group)), button))
            open = GROUPS[group].button;
    }
    if (open != 0)
        toggle_record_chooser(open, true);
}

// [SECTION] Names in every language

bool CLUB_DETAIL_PANEL::show_language_names(uint32_t button_id)
{
    CLUB* shown = get_club();
    if (!shown)
        return true;
    for (int32_t field = 0; field < int32_t(std::size(CLUB_NAME_ROWS)); ++field)
        if (CHILD_IDS[field * 2 + 1] == button_id)
            language_names.open(*this, button_id, *shown, CLUB_LANGUAGE_NAMES, field);
    return true;
}

bool CLUB_DETAIL_PANEL::store_language_names(const EVENT& reply)
{
    CLUB* shown = get_club();
    const uint32_t button = language_names.store_reply(reply, shown, &DATABASE_EDITOR::set_club_language_names);
    for (int32_t field = 0; field < int32_t(std::size(CLUB_NAME_ROWS)); ++field) {
        if (CHILD_IDS[field * 2 + 1] != button)
            continue;
        if (field == CLUB_SHORT_NAME) {
            set_title(shown->short_name);
            notify_record_changed(shown);
        }
        refresh_name(field);
    }
    return true;
}
