#include "database/editor/panel_framework/data_item_panel.h"

#include "database/code/data_item_list.h"
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/scrolling_box.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/window.h"
#include "ui/controls/table.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget_iterator.h"

#include <algorithm>
#include <utility>

// [SECTION] Index
//   the panel's properties and messages
//   showing a list: set_data_item_list -> fill_rows -> rows made when the
//     table asks ('gtrd' -> fill_row_range -> fill_row)
//   selecting: select_item (the owner, quiet refreshes), 'dtis' (the user)
//   the filter box, the filter dialog, the keys
//   'dtiu': what a changed record does to the rows

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE SHOW_BORDER = four_char_code("shbo");
constexpr PROPERTY_CODE TITLE_TEXT = four_char_code("dttl");
constexpr PROPERTY_CODE CHOOSER = four_char_code("dicb");
constexpr PROPERTY_CODE HIDE_FILTER = four_char_code("hidf");
constexpr PROPERTY_CODE SCROLL_BAR_CLASS = four_char_code("scbc");
constexpr PROPERTY_CODE MODE = four_char_code("mode");
constexpr PROPERTY_CODE APPEARANCE_CODE = four_char_code("aprn");
constexpr PROPERTY_CODE FROM_ROW = four_char_code("frmr");
constexpr PROPERTY_CODE TO_ROW = four_char_code("torw");
constexpr uint32_t TABLE_MULTI_SELECT = 4;
constexpr uint32_t CLOSE_CHOOSER = four_char_code("dilc");
constexpr uint32_t UNDO_COMMAND = four_char_code("UNDO");
// The least a chooser moved off its button keeps, and the room left
// between the two.
constexpr int32_t LEAST_CHOOSER_HEIGHT = 120;
constexpr int32_t LEAST_CHOOSER_WIDTH = 150;
constexpr int32_t CHOOSER_GAP = 6;

// Home, End, Page Up, Page Down, Up and Down.
bool is_table_key(int32_t key)
{
    return (key >= int32_t(INPUT_EVENT::KEY_HOME) && key <= int32_t(INPUT_EVENT::KEY_PAGE_DOWN)) || key == 14
        || key == 15;
}

DB_RECORD_FILTER* record_filter(const DATA_ITEM_LIST* list)
{
    return list ? dynamic_cast<DB_RECORD_FILTER*>(list->get_filter()) : nullptr;
}

} // namespace

DATA_ITEM_PANEL::DATA_ITEM_PANEL()
{
    EVENT select(four_char_code("itsl"), 0);
    select.set(EVENT::CODE_TARGET, TYPED_VALUE(four_char_code("prnt")));
    list_links.select.set_event(TYPED_VALUE(static_cast<const void*>(&select)));
}

TQ_DEFINE_WIDGET_CLASS(DATA_ITEM_PANEL, four_char_code("dtip"))

void DATA_ITEM_PANEL::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "show_border", SHOW_BORDER },
    };
    register_property_words(words);
}

void DATA_ITEM_PANEL::forget_children()
{
    for (LAYOUT_CHILD<>* cached : { &table, &filter_box, &filter_controls, &filter_marker, &heading_box })
        cached->forget();
}

TABLE* DATA_ITEM_PANEL::get_table()
{
    return dynamic_cast<TABLE*>(table.find(*this));
}

void DATA_ITEM_PANEL::send_to_every_list(CONTAINER& below, EVENT& event)
{
    class LIST_ITERATOR : public WIDGET_ITERATOR {
    public:
        explicit LIST_ITERATOR(EVENT& event) : event(event) { }
        bool visit(WIDGET* widget) override
        {
            if (auto* list = dynamic_cast<DATA_ITEM_PANEL*>(widget))
                list->handle_message(event.get_id(), event);
            return false;
        }

    private:
        EVENT& event;
    };
    LIST_ITERATOR lists(event);
    below.find_widget(lists, RECURSIVE);
}

// [SECTION] Properties and messages

