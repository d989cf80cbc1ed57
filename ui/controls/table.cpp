/*
 * Runs a table whose cells hold widgets: it stores, sorts, lays out, draws, selects, navigates,
 * drags and prints rows. A row has a lasting handle and an absolute index, its place in the order;
 * sorting changes the index, while cells, sort keys, selection and drag state follow the handle.
 * layout_rows() leads the work: sort, size columns and rows, update headings, attach the widgets
 * in view. Rows lacking widgets are asked of the owner by request_rows(), which expects the answer
 * during the call. Widgets leaving the view may serve other cells. Heading and footer rows come
 * before the data rows.
 */
#include "ui/controls/table.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/error_report.h"
#include "ui/controls/column_heading.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_bar.h"
#include "ui/printing/print_manager.h"
#include "ui/screens/drag_record.h"
#include "ui/screens/screen.h"
#include "ui/skin/appearance.h"
#include "ui/skin/box_style.h"
#include "ui/skin/skin.h"
#include "ui/widgets/widget_iterator.h"

#include <algorithm>
#include <cassert>
#include <string_view>

static constexpr PROPERTY_CODE MODE = four_char_code("mode");
static constexpr PROPERTY_CODE LAYOUT_CODE = four_char_code("layo");
static constexpr PROPERTY_CODE COLUMN_DISPLAY = four_char_code("cdpr");
static constexpr PROPERTY_CODE COLUMN_HEADING = four_char_code("clhd");
static constexpr PROPERTY_CODE COLUMN_PROPERTIES = four_char_code("clpr");
static constexpr PROPERTY_CODE HEADINGS = four_char_code("hdgs");
static constexpr PROPERTY_CODE FOOTERS = four_char_code("ftrs");
static constexpr PROPERTY_CODE ROW_PROPERTIES = four_char_code("rwpr");
static constexpr PROPERTY_CODE ROW_COUNT = four_char_code("rowc");
static constexpr PROPERTY_CODE ROW_HEIGHT = four_char_code("rowh");
static constexpr PROPERTY_CODE ROW_SPACING = four_char_code("rwsp");
static constexpr PROPERTY_CODE COLUMN_SPACING = four_char_code("cosp");
static constexpr PROPERTY_CODE BLOCK_COUNT = four_char_code("blct");
static constexpr PROPERTY_CODE TOP_ROW = four_char_code("topr");
static constexpr PROPERTY_CODE FORCE_SCROLL_BAR = four_char_code("fcsb");
static constexpr PROPERTY_CODE PRINTABLE_CODE = four_char_code("prnt");
static constexpr PROPERTY_CODE HEADING_CLASS = four_char_code("hcls");
static constexpr PROPERTY_CODE FOOTER_CLASS = four_char_code("fcls");
static constexpr PROPERTY_CODE DEFAULT_SORT_COLUMN = four_char_code("tsdc");
static constexpr PROPERTY_CODE SORT_STATE = four_char_code("srts");
static constexpr PROPERTY_CODE FORGET_SORT_VALUES = four_char_code("soin");
static constexpr PROPERTY_CODE TABLE_PROPERTIES = four_char_code("tapr");
static constexpr PROPERTY_CODE BOTH = four_char_code("both");
static constexpr PROPERTY_CODE HAS_HEADING = four_char_code("toph");
static constexpr PROPERTY_CODE ROWS_SHOWN = four_char_code("rsho");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE ROW_CODE = four_char_code("row ");
static constexpr PROPERTY_CODE COLUMN_CODE = four_char_code("col ");
static constexpr PROPERTY_CODE SORT_VALUE = four_char_code("sort");
static constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
static constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");
static constexpr PROPERTY_CODE SORT_ASCENDING = four_char_code("srta");
static constexpr PROPERTY_CODE SORT_DISABLED = four_char_code("srtd");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE INDEX = four_char_code("indx");
static constexpr PROPERTY_CODE INITIALISED = four_char_code("intd");
static constexpr PROPERTY_CODE FILL_REQUESTED = four_char_code("gtda");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE DRAG_DROP_HANDLER = four_char_code("rddh");
static constexpr PROPERTY_CODE WIDTH = four_char_code("widt");
static constexpr PROPERTY_CODE MINIMUM_WIDTH = four_char_code("minw");
static constexpr PROPERTY_CODE LEFT = four_char_code("left");
static constexpr PROPERTY_CODE RIGHT = four_char_code("rght");
static constexpr PROPERTY_CODE TOP = four_char_code("top ");
static constexpr PROPERTY_CODE BOTTOM = four_char_code("botm");
static constexpr PROPERTY_CODE STORED_FLAG = four_char_code("cstv");
static constexpr PROPERTY_CODE AUTO_HIDE_PRIORITY = four_char_code("ahpr");
static constexpr PROPERTY_CODE AUTO_HIDDEN = four_char_code("ahdn");
static constexpr PROPERTY_CODE COLUMN_ALIGNMENT = four_char_code("clal");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE COLUMN_SPAN = four_char_code("clsp");
static constexpr PROPERTY_CODE FIRST_CELL_INSET = four_char_code("fcin");
static constexpr PROPERTY_CODE LAST_CELL_INSET = four_char_code("lcin");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr PROPERTY_CODE GET_ROWS = four_char_code("gtrd");
static constexpr PROPERTY_CODE FROM_ROW = four_char_code("frmr");
static constexpr PROPERTY_CODE TO_ROW = four_char_code("torw");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
// Names a global value and not a property of the table. shown_handling() adds one to it and
// hidden_handling() takes one off, so it counts the printable tables that are up.
static constexpr uint32_t PRINTABLE_COUNT = four_char_code("pnis");

// [SECTION] CELL, ROW_CELLS and COLUMN_KEYS

CELL::~CELL() { delete_widget(); }

// Takes a widget out of its parent's children without deleting it.
static void detach_widget(WIDGET& widget)
{
    // A widget without a parent is accepted, which is the normal case for a cell out of view. The
    // next handler is cleared as well, because add_child() points it at the table even while the
    // widget is not among the children; otherwise a spare widget could still send its events here.
    if (CONTAINER* parent = widget.get_parent()) {
        const int32_t position = parent->index_of_child(&widget);
        if (position >= 0)
            parent->remove_child(position, /*destroy=*/false);
    }
    widget.set_next_handler(nullptr);
}

static void delete_widget_later(WIDGET* doomed)
{
    // The widget leaves its parent before anything else, so the parent's child list holds no
    // pointer to it once it is gone. If the widget does not accept a deferred deletion, it gets
    // its 'kill' event and is deleted on the spot. The caller must not use the pointer afterwards
    // in either case.
    detach_widget(*doomed);
    if (!doomed->delete_deferred()) {
        doomed->send_event(four_char_code("kill"), EVENT::NO_BUBBLE);
        delete doomed;
    }
}

void CELL::delete_widget()
{
    if (!widget)
        return;
    // The cell forgets the widget before the deletion starts. Whatever runs during the 'kill'
    // event then finds an empty cell instead of a pointer to a widget that is going away, and a
    // second call returns at once.
    WIDGET* doomed = widget;
    widget = nullptr;
    made_from = nullptr;
    delete_widget_later(doomed);
}

ROW_CELLS::ROW_CELLS() = default;
ROW_CELLS::~ROW_CELLS() = default;
COLUMN::COLUMN() = default;
COLUMN::~COLUMN() = default;

bool ROW_CELLS::has_widgets() const
{
    for (const auto& cell : cells)
        if (cell->widget)
            return true;
    return false;
}

void KEY_TEXT::assign(const STRING& text)
{
    // Keeps a hold on the string's own record instead of copying the characters. The new record is
    // taken before the old one is released, so assigning the text that is already held cannot drop
    // it in between. An empty text is stored as no record at all.
    COMMON_STRING<char16_t>* taken = text.is_empty() ? nullptr : const_cast<COMMON_STRING<char16_t>*>(&text.get_record());
    if (taken)
        COMMON_STRING_FAMILY<char16_t>::take(*taken);
    clear();
    record = taken;
}

void KEY_TEXT::clear()
{
    if (!record)
        return;
    COMMON_STRING_FAMILY<char16_t>& heaps = get_string_family<char16_t>();
    // After the heaps are torn down at exit the record is left alone.
    if (heaps.is_alive())
        heaps.release(*record);
    record = nullptr;
}

void COLUMN_KEYS::resize(size_t count)
{
    // Exactly: a table of a quarter of a million rows must not carry half
    // as many again in spare capacity.
    if (count > states.capacity()) {
        values.reserve(count);
        texts.reserve(count);
        states.reserve(count);
    }
    // The three arrays stay the same length, so one size check covers them all. A new entry has
    // value 0, no text and state 0, which means that no cell is keyed and neither value nor text
    // is known.
    values.resize(count, 0);
    texts.resize(count);
    states.resize(count, 0);
}

// Sets an appearance code (or 'mode') on a row's or column's appearance,
// making it on first use. False when the appearance does not take the code.
static bool set_own_appearance(
    std::unique_ptr<APPEARANCE>& appearance, PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed)
{
    // False tells the caller to treat the code as one of its own properties; no appearance has
    // been made by then. Past this test an appearance is made even if it then refuses the code.
    // The flag 'changed' tells the caller whether a redraw is needed.
    if (code != four_char_code("mode") && !is_appearance_property(code))
        return false;
    if (!appearance)
        appearance
            = std::make_unique<APPEARANCE>(STRING(), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    return appearance->set_property(code, value, changed);
}

// [SECTION] LAYOUT and the sorters

int LAYOUT_SORTER::compare(COLUMN* const* a, COLUMN* const* b)
{
    // Compared with < and > and not by subtraction, since the difference of two far-apart 32-bit
    // values could overflow and turn the order round.
    return (*a)->sort_priority < (*b)->sort_priority ? -1 : (*a)->sort_priority > (*b)->sort_priority ? 1 : 0;
}

void LAYOUT::click_column(int32_t column_index, bool exclusive)
{
    // An exclusive click on the leading column turns the direction round; on another column it
    // starts a new sort in that column's own direction. A click that is not exclusive adds the
    // column as the last key or takes it out again. A column marked SORT_DISABLED keeps that mark
    // through all of this.
    COLUMN* clicked = column_at(column_index);
    if (!clicked)
        return;
    if (exclusive) {
        if (clicked->sort_priority == 0) {
            ascending = !ascending;
        } else {
            ascending = clicked->ascending;
            sorted_count = 1;
            for (const auto& column : columns)
                if (column->sort_priority != COLUMN::SORT_DISABLED)
                    column->sort_priority = COLUMN::NOT_SORTED;
            if (clicked->sort_priority != COLUMN::SORT_DISABLED)
                clicked->sort_priority = 0;
        }
    } else if (clicked->sort_priority != COLUMN::SORT_DISABLED) {
        if (clicked->sort_priority == COLUMN::NOT_SORTED) {
            clicked->sort_priority = sorted_count++;
        } else {
            clicked->sort_priority = COLUMN::NOT_SORTED;
            --sorted_count;
        }
    }
    // Brings the columns that take part to the front and renumbers them from 0 without gaps; the
    // others must compare higher for this to work. With priorities A 0, B 1 and C 2, taking B out
    // leaves A 0 and C 2, which become A 0 and C 1 with a count of 2. The sort is stable, so
    // columns with equal priority keep their relative order.
    std::stable_sort(sort_order.begin(), sort_order.end(), [](const COLUMN* a, const COLUMN* b) {
        return a->sort_priority < b->sort_priority;
    });
    for (size_t i = 0; i < sort_order.size(); ++i) {
        if (!sort_order[i]->takes_part_in_sort()) {
            sorted_count = int32_t(i);
            return;
        }
        sort_order[i]->sort_priority = int32_t(i);
    }
}

ROW_SORTER::ROW_SORTER(const TABLE& table, bool ascending)
    : table(table), sorted_count(0), before(ascending ? -1 : 1), after(ascending ? 1 : -1)
{
    // The count is capped by the length of the list that compare_handles() walks. Without a layout
    // it stays 0, and the rows are ordered by their identity alone.
    if (const LAYOUT* layout = table.current_layout)
        sorted_count = std::min<int32_t>(layout->sorted_count, int32_t(layout->sort_order.size()));
}

STRING ROW_SORTER::read_sort_text(WIDGET* widget)
{
    // A missing widget and a widget without the property give the same empty text, so learn_keys()
    // need not tell them apart.
    TYPED_VALUE text;
    if (widget && widget->get_property(SORT_TEXT, text))
        return text.as_string();
    return STRING();
}

static std::u16string_view view_of(const KEY_TEXT& text) { return text.view(); }

// a and b are handles.
int ROW_SORTER::compare_column(const COLUMN& column, int32_t a, int32_t b) const
{
    const ROW& first = table.rows.by_handle(a);
    const ROW& second = table.rows.by_handle(b);
    // A row too short for the column sorts after every other row in both
    // directions; two short rows go on to the next rule.
    const bool first_has = column.index < first.cell_count;
    // The test uses cell_count from the row's record and not the cells themselves, as a row may
    // have keys without having widgets. The results are a plain -1 and 1 instead of before and
    // after, which is what keeps short rows at the end when the direction is turned.
    const bool second_has = column.index < second.cell_count;
    if (!first_has || !second_has) {
        if (first_has)
            return -1;
        if (second_has)
            return 1;
        return 0;
    }
    const COLUMN_KEYS* keys
        = column.index < int32_t(table.column_keys.size()) ? &table.column_keys[size_t(column.index)] : nullptr;
    // A handle beyond the arrays reads as value 0 and state 0, the same as an entry that was never
    // keyed. The arrays are grown by keys_of() and may lag behind the rows, so an index without
    // this test could run past their end.
    const auto state_of = [keys](int32_t row) { return keys && size_t(row) < keys->size() ? keys->states[size_t(row)] : 0; };
    const auto value_of = [keys](int32_t row) { return keys && size_t(row) < keys->size() ? keys->values[size_t(row)] : 0; };
    const int32_t first_value = value_of(a);
    const int32_t second_value = value_of(b);
    // The number decides first, and the text is looked at when the numbers agree. Cells sorted by
    // text alone therefore need equal numbers, which they have when none was given, since a
    // missing number counts as 0.
    if (first_value != second_value)
        return first_value < second_value ? before : after;
    const bool first_keyed = (state_of(a) & COLUMN_KEYS::KEYED) != 0;
    const bool second_keyed = (state_of(b) & COLUMN_KEYS::KEYED) != 0;
    // With equal numbers, a cell that was never keyed goes before a keyed one in ascending order
    // and after it in descending order. sort_data_rows() packs the same rule into its words, so a
    // change here has to be made there too.
    if (!first_keyed || !second_keyed) {
        if (first_keyed)
            return after;
        if (second_keyed)
            return before;
        return 0;
    }
    // keys cannot be null here, since both rows were found to be keyed. The comparison goes by
    // UTF-16 code units and not by language: "Z" (0x5A) comes before "a" (0x61).
    const int order = view_of(keys->texts[size_t(a)]).compare(view_of(keys->texts[size_t(b)]));
    if (order != 0)
        return order < 0 ? before : after;
    return 0;
}

int ROW_SORTER::compare_identity(int32_t a, int32_t b) const
{
    const ROW& first = table.rows.by_handle(a);
    const ROW& second = table.rows.by_handle(b);
    // Called once the sort columns leave two rows equal. It never answers 0 for two different
    // handles, so the order is total and std::sort, which does not keep equal elements in place,
    // still gives one definite result. A row without an id goes before the others when ascending.
    if (first.id != second.id) {
        if (first.id == ROW::NO_ID)
            return before;
        if (second.id == ROW::NO_ID)
            return after;
        return first.id < second.id ? before : after;
    }
    // The creation index may repeat after rows were removed and made
    // again; the handle breaks that last tie, so the order stays total.
    if (first.index != second.index)
        return first.index < second.index ? before : after;
    return a < b ? before : after;
}

int ROW_SORTER::compare_rows(int32_t a, int32_t b) const
{
    // Takes absolute indices and turns them into handles. While the order itself is being
    // rewritten an index is not a stable name for a row, so the sort calls compare_handles()
    // directly.
    return a == b ? 0 : compare_handles(table.rows.handle_at(size_t(a)), table.rows.handle_at(size_t(b)));
}

int ROW_SORTER::compare_handles(int32_t a, int32_t b) const
{
    if (a == b)
        return 0;
    // The columns that take part stand at the front of sort_order, so the first one that does not
    // ends the walk. The first column that finds a difference decides, and the later ones serve as
    // tie breaks.
    for (int32_t i = 0; i < sorted_count; ++i) {
        const COLUMN& column = *table.current_layout->sort_order[size_t(i)];
        if (!column.takes_part_in_sort())
            break;
        if (const int order = compare_column(column, a, b))
            return order;
    }
    return compare_identity(a, b);
}

// [SECTION] TABLE: construction and properties

TABLE::TABLE()
{
    heading_class = &COLUMN_HEADING_ALTERNATIVE::class_info();
    footer_class = &COLUMN_HEADING_ALTERNATIVE::class_info();
    scroll_bar_class = &SCROLL_BAR_VERTICAL::class_info();
    const SKIN& skin = get_skin();
    // Both heights start from the skin's control height. default_row_height stands in for rows
    // that are not filled yet, and row_height is the common height when fixed-size rows are on.
    row_height = uint16_t(skin.default_control_height);
    default_row_height = row_height;
    select_link.set_event(four_char_code("itsl"));
    if (EVENT* select = select_link.get_event())
        select->set(EVENT::CODE_TARGET, TYPED_VALUE(uint32_t(EVENT::TARGET_PARENT)));
    // Serves as a pattern: update_headings() copies it for each heading and adds the column
    // number. The table owns it and deletes it in the destructor.
    sort_event = new EVENT(four_char_code("sort"), 0);
    set_flags(CLICKABLE | NAVIGABLE, true);
    // The table walks its own rows and cells for the navigation.
    WIDGET::set_property(four_char_code("nvCH"), TYPED_VALUE(true));
}

TABLE::~TABLE()
{
    // The order matters. The children are detached first, so the base class finds no cell widget
    // to delete; clearing row_cells then deletes those widgets through their cells. The scroll bar
    // has been detached with the others and is deleted here by hand. The spare widgets belong to
    // no cell and go separately.
    detach_children();
    row_cells.clear();
    rows.clear();
    delete_spare_widgets();
    layouts.clear();
    delete scroll_bar;
    delete sort_event;
}

const PERSISTENT_CLASS_INFO& TABLE::class_info()
{
    return CLASS_INFO_TEMPLATE<TABLE>::instance(four_char_code("tabl"), four_char_code("widg"), "TABLE");
}

void TABLE::register_property_names()
{
    // "row_span" and "row_spacing" share one code. Set on the table it is the gap between rows;
    // read from a cell's widget, in measure_row() and place_rows(), it is the number of rows that
    // the cell covers.
    static constexpr PROPERTY_WORD words[] = {
        { "auto_hide_priority", AUTO_HIDE_PRIORITY },
        { "all_content_same_height", four_char_code("acsh") },
        { "allow_half_rows", four_char_code("ahrw") },
        { "auto_size_rows", four_char_code("asrw") },
        { "cant_select", four_char_code("!sel") },
        { "block_count", BLOCK_COUNT },
        { "column_alignment", COLUMN_ALIGNMENT },
        { "column_display_properties", COLUMN_DISPLAY },
        { "column_heading", COLUMN_HEADING },
        { "column_properties", COLUMN_PROPERTIES },
        { "column_spacing", COLUMN_SPACING },
        { "column_span", COLUMN_SPAN },
        { "draw_line_before", four_char_code("dlbf") },
        { "fixed_size_rows", four_char_code("fixr") },
        { "footer_class", FOOTER_CLASS },
        { "footers", FOOTERS },
        { "force_scrollbar", FORCE_SCROLL_BAR },
        { "from_row", FROM_ROW },
        { "headings", HEADINGS },
        { "hide_half_rows", four_char_code("hhrw") },
        { "initialised", INITIALISED },
        { "is_cell", four_char_code("cell") },
        { "no_items_shown", four_char_code("pnis") },
        { "printable", PRINTABLE_CODE },
        { "row", ROW_CODE },
        { "row_count", ROW_COUNT },
        { "row_height", ROW_HEIGHT },
        { "row_properties", ROW_PROPERTIES },
        { "row_span", ROW_SPACING },
        { "row_spacing", ROW_SPACING },
        { "rows_shown", ROWS_SHOWN },
        { "selection_appearance", four_char_code("sapp") },
        { "sort_order", SORT_ORDER },
        { "sort_ascending", SORT_ASCENDING },
        { "sort_value", SORT_VALUE },
        { "sort_disabled", SORT_DISABLED },
        { "sort_state", SORT_STATE },
        { "sort_text", SORT_TEXT },
        { "stretch_to_fit_rows", four_char_code("tstr") },
        { "table_properties", TABLE_PROPERTIES },
        { "to_row", TO_ROW },
        { "top_row", TOP_ROW },
        { "default_sort_column", DEFAULT_SORT_COLUMN },
        { "drag_drop_handler_column", four_char_code("tdhc") },
        { "row_drag_drop_handler", DRAG_DROP_HANDLER },
    };
    register_property_words(words);
}

void TABLE::ask_for_layout()
{
    // Before the table is initialised the call does nothing, so a long run of properties can be
    // set without a layout request for each of them.
    if (is_initialised())
        request_layout();
}

bool TABLE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (select_link.get_property(code, value) || double_click_link.get_property(code, value))
        return true;
    switch (code) {
    case ROWS_SHOWN: value = TYPED_VALUE(rows_shown); return true;
    case MODE: value = TYPED_VALUE(table_flags.get_bits()); return true;
    case BLOCK_COUNT: value = TYPED_VALUE(int32_t(block_count)); return true;
    case four_char_code("asrw"): value = TYPED_VALUE(auto_size_rows); return true;
    case CURSOR: value = TYPED_VALUE(int32_t(0)); return true;
    case PRINTABLE_CODE:
        value = TYPED_VALUE(has_table_flags(TABLE_FLAGS::PRINTABLE) && is_visible() && !rows.empty());
        return true;
    // Heading and footer rows are left out, so the count is that of the data rows, filled or not.
    case ROW_COUNT: value = TYPED_VALUE(int32_t(rows.size()) - first_data_row); return true;
    case SORT_STATE: return get_sort_state(value);
    case SELECTION: {
        TYPED_LIST selected;
        get_selected_rows(selected);
        value = TYPED_VALUE(selected);
        return true;
    }
    case HAS_HEADING: value = TYPED_VALUE(heading_present != 0); return true;
    case TOP_ROW: value = TYPED_VALUE(to_relative(top_row)); return true;
    case STATE: {
        PROPERTY_VALUE_LIST state;
        // The top row is stored as an absolute index here, unlike 'topr', which is relative;
        // layout_content() takes it back in the same form. A restored position that still waits
        // for its layout is preferred, so reading the state before that layout does not lose it.
        state.set(TOP_ROW, TYPED_VALUE(saved_top_row >= 0 ? saved_top_row : top_row));
        if (scroll_bar)
            state.set(four_char_code("valu"), scroll_bar->get_property_value(four_char_code("valu")));
        TYPED_LIST selected;
        get_selected_rows(selected);
        state.set(SELECTION, TYPED_VALUE(selected));
        TYPED_VALUE sort_state;
        get_sort_state(sort_state);
        state.set(SORT_STATE, sort_state);
        value = TYPED_VALUE(state);
        return true;
    }
    }
    return CONTAINER::get_property(code, value);
}