bool DATA_ITEM_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (list_links.get_property(code, value))
        return true;
    switch (code) {
    case SHOW_BORDER: value = TYPED_VALUE(show_border); return true;
    case LAYOUT_FILE: value = TYPED_VALUE("data item"); return true;
    case FILTER_BOX: {
        const DB_RECORD_FILTER* filter = record_filter(list);
        value = TYPED_VALUE(filter ? filter->get_name_rule_text() : STRING());
        return true;
    }
    case SELECTION: value = TYPED_VALUE(list ? uint32_t(list->get_current()) : uint32_t(-1)); return true;
    case CHOOSER_OPENER: value = TYPED_VALUE(opener); return true;
    }
    return CONTAINER::get_property(code, value);
}

bool DATA_ITEM_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (list_links.set_property(code, value))
        return true;
    switch (code) {
    case TITLE_TEXT: show_filter_count(value.as_string()); return true;
    case CHOOSER:
        if (WIDGET* box = heading_box.find(*this))
            box->set_property(CHOOSER, value);
        CONTAINER::set_property(code, value);
        return true;
    case FILTER_BOX: set_filter_text(value.as_string()); return true;
    case CHOOSER_OPENER:
        opener = value.as_unsigned_long();
        request_layout();
        return true;
    case HIDE_FILTER:
        if (WIDGET* controls = filter_controls.find(*this))
            value.as_bool() ? controls->hide() : controls->show();
        return true;
    case SEVERAL:
        multi_select = value.as_bool();
        if (TABLE* rows = get_table()) {
            const uint32_t mode = rows->get_property_value(MODE).as_unsigned_long();
            rows->set_property(MODE,
                TYPED_VALUE(multi_select ? mode | TABLE_MULTI_SELECT : mode & ~TABLE_MULTI_SELECT));
        }
        CONTAINER::set_property(code, value);
        return true;
    case SCROLL_BAR_CLASS:
        scroll_bar_class = value.as_string();
        if (!scroll_bar_class.is_empty() && initialised)
            if (TABLE* rows = get_table())
                rows->set_property(SCROLL_BAR_CLASS, value);
        return true;
    case SHOW_BORDER: show_border = value.as_bool(); return true;
    case SELECTION: select_item(value.as_long(), SCROLL::YES, LINK::SEND); return true;
    }
    return CONTAINER::set_property(code, value);
}

bool DATA_ITEM_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("fchg"))
        filter_typed_in = true;
    switch (id) {
    case four_char_code("canc"):
    case four_char_code("dtid"):
    case four_char_code("dtis"):
    case four_char_code("fchg"):
    case four_char_code("fdop"):
    case four_char_code("fret"):
    case four_char_code("ok  "): return handle_list_command(id, event);
    case RECORDS_CHANGED: on_data_item_update(event); break;
    case four_char_code("keyp"): return on_key(event);
    case four_char_code("init"):
        forget_children();
        init();
        break;
    case four_char_code("gtrd"): fill_row_range(event); break;
    case FORGET_LIST: list = nullptr; return true;
    case four_char_code("hidp"):
        // The page went away (another page, another record type): its
        // chooser with it, its button popped out.
        close_chooser();
        break;
    case four_char_code("sccl"): set_global(four_char_code("filt"), TYPED_VALUE(int32_t(0))); break;
    case UNDO_COMMAND:
        // Ctrl+Z in a filter box typed in takes back what was typed there
        // and nothing more: with nothing of its own left the box lets the
        // command go on, and the database's undo would change a record that
        // the screen may not even show. A box the keys came to with a click
        // on a row, typed nothing in since, passes it on: it undoes the
        // pick just made.
        if (filter_typed_in && event.get_sender() && event.get_sender() == filter_box.find(*this))
            return true;
        break;
    }
    return CONTAINER::handle_message(id, event);
}