bool TABLE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (select_link.set_property(code, value) || double_click_link.set_property(code, value)
        || navigate_link.set_property(code, value))
        return true;
    switch (code) {
    case MODE: {
        // Taking the flags from the value replaces the whole set. These three are the table's own
        // bookkeeping in the same word, so they are kept aside and put back; without that, a mode
        // set later would lose a pending renumbering or take the heading insets twice.
        const uint32_t unnamed = table_flags.get_bits() & (HEADING_INSETS_TAKEN | CELL_PLACED | RENUMBER_ROWS);
        table_flags.from_typed_value(value);
        table_flags.set(unnamed, true);
        set_flags(DRAGGABLE, has_table_flags(TABLE_FLAGS::DRAG_ROWS));
        invalidate();
        return true;
    }
    case LAYOUT_CODE: build_layout(value.as_string()); return true;
    case COLUMN_DISPLAY: set_column_display_properties(value.as_typed_list()); return true;
    case COLUMN_PROPERTIES: {
        const TYPED_LIST& entries = value.as_typed_list();
        // An entry without 'indx' goes to the column at its own place in the list, so the entries
        // may be given simply in column order.
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
            const TYPED_VALUE* index = entry.find(INDEX);
            set_column_properties(index ? index->as_long() : i, entry);
        }
        return true;
    }
    case HEADINGS: set_headings(value.as_typed_list(), /*footers=*/false); return true;
    case FOOTERS: set_headings(value.as_typed_list(), /*footers=*/true); return true;
    case ROW_PROPERTIES: {
        const TYPED_LIST& entries = value.as_typed_list();
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
            const int32_t row = entry.get(INDEX).as_long();
            for (int16_t j = 0; j < entry.get_count(); ++j)
                if (entry.id_at(j) != ID && entry.id_at(j) != INDEX)
                    set_row_property(row, entry.id_at(j), entry.value_at(j));
        }
        return true;
    }
    case ROW_COUNT: {
        // The count can only grow the table; a smaller number leaves the rows as they are. For 100
        // rows under one heading, absolute row 100 is made and the list has 101 slots, most of
        // them not made yet.
        const int32_t wanted = value.as_long();
        // Only the last row is made; the others are filled on demand.
        if (wanted > 0 && int32_t(rows.size()) < wanted + first_data_row) {
            make_row(wanted + first_data_row - 1);
            table_flags.set(RENUMBER_ROWS, true);
        }
        return true;
    }
    case ROW_HEIGHT:
        row_height = value.as_unsigned_short();
        ask_for_layout();
        return true;
    case ROW_SPACING:
        if (value.as_unsigned_short() != row_spacing) {
            row_spacing = value.as_unsigned_short();
            ask_for_layout();
        }
        return true;
    case COLUMN_SPACING:
        if (value.as_unsigned_short() != column_spacing) {
            column_spacing = value.as_unsigned_short();
            ask_for_layout();
        }
        return true;
    case BLOCK_COUNT: {
        // At least one block, since the layout divides by this number. A change sends the view
        // back to the first data row and empties it until the next layout has counted the rows
        // that fit.
        const uint8_t wanted = std::max<uint8_t>(value.as_unsigned_char(), 1);
        if (wanted != block_count) {
            block_count = wanted;
            first_data_row = heading_present + footer_present;
            top_row = maximum_top_row = first_data_row;
            last_visible_row = first_data_row - 1;
            rows_shown = 0;
            force_scroll_bar = false;
        }
        return true;
    }
    case TOP_ROW: {
        // The limit is the one found by the last fit_rows(). Before the first layout it may still
        // equal the first data row, so an early request is held there.
        const int32_t wanted = std::clamp(to_absolute(value.as_long()), first_data_row,
            std::max(first_data_row, maximum_top_row));
        if (wanted != top_row) {
            top_row = wanted;
            ask_for_layout();
        }
        return true;
    }
    case FORCE_SCROLL_BAR:
        force_scroll_bar = value.as_bool();
        ask_for_layout();
        return true;
    case PRINTABLE_CODE: table_flags.set(TABLE_FLAGS::PRINTABLE, value.as_bool()); return true;
    case HEADING_CLASS: heading_class = find_class_info(value, four_char_code("widg")); return true;
    case FOOTER_CLASS: footer_class = find_class_info(value, four_char_code("widg")); return true;
    case four_char_code("scbc"):
        scroll_bar_class = find_class_info(value, four_char_code("widg"));
        // A class given after the table came up makes the bar at once.
        if (is_initialised())
            create_scroll_bar();
        return true;
    case four_char_code("sapp"):
        // The highlight picture is one object shared by all tables, so giving it a new appearance
        // here shows in the other tables as well.
        if (APPEARANCE* highlight = get_row_hilight_image()) {
            bool changed = false;
            highlight->set_property(four_char_code("aprn"), value, changed);
        }
        invalidate();
        return true;
    case four_char_code("fixr"): fixed_size_rows = value.as_bool(); return true;
    case four_char_code("asrw"): auto_size_rows = value.as_bool(); return true;
    case four_char_code("acsh"): all_content_same_height = value.as_bool(); return true;
    case four_char_code("ahrw"): allow_half_rows = value.as_bool(); return true;
    case four_char_code("hhrw"): hide_half_rows = value.as_bool(); return true;
    case four_char_code("tstr"): set_flags(AUTO_HEIGHT, value.as_bool()); return true;
    case DEFAULT_SORT_COLUMN:
        // Only noted here. sort_rows() applies it later, when a layout and rows exist to apply it
        // to, and set_sort_state() can drop it.
        default_sort_pending = true;
        default_sort_column = value;
        return true;
    case SORT_STATE: set_sort_state(value); return true;
    case SELECTION:
        select_rows_by_id(value, /*quiet=*/false);
        invalidate();
        return true;
    case four_char_code("nvSO"):
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
            column_navigation = value.as_typed_list();
        return true;
    case four_char_code("tdhc"): {
        const int32_t column = find_column_by_id(value.as_unsigned_long(), /*include_hidden=*/true);
        if (column < 0)
            return true;
        for (const auto& [absolute, cells] : row_cells)
            if (absolute >= first_data_row)
                if (const CELL* cell = cells->cell_at(column))
                    if (cell->widget)
                        cells->drag_drop_handler = cell->widget->get_id();
        return true;
    }
    case FORGET_SORT_VALUES:
        // Rows with widgets read their keys again; rows without give theirs
        // again when asked before the next sort.
        for (int32_t i = first_data_row; i < int32_t(rows.size()); ++i) {
            ROW& row = rows[size_t(i)];
            const ROW_CELLS* cells = row.has(ROW::FILLED) ? cells_of(i) : nullptr;
            if (row.has(ROW::FILLED) && !(cells && cells->has_widgets()))
                row.set(ROW::FILLED | ROW::FILL_REQUESTED, false);
        }
        // KEYED is kept because the cell still counts as given; dropping the other two bits makes
        // learn_keys() read the number and the text again. The old values stay in the arrays until
        // they are replaced.
        for (COLUMN_KEYS& keys : column_keys)
            for (uint8_t& state : keys.states)
                state = uint8_t(state & COLUMN_KEYS::KEYED);
        every_row_keyed = false;
        return true;
    case STATE: {
        // The saved selection is restored first and asks for its own row to be scrolled into view,
        // but layout_content() prefers saved_top_row, so the saved position wins. The sort state
        // follows last and takes effect in the next layout.
        const PROPERTY_VALUE_LIST& state = value.as_property_list();
        if (const TYPED_VALUE* selected = state.find(SELECTION))
            select_rows_by_id(*selected, /*quiet=*/true);
        if (const TYPED_VALUE* saved = state.find(TOP_ROW))
            saved_top_row = saved->as_long();
        ask_for_layout();
        if (scroll_bar)
            if (const TYPED_VALUE* position = state.find(four_char_code("valu"))) {
                // The maximum is raised first when the saved position lies beyond it. The bar may
                // not have been given its range yet, as that happens in a layout.
                if (scroll_bar->get_property_value(four_char_code("maxv")).as_long() < position->as_long())
                    scroll_bar->set_property(four_char_code("maxv"), *position);
                scroll_bar->set_property(four_char_code("vlse"), *position);
            }
        if (const TYPED_VALUE* sort_state = state.find(SORT_STATE))
            set_sort_state(*sort_state);
        ask_for_layout();
        return true;
    }
    case TABLE_PROPERTIES: {
        const PROPERTY_VALUE_LIST& entries = value.as_property_list();
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            // A list can carry its own code as its 'id'. Passing that on would give the table the
            // id 'tapr', so the entry is skipped; a different 'id' is set like any other property.
            if (entries.id_at(i) == ID && entries.value_at(i).as_unsigned_long() == TABLE_PROPERTIES)
                continue;
            set_property(entries.id_at(i), entries.value_at(i));
        }
        return true;
    }
    case BOTH:
    // Refused here and not handed to the base class, so the caller learns that neither can be set.
    case HAS_HEADING: return false;
    }
    return CONTAINER::set_property(code, value);
}

// [SECTION] ROW_LIST

int32_t ROW_LIST::new_handle()
{
    // Freed handles are used again, latest first, and the record is reset so that nothing of the
    // former row shows through. When a new record is needed instead, the array may move, so a ROW
    // reference obtained earlier must not be used after this call.
    if (!free_handles.empty()) {
        const int32_t handle = free_handles.back();
        free_handles.pop_back();
        records[size_t(handle)] = ROW();
        return handle;
    }
    records.emplace_back();
    return int32_t(records.size()) - 1;
}

int32_t ROW_LIST::place_of(int32_t handle) const
{
    // There is no table from handle to index, so this walks the whole order. It suits single
    // lookups and is costly inside a loop over many rows. A handle that is no longer in the order
    // gives -1.
    const auto found = std::find(order.begin(), order.end(), handle);
    return found == order.end() ? -1 : int32_t(found - order.begin());
}

void ROW_LIST::grow(size_t count)
{
    if (count <= order.size())
        return;
    // Exactly: a table of a quarter of a million rows must not carry half
    // as many again in spare capacity.
    const size_t added = count - order.size();
    // Counts the records needed beyond the freed ones. Growing from 3 to 8 rows with 2 free
    // handles adds 5 places to the order and 3 records.
    const size_t fresh = added > free_handles.size() ? added - free_handles.size() : 0;
    if (records.size() + fresh > records.capacity())
        records.reserve(records.size() + fresh);
    order.reserve(count);
    while (order.size() < count)
        order.push_back(new_handle());
}

int32_t ROW_LIST::insert(size_t absolute)
{
    // The rows behind the place move down by one index, but their handles do not change, so cells,
    // keys and selection stay right without being touched.
    const int32_t handle = new_handle();
    order.insert(order.begin() + std::ptrdiff_t(absolute), handle);
    return handle;
}

// The handle may be given to a new row straight away. Whatever the table stores under it has to be
// dropped first with forget_handle(), or the next row would inherit cells and keys.
void ROW_LIST::erase(size_t absolute)
{
    // A free handle's record reads as a missing row, so that a walk over
    // the records in handle order passes it by.
    records[size_t(order[absolute])] = ROW();
    free_handles.push_back(order[absolute]);
    order.erase(order.begin() + std::ptrdiff_t(absolute));
}

void ROW_LIST::truncate(size_t absolute)
{
    // Frees the handles of the tail in the same way as erase(). An index beyond the end frees
    // nothing, and the min() keeps resize() from growing the order.
    for (size_t i = absolute; i < order.size(); ++i) {
        records[size_t(order[i])] = ROW();
        free_handles.push_back(order[i]);
    }
    order.resize(std::min(absolute, order.size()));
}

void ROW_LIST::clear()
{
    // Handles start from 0 again after this, so everything stored by handle has to be emptied
    // along with it, as TABLE::clear() does.
    records.clear();
    order.clear();
    free_handles.clear();
}

// [SECTION] TABLE: row storage
//
// rows holds one ROW per slot, found by absolute index through the order;
// row_cells the widgets and own properties of the few rows that have them,
// column_keys the sort keys by column, and the selection and drag state,
// all by handle. The key arrays may be shorter than the handles (a row
// made since has no keys yet); every reader checks.

bool TABLE::make_row(int32_t absolute)
{
    if (absolute < 0)
        return false;
    // Growing the list leaves the slots in between unmade; just the row asked for is made below.
    // New slots also mean that not every row has its keys, so the next sort has to ask again.
    if (absolute >= int32_t(rows.size())) {
        rows.grow(size_t(absolute) + 1);
        table_flags.set(RENUMBER_ROWS, true);
        every_row_keyed = false;
    }
    ROW& row = rows[size_t(absolute)];
    if (!row.is_made()) {
        // A missing row and an empty one count alike for the numbering.
        row.flags = ROW::MADE;
        // The index records the place at which the row was made. It does not follow later sorting
        // and is what the owner sees as 'indx', so the owner can match a row with its own data.
        row.index = absolute;
        row.height = default_row_height;
        ask_for_layout();
    }
    return true;
}

const ROW* TABLE::find_row(int32_t row) const
{
    // Takes a row argument and returns null both outside the list and for a slot that exists but
    // was not made, so callers need one test.
    const int32_t absolute = to_absolute(row);
    if (absolute < 0 || absolute >= int32_t(rows.size()) || !rows[size_t(absolute)].is_made())
        return nullptr;
    return &rows[size_t(absolute)];
}

ROW_CELLS* TABLE::cells_by_handle(int32_t handle) const
{
    // A negative handle is accepted and gives null, so the drag state can be passed in while it
    // stands at -1.
    if (handle < 0 || row_cells.empty())
        return nullptr;
    const auto found = row_cells.find(handle);
    return found == row_cells.end() ? nullptr : found->second.get();
}

ROW_CELLS* TABLE::cells_of(int32_t absolute) const { return cells_by_handle(handle_at(absolute)); }

ROW_CELLS& TABLE::own_cells(int32_t absolute)
{
    // The row has to exist already, as its handle is the key; callers run make_row() first. The
    // record is held by pointer, so the reference stays good when other rows gain cells, until the
    // entry itself is erased.
    std::unique_ptr<ROW_CELLS>& cells = row_cells[handle_at(absolute)];
    if (!cells)
        cells = std::make_unique<ROW_CELLS>();
    return *cells;
}

CELL* TABLE::cell_at(int32_t absolute, int32_t column) const
{
    const ROW_CELLS* cells = cells_of(absolute);
    return cells ? cells->cell_at(column) : nullptr;
}

bool TABLE::is_heading_handle(int32_t handle) const
{
    // Heading and footer are known by their places, so the handles at those places are compared.
    // There are at most two of them, which makes the test cheap enough for each row of a loop.
    for (int32_t i = 0; i < first_data_row && i < int32_t(rows.size()); ++i)
        if (rows.handle_at(size_t(i)) == handle)
            return true;
    return false;
}

int32_t TABLE::count_rows_with_widgets() const
{
    int32_t count = 0;
    for (const auto& [handle, cells] : row_cells)
        if (cells->has_widgets())
            ++count;
    return count;
}

COLUMN_KEYS& TABLE::keys_of(int32_t column)
{
    // Grows the list of columns and this column's arrays up to the highest handle, so the caller
    // can index with a valid handle at once. A later call for a higher column may move the list,
    // so the reference should not be kept across one.
    if (column >= int32_t(column_keys.size()))
        column_keys.resize(size_t(column) + 1);
    COLUMN_KEYS& keys = column_keys[size_t(column)];
    if (keys.size() < rows.handle_limit())
        keys.resize(rows.handle_limit());
    return keys;
}

void TABLE::learn_keys(int32_t handle, int32_t column, const CELL& cell)
{
    COLUMN_KEYS& keys = keys_of(column);
    uint8_t& state = keys.states[size_t(handle)];
    // Each half is read once and marked as known. A number that add_child() took from 'sort' or
    // that came through set_cell_sort_key() is therefore not overwritten by the widget's 'srto'. A
    // cell without a widget gets 0 and an empty text.
    if (!(state & COLUMN_KEYS::VALUE_KNOWN)) {
        keys.values[size_t(handle)] = cell.widget ? cell.widget->get_property_value(SORT_ORDER).as_long() : 0;
        state |= COLUMN_KEYS::VALUE_KNOWN;
    }
    if (!(state & COLUMN_KEYS::TEXT_KNOWN)) {
        keys.texts[size_t(handle)].assign(ROW_SORTER::read_sort_text(cell.widget));
        state |= COLUMN_KEYS::TEXT_KNOWN;
    }
}

void TABLE::forget_keys(int32_t handle, int32_t column)
{
    // Columns and handles without storage have nothing to forget, so the arrays are not grown
    // here. State 0 also drops KEYED: the cell counts as never given.
    if (column >= int32_t(column_keys.size()))
        return;
    COLUMN_KEYS& keys = column_keys[size_t(column)];
    if (size_t(handle) >= keys.size())
        return;
    keys.values[size_t(handle)] = 0;
    keys.texts[size_t(handle)].clear();
    keys.states[size_t(handle)] = 0;
}

void TABLE::forget_handle(int32_t handle)
{
    // Has to run before the handle is handed back to the row list. Erasing the entry in row_cells
    // deletes the row's widgets with it. The chain of selected cells is not touched, so callers
    // unlink cells of this row first, or the chain would point at deleted ones.
    for (int32_t column = 0; column < int32_t(column_keys.size()); ++column)
        forget_keys(handle, column);
    row_cells.erase(handle);
    std::erase(selected_rows, handle);
    for (int32_t* row : { &drag_row, &row_under_drag, &served_drag_row })
        if (*row == handle)
            *row = -1;
}

// [SECTION] TABLE: widgets of the rows in view

static uint64_t property_codes_signature(const PROPERTY_VALUE_LIST& list)
{
    // Hashes the codes and not the values. Equal signatures mean that a spare widget was set up
    // with the same set of properties, so writing the new values replaces the old ones and nothing
    // is left over. The order of the codes counts too; the same codes in another order merely miss
    // a reuse.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int16_t i = 0; i < list.get_count(); ++i) {
        hash ^= list.id_at(i);
        hash *= 0x100000001b3ull;
    }
    return hash ^ uint64_t(list.get_count());
}

WIDGET* TABLE::take_spare_widget(int32_t column, const PERSISTENT_CLASS_INFO* info, uint64_t made_with)
{
    // Searches from the end, so the widget released last is used first. Column, class and
    // signature must all match, and the caller becomes the owner of what it gets.
    for (size_t i = spare_widgets.size(); i-- > 0;) {
        const SPARE_WIDGET& spare = spare_widgets[i];
        if (spare.column != column || spare.made_from != info || spare.made_with != made_with)
            continue;
        WIDGET* widget = spare.widget;
        spare_widgets.erase(spare_widgets.begin() + std::ptrdiff_t(i));
        return widget;
    }
    return nullptr;
}

void TABLE::delete_spare_widgets()
{
    // The list is swapped out first, so that events sent during the deletions cannot change the
    // list that is being walked.
    std::vector<SPARE_WIDGET> doomed;
    doomed.swap(spare_widgets);
    for (const SPARE_WIDGET& spare : doomed)
        delete_widget_later(spare.widget);
}

// Empties a row that leaves the view but keeps the row itself. With 20 rows shown and 5 columns
// the limit is 2 * 22 * 5 = 220 spares; a small table gets 64. Beyond the limit the widgets are
// deleted. The keys are read before the widget goes, so that the row can still be sorted without
// it.
void TABLE::release_row_widgets(int32_t handle, ROW_CELLS& cells)
{
    // Enough spares for the rows of about two views; more would only wait.
    const size_t spare_limit = size_t(std::max(64, 2 * (rows_shown + 2) * std::max(get_column_count(), 1)));
    for (int32_t column = 0; column < int32_t(cells.cells.size()); ++column) {
        CELL& cell = *cells.cells[size_t(column)];
        if (!cell.widget)
            continue;
        learn_keys(handle, column, cell);
        WIDGET* widget = cell.widget;
        cell.widget = nullptr;
        widget->set_flags(NAVIGATED_ROW_MARK, false);
        // made_from is set by create_cell_widget() alone. A widget placed directly through
        // add_child() has none, and as nothing is known of how it was set up, it is deleted
        // instead of being kept for another cell.
        if (cell.made_from && spare_widgets.size() < spare_limit) {
            detach_widget(*widget);
            spare_widgets.push_back({ widget, column, cell.made_from, cell.made_with });
        } else {
            delete_widget_later(widget);
        }
        cell.made_from = nullptr;
    }
    ROW& row = rows.by_handle(handle);
    // The row still counts as filled but wants its widgets back. Clearing FILL_REQUESTED lets
    // place_rows() ask the owner again when the row next comes into view.
    row.set(ROW::WIDGETS_WANTED, true);
    row.set(ROW::FILL_REQUESTED, false);
    // The erase destroys the very record that 'cells' refers to, so nothing may touch it
    // afterwards. A row with properties or an appearance of its own keeps the record and loses
    // just the cells.
    if (cells.holds_only_widgets())
        row_cells.erase(handle);
    else
        cells.cells.clear();
}