bool DATA_ITEM_PANEL::handle_list_command(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("canc"): return true;
    case four_char_code("dtis"): return on_table_selection(event);
    case four_char_code("dtid"): return on_double_click();
    case four_char_code("fchg"): return set_filter_text(event.get(TEXT).as_string());
    case four_char_code("fret"):
        // Return with nothing typed since a row was picked (by a click or
        // by the keys) asks for no search: a page's chooser picks the row
        // the keys marked; what holds any other list answers the row picked
        // if it answers rows (the record picker, as its Select does), the
        // rows and their selection as they stand; else the search runs as
        // for any Return.
        if (!filter_typed_in && list && marked_by_keys != NO_MARK && list->get_current() == marked_by_keys) {
            send_link(list_links.select, std::exchange(marked_by_keys, NO_MARK));
            return true;
        }
        if (!filter_typed_in && list && list->get_current() != SUB_OPTIONS::NONE)
            if (CONTAINER* owner = get_parent(); owner && owner->handle_event(event))
                return true;
        if (list)
            list->set_stale(true);
        fill_rows();
        show_heading();
        return true;
    case four_char_code("fdop"): return open_filter_dialog();
    case four_char_code("ok  "): return on_filter_dialog_answer(event);
    }
    return false;
}

bool DATA_ITEM_PANEL::init()
{
    // The children exist only now.
    TYPED_VALUE own;
    if (CONTAINER::get_property(SEVERAL, own))
        set_property(SEVERAL, own);
    if (CONTAINER::get_property(CHOOSER, own))
        set_property(CHOOSER, own);
    if (!show_border)
        if (WIDGET* box = heading_box.find(*this)) {
            box->set_property(APPEARANCE_CODE, TYPED_VALUE(int32_t(0)));
            box->set_property(TEXT, TYPED_VALUE(STRING()));
        }
    initialised = true;
    // One column of names, as wide as the table, unless the layout gives
    // the table columns of its own.
    if (TABLE* rows = get_table(); rows && rows->get_column_count() == 0)
        rows->set_property(four_char_code("layo"), TYPED_VALUE(STRING("-1")));
    if (!scroll_bar_class.is_empty())
        if (TABLE* rows = get_table())
            rows->set_property(SCROLL_BAR_CLASS, TYPED_VALUE(scroll_bar_class));
    // A chooser's row clicked is a pick, its highlighted row's too.
    if (TABLE* rows = get_table(); rows && is_page_chooser()) {
        const uint32_t mode = rows->get_property_value(MODE).as_unsigned_long();
        rows->set_property(MODE, TYPED_VALUE(mode | TABLE_FLAGS::DONT_ALLOW_EMPTY_SELECTION));
    }
    // A list given before the table had its columns (a record picker's,
    // filled before the dialog is shown) lost its rows with them.
    if (list)
        fill_rows();
    return true;
}

bool DATA_ITEM_PANEL::on_key(EVENT& event)
{
    TABLE* rows = get_table();
    if (!rows || !is_table_key(event.get(KEY_CODE).as_long()) || rows->get_property_value(four_char_code("rowc")).as_long() <= 0)
        return false;
    return rows->handle_event(event);
}

// [SECTION] Showing a list

void DATA_ITEM_PANEL::show_list_filter_text()
{
    auto* box = filter_box.find(*this);
    if (!box)
        return;
    const DB_RECORD_FILTER* filter = record_filter(list);
    box->enable();
    box->set_property(HINT, TYPED_VALUE(STRING()));
    box->set_property(TEXT, TYPED_VALUE(filter ? filter->get_name_rule_text() : STRING()));
}

bool DATA_ITEM_PANEL::set_data_item_list(DATA_ITEM_LIST* new_list)
{
    if (!new_list)
        return false;
    list = new_list;
    filter_typed_in = false;
    marked_by_keys = NO_MARK;
    const FILTER* filter = list->get_filter();
    if (WIDGET* controls = filter_controls.find(*this))
        filter ? controls->show() : controls->hide();
    if (WIDGET* marker = filter_marker.find(*this); marker && filter)
        (filter->get_flags() & FILTER::EDITABLE) ? marker->show() : marker->hide();
    show_list_filter_text();
    fill_rows();
    show_heading();
    return true;
}