void TABLE::release_rows_out_of_view()
{
    if (row_cells.empty())
        return;
    const SCREEN* screen = get_current_screen();
    const WIDGET* focus = screen ? screen->get_focus_widget() : nullptr;
    // The rows that stay: those in view and the navigated ones.
    std::vector<int32_t> kept_handles;
    if (rows_shown > 0)
        for (int32_t i = std::max(top_row, first_data_row); i <= last_visible_row && i < int32_t(rows.size()); ++i)
            kept_handles.push_back(rows.handle_at(size_t(i)));
    for (const int32_t absolute : { navigated_row, navigated_cell_row })
        if (absolute >= 0 && absolute < int32_t(rows.size()))
            kept_handles.push_back(rows.handle_at(size_t(absolute)));
    // Sorted so that the walk over the rows below can use a binary search.
    std::sort(kept_handles.begin(), kept_handles.end());
    std::vector<int32_t> leaving;
    for (const auto& [handle, cells] : row_cells) {
        // Only a row that was filled on request can go, because its owner can be asked for it
        // again; a row filled without being asked would stay empty. The rows taking part in a drag
        // and the heading rows stay too.
        if (!rows.by_handle(handle).has(ROW::FILLED_ON_REQUEST) || handle == drag_row || handle == row_under_drag
            || handle == served_drag_row || std::binary_search(kept_handles.begin(), kept_handles.end(), handle)
            || is_heading_handle(handle))
            continue;
        // A selected cell, or the widget with the focus, keeps its row.
        bool kept = false;
        bool has_widget = false;
        for (const auto& cell : cells->cells) {
            kept = kept || cell->selected || (focus && cell->widget == focus);
            has_widget = has_widget || cell->widget;
        }
        if (!kept && has_widget)
            leaving.push_back(handle);
    }
    // Collected first and released afterwards, because releasing a row can erase its entry from
    // the map that the loop above walks.
    for (const int32_t handle : leaving)
        release_row_widgets(handle, *row_cells[handle]);
}

// [SECTION] TABLE: rows, columns and cells

int32_t TABLE::get_column_count() const { return current_layout ? current_layout->column_count() : 0; }

void TABLE::add_default_properties(PROPERTY_VALUE_LIST& list) const
{
    // The column's defaults are added before those of the base class, and both fill in only what
    // is missing. A property given for the cell itself therefore wins over the column's, and the
    // column's over the general one.
    if (const TYPED_VALUE* column_value = list.find(COLUMN_CODE))
        if (current_layout)
            if (const COLUMN* column = current_layout->column_at(column_value->as_long()))
                list.add_missing_from(column->properties);
    CONTAINER::add_default_properties(list);
}

void TABLE::add_child(WIDGET* widget, bool initialise, int32_t index)
{
    // A widget with both 'row ' and 'col ' becomes a cell; without them it is an ordinary child,
    // like the scroll bar. A cell widget is stored in its row but not attached to the table here:
    // place_widget() does that when the row is in view.
    TYPED_VALUE row_value;
    TYPED_VALUE column_value;
    if (!widget || !widget->get_property(ROW_CODE, row_value) || !widget->get_property(COLUMN_CODE, column_value)
        || row_value.type_id() == TYPED_VALUE::TYPE_NULL || column_value.type_id() == TYPED_VALUE::TYPE_NULL) {
        CONTAINER::add_child(widget, initialise, index);
        return;
    }
    const int32_t column = column_value.as_long();
    if (!current_layout || !current_layout->column_at(column)) {
        report_error_text(/*warning=*/true, "Attempted to create widget in invalid column, or table has no LAYOUT.",
            NO_ERROR_CODE);
        return;
    }
    // Tells position_rows() that the owner answered its request, so that it measures and places
    // the rows a second time.
    table_flags.set(CELL_PLACED, true);
    const int32_t absolute = to_absolute(row_value.as_long());
    if (!make_row(absolute))
        return;
    // Filling a hidden row takes it out of the numbering.
    if (!rows[size_t(absolute)].is_filled() && !rows[size_t(absolute)].is_shown())
        table_flags.set(RENUMBER_ROWS, true);
    ROW_CELLS& cells = own_cells(absolute);
    while (int32_t(cells.cells.size()) <= column)
        cells.cells.push_back(std::make_unique<CELL>());
    // Taken after make_row(), which may have moved the records. cell_count can only rise here;
    // compare_column() uses it to tell a short row from an empty cell.
    ROW& row = rows[size_t(absolute)];
    row.cell_count = std::max<uint16_t>(row.cell_count, uint16_t(column + 1));
    CELL& cell = *cells.cells[size_t(column)];
    if (cell.widget) {
        cell.delete_widget();
        detach_children();
    }
    cell.widget = widget;
    // Cleared here and set again by create_cell_widget() once the widget is in place, so a widget
    // that came in another way is not kept as a spare.
    cell.made_from = nullptr;
    const size_t handle = size_t(handle_at(absolute));
    COLUMN_KEYS& keys = keys_of(column);
    // The former cell's keys go before the new cell is marked as keyed. In the other order the
    // mark would be wiped out, and without the call the new cell would sort by the old values.
    forget_keys(int32_t(handle), column);
    keys.states[handle] = COLUMN_KEYS::KEYED;
    row.set(ROW::FILLED, true);
    row.set(ROW::WIDGETS_WANTED, false);
    // The range is open only while request_rows() runs. A row filled at another time keeps its
    // widgets for good, since nobody promised to supply them again.
    if (absolute >= requested_first && absolute <= requested_last)
        row.set(ROW::FILLED_ON_REQUEST, true);
    // The widget has no parent until it comes into view, so the table is named as the next handler
    // for its events.
    widget->set_next_handler(this);
    // A widget placed in a disabled table is disabled too and marked, so that the 'enbd' message
    // can switch it on again with the rest.
    if (!is_enabled()) {
        widget->set_flags(ENABLED, false);
        widget->set_flags(ENABLE_WITH_PARENT, true);
    } else if (widget->has_flags(ENABLE_WITH_PARENT)) {
        // A spare that left its row while the table was disabled.
        widget->set_flags(ENABLED, true);
        widget->set_flags(ENABLE_WITH_PARENT, false);
    }
    // A cell outside the view changes nothing that is drawn, so filling thousands of hidden rows
    // asks for no layout. Headings are in view whatever the scroll position.
    if (absolute < first_data_row || (absolute >= top_row && absolute <= last_visible_row))
        ask_for_layout();
    TYPED_VALUE sort_value;
    // A number given with the widget is known at once, and learn_keys() then does not ask the
    // widget for it.
    if (widget->get_property(SORT_VALUE, sort_value) && sort_value.type_id() != TYPED_VALUE::TYPE_NULL) {
        keys.values[handle] = sort_value.as_long();
        keys.states[handle] |= COLUMN_KEYS::VALUE_KNOWN;
    }
}

WIDGET* TABLE::create_cell_widget(
    int32_t column, int32_t row, const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties)
{
    if (!info)
        return nullptr;
    if (!current_layout || !current_layout->column_at(column)) {
        report_error_text(/*warning=*/true, "Attempted to create widget in invalid column, or table has no LAYOUT.",
            NO_ERROR_CODE);
        return nullptr;
    }
    // Row and column are added to a copy, as the caller's list may serve several cells. The merged
    // list also holds the defaults; its codes form the signature by which a spare is found.
    PROPERTY_VALUE_LIST placed(properties);
    placed.set(COLUMN_CODE, TYPED_VALUE(column));
    placed.set(ROW_CODE, TYPED_VALUE(row));
    PROPERTY_VALUE_LIST merged(placed);
    add_default_properties(merged);
    const uint64_t made_with = property_codes_signature(merged);
    WIDGET* widget = take_spare_widget(column, info, made_with);
    if (widget) {
        // A spare still carries the values of its last cell. Writing the whole merged list,
        // defaults included, replaces them, which is why the signature has to cover the same
        // codes. The row and column are among them, so add_child() files the widget under its new
        // cell.
        for (int16_t i = 0; i < merged.get_count(); ++i)
            widget->set_property(merged.id_at(i), merged.value_at(i));
        add_child(widget, /*initialise=*/false, -1);
        widget->invalidate();
    } else {
        widget = create_child(info, placed);
        if (!widget)
            return nullptr;
    }
    // Set after add_child(), which clears made_from. The cell is checked to hold this very widget,
    // since a row that cannot be made leaves the widget without a cell.
    if (CELL* cell = cell_at(to_absolute(row), column); cell && cell->widget == widget) {
        cell->made_from = info;
        cell->made_with = made_with;
    }
    if (has_table_flags(TABLE_FLAGS::DRAG_ROWS))
        widget->set_flags(CLICKABLE | DRAGGABLE, true);
    return widget;
}

WIDGET* TABLE::create_cell_widget_sorted(int32_t column, int32_t row, const PERSISTENT_CLASS_INFO* info,
    const PROPERTY_VALUE_LIST& properties, int32_t sort_value)
{
    PROPERTY_VALUE_LIST sorted(properties);
    // Passed as the property that learn_keys() reads from the widget, so the number reaches the
    // keys when the column is first used for sorting.
    sorted.set(SORT_ORDER, TYPED_VALUE(sort_value));
    return create_cell_widget(column, row, info, sorted);
}

WIDGET* TABLE::create_cell_widget_by_name(
    int32_t column, int32_t row, const char* class_name, const PROPERTY_VALUE_LIST& properties)
{
    const PERSISTENT_CLASS_INFO* info = find_class_info_by_name(SYMBOL(class_name));
    return info ? create_cell_widget(column, row, info, properties) : nullptr;
}

bool TABLE::set_cell_sort_key(int32_t column, int32_t row, int32_t value, const STRING& text)
{
    if (!current_layout || !current_layout->column_at(column))
        return false;
    // Gives a cell its keys without a widget, so an owner can have a large table sorted without
    // building it. Number and text are stored as known together, and learn_keys() will not read
    // them from a widget that comes later.
    const int32_t absolute = to_absolute(row);
    if (!make_row(absolute))
        return false;
    const size_t handle = size_t(handle_at(absolute));
    COLUMN_KEYS& keys = keys_of(column);
    keys.values[handle] = value;
    keys.texts[handle].assign(text);
    keys.states[handle] = COLUMN_KEYS::VALUE_KNOWN | COLUMN_KEYS::TEXT_KNOWN | COLUMN_KEYS::KEYED;
    ROW& record = rows[size_t(absolute)];
    record.cell_count = std::max<uint16_t>(record.cell_count, uint16_t(column + 1));
    // A row filled with widgets keeps them; any other row is filled now
    // and wants its widgets when it is shown.
    if (!record.is_filled() || record.has(ROW::WIDGETS_WANTED)) {
        if (!record.is_filled() && !record.is_shown())
            table_flags.set(RENUMBER_ROWS, true);
        // FILLED lets the row take part in the sort, and WIDGETS_WANTED makes place_rows() ask for
        // its widgets once it is shown. Filling a hidden row takes it out of the numbering, hence
        // the test above.
        record.set(ROW::FILLED | ROW::WIDGETS_WANTED | ROW::FILLED_ON_REQUEST, true);
    }
    return true;
}

WIDGET* TABLE::get_cell_widget(int32_t column, int32_t row) const
{
    const CELL* cell = cell_at(to_absolute(row), column);
    return cell ? cell->widget : nullptr;
}

int32_t TABLE::find_row_by_id(uint32_t wanted) const
{
    // Walks the rows in their present order and returns the first match as a row argument, or -1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].id == wanted && rows[i].is_made())
            return to_relative(int32_t(i));
    return -1;
}

int32_t TABLE::find_row_containing_widget(const WIDGET* widget) const
{
    if (!widget)
        return -1;
    // A widget sits in one cell at most.
    for (const auto& [handle, cells] : row_cells)
        for (const auto& cell : cells->cells)
            if (cell->widget == widget) {
                const int32_t absolute = rows.place_of(handle);
                return absolute < 0 ? -1 : to_relative(absolute);
            }
    return -1;
}

int32_t TABLE::find_column_by_id(uint32_t wanted, bool include_hidden) const
{
    if (!current_layout)
        return -1;
    for (int32_t i = 0; i < current_layout->column_count(); ++i) {
        const COLUMN* column = current_layout->column_at(i);
        // Without include_hidden a column hidden by the owner and one hidden for lack of room are
        // both passed over.
        if (column->id == wanted && (include_hidden || (column->shown && !column->auto_hidden)))
            return i;
    }
    return -1;
}

static constexpr PROPERTY_CODE CANT_SELECT = four_char_code("!sel");
static constexpr PROPERTY_CODE NAVIGATION_DISABLED = four_char_code("nvDI");

// The row properties kept as flags of the row's record.
static uint16_t row_flag_of(PROPERTY_CODE code)
{
    // Zero means that the code is not kept as a flag, and the callers then treat it as a free
    // property. FILLED is known outside as 'intd'.
    switch (code) {
    case INITIALISED: return ROW::FILLED;
    case FILL_REQUESTED: return ROW::FILL_REQUESTED;
    case HIDDEN: return ROW::HIDDEN;
    case CANT_SELECT: return ROW::CANT_SELECT;
    case NAVIGATION_DISABLED: return ROW::NAVIGATION_DISABLED;
    }
    return 0;
}

bool TABLE::set_row_property(int32_t row, PROPERTY_CODE code, const TYPED_VALUE& value)
{
    const int32_t absolute = to_absolute(row);
    // Setting a property makes the row if need be, while get_row_property() leaves a missing row
    // missing.
    if (!make_row(absolute))
        return false;
    ROW& target = rows[size_t(absolute)];
    // Appearance codes are tried first. If the appearance refuses one, the code falls through and
    // is handled like any other property of the row.
    if (code == MODE || is_appearance_property(code)) {
        bool changed = false;
        if (set_own_appearance(own_cells(absolute).appearance, code, value, changed)) {
            if (changed)
                invalidate();
            return true;
        }
    }
    switch (code) {
    case HIDDEN:
        if (value.as_bool() != target.has(ROW::HIDDEN)) {
            target.set(ROW::HIDDEN, value.as_bool());
            table_flags.set(RENUMBER_ROWS, true);
            ask_for_layout();
        }
        return true;
    case ID: target.id = value.as_unsigned_long(); return true;
    case ROW_HEIGHT:
        target.height = value.as_unsigned_short();
        // Marks the height as given, so set_row_heights() does not measure over it and
        // fitting_height() prefers it to the common height.
        target.set(ROW::FIXED_HEIGHT, true);
        ask_for_layout();
        return true;
    case DRAG_DROP_HANDLER: own_cells(absolute).drag_drop_handler = value.as_unsigned_long(); return true;
    case INITIALISED:
        // number_rows() leaves out a row that is both filled and hidden, so a change of 'intd'
        // matters to the numbering only while the row is hidden.
        if (value.as_bool() != target.is_filled() && !target.is_shown())
            table_flags.set(RENUMBER_ROWS, true);
        target.set(ROW::FILLED, value.as_bool());
        if (!value.as_bool()) {
            // An emptied row may be asked for again, both by place_rows() and by the next sort.
            // Without these two resets it would stay empty.
            target.set(ROW::FILL_REQUESTED, false);
            every_row_keyed = false;
        }
        return true;
    }
    if (const uint16_t flag = row_flag_of(code)) {
        target.set(flag, value.as_bool());
        return true;
    }
    own_cells(absolute).properties.set(code, value);
    return true;
}

bool TABLE::get_row_property(int32_t row, PROPERTY_CODE code, TYPED_VALUE& out) const
{
    const ROW* found = find_row(row);
    if (!found)
        return false;
    const ROW_CELLS* cells = cells_of(to_absolute(row));
    switch (code) {
    case DRAG_DROP_HANDLER: out = TYPED_VALUE(cells ? cells->drag_drop_handler : ROW::NO_ID); return true;
    // As in a row's description: the creation index as a row argument.
    case INDEX: out = TYPED_VALUE(to_relative(found->index)); return true;
    case ID: out = TYPED_VALUE(found->id); return true;
    case ROW_HEIGHT: out = TYPED_VALUE(int32_t(found->height)); return true;
    }
    if (const uint16_t flag = row_flag_of(code)) {
        // A flag can be read for each made row, whereas a free property that was never set gives
        // false below.
        out = TYPED_VALUE(found->has(flag));
        return true;
    }
    const TYPED_VALUE* value = cells ? cells->properties.find(code) : nullptr;
    if (!value)
        return false;
    out = *value;
    return true;
}

bool TABLE::set_column_property(int32_t column_index, PROPERTY_CODE code, const TYPED_VALUE& value)
{
    COLUMN* column = current_layout ? current_layout->column_at(column_index) : nullptr;
    if (!column)
        return false;
    bool changed = false;
    // The cases that leave the switch with break change the geometry and end in a layout request.
    // The others return at once, as they concern sorting, the id or the alignment. An unknown code
    // returns false and is not stored; defaults for the cells' widgets go through
    // set_column_default().
    if (set_own_appearance(column->appearance, code, value, changed)) {
        if (changed)
            invalidate();
        return true;
    }
    switch (code) {
    case WIDTH: column->width = value.as_short(); break;
    case MINIMUM_WIDTH: column->minimum_width = value.as_short(); break;
    case LEFT: column->left = value.as_unsigned_short(); break;
    case RIGHT: column->right = value.as_unsigned_short(); break;
    case TOP: column->top = value.as_unsigned_short(); break;
    case BOTTOM: column->bottom = value.as_unsigned_short(); break;
    case HIDDEN: column->shown = !value.as_bool(); break;
    case STORED_FLAG: column->stored_flag = value.as_bool(); break;
    case AUTO_HIDE_PRIORITY: column->auto_hide_priority = value.as_unsigned_short(); break;
    case SORT_ORDER: column->sort_priority = value.as_long(); return true;
    case SORT_DISABLED:
        column->sort_priority = value.as_bool() ? COLUMN::SORT_DISABLED : COLUMN::NOT_SORTED;
        return true;
    case SORT_ASCENDING: column->ascending = value.as_bool(); return true;
    case AUTO_HIDDEN: column->auto_hidden = value.as_bool(); return true;
    case ID: column->id = value.as_unsigned_long(); return true;
    case COLUMN_ALIGNMENT:
    case ALIGNMENT: column->alignment.from_typed_value(value); return true;
    default: return false;
    }
    ask_for_layout();
    return true;
}

bool TABLE::get_column_property(int32_t column_index, PROPERTY_CODE code, TYPED_VALUE& out) const
{
    const COLUMN* column = current_layout ? current_layout->column_at(column_index) : nullptr;
    if (!column)
        return false;
    if (column->appearance && column->appearance->get_property(code, out))
        return true;
    switch (code) {
    case WIDTH: out = TYPED_VALUE(column->width); return true;
    case SORT_ORDER: out = TYPED_VALUE(column->sort_priority); return true;
    case ID: out = TYPED_VALUE(column->id); return true;
    case SORT_DISABLED: out = TYPED_VALUE(column->sort_priority == COLUMN::SORT_DISABLED); return true;
    // Reads as hidden for either reason, while setting it changes the owner's choice alone.
    // lay_out_columns() decides about auto_hidden anew when columns may hide themselves.
    case HIDDEN: out = TYPED_VALUE(!column->shown || column->auto_hidden); return true;
    case AUTO_HIDDEN: out = TYPED_VALUE(column->auto_hidden); return true;
    case COLUMN_ALIGNMENT:
    case ALIGNMENT: out = TYPED_VALUE(column->alignment.get_bits()); return true;
    case STORED_FLAG: out = TYPED_VALUE(column->stored_flag); return true;
    }
    return false;
}

void TABLE::set_column_properties(int32_t column, const PROPERTY_VALUE_LIST& properties)
{
    for (int16_t i = 0; i < properties.get_count(); ++i)
        if (properties.id_at(i) != ID && properties.id_at(i) != INDEX)
            set_column_default(column, properties.id_at(i), properties.value_at(i));
}

void TABLE::set_column_default(int32_t column_index, PROPERTY_CODE code, const TYPED_VALUE& value)
{
    COLUMN* column = current_layout ? current_layout->column_at(column_index) : nullptr;
    if (!column)
        return;
    // The alignment places the widget inside its cell and so belongs to the column. Everything
    // else is kept as a default, which add_default_properties() hands to the widgets made for the
    // column afterwards.
    if (code == COLUMN_ALIGNMENT)
        column->alignment.from_typed_value(value);
    else
        column->properties.set(code, value);
}

void TABLE::detach_children()
{
    // Cell widgets are attached only while in view; the table owns them
    // through its rows, so detaching never deletes.
    while (child_count() > 0)
        remove_child(child_count() - 1, /*destroy=*/false);
}

bool TABLE::delete_row_widgets(ROW_CELLS& cells)
{
    bool deleted = false;
    for (const auto& cell : cells.cells)
        if (cell->widget) {
            cell->delete_widget();
            deleted = true;
        }
    return deleted;
}

void TABLE::forget_selection()
{
    // Has to run before the cells or rows are destroyed, since the chain runs through the cells
    // themselves and the row flags are reached by handle. The next pointer is read before the
    // cell's link is cut.
    for (const int32_t handle : selected_rows)
        rows.by_handle(handle).set(ROW::SELECTED, false);
    selected_rows.clear();
    for (CELL* cell = selected_cells; cell;) {
        CELL* next = cell->next_selected;
        cell->selected = false;
        cell->next_selected = nullptr;
        cell = next;
    }
    selected_cells = nullptr;
}

int32_t TABLE::remove_row(int32_t row)
{
    const int32_t absolute = to_absolute(row);
    if (absolute < 0 || absolute >= int32_t(rows.size()))
        return row;
    // If the removed row is selected, the whole selection goes with it. If the row is not
    // selected, the other selected rows keep theirs, as they are held by handle.
    if (rows[size_t(absolute)].has(ROW::SELECTED))
        clear_selection();
    if (ROW_CELLS* removed = cells_of(absolute)) {
        // Selected cells of the row leave the chain with it.
        for (CELL** link = &selected_cells; *link;) {
            // 'link' points at the pointer that leads to the current cell, so a cell at the head
            // and one in the middle are taken out alike. 'link' stays where it is after a removal,
            // because it already leads to the next cell.
            bool in_row = false;
            for (const auto& cell : removed->cells)
                in_row = in_row || cell.get() == *link;
            if (in_row)
                *link = (*link)->next_selected;
            else
                link = &(*link)->next_selected;
        }
        if (delete_row_widgets(*removed))
            detach_children();
    }
    // The handle's data goes first and the row second, since erase() frees the handle for use by
    // another row.
    forget_handle(handle_at(absolute));
    rows.erase(size_t(absolute));
    table_flags.set(RENUMBER_ROWS, true);
    ask_for_layout();
    // With one row less, the largest top row falls by one too. If the view stood at that limit, it
    // moves up with it: a top row of 8 at a limit of 8 becomes 7. The result tells the caller the
    // top row as a row argument.
    if (absolute >= top_row && top_row == maximum_top_row && top_row >= 1 && top_row > first_data_row)
        --top_row;
    return to_relative(top_row);
}

void TABLE::remove_all_rows()
{
    if (!is_initialised())
        return;
    invalidate();
    // Heading and footer rows survive, and the view returns to the first data row. The selection
    // is dropped before the rows, and each handle is forgotten before truncate() frees it. The
    // layouts and the sort they hold stay as well.
    top_row = maximum_top_row = first_data_row;
    forget_selection();
    detach_children();
    scroll_target = saved_top_row = -1;
    last_visible_row = first_data_row - 1;
    rows_shown = 0;
    drag_row = row_under_drag = served_drag_row = -1;
    for (int32_t i = first_data_row; i < int32_t(rows.size()); ++i)
        forget_handle(rows.handle_at(size_t(i)));
    if (int32_t(rows.size()) > first_data_row)
        rows.truncate(size_t(first_data_row));
    table_flags.set(RENUMBER_ROWS, true);
    ask_for_layout();
}