void DATA_ITEM_PANEL::rebuild_list()
{
    if (!list)
        return;
    TQ_WINDOW* window = get_screen_client_manager().get_window();
    if (window)
        window->get_mouse_state().set_busy_pointer();
    list->rebuild();
    list->set_stale(false);
    if (window)
        window->get_mouse_state().unlock_mouse_pointer();
}

bool DATA_ITEM_PANEL::fill_rows()
{
    TABLE* rows = get_table();
    if (!list || !rows)
        return false;
    rows->clear(/*keep_layouts=*/true);
    if (list->is_stale())
        rebuild_list();
    rows->set_property(four_char_code("rowc"), TYPED_VALUE(list->get_entry_count()));
    if (list->get_current() != SUB_OPTIONS::NONE)
        select_item(list->get_current(), SCROLL::YES, LINK::QUIET);
    return true;
}

bool DATA_ITEM_PANEL::fill_row_range(const EVENT& request)
{
    TABLE* rows = get_table();
    const int32_t from = request.get(FROM_ROW).as_long();
    const int32_t to = request.get(TO_ROW).as_long();
    if (!list || !rows || from > to)
        return false;
    // Before a sort the table asks only for the keys to sort by. An
    // entry's place in the list is already its place in name order, and no
    // two entries share one, so the place alone sorts the rows: the name
    // would never be compared, and is not made. The first sort of a list of
    // a quarter of a million people would otherwise render every name (and
    // keep them all) for the few rows in view.
    const bool keys_only = request.get(TABLE::SORT_KEYS_ONLY).as_bool();
    const int32_t count = list->get_entry_count();
    for (int32_t place = std::max(from, int32_t(0)); place <= to && place < count; ++place) {
        // Once sorted, the row at a place is the one made for the entry at
        // its creation index.
        TYPED_VALUE made;
        const int32_t position = rows->get_row_property(place, INDEX, made) ? made.as_long() : place;
        if (keys_only) {
            rows->set_cell_sort_key(0, place, position, STRING());
            continue;
        }
        if (const OPTION* entry = list->get_or_create_option(position))
            fill_row(entry->text, entry->id, place, position);
    }
    if (!keys_only)
        // The rows were placed before they had their names.
        rows->invalidate();
    return true;
}

bool DATA_ITEM_PANEL::fill_row(const STRING& text, int32_t id, int32_t row, int32_t sort_value)
{
    TABLE* rows = get_table();
    if (!list || !rows)
        return false;
    RECORD_LINK link(id, list->get_record_type());
    PROPERTY_VALUE_LIST cell;
    cell.set(TEXT, TYPED_VALUE(text));
    cell.set(HINT, TYPED_VALUE(link.get_hint()));
    cell.set(SORT_VALUE, TYPED_VALUE(sort_value));
    // The row's own stripe and highlight are the background: the name
    // draws no picture of its own.
    cell.set(APPEARANCE_CODE, TYPED_VALUE(int32_t(0)));
    if (auto* label = dynamic_cast<CLICKABLE_LABEL*>(rows->get_cell_widget(0, row)))
        label->apply_properties(cell);
    else
        rows->create_cell_widget(0, row, &CLICKABLE_LABEL::class_info(), cell);
    rows->set_row_property(row, ITEM_ID, TYPED_VALUE(uint32_t(id)));
    return true;
}

void DATA_ITEM_PANEL::show_heading()
{
    show_filter_count(list ? list->get_title() : STRING());
}

bool DATA_ITEM_PANEL::show_filter_count(const STRING& title)
{
    const TYPED_VALUE heading(filter_count_heading(title));
    // A printed list is titled as the list is, with the count of what it
    // shows.
    if (TABLE* rows = get_table())
        rows->set_property(four_char_code("name"), heading);
    WIDGET* box = heading_box.find(*this);
    if (!show_border || !box)
        return false;
    box->set_property(TITLE, heading);
    return true;
}

STRING DATA_ITEM_PANEL::filter_count_heading(const STRING& title) const
{
    STRING heading("<%string#1>");
    if (list) {
        heading.assign_translated("<%string#1>: (<%number#2> of <%number#3>)<comment - show the result of a filter "
                                  "in the editor e.g. Awards: (450 of 2000)>");
        heading.substitute_number(2, list->get_entry_count());
        heading.substitute_number(3, list->get_record_count());
    }
    heading.substitute_string(1, title);
    return heading;
}

// [SECTION] Selecting

bool DATA_ITEM_PANEL::select_item(int32_t id, SCROLL scroll, LINK link)
{
    if (list)
        list->set_current(id);
    TABLE* rows = get_table();
    if (rows && list) {
        int32_t position = list->find_option_by_id(id);
        // A sorted table has the entry's row elsewhere: found by its id.
        if (position != SUB_OPTIONS::NONE && rows->find_row_by_id(uint32_t(id)) >= 0)
            position = rows->find_row_by_id(uint32_t(id));
        if (position != SUB_OPTIONS::NONE && scroll == SCROLL::YES) {
            // The table's row selection toggles: a row already selected
            // would lose its mark, so the selection starts empty and the
            // entry's row is selected alone.
            rows->clear_selection();
            rows->select_row(position, /*quiet=*/true);
        } else if (scroll == SCROLL::YES)
            rows->clear_selection();
    }
    if (link == LINK::SEND)
        send_link(list_links.select, id);
    return true;
}

void DATA_ITEM_PANEL::send_link(EVENT_LINK& link, int32_t id)
{
    EVENT* configured = link.get_event();
    if (!configured)
        return;
    EVENT event(*configured);
    event.set(SELECTION, TYPED_VALUE(uint32_t(id)));
    send_event_to_target(event);
}

bool DATA_ITEM_PANEL::on_table_selection(const EVENT& event)
{
    // Typing goes on filtering after a click in the rows.
    filter_typed_in = false;
    if (SCREEN* screen = get_current_screen())
        if (WIDGET* box = filter_box.find(*this))
            screen->set_focus(box);
    const TYPED_VALUE& selected = event.get(SELECTION);
    if (selected.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return true;
    const int32_t id = int32_t(selected.as_property_list().get(ITEM_ID).as_unsigned_long());
    if (list)
        list->set_current(id);
    // A chooser browsed by the keys stores nothing until Return: each row
    // passed would otherwise be stored, an undo step each.
    if (event.get(TABLE::SELECTED_BY_KEYS).as_bool() && is_page_chooser()) {
        marked_by_keys = id;
        return true;
    }
    marked_by_keys = NO_MARK;
    send_link(list_links.select, id);
    return true;
}

bool DATA_ITEM_PANEL::on_double_click()
{
    if (!list)
        return false;
    WIDGET* box = heading_box.find(*this);
    if (box && box->get_property_value(CHOOSER).as_bool()) {
        EVENT close(CLOSE_CHOOSER, 0);
        return handle_event(close);
    }
    send_link(list_links.double_click, list->get_current());
    return true;
}

// [SECTION] As a record page's chooser

bool DATA_ITEM_PANEL::is_page_chooser() const
{
    for (const CONTAINER* parent = get_parent(); parent; parent = parent->get_parent())
        if (dynamic_cast<const EDITOR_BASE_PANEL*>(parent))
            return true;
    return false;
}

bool DATA_ITEM_PANEL::close_chooser()
{
    if (!is_visible() || !is_page_chooser())
        return false;
    EVENT close(CLOSE_CHOOSER, 0);
    handle_event(close);
    // A page that does not answer its chooser's close still loses it.
    if (is_visible())
        hide();
    opener = 0;
    return true;
}

bool DATA_ITEM_PANEL::close_choosers(CONTAINER& below)
{
    class CHOOSER_CLOSER : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (auto* panel = dynamic_cast<DATA_ITEM_PANEL*>(widget))
                closed = panel->close_chooser() || closed;
            return false;
        }
        bool closed = false;
    };
    CHOOSER_CLOSER closer;
    below.find_widget(closer, RECURSIVE);
    return closer.closed;
}