void TABLE::clear(bool keep_layouts)
{
    if (!is_initialised())
        return;
    invalidate();
    scroll_target = saved_top_row = -1;
    top_row = maximum_top_row = first_data_row;
    last_visible_row = first_data_row - 1;
    rows_shown = 0;
    forget_selection();
    drag_row = row_under_drag = served_drag_row = -1;
    detach_children();
    // With keep_layouts the columns, the headings and the chosen sort remain for the next set of
    // rows. Without it the table is back to having no columns, headings or margins, and a new
    // layout has to be given before cells can be placed.
    if (keep_layouts) {
        remove_all_rows();
        // The rows that come next come in the owner's order: the sort the
        // headings show is put on them again, so that heading and rows
        // agree.
        if (current_layout && current_layout->sorted_count != 0 && !has_table_flags(TABLE_FLAGS::MANUAL_SORT))
            table_flags.set(TABLE_FLAGS::NEEDS_SORTING, true);
        ask_for_layout();
        return;
    }
    row_cells.clear();
    rows.clear();
    // Clearing the rows starts the handles from 0 again, so keys kept from before would be taken
    // for those of new rows.
    column_keys.clear();
    delete_spare_widgets();
    layouts.clear();
    current_layout = nullptr;
    left_margin = right_margin = 0;
    heading_present = footer_present = 0;
    first_data_row = top_row = maximum_top_row = 0;
    last_visible_row = -1;
    table_flags.set(HEADING_INSETS_TAKEN, false);
    ask_for_layout();
}

// [SECTION] TABLE: layouts and headings

void TABLE::build_layout(const STRING& widths)
{
    // Splits a list of widths at the commas; the turn with i equal to the length closes the last
    // one. "100,-1,-2" gives a column of 100 pixels and two that share the remaining width as 1 to
    // 2. The default hiding priority is the column's index, so the rightmost column goes first
    // when room is short. sort_order points at columns that the same layout owns.
    auto layout = std::make_unique<LAYOUT>();
    const int32_t length = widths.get_length();
    int32_t start = 0;
    for (int32_t i = 0; i <= length; ++i) {
        if (i < length && widths.char_at(i) != u',')
            continue;
        auto column = std::make_unique<COLUMN>();
        column->index = layout->column_count();
        column->auto_hide_priority = uint16_t(column->index);
        column->width = int16_t(widths.substring(start, i - 1).to_long());
        layout->sort_order.push_back(column.get());
        layout->columns.push_back(std::move(column));
        start = i + 1;
    }
    // The new layout becomes current, while earlier ones stay in the list until the table is
    // cleared or destroyed.
    current_layout = layout.get();
    layouts.push_back(std::move(layout));
    ask_for_layout();
}

void TABLE::set_column_display_properties(const TYPED_LIST& entries)
{
    STRING widths;
    TYPED_LIST headings;
    for (int16_t i = 0; i < entries.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
        // The first pass gathers widths and headings, because a layout has to exist before
        // headings can be placed or columns given properties. Widths of 120 and -1 become
        // "120,-1". An entry without a width adds no column.
        if (const TYPED_VALUE* width = entry.find(WIDTH)) {
            if (!widths.is_empty())
                widths.append_char(u',');
            const STRING text = width->as_string();
            widths.append(text.get_chars(), text.get_length());
        }
        if (const TYPED_VALUE* heading = entry.find(COLUMN_HEADING))
            headings.add_value(*heading);
    }
    if (!widths.is_empty())
        build_layout(widths);
    if (headings.get_count() > 0)
        set_headings(headings, /*footers=*/false);
    for (int16_t i = 0; i < entries.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
        const TYPED_VALUE* index = entry.find(INDEX);
        const int32_t column = index ? index->as_long() : i;
        for (int16_t j = 0; j < entry.get_count(); ++j) {
            const PROPERTY_CODE code = entry.id_at(j);
            if (code == INDEX)
                continue;
            // Recognised by its type as well as its code: a property list holds defaults for the
            // widgets of the column, and everything else concerns the column itself.
            if (code == COLUMN_PROPERTIES && entry.value_at(j).type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
                set_column_properties(column, entry.value_at(j).as_property_list());
            else
                set_column_property(column, code, entry.value_at(j));
        }
    }
}

void TABLE::set_headings(const TYPED_LIST& values, bool footers)
{
    const PERSISTENT_CLASS_INFO* info = footers ? footer_class : heading_class;
    // Headings are cell widgets and need a column to sit in, so they are ignored until a layout
    // exists.
    if (!info || !current_layout)
        return;
    if (!footers && heading_present == 0) {
        // The heading row takes absolute row 0; rows already there move
        // down one.
        heading_present = 1;
        rows.insert(0);
        for (size_t i = 1; i < rows.size(); ++i)
            if (rows[i].is_made())
                rows[i].index = int32_t(i);
        first_data_row = heading_present + footer_present;
        // The view moves down with the rows that were pushed down by the new one, so the same data
        // row stays on top.
        top_row = std::max(top_row + 1, first_data_row);
        maximum_top_row = std::max(maximum_top_row + 1, first_data_row);
    }
    if (footers && footer_present == 0) {
        footer_present = 1;
        // The footer is stored straight after the heading, although it is drawn at the bottom.
        // With both present they are absolute rows 0 and 1, and the data rows start at 2.
        rows.insert(size_t(heading_present));
        for (size_t i = size_t(heading_present) + 1; i < rows.size(); ++i)
            if (rows[i].is_made())
                rows[i].index = int32_t(i);
        first_data_row = heading_present + footer_present;
        top_row = std::max(top_row + 1, first_data_row);
        maximum_top_row = std::max(maximum_top_row + 1, first_data_row);
    }
    // Heading rows are named by the complement of their absolute index: ~0 = -1 for row 0 and ~1 =
    // -2 for a footer behind a heading. Data rows count from 0, so the two ranges cannot meet.
    const int32_t row = footers ? ~heading_present : ~0;
    int32_t column = 0;
    for (int16_t i = 0; i < values.get_count() && column < current_layout->column_count(); ++i) {
        WIDGET* cell = create_cell_widget(column, row, info, PROPERTY_VALUE_LIST());
        const TYPED_VALUE& value = values.value_at(i);
        int32_t span = 1;
        if (cell && value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            const PROPERTY_VALUE_LIST& properties = value.as_property_list();
            for (int16_t j = 0; j < properties.get_count(); ++j)
                cell->set_property(properties.id_at(j), properties.value_at(j));
            if (!footers)
                span = std::max<int32_t>(1, properties.get(COLUMN_SPAN).as_long());
        } else if (cell) {
            cell->set_property(TEXT, value);
        }
        // Read once, from the first cell made, until clear() drops the flag. The margins would
        // otherwise grow with each further heading cell.
        if (cell && !has_table_flags(HEADING_INSETS_TAKEN)) {
            table_flags.set(HEADING_INSETS_TAKEN, true);
            left_margin = int16_t(left_margin + cell->get_property_value(FIRST_CELL_INSET).as_short());
            if (footers) {
                right_margin = int16_t(right_margin + cell->get_property_value(LAST_CELL_INSET).as_short());
            } else {
                // The heading sets the margins and the cells' default insets.
                right_margin = cell->get_property_value(LAST_CELL_INSET).as_short();
                default_insets[0] = cell->get_property_value(LEFT).as_unsigned_short();
                default_insets[1] = cell->get_property_value(RIGHT).as_unsigned_short();
            }
        }
        // A heading that spans two columns leaves out the second: after one with a span of 2 in
        // column 0, the next value goes to column 2.
        column += span;
    }
}

// [SECTION] TABLE: sorting

void TABLE::request_rows(int32_t from_row, int32_t to_row, bool sort_keys_only)
{
    // Both row numbers are row arguments and both are included in the range. The owner answers
    // while handle_event() runs, with widgets or with bare sort keys. It may add or remove rows
    // meanwhile, so callers have to look up their ROW references and the row count again
    // afterwards.
    EVENT request(GET_ROWS, 0);
    request.set(FROM_ROW, TYPED_VALUE(from_row));
    request.set(TO_ROW, TYPED_VALUE(to_row));
    if (sort_keys_only)
        request.set(SORT_KEYS_ONLY, TYPED_VALUE(true));
    // Widgets placed in these rows while the owner answers mark their rows
    // as filled on request.
    const int32_t earlier_first = requested_first;
    const int32_t earlier_last = requested_last;
    requested_first = to_absolute(from_row);
    requested_last = to_absolute(to_row);
    handle_event(request);
    requested_first = earlier_first;
    requested_last = earlier_last;
}

void TABLE::make_sort_keys_known()
{
    // Nothing has changed since the last full pass, so the owner is not asked again. Widgets can
    // still hold keys for a column that was not sorted by before, and those are read here.
    if (every_row_keyed) {
        learn_widget_keys();
        return;
    }
    // Every slot takes part, made first so that the owner can read each
    // row's 'indx'; a row the owner leaves unfilled sorts as an empty one.
    bool unfilled = false;
    for (int32_t i = first_data_row; i < int32_t(rows.size()); ++i) {
        ROW& row = rows[size_t(i)];
        // Made in place instead of through make_row(), which would ask for a layout for every
        // slot.
        if (!row.is_made()) {
            row.flags = ROW::MADE;
            row.index = i;
            row.height = default_row_height;
        }
        unfilled = unfilled || !row.is_filled();
    }
    table_flags.set(RENUMBER_ROWS, true);
    // The owner is asked only when it has rows to give, and then for every
    // data row, so that it may fill them in one pass.
    if (unfilled)
        request_rows(0, int32_t(rows.size()) - 1 - first_data_row, /*sort_keys_only=*/true);
    // Until a row changes, the next sort need not look at every row again.
    every_row_keyed = true;
    // Looks again after the owner has answered. One row left unfilled keeps the flag false, and
    // the next sort asks once more.
    for (int32_t i = first_data_row; i < int32_t(rows.size()) && every_row_keyed; ++i)
        every_row_keyed = rows[size_t(i)].is_made() && rows[size_t(i)].is_filled();
    learn_widget_keys();
}

void TABLE::learn_widget_keys()
{
    // Covers the columns that take part in the sort and no others, so a widget is not asked for
    // keys nobody needs. Rows without widgets have theirs in the arrays already, or sort as
    // unkeyed.
    for (int32_t i = 0; i < current_layout->sorted_count && i < int32_t(current_layout->sort_order.size()); ++i) {
        const int32_t column = current_layout->sort_order[size_t(i)]->index;
        for (const auto& [handle, cells] : row_cells)
            if (const CELL* cell = cells->cell_at(column); cell && cell->widget)
                learn_keys(handle, column, *cell);
    }
}

void TABLE::sort_data_rows()
{
    std::vector<int32_t>& order = rows.get_order();
    // Callers guarantee a layout with at least one sort column and at least one data row, and
    // make_sort_keys_known() has to have run, so that every data row is made and its keys are in
    // place.
    const int32_t data_rows = int32_t(rows.size()) - first_data_row;
    const COLUMN& primary = *current_layout->sort_order[0];
    const bool ascending = current_layout->ascending;
    const ROW_SORTER sorter(*this, ascending);
    const COLUMN_KEYS* keys
        = primary.index < int32_t(column_keys.size()) ? &column_keys[size_t(primary.index)] : nullptr;
    // The first column's keys are packed beside each row's handle in one
    // word: whether the row has the cell (rows without sort last in both
    // directions), the value and whether the cell has a widget, each turned
    // for the direction. One sort of the words orders nearly everything;
    // rows whose words agree but for the handle go to the full order. No
    // row moves: only the order of the handles is written.
    constexpr int HANDLE_BITS = 30;
    // The low 30 bits hold the handle. Above them come one bit for "keyed", 32 bits for the value
    // and, as bit 63, the mark of a short row, so comparing two words compares these in order of
    // importance.
    constexpr uint64_t HANDLE_MASK = (uint64_t(1) << HANDLE_BITS) - 1;
    assert(uint64_t(rows.handle_limit()) <= HANDLE_MASK && "a table of more than a billion rows");
    std::vector<uint64_t> packed;
    packed.reserve(size_t(data_rows));
    // The rows are read in handle order, which is the order of the arrays:
    // table order after an earlier sort would jump about in them. Every
    // data row is made by now; a free handle reads as missing.
    for (int32_t handle = 0; handle < int32_t(rows.handle_limit()); ++handle) {
        if (!rows.by_handle(handle).is_made() || is_heading_handle(handle))
            continue;
        uint64_t word = uint64_t(handle);
        if (primary.index >= rows.by_handle(handle).cell_count) {
            // The value and keyed bits stay 0 for a short row, so all short rows agree above the
            // handle and land in one run, which the full order then sorts.
            word |= uint64_t(1) << 63;
        } else {
            const bool known = keys && size_t(handle) < keys->size();
            // Turning the sign bit makes signed numbers compare properly as unsigned ones: -1
            // becomes 0x7FFFFFFF and 0 becomes 0x80000000. For descending order all bits are
            // inverted, which reverses the order; the keyed bit is turned as well, to match
            // compare_column().
            uint32_t value = (known ? uint32_t(keys->values[size_t(handle)]) : 0u) ^ 0x80000000u;
            uint32_t keyed = known && (keys->states[size_t(handle)] & COLUMN_KEYS::KEYED) ? 1u : 0u;
            if (!ascending) {
                value = ~value;
                keyed ^= 1u;
            }
            word |= uint64_t(value) << (HANDLE_BITS + 1) | uint64_t(keyed) << HANDLE_BITS;
        }
        packed.push_back(word);
    }
    assert(int32_t(packed.size()) == data_rows && "every data row is made before sorting");
    std::sort(packed.begin(), packed.end());
    // The heading and footer handles stand before this place and are not moved.
    const auto sorted = order.begin() + first_data_row;
    for (int32_t i = 0; i < data_rows; ++i)
        sorted[i] = int32_t(packed[size_t(i)] & HANDLE_MASK);
    // Runs of rows whose words agree go to the full order. Where the first
    // column's texts decide next, every such row's text is fetched in one
    // pass first, ahead of use (each is two reads far apart in memory), and
    // each run is then sorted beside its texts as plain views.
    struct RUN {
        int32_t start;
        int32_t end;
        bool by_text;
    };
    std::vector<RUN> runs;
    for (int32_t start = 0; start < data_rows;) {
        int32_t end = start + 1;
        // Shifting the handle out leaves the part that decides the order. Words equal in it stand
        // side by side after the sort, so each run is a stretch from start to end, and a run of a
        // single row needs no more work.
        while (end < data_rows && (packed[size_t(end)] >> HANDLE_BITS) == (packed[size_t(start)] >> HANDLE_BITS))
            ++end;
        if (end - start > 1) {
            const int32_t handle = sorted[start];
            // One row can speak for its run, because the short-row bit and the keyed bit are equal
            // throughout. Unkeyed and short rows have no text to compare in this column and go to
            // the full order instead.
            const bool by_text = (packed[size_t(start)] >> 63) == 0 && keys && size_t(handle) < keys->size()
                && (keys->states[size_t(handle)] & COLUMN_KEYS::KEYED);
            runs.push_back({ start, end, by_text });
        }
        start = end;
    }
    struct TEXT_ENTRY {
        std::u16string_view text;
        int32_t handle;
    };
    size_t text_count = 0;
    for (const RUN& run : runs)
        text_count += run.by_text ? size_t(run.end - run.start) : 0;
    std::vector<TEXT_ENTRY> texts;
    texts.reserve(text_count);
    for (const RUN& run : runs) {
        if (!run.by_text)
            continue;
        // The record of the text 16 places further on is fetched early, so that it is likely to be
        // in the cache when its turn comes. The test beside it keeps the look-ahead inside the
        // run.
        constexpr int32_t AHEAD = 16;
        for (int32_t i = run.start; i < run.end; ++i) {
            if (i + AHEAD < run.end)
                keys->texts[size_t(sorted[i + AHEAD])].prefetch();
            texts.push_back({ view_of(keys->texts[size_t(sorted[i])]), sorted[i] });
        }
    }
    // The texts were appended run by run, so the same walk finds each run's stretch by counting
    // on. Runs not sorted by text added none and are passed without moving it.
    size_t next_text = 0;
    for (const RUN& run : runs) {
        const auto first = sorted + run.start;
        const auto last = sorted + run.end;
        if (!run.by_text) {
            // The comparison starts again with the leading column, which ties for the whole run,
            // and goes on to the further columns and the identity.
            std::sort(first, last, [&sorter](int32_t a, int32_t b) { return sorter.compare_handles(a, b) < 0; });
            continue;
        }
        const auto begin = texts.begin() + std::ptrdiff_t(next_text);
        const auto end = begin + (run.end - run.start);
        next_text += size_t(run.end - run.start);
        // Equal texts fall through to the full order, which ends in a total one. The direction is
        // applied to the text here, because compare_handles() applies it to its own result
        // already.
        std::sort(begin, end, [&sorter, ascending](const TEXT_ENTRY& a, const TEXT_ENTRY& b) {
            if (const int order = a.text.compare(b.text))
                return ascending ? order < 0 : order > 0;
            return sorter.compare_handles(a.handle, b.handle) < 0;
        });
        for (auto entry = begin; entry != end; ++entry)
            *(first + (entry - begin)) = entry->handle;
    }
}

void TABLE::sort_rows()
{
    if (default_sort_pending && !has_table_flags(TABLE_FLAGS::MANUAL_SORT))
        table_flags.set(TABLE_FLAGS::NEEDS_SORTING, true);
    // A default sort stays pending while there is no layout or at most one row, since the block
    // that applies and clears it is not entered. It is thus still there when rows arrive.
    if (has_table_flags(TABLE_FLAGS::NEEDS_SORTING) && current_layout && rows.size() > 1) {
        if (default_sort_pending) {
            if (default_sort_column.type_id() != TYPED_VALUE::TYPE_NULL)
                apply_default_sort(default_sort_column);
            default_sort_pending = false;
        }
        if (current_layout->sorted_count != 0 && !current_layout->sort_order.empty()
            && int32_t(rows.size()) > first_data_row) {
            make_sort_keys_known();
            sort_data_rows();
            table_flags.set(RENUMBER_ROWS, true);
            // Widgets an owner made for the sort itself go again now.
            release_rows_out_of_view();
        }
    }
    // Cleared whether or not anything was sorted, so a layout without a new request does not sort
    // again.
    table_flags.set(TABLE_FLAGS::NEEDS_SORTING, false);
}

void TABLE::apply_default_sort(const TYPED_VALUE& which)
{
    if (!current_layout)
        return;
    if (which.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        current_layout->sorted_count = 0;
        const TYPED_LIST& ids = which.as_typed_list();
        bool first = true;
        // The first column found is clicked exclusively and starts the sort; each later one is
        // added behind it. Ids of unknown or hidden columns are skipped without using up that
        // first click. A single id of 0 further down asks for no default sort.
        for (int16_t i = 0; i < ids.get_count(); ++i) {
            const int32_t column = find_column_by_id(ids.value_at(i).as_unsigned_long(), /*include_hidden=*/false);
            if (column < 0)
                continue;
            current_layout->click_column(column, first);
            first = false;
        }
        return;
    }
    if (which.as_unsigned_long() == 0)
        return;
    const int32_t column = find_column_by_id(which.as_unsigned_long(), /*include_hidden=*/false);
    if (column >= 0)
        current_layout->click_column(column, /*exclusive=*/true);
}

bool TABLE::get_sort_state(TYPED_VALUE& out) const
{
    if (!current_layout)
        return false;
    PROPERTY_VALUE_LIST state;
    // The list uses small numbers as codes for the sort keys. Sorted by column 3 and then column
    // 1, it holds 0 -> 3, 1 -> 1, the count and the direction. With nothing sorted the list is
    // still filled in, but the result is false.
    state.set(ITEMS, TYPED_VALUE(current_layout->sorted_count));
    int32_t sorted = 0;
    for (const COLUMN* column : current_layout->sort_order) {
        if (!column->takes_part_in_sort())
            break;
        state.set(PROPERTY_CODE(sorted), TYPED_VALUE(column->index));
        ++sorted;
    }
    state.set(SORT_ASCENDING, TYPED_VALUE(current_layout->ascending));
    out = TYPED_VALUE(state);
    return sorted > 0;
}

void TABLE::set_sort_state(const TYPED_VALUE& value)
{
    if (current_layout) {
        const PROPERTY_VALUE_LIST& state = value.as_property_list();
        LAYOUT& layout = *current_layout;
        layout.sorted_count = state.get(ITEMS).as_long();
        // The columns to click are read first: clicking reorders the list.
        std::vector<int32_t> clicked;
        for (size_t i = 0; i < layout.sort_order.size(); ++i) {
            // All marks are taken off first, so the clicks below build the sort from nothing. The
            // first is exclusive and meets a column that is not yet leading, so it does not turn
            // the direction round.
            if (layout.sort_order[i]->sort_priority != COLUMN::SORT_DISABLED)
                layout.sort_order[i]->sort_priority = COLUMN::NOT_SORTED;
            if (const TYPED_VALUE* column = state.find(PROPERTY_CODE(i)))
                clicked.push_back(column->as_long());
            else
                clicked.push_back(-1);
        }
        for (size_t i = 0; i < clicked.size(); ++i)
            if (clicked[i] >= 0)
                layout.click_column(clicked[i], i == 0);
        // Entries naming columns that are gone were skipped; the count
        // follows the columns that really take part.
        layout.sorted_count = 0;
        while (layout.sorted_count < int32_t(layout.sort_order.size())
            && layout.sort_order[size_t(layout.sorted_count)]->takes_part_in_sort())
            ++layout.sorted_count;
        // Set after the clicks, because an exclusive click puts in the clicked column's own
        // direction.
        layout.ascending = state.get(SORT_ASCENDING).as_bool();
        if (!has_table_flags(TABLE_FLAGS::MANUAL_SORT))
            table_flags.set(TABLE_FLAGS::NEEDS_SORTING, true);
        // A state that names no column still there leaves the table unsorted; a default that has
        // not been applied yet then takes its place. Afterwards no default is pending, so a
        // restored sort is not overwritten later.
        if (default_sort_pending && layout.sorted_count == 0 && default_sort_column.type_id() != TYPED_VALUE::TYPE_NULL)
            apply_default_sort(default_sort_column);
    }
    default_sort_pending = false;
}

bool TABLE::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("sort"):
        // With a manual sort the owner orders the rows. The click is then recorded only if the
        // sort state is to be stored, and NEEDS_SORTING is not set.
        if (current_layout
            && (!has_table_flags(TABLE_FLAGS::MANUAL_SORT) || has_table_flags(TABLE_FLAGS::STORE_SORT_STATE)))
            current_layout->click_column(
                event.get(COLUMN_CODE).as_long(), (event.get(MODIFIERS).as_unsigned_long() & 0x1) == 0);
        if (!has_table_flags(TABLE_FLAGS::MANUAL_SORT))
            table_flags.set(TABLE_FLAGS::NEEDS_SORTING, true);
        ask_for_layout();
        break;
    case four_char_code("layo"):
        // A 'layo' event with 'szng' set asks only for a size. The rows are laid out for it when
        // the table's height follows its content, and otherwise in the real layout alone.
        if (!event.get(four_char_code("szng")).as_bool() || has_flags(AUTO_HEIGHT))
            layout_rows();
        break;
    case four_char_code("init"):
    case four_char_code("shwn"):
    case four_char_code("shwp"):
        // Safe to repeat on every showing: create_scroll_bar() returns when there is a bar
        // already.
        create_scroll_bar();
        shown_handling();
        break;
    case four_char_code("enbd"): {
        for (const auto& [handle, cells] : row_cells)
                for (const auto& cell : cells->cells)
                    if (cell->widget && cell->widget->has_flags(ENABLE_WITH_PARENT)) {
                        cell->widget->set_flags(ENABLED, true);
                        cell->widget->set_flags(ENABLE_WITH_PARENT, false);
                    }
        shown_handling();
        break;
    }
    case four_char_code("dsbd"):
        for (const auto& [handle, cells] : row_cells)
                for (const auto& cell : cells->cells)
                    if (cell->widget) {
                        // Whether the widget was enabled is read before the flag is cleared and
                        // kept in ENABLE_WITH_PARENT. A widget that was disabled by itself
                        // therefore stays disabled when the table is enabled again.
                        const bool enabled = cell->widget->is_enabled();
                        cell->widget->set_flags(ENABLED, false);
                        cell->widget->set_flags(ENABLE_WITH_PARENT, enabled);
                    }
        hidden_handling();
        break;
    case four_char_code("hidn"):
    case four_char_code("hidp"): hidden_handling(); break;
    case four_char_code("drgs"):
    case four_char_code("drgd"):
    case four_char_code("dgov"):
    case four_char_code("dgdp"):
    case four_char_code("dgex"):
    case four_char_code("dgen"):
        if (has_table_flags(TABLE_FLAGS::DRAG_ROWS) || has_table_flags(TABLE_FLAGS::DROP_ON_ROWS))
            return handle_drag(id, event);
        break;
    case four_char_code("nFoL"):
        // Ends the navigation inside the table. The marks are renewed after the positions are
        // reset, which takes the mark off the widgets of the former row.
        navigated_row = navigated_cell_row = navigated_cell_column = navigated_column = -1;
        heading_navigation = false;
        renew_row_marks();
        break;
    case four_char_code("nFoG"): scroll_to_selection(); break;
    case four_char_code("PRNT"):
        if (is_printable_now()) {
            const int32_t destination = event.get(MODE).as_long();
            if (destination >= 1 && destination <= 3)
                print_table(destination);
            else
                report_error_text(/*warning=*/true,
                    "TABLE::handle_event - EVENT_PRINT default reached, nothing will be printed", NO_ERROR_CODE);
        }
        break;
    case four_char_code("sbcv"):
        // The bar's value is a row argument. The rows are placed straight away instead of by a
        // layout request, so the view follows the bar.
        set_top_row_limited(to_absolute(event.get(four_char_code("valu")).as_long()));
        if (current_layout) {
            layout_content(rectangle());
            position_rows();
        }
        invalidate();
        return true;
    case four_char_code("whlm"):
        if (scroll_bar && scroll_bar->is_visible())
            return scroll_bar->handle_message(id, event);
        break;
    case four_char_code("keyp"): {
        // What a box in one of the cells leaves (Up, Down, Page Up, Page
        // Down ...) climbs through the table: taken here, it would move
        // the highlight away from the row being typed in, and a command on
        // the highlighted row (Copy to Every Language) would read another
        // row than the one the user sees typed. The box's keys stay in it.
        if (is_typing_in_a_cell())
            break;
        // Set for the time of the call, so that send_selection_event() can tell the receiver that
        // keys moved the selection and not a click.
        selecting_by_keys = true;
        const bool taken = handle_key(event);
        selecting_by_keys = false;
        if (taken)
            return true;
        break;
    }
    case four_char_code("clic"): return handle_click(event);
    case four_char_code("dclc"): {
        if (!has_table_flags(TABLE_FLAGS::SELECT_ROWS) && !has_table_flags(TABLE_FLAGS::SELECT_CELLS))
            return false;
        int32_t absolute = -1;
        int32_t column = -1;
        // A double click that meets no row counts as handled but sends nothing.
        if (!hit_test(event.get(four_char_code("posn")).as_coordinate(), absolute, column))
            return true;
        EVENT* configured = double_click_link.get_event();
        if (!configured)
            return false;
        EVENT double_click(*configured);
        return send_event_to_target(double_click);
    }
    case four_char_code("kill"):
        // Takes the table down in the order of the destructor, children first and selection before
        // cells. The pointers are nulled and the containers emptied, so the destructor that
        // follows finds nothing to delete twice.
        detach_children();
        forget_selection();
        row_cells.clear();
        rows.clear();
        column_keys.clear();
        delete_spare_widgets();
        layouts.clear();
        current_layout = nullptr;
        delete scroll_bar;
        scroll_bar = nullptr;
        break;
    }
    return CONTAINER::handle_message(id, event);
}

// [SECTION] TABLE: selection

void TABLE::clear_selection() { forget_selection(); }

PROPERTY_VALUE_LIST TABLE::describe_row(int32_t absolute, bool with_initialised) const
{
    const ROW& row = rows[size_t(absolute)];
    PROPERTY_VALUE_LIST description;
    description.set(ID, TYPED_VALUE(row.id));
    // This is the index at which the row was made, not its present place, so it still names the
    // owner's entry after a sort. 'item' is a plain pointer to the record and holds good only
    // until rows are added or removed.
    description.set(INDEX, TYPED_VALUE(to_relative(row.index)));
    description.set(four_char_code("item"), TYPED_VALUE(static_cast<const void*>(&row)));
    if (with_initialised)
        description.set(INITIALISED, TYPED_VALUE(row.is_filled()));
    return description;
}

uint32_t TABLE::get_first_selected_row_id() const
{
    // selected_rows is in order of selection, and the "first" selected row is the one selected
    // last. get_selected_rows() lists them backwards for the same reason.
    return selected_rows.empty() ? ROW::NO_ID : rows.by_handle(selected_rows.back()).id;
}

bool TABLE::get_first_selected_row(TYPED_VALUE& out) const
{
    const int32_t absolute = selected_rows.empty() ? -1 : rows.place_of(selected_rows.back());
    if (absolute < 0)
        return false;
    out = TYPED_VALUE(describe_row(absolute, /*with_initialised=*/false));
    return true;
}

void TABLE::get_selected_rows(TYPED_LIST& out) const
{
    out.clear(/*delete_elements=*/true, /*free_memory=*/false);
    for (auto handle = selected_rows.rbegin(); handle != selected_rows.rend(); ++handle)
        if (const int32_t absolute = rows.place_of(*handle); absolute >= 0)
            out.add_value(TYPED_VALUE(describe_row(absolute, /*with_initialised=*/true)));
}

int32_t TABLE::count_selected_rows() const { return int32_t(selected_rows.size()); }

int32_t TABLE::get_first_selected_row() const
{
    const int32_t absolute = selected_rows.empty() ? -1 : rows.place_of(selected_rows.back());
    // A number counted from the first data row, or -1 without a selection. place_of() gives -1 for
    // no place, which the comparison covers as well.
    return absolute < first_data_row ? -1 : absolute - first_data_row;
}

void TABLE::send_selection_event()
{
    EVENT* configured = select_link.get_event();
    if (!configured)
        return;
    // Sent as a copy, so the configured event stays free of one selection's data. When the
    // selection has become empty, no 'slct' is added and the receiver can tell by that.
    EVENT event(*configured);
    TYPED_VALUE first;
    if (get_first_selected_row(first))
        event.set(SELECTION, first);
    if (selecting_by_keys)
        event.set(SELECTED_BY_KEYS, TYPED_VALUE(true));
    send_event_to_target(event);
}

void TABLE::toggle_row_selection(int32_t absolute, bool keep_others, bool extend, bool quiet)
{
    if (!make_row(absolute))
        return;
    // The row is filled before it is judged, since the owner's answer may carry its id or forbid
    // selecting it. The owner may also have removed rows, which is why the index is tested again
    // below.
    if (!rows[size_t(absolute)].is_filled()) {
        const int32_t relative = to_relative(absolute);
        request_rows(relative, relative, /*sort_keys_only=*/false);
    }
    if (absolute >= int32_t(rows.size()) || rows[size_t(absolute)].has(ROW::CANT_SELECT))
        return;
    const bool was_selected = rows[size_t(absolute)].has(ROW::SELECTED);
    const bool keep_last = was_selected && count_selected_rows() == 1
        && has_table_flags(TABLE_FLAGS::DONT_ALLOW_EMPTY_SELECTION);
    const int32_t handle = handle_at(absolute);
    // Works with the handle, which stays right whatever the answer did to the order of the rows.
    const auto link = [this, handle]() {
        rows.by_handle(handle).set(ROW::SELECTED, true);
        selected_rows.push_back(handle);
    };
    // With A and B selected, a plain click on C leaves C alone, and a plain click on B leaves
    // nothing. Keeping or extending instead adds C to the two, or takes B out and leaves A.
    if (!selected_rows.empty() && !keep_others && !extend) {
        // A click on a selected row leaves nothing selected, that row
        // included, unless it is the last one and may not go.
        if (!keep_last) {
            forget_selection();
            if (!was_selected)
                link();
        }
    } else if (!was_selected) {
        link();
    } else if (!keep_last) {
        // When the last selected row may not go, neither branch does anything, but the event is
        // still sent unless the call is quiet.
        rows.by_handle(handle).set(ROW::SELECTED, false);
        std::erase(selected_rows, handle);
    }
    if (!quiet)
        send_selection_event();
    invalidate();
}

void TABLE::select_row(int32_t row, bool quiet)
{
    const int32_t absolute = to_absolute(row);
    if (absolute < 0 || absolute >= int32_t(rows.size()))
        return;
    toggle_row_selection(absolute, /*keep_others=*/false, /*extend=*/false, quiet);
    // Scrolls by asking for a layout, so the row comes into view at the next layout and not during
    // this call.
    bring_row_into_view(absolute);
}

void TABLE::select_all_rows()
{
    forget_selection();
    const int32_t count = int32_t(rows.size());
    // Extending adds the rows one after the other to the selection emptied above. Each call but
    // the last is quiet, so the receiver does not get an event for each row.
    for (int32_t i = first_data_row; i < count; ++i)
        toggle_row_selection(i, /*keep_others=*/false, /*extend=*/true, i + 1 < count);
}

void TABLE::select_rows_by_id(const TYPED_VALUE& value, bool quiet)
{
    if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        const TYPED_LIST& entries = value.as_typed_list();
        bool first = true;
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
            if (entry.has(four_char_code("cell")))
                continue;
            const int32_t row = find_row_by_id(entry.get(ID).as_unsigned_long());
            if (row < 0)
                continue;
            // The first row found replaces the present selection and the later ones join it.
            // Entries for cells and ids without a row are passed over, and do not use up that
            // first place.
            toggle_row_selection(to_absolute(row), !first, /*extend=*/false, i + 1 < entries.get_count());
            bring_row_into_view(to_absolute(row));
            first = false;
        }
        return;
    }
    const int32_t row = find_row_by_id(value.as_unsigned_long());
    if (row < 0)
        return;
    toggle_row_selection(to_absolute(row), /*keep_others=*/false, /*extend=*/false, quiet);
    bring_row_into_view(to_absolute(row));
}

void TABLE::toggle_cell_selection(CELL* cell, bool keep_others, bool extend, bool quiet)
{
    // '!sel' has the same sense for cells as for rows: true refuses.
    if (!cell || !cell->widget || cell->widget->get_property_value(four_char_code("!sel")).as_bool())
        return;
    // Unlinks the other cells by hand and leaves a chain of this cell alone, or an empty one. If
    // the cell was selected, the part below then takes it out too, so a second click on it clears
    // the selection.
    if (selected_cells && !keep_others && !extend) {
        for (CELL* other = selected_cells; other;) {
            CELL* next = other->next_selected;
            if (other != cell) {
                other->selected = false;
                other->next_selected = nullptr;
            }
            other = next;
        }
        selected_cells = cell->selected ? cell : nullptr;
        if (cell->selected)
            cell->next_selected = nullptr;
    }
    if (cell->selected) {
        cell->selected = false;
        // Walks to the pointer that leads to the cell and sends it past the cell, which works at
        // the head of the chain as well.
        for (CELL** link = &selected_cells; *link; link = &(*link)->next_selected)
            if (*link == cell) {
                *link = cell->next_selected;
                break;
            }
        cell->next_selected = nullptr;
    } else {
        cell->selected = true;
        cell->next_selected = selected_cells;
        selected_cells = cell;
    }
    // An emptied cell selection sends no event, unlike an emptied row selection.
    if (!quiet && selected_cells)
        send_selection_event();
    invalidate();
}

bool TABLE::hit_test(COORDINATE point, int32_t& absolute, int32_t& column) const
{
    // True means a data row was met. Over a heading the result is false but 'absolute' is set, and
    // handle_drag() relies on that difference. 'column' stays -1 when the point lies in a row but
    // beside its columns.
    absolute = -1;
    column = -1;
    if (!current_layout)
        return false;
    const RECTANGLE content = get_content_rectangle();
    const int32_t x = point.x - content.left;
    int32_t y = point.y - content.top;
    // The gap below a row counts as part of it, so there is no dead space between rows. A hidden
    // row takes no room and gets no gap.
    const auto height_of = [this](int32_t i) {
        const int32_t height = fitting_height(i);
        return height == 0 ? 0 : height + row_spacing;
    };
    for (int32_t i = 0; i < heading_present; ++i) {
        if (y < height_of(i)) {
            absolute = i;
            return false;
        }
        y -= height_of(i);
    }
    if (rows_shown > 0) {
        const int32_t share = rows_per_block();
        // Blocks are placed side by side, each with its own stretch of rows; the share per block
        // has to match place_rows(), or clicks would reach the wrong row.
        int32_t block_width = 0;
        for (const auto& each : current_layout->columns)
            if (each->visible_position >= 0)
                block_width += each->allocated_width + column_spacing;
        for (int32_t b = 0; b < block_count; ++b) {
            const int32_t left = b * block_width;
            if (x < left || x >= left + block_width)
                continue;
            const int32_t from = top_row + b * share;
            const int32_t to = b + 1 < block_count ? top_row + (b + 1) * share : last_visible_row + 1;
            int32_t bottom = 0;
            for (int32_t i = from; i < to && i < int32_t(rows.size()); ++i) {
                bottom += height_of(i);
                if (y < bottom) {
                    absolute = i;
                    int32_t cell_x = left + left_margin + const_cast<TABLE*>(this)->bullet_width();
                    for (int32_t c = 0; c < current_layout->column_count(); ++c) {
                        const COLUMN& each = *current_layout->columns[size_t(c)];
                        if (each.visible_position < 0)
                            continue;
                        // The spacing right of a column belongs to it, in the same way as the gap
                        // below a row.
                        if (x >= cell_x && x < cell_x + each.allocated_width + column_spacing) {
                            column = c;
                            break;
                        }
                        cell_x += each.allocated_width + column_spacing;
                    }
                    return true;
                }
            }
        }
    }
    return false;
}

bool TABLE::handle_click(EVENT& event)
{
    const bool by_rows = has_table_flags(TABLE_FLAGS::SELECT_ROWS);
    if (!by_rows && !has_table_flags(TABLE_FLAGS::SELECT_CELLS))
        return false;
    bool extend = false;
    bool keep_others = false;
    // Without multiple selection both stay false and a click replaces the selection whatever keys
    // are held.
    if (has_table_flags(TABLE_FLAGS::SELECT_MULTIPLE)) {
        const uint32_t modifiers = event.get(four_char_code("mods")).as_unsigned_long();
        extend = (modifiers & 0x2) != 0;
        keep_others = (modifiers & 0x1) != 0;
    }
    int32_t absolute = -1;
    int32_t column = -1;
    // A click beside the rows is taken and leaves the selection alone.
    if (!hit_test(event.get(four_char_code("posn")).as_coordinate(), absolute, column))
        return true;
    if (by_rows)
        toggle_row_selection(absolute, keep_others, extend, /*quiet=*/false);
    else
        toggle_cell_selection(cell_at(absolute, column), keep_others, extend, /*quiet=*/false);
    return true;
}

void TABLE::select_by_step(int32_t step)
{
    const int32_t count = int32_t(rows.size());
    if (count <= first_data_row)
        return;
    // Steps go from the row selected last. Without a selection, one step down reaches the first
    // data row and one step up the last row: with 10 rows, 10 - 1 = index 9.
    const int32_t start = selected_rows.empty() ? -1 : rows.place_of(selected_rows.back());
    const auto selectable = [this](int32_t i) { return !rows[size_t(i)].has(ROW::CANT_SELECT); };
    int32_t found = -1;
    if (step > 0) {
        int32_t target = std::min(std::max(start, first_data_row - 1) + step, count - 1);
        // Goes on in the direction of the step past rows that cannot be selected, and if there is
        // none up to the end, comes back from that end. A step larger than the table is held at
        // its edge by the min() above.
        for (int32_t i = target; i < count && found < 0; ++i)
            if (selectable(i))
                found = i;
        for (int32_t i = count - 1; i >= first_data_row && found < 0; --i)
            if (selectable(i))
                found = i;
    } else {
        int32_t target = std::max((start < 0 ? count : start) + step, first_data_row);
        for (int32_t i = target; i >= first_data_row && found < 0; --i)
            if (selectable(i))
                found = i;
        for (int32_t i = first_data_row; i < count && found < 0; ++i)
            if (selectable(i))
                found = i;
    }
    if (found < 0)
        return;
    make_row(found);
    // Toggling a row that is already the sole selection would deselect it, so at the edge of the
    // table a further step leaves it alone.
    if (!rows[size_t(found)].has(ROW::SELECTED) || count_selected_rows() > 1)
        toggle_row_selection(found, /*keep_others=*/false, /*extend=*/false, /*quiet=*/false);
    // A row in view needs its widgets placed and nothing more; another one becomes the target that
    // the next layout scrolls to.
    if (found >= top_row && found <= last_visible_row && rows_shown > 0) {
        position_rows();
    } else {
        scroll_target = found;
        ask_for_layout();
    }
    invalidate();
}

bool TABLE::is_typing_in_a_cell() const
{
    const SCREEN* screen = get_current_screen();
    const WIDGET* focus = screen ? screen->get_focus_widget() : nullptr;
    // Both tests are needed: an edit box elsewhere on the screen must not keep the table from
    // using its keys.
    return dynamic_cast<const EDIT_BOX*>(focus) && holds(focus);
}

bool TABLE::handle_key(EVENT& event)
{
    const int32_t code = event.get(four_char_code("code")).as_long();
    const bool by_rows = has_table_flags(TABLE_FLAGS::SELECT_ROWS);
    const int32_t count = int32_t(rows.size());
    // When rows can be selected these keys move the selection, otherwise they scroll. A step by
    // the full row count reaches the first or last row, because select_by_step() and the scrolling
    // both hold it at the edge. A page is at least one row, so the key works before anything has
    // been laid out.
    switch (code) {
    case 14: by_rows ? select_by_step(-1) : scroll_up(1); return true;
    case 15: by_rows ? select_by_step(1) : scroll_down(1); return true;
    case 10: by_rows ? select_by_step(-std::max(rows_shown, 1)) : scroll_up(rows_shown); return true;
    case 11: by_rows ? select_by_step(std::max(rows_shown, 1)) : scroll_down(rows_shown); return true;
    case 8: by_rows ? select_by_step(-count) : scroll_up(count); return true;
    case 9: by_rows ? select_by_step(count) : scroll_down(count); return true;
    }
    const int32_t character = event.get(four_char_code("key ")).as_long();
    if ((character == 'f' || character == 'h') && has_table_flags(TABLE_FLAGS::NAVIGATE_ROWS)
        && has_flags(NAVIGATION_TARGET)) {
        // 'f' goes to the first data row and 'h' to the last row. An empty table gives an index
        // below the first data row for 'h', and the test that follows catches it.
        navigated_row = character == 'f' ? first_data_row : int32_t(rows.size()) - 1;
        if (navigated_row >= first_data_row) {
            if (has_table_flags(TABLE_FLAGS::SELECT_ON_NAVIGATE))
                toggle_row_selection(navigated_row, /*keep_others=*/false, /*extend=*/false, /*quiet=*/false);
            renew_row_marks();
            bring_row_into_view(navigated_row);
        }
        invalidate();
        return true;
    }
    if ((character == 'g' || character == 't') && scroll_bar && scroll_bar->is_visible()) {
        // The two keys are turned into a wheel step of -1 or 1, so the bar scrolls as it does for
        // the mouse.
        EVENT wheel(four_char_code("whlm"), 0);
        wheel.set(four_char_code("mods"), TYPED_VALUE(int32_t(0)));
        wheel.set(four_char_code("dlta"), TYPED_VALUE(int32_t(character == 'g' ? -1 : 1)));
        return scroll_bar->handle_message(four_char_code("whlm"), wheel);
    }
    return false;
}

// [SECTION] TABLE: keyboard navigation

void TABLE::renew_row_marks()
{
    // Compared by handle, as that is how the cells are stored. All widgets are gone through, so
    // the mark leaves the old row in the same pass in which it reaches the new one. While a
    // heading is navigated, no row carries it.
    const int32_t navigated = heading_navigation ? -1 : handle_at(navigated_row);
    for (const auto& [handle, cells] : row_cells)
        for (const auto& cell : cells->cells)
            if (cell->widget)
                cell->widget->set_flags(NAVIGATED_ROW_MARK, navigated >= 0 && handle == navigated);
}