// The part of the page in sight, when the page scrolls: a page wider than
// the room it gets keeps its width and scrolls sideways, and a list placed
// at its far edge would open out of view.
static bool area_in_sight(const WIDGET& widget, RECTANGLE& out)
{
    for (const CONTAINER* parent = widget.get_parent(); parent; parent = parent->get_parent())
        if (const auto* box = dynamic_cast<const SCROLLING_BOX*>(parent); box && box->get_mask()) {
            out = box->get_mask()->rectangle();
            return true;
        }
    return false;
}

// The list, moved left so that it ends as far inside the part of its page
// in sight as the layout put it inside the page.
static RECTANGLE brought_into_sight(const WIDGET& list, const RECTANGLE& placed)
{
    RECTANGLE sight;
    const CONTAINER* page = list.get_parent();
    if (!page || !area_in_sight(list, sight))
        return placed;
    const int32_t inset = std::max<int32_t>(0, int32_t(page->rectangle().wide_right() - placed.wide_right()));
    const int32_t right = std::min<int32_t>(int32_t(placed.wide_right()), int32_t(sight.wide_right()) - inset);
    const int32_t left = std::max<int32_t>(std::min<int32_t>(placed.left, right + 1 - placed.width), sight.left);
    if (right < left)
        return placed;
    return RECTANGLE(RECTANGLE::narrow(left), placed.top, RECTANGLE::narrow(right + 1 - left), placed.height);
}

// The list goes below the button, else above it, else beside it, keeping
// the layout's other edges; a place too small for a usable list is passed
// over.
void DATA_ITEM_PANEL::set_layout_rectangle(const RECTANGLE& asked)
{
    // A layout pass places the list in steps, each from the list's present
    // rectangle: an edge moved (into sight, off the button) in an earlier
    // step is taken back to the edge the layout asked for, so that the
    // moves never add up.
    RECTANGLE new_rectangle = asked;
    if (moved_from_layout) {
        const RECTANGLE& moved = rectangle();
        if (asked.left == moved.left)
            new_rectangle.left = laid_out.left;
        if (asked.top == moved.top)
            new_rectangle.top = laid_out.top;
        if (asked.width == moved.width)
            new_rectangle.width = laid_out.width;
        if (asked.height == moved.height)
            new_rectangle.height = laid_out.height;
    }
    laid_out = new_rectangle;
    moved_from_layout = false;
    if (is_page_chooser()) {
        new_rectangle = brought_into_sight(*this, laid_out);
        moved_from_layout = !(new_rectangle == laid_out);
    }
    CONTAINER* page = get_parent();
    WIDGET* button = opener != 0 && page ? page->find_child(opener) : nullptr;
    if (!button || !button->is_visible() || !rectangles_intersect(new_rectangle, button->rectangle())) {
        CONTAINER::set_layout_rectangle(new_rectangle);
        return;
    }
    const RECTANGLE& clear_of = button->rectangle();
    const int32_t left = new_rectangle.left;
    const int32_t top = new_rectangle.top;
    const int32_t right = new_rectangle.wide_right() + 1;
    const int32_t bottom = new_rectangle.wide_bottom() + 1;
    const int32_t below = clear_of.wide_bottom() + 1 + CHOOSER_GAP;
    const int32_t above = clear_of.top - CHOOSER_GAP;
    const int32_t beside_right = clear_of.wide_right() + 1 + CHOOSER_GAP;
    const int32_t beside_left = clear_of.left - CHOOSER_GAP;
    RECTANGLE placed = new_rectangle;
    if (bottom - below >= LEAST_CHOOSER_HEIGHT)
        placed = RECTANGLE(new_rectangle.left, RECTANGLE::narrow(below), new_rectangle.width,
            RECTANGLE::narrow(bottom - below));
    else if (above - top >= LEAST_CHOOSER_HEIGHT)
        placed = RECTANGLE(new_rectangle.left, new_rectangle.top, new_rectangle.width, RECTANGLE::narrow(above - top));
    else if (right - beside_right >= LEAST_CHOOSER_WIDTH)
        placed = RECTANGLE(RECTANGLE::narrow(beside_right), new_rectangle.top, RECTANGLE::narrow(right - beside_right),
            new_rectangle.height);
    else if (beside_left - left >= LEAST_CHOOSER_WIDTH)
        placed = RECTANGLE(new_rectangle.left, new_rectangle.top, RECTANGLE::narrow(beside_left - left),
            new_rectangle.height);
    moved_from_layout = !(placed == laid_out);
    CONTAINER::set_layout_rectangle(placed);
}