int32_t TABLE::next_navigable_row(int32_t start, int32_t direction) const
{
    // Without a navigated row the search starts from the selected one, so navigation goes on from
    // what the user sees highlighted.
    if (start < 0 && has_table_flags(TABLE_FLAGS::SELECT_ON_NAVIGATE) && !selected_rows.empty())
        start = rows.place_of(selected_rows.back());
    // Directions 1 and 2 go up and down the rows, 3 and 4 to the left and right. Moving sideways
    // stays in the row.
    if ((direction == 3 || direction == 4) && start >= 0)
        return start;
    const bool up = direction == 1 || direction == 3;
    bool sortable_heading = false;
    if (current_layout)
        for (const auto& column : current_layout->columns)
            sortable_heading = sortable_heading
                || (column->visible_position >= 0 && column->sort_priority != COLUMN::SORT_DISABLED);
    const int32_t count = int32_t(rows.size());
    for (int32_t i = start < 0 ? (up ? count - 1 : 0) : start + (up ? -1 : 1); i >= 0 && i < count; i += up ? -1 : 1) {
        const bool in_view = (i >= top_row && i <= last_visible_row) || i < first_data_row;
        // A row outside the view qualifies only if the table may scroll to it, which 'sc2s' says.
        // Otherwise the search goes on past it and may end with -1, which lets the navigation
        // leave the table.
        if (!in_view && !get_property_value(four_char_code("sc2s")).as_bool())
            continue;
        const ROW& row = rows[size_t(i)];
        if (row.has(ROW::NAVIGATION_DISABLED) || !row.is_shown())
            continue;
        if (row.has(ROW::CANT_SELECT) && has_table_flags(TABLE_FLAGS::SELECT_ON_NAVIGATE))
            continue;
        // A heading row is worth reaching only when a visible column can be sorted by it.
        if (i < first_data_row && !sortable_heading)
            continue;
        return i;
    }
    return -1;
}

int32_t TABLE::can_navigate_within(int32_t direction)
{
    if (!has_table_flags(TABLE_FLAGS::NAVIGATE_ROWS))
        return 0;
    if (heading_navigation && (direction == 3 || direction == 4))
        return 1;
    const int32_t next = next_navigable_row(navigated_row, direction);
    if (next < 0)
        return 0;
    // 0 means there is nowhere to go, 1 a move inside the table, and 2 that the row stays the
    // same, as it does for a sideways step on a data row.
    return next == navigated_row ? 2 : 1;
}

void TABLE::navigate_within(int32_t direction)
{
    // Sideways steps in the headings change the column and must leave the row alone. In all other
    // cases the row is looked up by the same search that can_navigate_within() used, so the two
    // agree.
    if (!(heading_navigation && (direction == 3 || direction == 4)))
        navigated_row = next_navigable_row(navigated_row, direction);
    if (navigated_row >= 0 && navigated_row < heading_present) {
        heading_navigation = true;
        move_navigated_column(direction);
    } else {
        // On leaving the headings, the marked heading loses its mark before the column is
        // forgotten; afterwards nothing would tell which one it was.
        if (navigated_column >= 0 && current_layout)
            if (WIDGET* heading = get_cell_widget(navigated_column, -1))
                heading->set_flags(NAVIGATION_TARGET, false);
        heading_navigation = false;
        navigated_column = -1;
    }
    renew_row_marks();
    if (has_table_flags(TABLE_FLAGS::SELECT_ON_NAVIGATE) && !heading_navigation && navigated_row >= first_data_row) {
        // The arrows of the screen's navigation walk the rows: a key's move.
        selecting_by_keys = true;
        toggle_row_selection(navigated_row, /*keep_others=*/false, /*extend=*/false, /*quiet=*/false);
        selecting_by_keys = false;
    }
    scroll_to_selection();
    invalidate();
    if (EVENT* configured = navigate_link.get_event()) {
        EVENT navigated(*configured);
        // Carries the absolute index, with heading rows counted, or -1 when no row was found.
        navigated.set(SELECTION, TYPED_VALUE(navigated_row));
        send_event_to_target(navigated);
    }
}

void TABLE::move_navigated_column(int32_t direction)
{
    if (!current_layout)
        return;
    // A column can be navigated to if it is laid out, may be sorted and has a visible heading
    // widget.
    const auto qualifies = [this](int32_t index) {
        const COLUMN* column = current_layout->column_at(index);
        WIDGET* heading = column ? get_cell_widget(index, -1) : nullptr;
        return column && column->visible_position >= 0 && column->sort_priority != COLUMN::SORT_DISABLED && heading
            && heading->is_visible();
    };
    int32_t wanted = navigated_column;
    // The first step into the headings goes to the leading sort column, or else to the first
    // column that qualifies. Sideways steps then skip those that do not, and stay where they are
    // when none is left on that side.
    if (wanted < 0) {
        for (const COLUMN* column : current_layout->sort_order)
            if (column->sort_priority == 0 && qualifies(column->index))
                wanted = column->index;
        for (int32_t i = 0; wanted < 0 && i < current_layout->column_count(); ++i)
            if (qualifies(i))
                wanted = i;
    } else if (direction == 3 || direction == 4) {
        for (int32_t i = wanted + (direction == 3 ? -1 : 1); i >= 0 && i < current_layout->column_count();
             i += direction == 3 ? -1 : 1)
            if (qualifies(i)) {
                wanted = i;
                break;
            }
    }
    if (wanted == navigated_column)
        return;
    if (WIDGET* old = navigated_column >= 0 ? get_cell_widget(navigated_column, -1) : nullptr)
        old->set_flags(NAVIGATION_TARGET, false);
    navigated_column = wanted;
    if (WIDGET* heading = wanted >= 0 ? get_cell_widget(wanted, -1) : nullptr)
        heading->set_flags(NAVIGATION_TARGET, true);
}

bool TABLE::get_navigation_state(TYPED_VALUE& out)
{
    TYPED_LIST state;
    // Five values in a fixed order. set_navigation_state() reads them by position and refuses a
    // list of another length, so the two have to change together.
    for (const int32_t value : { navigated_row, navigated_cell_row, navigated_cell_column,
             int32_t(heading_navigation ? 1 : 0), navigated_column })
        state.add_value(TYPED_VALUE(value));
    out = TYPED_VALUE(state);
    return true;
}

bool TABLE::set_navigation_state(const TYPED_VALUE& value)
{
    const TYPED_LIST& state = value.as_typed_list();
    if (state.get_count() != 5)
        return false;
    navigated_row = state.value_at(0).as_long();
    navigated_cell_row = state.value_at(1).as_long();
    navigated_cell_column = state.value_at(2).as_long();
    heading_navigation = state.value_at(3).as_bool();
    navigated_column = state.value_at(4).as_long();
    renew_row_marks();
    return true;
}

static constexpr PROPERTY_CODE NAVIGATION_SORT_ORDER = four_char_code("nvSO");
static constexpr PROPERTY_CODE NAVIGATION_BUTTON = four_char_code("nvBT");
static constexpr PROPERTY_CODE ROW_NAVIGATION = four_char_code("nvRW");
static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr uint32_t ROW_ACTION = four_char_code("rnac");

bool TABLE::ask_cell_navigable(int32_t column_index, WIDGET* widget)
{
    const COLUMN* column = current_layout ? current_layout->column_at(column_index) : nullptr;
    if (!widget || !column || !column->shown || column->auto_hidden)
        return false;
    if (!widget->has_flags(VISIBLE | ENABLED | NAVIGABLE))
        return false;
    TYPED_VALUE own_id;
    // An id held by the column's appearance is preferred to the column's own when the settings are
    // looked up.
    const uint32_t column_id = column->appearance && column->appearance->get_property(ID, own_id)
        ? own_id.as_unsigned_long()
        : column->id;
    for (int16_t i = 0; i < column_navigation.get_count(); ++i) {
        const TYPED_VALUE& entry = column_navigation.value_at(i);
        if (entry.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST
            || entry.as_property_list().get(ID).as_unsigned_long() != column_id)
            continue;
        const PROPERTY_VALUE_LIST& settings = entry.as_property_list();
        // Settings for the column are written into the widget before it is asked, since they may
        // affect the answer. Only a positive order is passed on, and the first entry with the
        // column's id ends the search.
        if (settings.get(NAVIGATION_SORT_ORDER).as_long() > 0)
            widget->set_property(NAVIGATION_SORT_ORDER, settings.get(NAVIGATION_SORT_ORDER));
        if (const TYPED_VALUE* button = settings.find(NAVIGATION_BUTTON))
            if (button->as_unsigned_long() != ROW::NO_ID)
                widget->set_property(NAVIGATION_BUTTON, *button);
        break;
    }
    return widget->is_navigable();
}

bool TABLE::is_navigable()
{
    const TYPED_VALUE own = get_property_value(four_char_code("nvCO"));
    // A table with its own navigation entry answers for itself unless that is disabled. Otherwise
    // it can be navigated to if one of its cells can.
    if (own.type_id() != TYPED_VALUE::TYPE_NULL && !get_property_value(NAVIGATION_DISABLED).as_bool())
        return true;
    if (!current_layout)
        return false;
    const auto row_navigable = [this](const ROW_CELLS* cells) {
        if (!cells)
            return false;
        for (int32_t column = 0; column < int32_t(cells->cells.size()); ++column)
            if (ask_cell_navigable(column, cells->cells[size_t(column)]->widget))
                return true;
        return false;
    };
    if (has_table_flags(TABLE_FLAGS::NAVIGATE_ROWS)) {
        // In row navigation the question is about the present position alone: the marked heading,
        // or the cells of the navigated row.
        if (heading_navigation)
            return navigated_column >= 0 && ask_cell_navigable(navigated_column, get_cell_widget(navigated_column, -1));
        return navigated_row >= 0 && row_navigable(cells_of(navigated_row));
    }
    // Only rows with widgets can answer.
    for (const auto& [handle, cells] : row_cells)
        if (row_navigable(cells.get()))
            return true;
    return false;
}

bool TABLE::offer_cell(WIDGET_ITERATOR& iterator, WIDGET* widget, bool forward)
{
    if (!widget)
        return false;
    // A cell that is itself a container offers the widgets inside it first. Only if none of them
    // is taken is the cell's own widget offered.
    CONTAINER* inner = dynamic_cast<CONTAINER*>(widget);
    if (inner && inner->is_visible() && inner->is_enabled()
        && (forward ? inner->find_visible_widget_forward(iterator) : inner->find_visible_widget_backward(iterator)))
        return true;
    return iterator.visit(widget);
}

bool TABLE::find_navigated(WIDGET_ITERATOR& iterator, bool forward)
{
    int32_t direction = iterator.get_direction();
    // An iterator without one of the four directions is taken as moving down or up, according to
    // the search.
    if (direction < 1 || direction > 4)
        direction = forward ? 2 : 1;
    const int32_t count = int32_t(rows.size());
    const int32_t columns = get_column_count();
    const auto show = [this](int32_t absolute) {
        if (absolute >= first_data_row)
            bring_row_into_view(absolute);
    };
    if (has_table_flags(TABLE_FLAGS::NAVIGATE_CELLS)) {
        const auto try_cell = [&](int32_t absolute, int32_t column) {
            // The position is stored only once the iterator has accepted the widget, so a refused
            // cell leaves it as it was until the search has failed altogether.
            const CELL* cell = cell_at(absolute, column);
            if (!cell || !offer_cell(iterator, cell->widget, forward))
                return false;
            navigated_cell_row = absolute;
            navigated_cell_column = column;
            show(absolute);
            return true;
        };
        if (direction == 3 || direction == 4) {
            const int32_t step = direction == 4 ? 1 : -1;
            if (navigated_cell_row >= 0 && navigated_cell_row < count)
                for (int32_t column = navigated_cell_column + step; column >= 0 && column < columns; column += step)
                    if (try_cell(navigated_cell_row, column))
                        return true;
        } else {
            const int32_t step = direction == 2 ? 1 : -1;
            // With 4 columns and the current one at 2, a row is tried in the order 2, 1, 3, 0, so
            // moving up or down stays as near to the column as possible.
            const int32_t current = navigated_cell_column < 0 ? 0 : navigated_cell_column;
            const int32_t start = navigated_cell_row < 0 ? (step > 0 ? 0 : count - 1) : navigated_cell_row + step;
            // In each row the column nearest the current one comes first.
            for (int32_t absolute = start; absolute >= 0 && absolute < count; absolute += step)
                for (int32_t distance = 0; distance < columns; ++distance) {
                    if (current - distance >= 0 && try_cell(absolute, current - distance))
                        return true;
                    if (distance > 0 && current + distance < columns && try_cell(absolute, current + distance))
                        return true;
                }
        }
        // Nothing was found on this side, so the position is forgotten. The next search then
        // enters from the first or last row instead of going on from the old place.
        navigated_cell_row = navigated_cell_column = -1;
        return false;
    }
    const int32_t step = direction == 2 || direction == 4 ? 1 : -1;
    const int32_t start = navigated_row < 0 ? (step > 0 ? 0 : count - 1) : navigated_row + step;
    for (int32_t absolute = start; absolute >= 0 && absolute < count; absolute += step) {
        // A row without cells has no widgets to offer and is stepped over. Within a row the cells
        // are tried from the side at which the movement enters.
        const ROW_CELLS* row = cells_of(absolute);
        if (!row)
            continue;
        const int32_t cells = int32_t(row->cells.size());
        for (int32_t i = 0; i < cells; ++i) {
            const int32_t column = forward ? i : cells - 1 - i;
            if (!offer_cell(iterator, row->cells[size_t(column)]->widget, forward))
                continue;
            navigated_row = absolute;
            renew_row_marks();
            show(absolute);
            return true;
        }
    }
    navigated_row = -1;
    renew_row_marks();
    return false;
}

bool TABLE::find_visible_widget_forward(WIDGET_ITERATOR& iterator)
{
    if (!has_table_flags(TABLE_FLAGS::NAVIGATE_ROWS) && !has_table_flags(TABLE_FLAGS::NAVIGATE_CELLS))
        return CONTAINER::find_visible_widget_forward(iterator);
    return find_navigated(iterator, /*forward=*/true);
}

bool TABLE::find_visible_widget_backward(WIDGET_ITERATOR& iterator)
{
    if (!has_table_flags(TABLE_FLAGS::NAVIGATE_ROWS) && !has_table_flags(TABLE_FLAGS::NAVIGATE_CELLS))
        return CONTAINER::find_visible_widget_backward(iterator);
    return find_navigated(iterator, /*forward=*/false);
}

bool TABLE::add_navigation_actions(TYPED_LIST& actions)
{
    bool added = CONTAINER::add_navigation_actions(actions);
    if (navigated_row < 0)
        return added;
    const TYPED_VALUE row_actions = get_property_value(ROW_NAVIGATION);
    const TYPED_VALUE table(static_cast<const void*>(this));
    // 'nvRW' is either one action or a list of them. The single one is offered under a fixed code
    // and each listed one under its own 'id'; do_navigation_action() tells them apart by the same
    // rule. Actions are offered only while a row is navigated to.
    if (row_actions.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        if (!row_actions.as_property_list().get_bool(NAVIGATION_DISABLED)) {
            PROPERTY_VALUE_LIST action;
            action.set(OBJECT, table);
            action.set(ACTION, TYPED_VALUE(ROW_ACTION));
            actions.add_value(TYPED_VALUE(action));
            added = true;
        }
    } else if (row_actions.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        const TYPED_LIST& entries = row_actions.as_typed_list();
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            const TYPED_VALUE& entry = entries.value_at(i);
            if (entry.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST || entry.as_property_list().get_bool(NAVIGATION_DISABLED))
                continue;
            PROPERTY_VALUE_LIST action(entry.as_property_list());
            action.set(OBJECT, table);
            action.set(ACTION, entry.as_property_list().get(ID));
            actions.add_value(TYPED_VALUE(action));
            added = true;
        }
    }
    return added;
}

bool TABLE::do_navigation_action(const PROPERTY_VALUE_LIST& action)
{
    if (CONTAINER::do_navigation_action(action))
        return true;
    if (navigated_row < 0)
        return false;
    const TYPED_VALUE row_actions = get_property_value(ROW_NAVIGATION);
    const uint32_t id = action.get(ACTION).as_unsigned_long();
    if (row_actions.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        if (id != ROW_ACTION)
            return false;
        // The property list found is itself the event to send. The action passed in serves to find
        // it and is not sent on.
        EVENT event(row_actions.as_property_list(), 0);
        return send_event_to_target(event);
    }
    if (row_actions.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return false;
    const TYPED_LIST& entries = row_actions.as_typed_list();
    for (int16_t i = 0; i < entries.get_count(); ++i) {
        const TYPED_VALUE& entry = entries.value_at(i);
        if (entry.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
            && entry.as_property_list().get(ID).as_unsigned_long() == id) {
            EVENT event(entry.as_property_list(), 0);
            return send_event_to_target(event);
        }
    }
    return false;
}

void TABLE::scroll_to_selection()
{
    // Heading rows stay in view without scrolling, so only data rows are scrolled to, and only if
    // 'sc2s' allows it.
    if (get_property_value(four_char_code("sc2s")).as_bool() && navigated_row >= first_data_row)
        bring_row_into_view(navigated_row);
}

// [SECTION] TABLE: row drag and drop

WIDGET* TABLE::drag_handler(int32_t handle) const
{
    // Each row names its handler by widget id, and the id is looked up among the row's own cells.
    // A disabled handler counts as none, so its row does not take part in the drag.
    const ROW_CELLS* row = cells_by_handle(handle);
    if (!row || row->drag_drop_handler == ROW::NO_ID)
        return nullptr;
    for (const auto& cell : row->cells)
        if (cell->widget && cell->widget->get_id() == row->drag_drop_handler)
            return cell->widget->is_enabled() ? cell->widget : nullptr;
    return nullptr;
}

// The handler stands as the drag record's target while it has the event,
// and as its source when the drag starts on its row.
bool TABLE::pass_drag(int32_t handle, uint32_t id, const EVENT& incoming)
{
    WIDGET* handler = drag_handler(handle);
    if (!handler)
        return false;
    // The record is set before the event is sent, so the handler already finds itself there as the
    // target. The record may be missing, and the event goes out without it.
    if (DRAG_RECORD* record = static_cast<DRAG_RECORD*>(incoming.get(four_char_code("drgr")).as_pointer())) {
        if (id == four_char_code("drgs"))
            record->set_source(handler);
        record->set_target(handler);
    }
    // A new event with the given id, since one incoming message can become another, such as an
    // entering or leaving. Just the properties listed here are handed on.
    EVENT passed(id, 0);
    for (const PROPERTY_CODE code : { four_char_code("posn"), four_char_code("drgr"), four_char_code("mods"),
             four_char_code("buts") })
        if (const TYPED_VALUE* value = incoming.find(code))
            passed.set(code, *value);
    return handler->handle_event(passed);
}

bool TABLE::handle_drag(uint32_t id, EVENT& event)
{
    int32_t absolute = -1;
    int32_t column = -1;
    const bool hit = hit_test(event.get(four_char_code("posn")).as_coordinate(), absolute, column);
    // hit_test() reports a heading by setting the row while returning false. Such a point is not
    // ignored, because the drag messages below have to refuse it in their own ways.
    const bool over_heading = !hit && absolute >= 0 && absolute < first_data_row;
    if (!hit && !over_heading)
        return false;
    if (hit)
        make_row(absolute);
    // Kept as a handle from here on, so the drag still means the same rows if the table is sorted
    // or filled while it lasts.
    const int32_t hit_row = hit ? handle_at(absolute) : -1;
    const DRAG_RECORD* record = static_cast<const DRAG_RECORD*>(event.get(four_char_code("drgr")).as_pointer());
    WIDGET* source = record ? record->get_source() : nullptr;
    const bool from_here = source && (source == this || source->get_parent() == this);
    switch (id) {
    case four_char_code("drgs"): {
        if (!has_table_flags(TABLE_FLAGS::DRAG_ROWS) || over_heading) {
            // The drag is refused through 'drok', while the message itself counts as handled.
            event.set(four_char_code("drok"), TYPED_VALUE(false));
            return true;
        }
        // A drag begun on a cell starts from that cell's row; one begun on
        // the table itself (no cell holds it) from the row under the pointer.
        const int32_t containing = source && source != this ? find_row_containing_widget(source) : -1;
        const int32_t start = containing >= 0 ? handle_at(to_absolute(containing)) : hit_row;
        drag_row = start;
        row_under_drag = hit_row;
        WIDGET* handler = drag_handler(start);
        if (!handler || !handler->is_visible()) {
            event.set(four_char_code("drok"), TYPED_VALUE(false));
            return true;
        }
        return pass_drag(start, id, event);
    }
    case four_char_code("drgd"):
        if (!from_here || over_heading)
            return false;
        // On the same row the handler is told of the movement. On a change of row, the old row
        // gets its leaving before the new one gets its entering, and the answer is the new row's.
        if (row_under_drag == hit_row)
            return pass_drag(hit_row, four_char_code("dgov"), event);
        pass_drag(row_under_drag, four_char_code("dgex"), event);
        row_under_drag = hit_row;
        return pass_drag(hit_row, four_char_code("dgen"), event);
    case four_char_code("dgen"):
        if (over_heading || hit_row == row_under_drag)
            return false;
        row_under_drag = hit_row;
        return pass_drag(hit_row, id, event);
    case four_char_code("dgex"): {
        bool answer = false;
        // The row that has received the drop is not told of a leaving as well. All three rows of
        // the drag state are then reset for the next drag.
        if (row_under_drag >= 0 && row_under_drag != served_drag_row)
            answer = pass_drag(row_under_drag, id, event);
        drag_row = row_under_drag = served_drag_row = -1;
        return answer;
    }
    case four_char_code("dgdp"): {
        if (!has_table_flags(TABLE_FLAGS::DROP_ON_ROWS))
            return false;
        bool answer = true;
        if (!over_heading && row_under_drag >= 0 && row_under_drag != served_drag_row) {
            answer = pass_drag(row_under_drag, id, event);
            // Remembers the row that had the drop, so that a repeated drop message does not reach
            // it twice. Over a heading, or with no row under the pointer, the drop is answered
            // with true and no handler is called.
            served_drag_row = row_under_drag;
        }
        drag_row = row_under_drag = -1;
        return answer;
    }
    }
    return false;
}

// [SECTION] TABLE: focus, the printable count and printing

void TABLE::shown_handling()
{
    // Each printable table counts once, however often it is shown.
    if (has_table_flags(TABLE_FLAGS::PRINTABLE) && !counted_as_printable) {
        TYPED_VALUE count;
        get_global(PRINTABLE_COUNT, count);
        set_global(PRINTABLE_COUNT, TYPED_VALUE(count.as_long() + 1));
        counted_as_printable = true;
    }
    if (has_table_flags(TABLE_FLAGS::KEYBOARD)) {
        set_flags(FOCUSABLE | 0x400, true);
        if (!has_table_flags(TABLE_FLAGS::DONT_ASK_FOR_FOCUS))
            take_focus();
    }
    if (has_table_flags(TABLE_FLAGS::DRAG_ROWS))
        set_flags(DRAGGABLE, true);
}

void TABLE::hidden_handling()
{
    if (counted_as_printable && is_initialised()) {
        TYPED_VALUE count;
        get_global(PRINTABLE_COUNT, count);
        // Takes back what shown_handling() added, once, and not below 0. The flag makes sure that
        // a table that was never counted takes nothing off.
        set_global(PRINTABLE_COUNT, TYPED_VALUE(std::max(count.as_long() - 1, 0)));
        counted_as_printable = false;
    }
    if (has_table_flags(TABLE_FLAGS::KEYBOARD))
        if (SCREEN* screen = get_current_screen())
            if (screen->get_focus_widget() == this) {
                // The table stops being focusable before the focus is moved, so it does not
                // qualify as the next place for it. shown_handling() sets the flag again.
                set_flags(FOCUSABLE, false);
                screen->move_focus(/*backward=*/false, nullptr, this, 0);
            }
}

bool TABLE::is_printable_now() const
{
    return has_table_flags(TABLE_FLAGS::PRINTABLE) && is_visible() && !rows.empty();
}

bool TABLE::print_table(int32_t destination)
{
    if (!is_printable_now()) {
        report_error_text(/*warning=*/true, "TABLE::print_table is_not_printable", NO_ERROR_CODE);
        return false;
    }
    if (!current_layout)
        return false;
    // Lists the columns to print by index. Titles and texts are both gathered in the order of this
    // list, so position c means the same column in each.
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < current_layout->column_count(); ++i) {
        const COLUMN& column = *current_layout->columns[size_t(i)];
        if (column.shown && !column.auto_hidden)
            shown.push_back(i);
    }
    DEL_ARRAY<STRING*, int32_t> titles;
    for (int32_t column : shown) {
        WIDGET* heading = heading_present ? get_cell_widget(column, -1) : nullptr;
        titles.add(new STRING(heading ? heading->get_property_value(TEXT).as_string() : STRING()));
    }
    PRINT_MANAGER& printer = get_print_manager();
    printer.begin_table(titles, nullptr);
    std::vector<DEL_ARRAY<STRING*, int32_t>> texts(shown.size());
    // Rows never filled (an owner fills its rows as they come into view)
    // and rows whose widgets went with the view are asked for a window at
    // a time, read, and let go again, so that the whole table is printed
    // without holding its widgets all at once. A row the owner still
    // leaves unfilled is left out.
    constexpr int32_t WINDOW = 256;
    // With one heading and 600 data rows the windows start at the absolute rows 1, 257 and 513,
    // and the last one covers 88 rows.
    for (int32_t start = first_data_row; start < int32_t(rows.size()); start += WINDOW) {
        const int32_t end = std::min<int32_t>(start + WINDOW, int32_t(rows.size()));
        int32_t wanted_first = -1;
        int32_t wanted_last = -1;
        for (int32_t i = start; i < end; ++i)
            if (!rows[size_t(i)].is_filled() || rows[size_t(i)].has(ROW::WIDGETS_WANTED)) {
                wanted_first = wanted_first < 0 ? i : wanted_first;
                wanted_last = i;
            }
        if (wanted_first >= 0)
            request_rows(to_relative(wanted_first), to_relative(wanted_last), /*sort_keys_only=*/false);
        // The row count is read again, as the owner may have removed rows while it answered. A
        // cell without a widget adds an empty text, which keeps the columns the same length.
        for (int32_t i = start; i < end && i < int32_t(rows.size()); ++i) {
            if (!rows[size_t(i)].is_filled())
                continue;
            for (size_t c = 0; c < shown.size(); ++c) {
                const CELL* cell = cell_at(i, shown[c]);
                texts[c].add(
                    new STRING(cell && cell->widget ? cell->widget->get_property_value(TEXT).as_string() : STRING()));
            }
        }
        // Lets the widgets of this window go before the next is asked for; rows in view and those
        // filled without a request keep theirs.
        if (wanted_first >= 0)
            release_rows_out_of_view();
    }
    for (size_t c = 0; c < shown.size(); ++c)
        printer.add_to_column(1, int32_t(c), texts[c]);
    const TYPED_VALUE title = get_property_value(four_char_code("name"));
    switch (destination) {
    case 1: return printer.add_table_to_print_lines(title);
    case 2: return printer.write_html_table(title);
    case 3: return printer.write_text_table(title);
    }
    report_error_text(/*warning=*/true, "destination invalid in TABLE::table_send_to_printer_manager", NO_ERROR_CODE);
    return false;
}

// [SECTION] TABLE: layout

static constexpr uint32_t REQUEST_IN_PROGRESS = 0x100;
static constexpr uint32_t ALL_SIDES_LAYOUT = 15;
static constexpr uint32_t VERTICAL_LAYOUT = 12;

static APPEARANCE* shared_table_picture(int32_t index)
{
    static APPEARANCE* pictures[6] = {};
    static const char* const names[6] = { "table/stripe", "table/row", "table/row_hilight", "table/bullet",
        "table/heading/green/clickable/both", "table/row_navigated" };
    // Made at first use and shared by all tables for as long as the program runs, so a change to
    // one of them shows everywhere.
    if (!pictures[index])
        pictures[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    return pictures[index];
}

APPEARANCE* TABLE::get_stripe_image() { return shared_table_picture(0); }
APPEARANCE* TABLE::get_row_image() { return shared_table_picture(1); }
APPEARANCE* TABLE::get_row_hilight_image() { return shared_table_picture(2); }
APPEARANCE* TABLE::get_bullet_image() { return shared_table_picture(3); }
APPEARANCE* TABLE::get_heading_image() { return shared_table_picture(4); }
APPEARANCE* TABLE::get_row_navigated_image() { return shared_table_picture(5); }

void TABLE::create_scroll_bar()
{
    // A table has at most one bar, and none if no class is set for it. It carries no row or
    // column, so add_child() files it as an ordinary child.
    if (scroll_bar || !scroll_bar_class)
        return;
    PROPERTY_VALUE_LIST properties;
    properties.set(ID, TYPED_VALUE(four_char_code("VBAR")));
    scroll_bar = create_child(scroll_bar_class, properties);
}

RECTANGLE TABLE::get_content_rectangle() const
{
    RECTANGLE area = rectangle();
    if (has_table_flags(TABLE_FLAGS::FILL_TABLE))
        if (APPEARANCE* box = get_skin().get_default_appearance())
            box->get_content_rectangle(get_flags(), area, /*inward=*/true, /*apply_fixed=*/false);
    return area;
}

int16_t TABLE::bullet_width()
{
    if (!has_table_flags(TABLE_FLAGS::SHOW_BULLETS))
        return 0;
    APPEARANCE* bullet = get_bullet_image();
    return bullet ? bullet->get_width(get_flags()) : int16_t(0);
}

int32_t TABLE::right_reserve() const
{
    // Here a bar counts only while it is visible, since this is the room at the right that
    // headings and drawing leave or cover at the moment.
    if (scroll_bar && scroll_bar->is_visible())
        return std::max<int32_t>(right_margin, static_cast<SCROLL_BAR_BASE*>(scroll_bar)->get_body_width() + 5);
    return right_margin;
}

int32_t TABLE::available_width() const
{
    int32_t reserve = right_margin;
    // A bar counts here even when it is hidden, so the columns do not change their width when it
    // comes and goes. With a right margin of 4 and a bar of 16, max(4, 21) keeps 21 pixels free.
    if (scroll_bar)
        reserve = std::max<int32_t>(reserve, static_cast<SCROLL_BAR_BASE*>(scroll_bar)->get_body_width() + 5);
    const int32_t bullets = const_cast<TABLE*>(this)->bullet_width();
    return get_content_rectangle().width - reserve - bullets - left_margin;
}

uint16_t TABLE::fitting_height(int32_t absolute) const
{
    if (absolute < 0 || absolute >= int32_t(rows.size()))
        return default_row_height;
    const ROW& row = rows[size_t(absolute)];
    // An unfilled row stands in with the default height even if it is marked as hidden, and
    // number_rows() counts it in the same way. Once it is filled, being hidden makes it 0 high.
    if (!row.is_made() || !row.is_filled())
        return default_row_height;
    if (!row.is_shown())
        return 0;
    // With fixed-size rows every row without a height of its own has the
    // table's, so it is not written into each row at every layout.
    return fixed_size_rows && !row.has(ROW::FIXED_HEIGHT) ? row_height : row.height;
}

void TABLE::number_rows()
{
    if (!has_table_flags(RENUMBER_ROWS))
        return;
    for (int32_t i = 0; i < first_data_row && i < int32_t(rows.size()); ++i)
        rows[size_t(i)].shown_ordinal = -1;
    shown_data_rows = 0;
    first_shown_row = last_shown_row = -1;
    for (int32_t i = first_data_row; i < int32_t(rows.size()); ++i) {
        ROW& row = rows[size_t(i)];
        // A filled, hidden row gets no number. The others are counted through without gaps, so the
        // stripes alternate properly past hidden rows and the scroll range counts what can really
        // be seen.
        if (row.is_made() && row.is_filled() && !row.is_shown()) {
            row.shown_ordinal = -1;
            continue;
        }
        row.shown_ordinal = shown_data_rows;
        if (first_shown_row < 0)
            first_shown_row = i;
        last_shown_row = i;
        ++shown_data_rows;
    }
    table_flags.set(RENUMBER_ROWS, false);
}

void TABLE::lay_out_columns(int32_t available)
{
    LAYOUT& layout = *current_layout;
    const bool auto_hide = has_table_flags(TABLE_FLAGS::AUTO_HIDE_COLUMNS);
    if (auto_hide)
        for (const auto& column : layout.columns)
            column->auto_hidden = false;
    // Each round lays out the columns that are left; if they are too wide, all columns sharing the
    // highest hiding priority are hidden and it starts again. Three columns of 100 with priorities
    // 0, 1 and 2 need 300 of 250: the last one goes, and 200 fits. A round that does not return
    // hides at least one column, so the loop ends.
    for (;;) {
        visible_columns = 0;
        int32_t fixed_total = 0;
        int32_t weight_total = 0;
        int32_t running_total = 0;
        last_visible_column = -1;
        std::vector<COLUMN*> highest;
        for (int32_t i = 0; i < layout.column_count(); ++i) {
            COLUMN& column = *layout.columns[size_t(i)];
            column.visible_position = -1;
            if (!column.shown || column.auto_hidden)
                continue;
            if (visible_columns == 0)
                first_visible_column = i;
            column.allocated_width = column.width;
            // A width of 1 or more is in pixels. Otherwise the negative width is a weight for
            // sharing the free space, and the minimum width stands in for it when testing whether
            // the columns fit.
            if (column.width >= 1) {
                fixed_total += block_count * column.width;
                running_total += block_count * column.width;
            } else {
                weight_total += block_count * -column.width;
                running_total += block_count * column.minimum_width;
            }
            column.visible_position = visible_columns++;
            last_visible_column = i;
            const int16_t priority = int16_t(column.auto_hide_priority);
            if (!highest.empty() && priority > int16_t(highest[0]->auto_hide_priority))
                highest.clear();
            if (highest.empty() || priority == int16_t(highest[0]->auto_hide_priority))
                highest.push_back(&column);
        }
        layout.fixed_width_total = int16_t(fixed_total);
        layout.weight_total = int16_t(weight_total);
        if (!auto_hide || running_total <= available || highest.empty() || visible_columns == 0)
            return;
        for (COLUMN* column : highest)
            column->auto_hidden = true;
    }
}

void TABLE::stretch_columns(int32_t available)
{
    if (visible_columns == 0)
        return;
    LAYOUT& layout = *current_layout;
    // With 500 pixels, a spacing of 10 and widths 100, -1 and -2, 480 are free and 380 of them are
    // shared: 380 / 3 = 126 and 760 / 3 = 253. That makes 479, and the missing pixel goes to the
    // first column.
    const int32_t free_width = available - (visible_columns - 1) * column_spacing;
    const int32_t stretchable = free_width - layout.fixed_width_total;
    // The fixed columns already use all the room, so the weighted ones get nothing; dividing a
    // negative rest would give them negative widths.
    if (layout.weight_total != 0 && stretchable <= 0) {
        for (const auto& column : layout.columns)
            if (column->visible_position >= 0 && column->width < 0)
                column->allocated_width = 0;
        return;
    }
    for (const auto& column : layout.columns)
        if (column->visible_position >= 0 && column->width < 1 && layout.weight_total != 0)
            column->allocated_width = int16_t(stretchable * -column->width / layout.weight_total);
    int32_t used = 0;
    for (int32_t i = first_visible_column; i <= last_visible_column; ++i)
        used += layout.columns[size_t(i)]->allocated_width;
    int32_t remaining = free_width - block_count * used;
    // Deals the rest out one pixel at a time from the left, to fixed columns as well. Without
    // weighted columns, this is what widens the fixed ones to fill the table. The comparison with
    // 'before' ends the loop if a round hands out nothing.
    while (remaining > 0) {
        const int32_t before = remaining;
        for (int32_t i = first_visible_column; i <= last_visible_column && remaining > 0; ++i) {
            COLUMN& column = *layout.columns[size_t(i)];
            if (column.visible_position < 0)
                continue;
            ++column.allocated_width;
            remaining -= block_count;
        }
        if (remaining == before)
            break;
    }
}

int16_t TABLE::measure_row(const ROW_CELLS& row, bool data_row)
{
    int16_t height = 0;
    for (int32_t i = 0; i < int32_t(row.cells.size()) && i < current_layout->column_count(); ++i) {
        WIDGET* widget = row.cells[size_t(i)]->widget;
        if (!widget)
            continue;
        const COLUMN& column = *current_layout->columns[size_t(i)];
        int32_t width = column.allocated_width;
        const int32_t span = std::max<int32_t>(1, widget->get_property_value(COLUMN_SPAN).as_long());
        // A cell that spans columns is measured at their joint width, since text may need fewer
        // lines there.
        for (int32_t j = i + 1; j < i + span && j < current_layout->column_count(); ++j)
            width += current_layout->columns[size_t(j)]->allocated_width;
        const int32_t left = !data_row ? 0 : column.left == COLUMN::DEFAULT_INSET ? default_insets[0] : column.left;
        const int32_t right = !data_row ? 0 : column.right == COLUMN::DEFAULT_INSET ? default_insets[1] : column.right;
        const int32_t top = !data_row ? 0 : column.top == COLUMN::DEFAULT_INSET ? default_insets[2] : column.top;
        const int32_t bottom = !data_row ? 0 : column.bottom == COLUMN::DEFAULT_INSET ? default_insets[3] : column.bottom;
        // An aligned widget keeps its own width and is placed inside the cell later. Without an
        // alignment it fills the column less the insets.
        if (column.alignment.get_bits() == 0)
            widget->set_width(int16_t(width - left - right));
        // The widget sizes itself vertically to its width; its height then
        // says what the cell needs.
        EVENT layout(four_char_code("layo"), EVENT::NO_BUBBLE);
        layout.set(four_char_code("szng"), TYPED_VALUE(VERTICAL_LAYOUT));
        widget->handle_event(layout);
        const int32_t cell = widget->rectangle().height + top + bottom;
        const int32_t row_span = std::max<int32_t>(1, widget->get_property_value(ROW_SPACING).as_long());
        if (row_span > 1) {
            // A cell over several rows asks each for its share: 50 pixels over 2 rows need a
            // height of 25 in this one. The row is raised if it is lower and left alone otherwise.
            if (height * row_span < cell)
                height = int16_t(cell / row_span);
        } else {
            height = int16_t(std::max<int32_t>(height, cell));
        }
    }
    return height;
}

void TABLE::set_row_heights()
{
    // Only rows with widgets can be measured; a row without keeps the
    // height it had (or the default one until it was filled).
    const auto measured_height = [this](int32_t absolute) {
        const ROW& row = rows[size_t(absolute)];
        const ROW_CELLS* cells = cells_of(absolute);
        return cells && cells->has_widgets() ? measure_row(*cells, absolute >= first_data_row) : int16_t(row.height);
    };
    if (fixed_size_rows) {
        if (auto_size_rows) {
            int16_t measured = 0;
            // If all rows are known to have the same content, the headings and the first data row
            // are enough, which saves measuring the rest.
            const int32_t last = all_content_same_height ? std::min<int32_t>(first_data_row, int32_t(rows.size()) - 1)
                                                         : int32_t(rows.size()) - 1;
            for (int32_t i = 0; i <= last; ++i) {
                const ROW& row = rows[size_t(i)];
                const int16_t height = !row.is_made() || !row.is_filled() ? int16_t(default_row_height)
                    : !row.is_shown()                                    ? int16_t(0)
                    : row.has(ROW::FIXED_HEIGHT)                         ? int16_t(row.height)
                                                                         : measured_height(i);
                measured = std::max(measured, height);
            }
            measured = std::max<int16_t>(measured, 4);
            // The default height follows the measured one, so rows that are not filled yet take
            // the same room as the others.
            if (measured != row_height)
                row_height = default_row_height = uint16_t(measured);
        }
        return;
    }
    // Only rows with cells are walked, which in a long table are the few near the view. Each keeps
    // the height stored in its record after its widgets have gone.
    for (const auto& [handle, cells] : row_cells) {
        ROW& row = rows.by_handle(handle);
        if (row.is_made() && row.is_shown() && !row.has(ROW::FIXED_HEIGHT) && cells->has_widgets())
            row.height = uint16_t(measure_row(*cells, !is_heading_handle(handle)));
    }
}

void TABLE::set_top_row_limited(int32_t absolute)
{
    // The inner max() keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    top_row = std::clamp(absolute, first_data_row, std::max(first_data_row, maximum_top_row));
}

void TABLE::fit_rows()
{
    const RECTANGLE content = get_content_rectangle();
    int32_t available = content.height;
    for (int32_t i = 0; i < first_data_row; ++i)
        available -= fitting_height(i);
    const int32_t count = int32_t(rows.size());
    const int32_t data_rows = count - first_data_row;
    // Counts the rows that fit from top_row on, then works out the largest top row that still
    // fills the view. If the present one lies beyond that, it is pulled back and the count
    // repeated. The limit on attempts bounds the loop.
    for (int32_t attempt = 0; attempt < 4 * (count + 2); ++attempt) {
        rows_shown = 0;
        last_visible_row = top_row - 1;
        int32_t next = top_row;
        for (int32_t block = 0; block < block_count; ++block) {
            const int32_t start = next;
            // Starts one gap below zero, so the first row has none above it. With 100 pixels, rows
            // of 20 and a spacing of 2, y runs 20, 42, 64, 86; the next would end at 108, so 4
            // rows are shown.
            int32_t y = -row_spacing;
            while (next < count) {
                const int32_t height = fitting_height(next);
                if (height == 0) {
                    ++next;
                    continue;
                }
                if (y + row_spacing + height <= available) {
                    y += row_spacing + height;
                    ++rows_shown;
                    last_visible_row = next++;
                    continue;
                }
                // The row that fits only in part is either counted as shown, or the table gives up
                // the height left over, or the space stays empty.
                if (allow_half_rows) {
                    ++rows_shown;
                    last_visible_row = next++;
                } else if (fixed_size_rows && hide_half_rows && available - std::max(y, 0) > 0) {
                    const int32_t leftover = available - std::max(y, 0);
                    set_height(int16_t(rectangle().height - leftover));
                    available -= leftover;
                }
                break;
            }
            if (block < block_count - 1)
                next = std::max(next, start + data_rows / block_count + 1);
        }
        // The largest top row that still fills the view.
        const int32_t share_end
            = int32_t(double(data_rows) / block_count + 0.5) - 1 + first_data_row;
        int32_t reached = -1;
        int32_t total = -row_spacing;
        // Goes backwards from the last row and adds heights until the view is full. With 10 such
        // rows, no headings and room for 4, it stops with index 6 as the largest top row. Hidden
        // rows are passed without using room.
        for (int32_t i = std::min(share_end, count - 1); i >= first_data_row; --i) {
            const int32_t height = fitting_height(i);
            if (height != 0 && total + row_spacing + height > available)
                break;
            if (height != 0)
                total += row_spacing + height;
            reached = i;
        }
        // If not even the last row fits, the present top row stands.
        maximum_top_row = reached >= 0 ? reached : top_row;
        const int32_t limited = std::clamp(top_row, first_data_row, std::max(first_data_row, maximum_top_row));
        if (limited == top_row)
            break;
        top_row = limited;
    }
    update_scroll_bar();
}

void TABLE::update_scroll_bar()
{
    if (rows_shown < shown_data_rows) {
        // A row shown in part is not counted in the page while there is more below, so the last
        // row can still be scrolled fully into view.
        int32_t page = rows_shown;
        if (allow_half_rows && top_row < maximum_top_row)
            --page;
        set_top_row_limited(top_row);
        // With 10 rows to show and a page of 4 the range is 6, the same as the largest top row, so
        // the bar's end matches the table's. Page and maximum are set before the value, which has
        // to lie within them.
        int32_t range = shown_data_rows - page;
        if (block_count > 1)
            range = range / block_count + 1;
        if (range > 0 && scroll_bar) {
            scroll_bar->set_property(four_char_code("page"), TYPED_VALUE(page));
            scroll_bar->set_property(four_char_code("maxv"), TYPED_VALUE(range));
            scroll_bar->set_property(four_char_code("vlse"), TYPED_VALUE(to_relative(top_row)));
            scroll_bar->show();
            scroll_bar->enable();
        }
        return;
    }
    // Everything fits, so the view goes back to the first data row. A forced bar stays visible but
    // disabled.
    top_row = first_data_row;
    if (!scroll_bar)
        return;
    if (force_scroll_bar)
        scroll_bar->disable();
    else
        scroll_bar->hide();
}

void TABLE::layout_content(const RECTANGLE&)
{
    if (!current_layout)
        return;
    // The numbering comes first because the scroll bar's range depends on it, and the column
    // widths come before the row heights because text wraps by width.
    number_rows();
    const auto columns_pass = [this] {
        const int32_t available = available_width();
        lay_out_columns(available);
        stretch_columns(available);
    };
    const auto rows_pass = [this] {
        set_row_heights();
        fit_rows();
        // A restored position goes before a row to be scrolled to. rows_pass() needs one
        // fit_rows() beforehand, as that finds the limit the position is held to, and another
        // after the top row has changed.
        if (saved_top_row >= 0) {
            set_top_row_limited(saved_top_row);
            fit_rows();
        } else if (scroll_target >= first_data_row && scroll_target < int32_t(rows.size())) {
            // Rows may differ in height, so the number that fits changes with the top row, and one
            // step may not reach the target. It repeats until the top row stands still; the guard
            // bounds the number of turns.
            for (int32_t guard = 0; guard < int32_t(rows.size()) + 2; ++guard) {
                const int32_t before = top_row;
                if (scroll_target < top_row)
                    set_top_row_limited(scroll_target);
                else if (scroll_target >= top_row + rows_shown)
                    set_top_row_limited(scroll_target - rows_shown + 1);
                if (top_row == before)
                    break;
                fit_rows();
            }
        }
        saved_top_row = scroll_target = -1;
    };
    if (fixed_size_rows && !auto_size_rows) {
        columns_pass();
        rows_pass();
        return;
    }
    if (scroll_bar)
        scroll_bar->show();
    // Measured with the bar shown. If fitting the rows hides the bar, the pass is run once more,
    // and it is not run a third time.
    for (int32_t pass = 0; pass < 2; ++pass) {
        columns_pass();
        rows_pass();
        if (!scroll_bar || scroll_bar->is_visible())
            break;
    }
}

void TABLE::place_widget(WIDGET& widget, const COLUMN& column, RECTANGLE cell, bool data_row)
{
    if (data_row) {
        // An inset left at its default comes from default_insets, whose left and right values are
        // read from the heading. Headings themselves fill their cell without insets.
        const int32_t left = column.left == COLUMN::DEFAULT_INSET ? default_insets[0] : column.left;
        const int32_t right = column.right == COLUMN::DEFAULT_INSET ? default_insets[1] : column.right;
        const int32_t top = column.top == COLUMN::DEFAULT_INSET ? default_insets[2] : column.top;
        const int32_t bottom = column.bottom == COLUMN::DEFAULT_INSET ? default_insets[3] : column.bottom;
        cell = RECTANGLE(int16_t(cell.left + left), int16_t(cell.top + top), int16_t(cell.width - left - right),
            int16_t(cell.height - top - bottom));
    }
    RECTANGLE placed = cell;
    const uint32_t alignment = column.alignment.get_bits();
    if (alignment != 0) {
        EVENT layout(four_char_code("layo"), EVENT::NO_BUBBLE);
        layout.set(four_char_code("szng"), TYPED_VALUE(ALL_SIDES_LAYOUT));
        // The widget first takes the size it wants and is then moved inside the cell. In a cell
        // from x 10 with a width of 100, a centred widget of 40 starts at 10 + 60 / 2 = 40.
        widget.handle_event(layout);
        placed = widget.rectangle();
        if (alignment & ALIGNMENT_FLAGS::CENTRE_X)
            placed.left = int16_t(cell.left + (cell.width - placed.width) / 2);
        else if (alignment & ALIGNMENT_FLAGS::LEFT)
            placed.left = cell.left;
        else if (alignment & ALIGNMENT_FLAGS::RIGHT)
            placed.left = int16_t(cell.left + cell.width - placed.width);
        if (alignment & ALIGNMENT_FLAGS::CENTRE_Y)
            placed.top = int16_t(cell.top + (cell.height - placed.height) / 2);
        else if (alignment & ALIGNMENT_FLAGS::TOP)
            placed.top = cell.top;
        else if (alignment & ALIGNMENT_FLAGS::BOTTOM)
            placed.top = int16_t(cell.top + cell.height - placed.height);
        // Cuts the widget to its cell. One of 140 in the same cell would start at -10; the cut
        // puts it at 10 with a width of 100.
        const int32_t right = std::min<int32_t>(placed.left + placed.width, cell.left + cell.width);
        const int32_t bottom = std::min<int32_t>(placed.top + placed.height, cell.top + cell.height);
        placed.left = std::max(placed.left, cell.left);
        placed.top = std::max(placed.top, cell.top);
        placed.width = int16_t(std::max<int32_t>(0, right - placed.left));
        placed.height = int16_t(std::max<int32_t>(0, bottom - placed.top));
    }
    widget.set_layout_rectangle(placed);
    // Calls the base class on purpose: the table's own add_child() would take the widget for a new
    // cell and delete the one it finds there, which is this one.
    CONTAINER::add_child(&widget, /*initialise=*/true, -1);
}

int32_t TABLE::rows_per_block() const
{
    // Rounded, so 7 rows over 2 blocks give 4 to the first, and the last block takes what is left.
    return int32_t(double(rows_shown) / block_count + 0.5);
}

int16_t TABLE::place_rows(int32_t first, int32_t end, RECTANGLE area, bool heading_mode, int32_t limit,
    int32_t& request_first, int32_t& request_last)
{
    int16_t y = area.top;
    int32_t placed = 0;
    const int32_t left_offset = left_margin + (heading_mode ? 0 : bullet_width());
    for (int32_t absolute = first; absolute < end && absolute < int32_t(rows.size()); ++absolute) {
        if (!heading_mode && placed >= limit)
            break;
        // Makes the row if it is still an empty slot, so the owner can be asked for it by its
        // index. The reference is taken afterwards, because making a row can move the records.
        make_row(absolute);
        ROW& row = rows[size_t(absolute)];
        if (!row.is_shown() && row.is_filled())
            continue;
        ++placed;
        if ((!row.is_filled() || row.has(ROW::WIDGETS_WANTED)) && !row.has(ROW::FILL_REQUESTED)) {
            // Widens the range that position_rows() asks the owner for. FILL_REQUESTED keeps a row
            // from being asked for again in each layout if the owner does not answer. During a
            // running request the flag is left off, so a row that first comes into view in the
            // second placing is asked for by the next layout.
            request_first = request_first < 0 ? absolute : std::min(request_first, absolute);
            request_last = std::max(request_last, absolute);
            if (!has_table_flags(REQUEST_IN_PROGRESS))
                row.set(ROW::FILL_REQUESTED, true);
        }
        const int16_t height = int16_t(fitting_height(absolute));
        const ROW_CELLS* cells = cells_of(absolute);
        int32_t x = area.left + (heading_mode ? 0 : left_offset);
        for (int32_t i = first_visible_column;
             cells && i <= last_visible_column && i < int32_t(cells->cells.size()) && visible_columns > 0; ++i) {
            const COLUMN& column = *current_layout->columns[size_t(i)];
            if (column.visible_position < 0)
                continue;
            WIDGET* widget = cells->cells[size_t(i)]->widget;
            const int32_t span = widget ? std::max<int32_t>(1, widget->get_property_value(COLUMN_SPAN).as_long()) : 1;
            // Starts one gap below zero, so n columns count n - 1 gaps. Columns of 50 and 60 with
            // a spacing of 4 give -4 + 54 + 64 = 114.
            int32_t width = -column_spacing;
            for (int32_t j = i; j < i + span && j < current_layout->column_count(); ++j) {
                const COLUMN& spanned = *current_layout->columns[size_t(j)];
                if (spanned.visible_position >= 0)
                    width += spanned.allocated_width + column_spacing;
            }
            int32_t taken = width + column_spacing;
            if (heading_mode) {
                // Headings join without gaps: each also covers the spacing behind it, the first
                // reaches over the left margin and the bullets, and the last over the room kept at
                // the right.
                width += column_spacing;
                if (i == first_visible_column)
                    width += left_offset - column_spacing / 2;
                if (i + span - 1 >= last_visible_column)
                    width += right_reserve() - (column_spacing - column_spacing / 2);
                taken = width;
            }
            if (widget) {
                // Adds up the rows that the cell spans in the same way as the columns, leaving out
                // hidden ones.
                int32_t cell_height = -row_spacing;
                const int32_t row_span = std::max<int32_t>(1, widget->get_property_value(ROW_SPACING).as_long());
                for (int32_t k = absolute; k < absolute + row_span && k < int32_t(rows.size()); ++k)
                    if (rows[size_t(k)].is_shown())
                        cell_height += row_spacing + fitting_height(k);
                place_widget(*widget, column, RECTANGLE(int16_t(x), y, int16_t(width), int16_t(cell_height)),
                    !heading_mode);
            }
            x += taken;
            // The columns a cell spans were taken with it.
            i += span - 1;
        }
        y = int16_t(y + row_spacing + height);
    }
    return y;
}

void TABLE::position_rows()
{
    // Everything is detached and just what is in view is attached again, so the children of the
    // table are the visible cells and the bar. Widgets out of view stay with their rows.
    detach_children();
    const RECTANGLE content = get_content_rectangle();
    if (scroll_bar) {
        CONTAINER::add_child(scroll_bar, /*initialise=*/true, -1);
        if (scroll_bar->is_visible()) {
            const int16_t width = static_cast<SCROLL_BAR_BASE*>(scroll_bar)->get_body_width();
            // The bar runs beside the data rows alone, from below the heading to above the footer.
            const int32_t top = content.top + row_height * heading_present;
            const int32_t bottom = content.top + content.height - row_height * footer_present;
            scroll_bar->set_rectangle(RECTANGLE(int16_t(content.left + content.width - width), int16_t(top), width,
                int16_t(std::max<int32_t>(0, bottom - top))));
            static_cast<SCROLL_BAR_BASE*>(scroll_bar)->layout();
        }
    }
    if (!current_layout)
        return;
    set_top_row_limited(top_row);
    // First, so that their widgets can serve the rows coming into view.
    release_rows_out_of_view();
    const int16_t block_width = int16_t(content.width / block_count);
    int32_t request_first = -1;
    int32_t request_last = -1;
    RECTANGLE area(content.left, content.top, block_width, content.height);
    const int16_t below_heading
        = heading_present ? place_rows(0, heading_present, area, /*heading_mode=*/true, 0, request_first,
            request_last) : area.top;
    const auto place_data = [&] {
        if (rows_shown <= 0)
            return;
        // Each block takes its share of the visible rows, from top_row on, and the last one runs
        // to the last visible row. Drawing and hit testing divide the rows in the same way.
        const int32_t share = rows_per_block();
        RECTANGLE block(content.left, below_heading, block_width, content.height);
        for (int32_t b = 0; b < block_count; ++b) {
            const int32_t from = top_row + b * share;
            const int32_t to = b + 1 < block_count ? top_row + (b + 1) * share : last_visible_row + 1;
            place_rows(from, to, block, /*heading_mode=*/false, std::max(share, 1), request_first, request_last);
            block.left = int16_t(block.left + block_width);
        }
    };
    place_data();
    if (footer_present) {
        // Stored near the top but placed at the lower edge of the content.
        const int32_t footer = heading_present;
        const int16_t top = int16_t(content.top + content.height - fitting_height(footer));
        place_rows(footer, footer + 1, RECTANGLE(content.left, top, block_width, fitting_height(footer)),
            /*heading_mode=*/true, 0,
            request_first, request_last);
    }
    if (request_first >= 0 && !has_table_flags(REQUEST_IN_PROGRESS)) {
        // Keeps a layout that starts while the owner answers from sending a request of its own.
        // CELL_PLACED is cleared beforehand, so that afterwards it tells whether this very request
        // brought any cells.
        table_flags.set(REQUEST_IN_PROGRESS, true);
        table_flags.set(CELL_PLACED, false);
        request_rows(to_relative(request_first), to_relative(request_last), /*sort_keys_only=*/false);
        if (has_table_flags(CELL_PLACED)) {
            // The new cells may change heights, hidden rows and so the number of rows that fit.
            // All of that is worked out again before the rows are placed a second time, from an
            // empty child list.
            number_rows();
            set_row_heights();
            fit_rows();
            detach_children();
            if (scroll_bar)
                CONTAINER::add_child(scroll_bar, /*initialise=*/true, -1);
            int32_t unused_first = -1;
            int32_t unused_last = -1;
            if (heading_present)
                place_rows(0, heading_present, area, /*heading_mode=*/true, 0, unused_first, unused_last);
            request_first = request_last = -1;
            place_data();
        }
        table_flags.set(REQUEST_IN_PROGRESS | CELL_PLACED, false);
        // New widgets of the navigated row carry its mark.
        if (navigated_row >= 0)
            renew_row_marks();
    }
}

void TABLE::layout_rows()
{
    // Sorting comes first, since everything after it goes by absolute index. Without a layout
    // there are no columns to place, but the numbering is still brought up to date. The headings
    // are updated after the columns have been laid out and before they are placed.
    sort_rows();
    if (!current_layout) {
        number_rows();
        return;
    }
    layout_content(rectangle());
    update_headings();
    position_rows();
}

void TABLE::update_headings()
{
    if (!current_layout)
        return;
    for (int32_t absolute = 0; absolute < first_data_row && absolute < int32_t(rows.size()); ++absolute) {
        const ROW_CELLS* row = cells_of(absolute);
        if (!row)
            continue;
        for (int32_t i = first_visible_column; i <= last_visible_column && i < int32_t(row->cells.size()); ++i) {
            WIDGET* heading = row->cells[size_t(i)]->widget;
            const COLUMN& column = *current_layout->columns[size_t(i)];
            if (!heading || column.visible_position < 0)
                continue;
            const int32_t span = std::max<int32_t>(1, heading->get_property_value(COLUMN_SPAN).as_long());
            const bool first = i == first_visible_column;
            // The type tells the heading which ends it forms: 0 for the first, 1 in the middle, 2
            // for the last and 3 when it is both. A first heading that spans all the columns is
            // therefore 3.
            const bool reaches_last = i + span - 1 >= last_visible_column;
            const int32_t type = first ? (reaches_last ? 3 : 0) : (reaches_last ? 2 : 1);
            heading->set_property(COLUMN_CODE, TYPED_VALUE(i));
            heading->set_property(four_char_code("type"), TYPED_VALUE(type));
            heading->set_property(SORT_ORDER, TYPED_VALUE(column.sort_priority));
            if (column.sort_priority == 0)
                heading->set_property(SORT_ASCENDING, TYPED_VALUE(current_layout->ascending));
            // Each heading gets its own copy of the sort event with its column number; a click on
            // it comes back to the table as 'sort', where click_column() is called.
            EVENT click(*sort_event);
            click.set(COLUMN_CODE, TYPED_VALUE(i));
            heading->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(click)));
            if (column.sort_priority == COLUMN::SORT_DISABLED)
                heading->set_property(four_char_code("nvDI"), TYPED_VALUE(true));
        }
    }
}