// [SECTION] The filter

bool DATA_ITEM_PANEL::set_filter_text(const STRING& text)
{
    DB_RECORD_FILTER* filter = record_filter(list);
    if (filter && text != filter->get_name_rule_text())
        filter->set_name_rule_text(text);
    return true;
}

void DATA_ITEM_PANEL::give_keys_to_search_box()
{
    auto* box = dynamic_cast<EDIT_BOX*>(filter_box.find(*this));
    if (!box || !box->is_enabled())
        return;
    for (const WIDGET* step = box; step && step != this; step = step->get_parent())
        if (!step->is_visible())
            return;
    box->take_focus();
    box->select_all(/*caret_at_end=*/true);
}

bool DATA_ITEM_PANEL::open_filter_dialog()
{
    if (WIDGET* marker = filter_marker.find(*this))
        marker->set_property(SELECTION, TYPED_VALUE(false));
    EVENT reply(four_char_code("ok  "), 0);
    reply.set(four_char_code("dcld"), TYPED_VALUE(false));
    reply.set(DIALOG_REPLY, TYPED_VALUE(true));
    WIDGET* dialog = open_editor_filter_dialog(list ? list->get_filter() : nullptr, reply);
    if (!dialog)
        return false;
    dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    return true;
}

bool DATA_ITEM_PANEL::on_filter_dialog_answer(const EVENT& answer)
{
    if (!list)
        return true;
    const TYPED_VALUE* edited = answer.find(FILTER_BOX);
    FILTER* own = list->get_filter();
    if (edited && edited->type_id() == TYPED_VALUE::TYPE_POINTER && edited->as_pointer() && own)
        own->copy_from(*static_cast<const FILTER*>(edited->as_pointer()));
    list->set_stale(true);
    if (list->get_filter())
        show_list_filter_text();
    fill_rows();
    show_heading();
    return true;
}

// [SECTION] Changed records

bool DATA_ITEM_PANEL::on_data_item_update(const EVENT& update)
{
    if (!list)
        return true;
    const int32_t type = update.get(TYPE).as_long();
    if (type == -1) {
        rebuild_list();
        set_data_item_list(list);
        return true;
    }
    if (type != list->get_record_type()) {
        set_data_item_list(list);
        return true;
    }
    if (list->is_stale()) {
        set_data_item_list(list);
        return true;
    }
    const TYPED_VALUE* index = update.find(INDEX);
    if (!index) {
        // Records of the list's type went or changed, none named (a
        // deletion, a club's team deleted or changed): which row went, if
        // any, is not known. The list's current entry found again is a
        // record still there, and its row is not one to take out, so the
        // rows are made again from the rebuilt list, the current entry's
        // highlighted.
        rebuild_list();
        set_data_item_list(list);
        return true;
    }
    const int32_t position = list->find_option_by_id(index->as_long());
    OPTION* entry = position != SUB_OPTIONS::NONE ? list->get_or_create_option(position) : nullptr;
    TABLE* rows = get_table();
    // The record's row is renamed in place only while the rows are the
    // list's entries: a record that came into the list (or left it) with
    // the change moved every entry after it.
    if (entry && rows && rows->get_property_value(four_char_code("rowc")).as_long() == list->get_entry_count()) {
        list->refresh_option_text(*entry);
        // A sorted table has the record's row at another place, and a row
        // not made yet takes the new name when it comes into view.
        if (const int32_t row = rows->find_row_by_id(uint32_t(entry->id)); row >= 0)
            fill_row(entry->text, entry->id, row, position);
        return true;
    }
    rebuild_list();
    set_data_item_list(list);
    return true;
}