int16_t TABLE::get_preferred_height()
{
    int32_t height = 0;
    number_rows();
    if (fixed_size_rows) {
        // One heading and 10 rows of 20 with a spacing of 2 give 11 * 22 - 2 = 240; the last row
        // has no gap below it.
        height = (first_data_row + shown_data_rows) * (row_height + row_spacing) - row_spacing;
    } else {
        int32_t last = last_shown_row >= 0 ? last_shown_row : first_data_row - 1;
        for (int32_t i = 0; i <= last; ++i) {
            const int32_t row = fitting_height(i);
            if (row != 0)
                height += row + row_spacing;
        }
        height -= row_spacing;
    }
    if (has_table_flags(TABLE_FLAGS::FILL_TABLE))
        if (APPEARANCE* box = get_skin().get_default_appearance()) {
            int16_t borders[6] = {};
            box->get_borders(get_flags(), borders);
            height += borders[1] + borders[3];
        }
    // Held well inside the range of a 16-bit number, which a long table would otherwise overflow.
    return int16_t(std::clamp<int32_t>(height, 0, 32000));
}

// [SECTION] TABLE: drawing and scrolling

void TABLE::draw_content(IMAGE_BASE& image)
{
    const uint32_t state = get_flags();
    if (has_table_flags(TABLE_FLAGS::FILL_TABLE))
        if (APPEARANCE* box = get_skin().get_default_appearance())
            box->draw(image, rectangle(), state);
    if (!current_layout)
        return;
    const RECTANGLE content = get_content_rectangle();
    RECTANGLE area(int16_t(content.left + left_margin), content.top,
        int16_t(content.width - left_margin - right_reserve()), content.height);
    // Drawn from back to front: the table's box, the column pictures, the heading, then each row
    // with its cells, stripe, highlight and bullet. The last column's picture runs on to the right
    // edge of the area.
    if (has_table_flags(TABLE_FLAGS::FILL_COLUMNS) && last_visible_column >= first_visible_column) {
        int32_t x = area.left + bullet_width();
        for (int32_t i = first_visible_column; i <= last_visible_column; ++i) {
            const COLUMN& column = *current_layout->columns[size_t(i)];
            if (column.visible_position < 0)
                continue;
            const int32_t right = i == last_visible_column ? area.left + area.width : x + column.allocated_width;
            if (column.appearance)
                column.appearance->draw(
                    image, RECTANGLE(int16_t(x), content.top, int16_t(right - x), content.height), state);
            x += column.allocated_width + column_spacing;
        }
    }
    // The heading picture runs across the headings, which end with the
    // last column: the room a hidden scroll bar keeps stays clear, so that
    // the heading lines up with the rows below it.
    int32_t headings_right = area.left + bullet_width() + right_reserve() - column_spacing;
    for (int32_t i = first_visible_column; i <= last_visible_column; ++i)
        if (current_layout->columns[size_t(i)]->visible_position >= 0)
            headings_right += current_layout->columns[size_t(i)]->allocated_width + column_spacing;
    const int16_t headings_width = int16_t(std::clamp<int32_t>(headings_right - content.left, 0, content.width));
    int16_t y = area.top;
    for (int32_t i = 0; i < heading_present && i < int32_t(rows.size()); ++i) {
        if (APPEARANCE* heading = get_heading_image())
            heading->draw(image, RECTANGLE(content.left, y, headings_width, int16_t(fitting_height(i))), state);
        y = int16_t(y + fitting_height(i));
    }
    if (rows_shown <= 0)
        return;
    const int16_t bullets = bullet_width();
    const int16_t block_width = int16_t(area.width / block_count);
    const int32_t share = rows_per_block();
    // Rows without any of these decorations are skipped quickly, unless they are selected.
    const bool decorate = (table_flags.get_bits()
                              & (TABLE_FLAGS::FILL_ROWS | TABLE_FLAGS::FILL_CUSTOM_ROWS | TABLE_FLAGS::STRIPE_ROWS
                                  | TABLE_FLAGS::SHOW_BULLETS))
        != 0;
    for (int32_t b = 0; b < block_count; ++b) {
        const int32_t from = top_row + b * share;
        const int32_t to = b + 1 < block_count ? top_row + (b + 1) * share : last_visible_row + 1;
        int16_t row_y = y;
        const int16_t block_left = int16_t(area.left + b * block_width);
        for (int32_t absolute = from; absolute < to && absolute < int32_t(rows.size()); ++absolute) {
            const ROW& record = rows[size_t(absolute)];
            const ROW_CELLS* row = cells_of(absolute);
            if (record.is_made() && record.is_filled() && !record.is_shown())
                continue;
            const int16_t height = int16_t(fitting_height(absolute));
            const RECTANGLE row_area(block_left, row_y, block_width, height);
            const bool selected = record.has(ROW::SELECTED);
            if (row && !selected && has_table_flags(TABLE_FLAGS::FILL_CELLS)) {
                int32_t x = block_left + bullets;
                for (int32_t i = first_visible_column; i <= last_visible_column; ++i) {
                    const COLUMN& column = *current_layout->columns[size_t(i)];
                    if (column.visible_position < 0)
                        continue;
                    const CELL* cell = row->cell_at(i);
                    if (column.allocated_width != 0 && cell && cell->widget)
                        draw_box_style(image, RECTANGLE(int16_t(x), row_y, column.allocated_width, int16_t(row_height)),
                            80, COLOUR::from_named_colour(SYMBOL(cell->selected ? "selection" : "black")), 1.0,
                            nullptr);
                    x += column.allocated_width + column_spacing;
                }
            }
            if (decorate || selected) {
                // A row's own appearance takes the place of the common row picture, provided that
                // rows or custom rows are to be filled.
                if (row && row->appearance
                    && (has_table_flags(TABLE_FLAGS::FILL_ROWS) || has_table_flags(TABLE_FLAGS::FILL_CUSTOM_ROWS)))
                    row->appearance->draw(image, row_area, state);
                else if (has_table_flags(TABLE_FLAGS::FILL_ROWS))
                    if (APPEARANCE* picture = get_row_image())
                        picture->draw(image, row_area, state);
                // Goes by the number among the shown rows and not by the index, so the stripes
                // still alternate when a row between them is hidden.
                if (has_table_flags(TABLE_FLAGS::STRIPE_ROWS) && record.is_made() && record.shown_ordinal % 2 == 0)
                    if (APPEARANCE* picture = get_stripe_image())
                        picture->draw(image, row_area, state);
                if (selected && has_table_flags(TABLE_FLAGS::SELECT_ROWS))
                    if (APPEARANCE* picture = get_row_hilight_image())
                        picture->draw(image, row_area, state);
                if (bullets > 0 && record.is_made() && !record.has(ROW::CANT_SELECT))
                    if (APPEARANCE* bullet = get_bullet_image()) {
                        const uint32_t bullet_state = selected ? state | SELECTED : state;
                        const int16_t bullet_height = bullet->get_height(bullet_state);
                        // Centred in the row: a bullet of 10 in a row of 20 starts 5 below its
                        // top. It is measured in the state it is drawn in, as a selected bullet
                        // may have another size.
                        bullet->draw(image,
                            RECTANGLE(block_left, int16_t(row_y + (height - bullet_height) / 2),
                                bullet->get_width(bullet_state), bullet_height),
                            bullet_state);
                    }
            }
            // The row the arrow keys rest on, while the table holds the
            // screen's navigation.
            if (absolute == navigated_row && !heading_navigation && has_flags(NAVIGATION_TARGET))
                if (APPEARANCE* picture = get_row_navigated_image())
                    picture->draw(image, row_area, state);
            row_y = int16_t(row_y + row_spacing + height);
        }
    }
}

void TABLE::scroll_up(int32_t count)
{
    // A hidden bar means that all rows fit, so there is nowhere to scroll. The new top row is held
    // inside its limits, which is why callers may pass the whole row count.
    if (!scroll_bar || !scroll_bar->is_visible())
        return;
    set_top_row_limited(top_row - count);
    update_scroll_bar();
    position_rows();
    invalidate();
}

void TABLE::scroll_down(int32_t count)
{
    if (!scroll_bar || !scroll_bar->is_visible())
        return;
    set_top_row_limited(top_row + count);
    // Counts the rows that fit from the new top row before they are placed, as last_visible_row
    // has to follow the move.
    layout_content(rectangle());
    update_scroll_bar();
    position_rows();
    invalidate();
}

void TABLE::bring_row_into_view(int32_t absolute)
{
    // Nothing to do for a row in view. Otherwise the row is only noted as the target, and
    // layout_content() turns it into a top row, so several calls before one layout end at the last
    // row named.
    if (rows_shown > 0 && absolute >= top_row && absolute <= last_visible_row)
        return;
    make_row(absolute);
    scroll_target = absolute;
    ask_for_layout();
}
