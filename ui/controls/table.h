#pragma once
#include "tqos/containers/finder.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/property_link.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/skin/forward.h"
#include "ui/widgets/container.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class PERSISTENT_CLASS_INFO;
class TABLE;

// One table row, as every row keeps it whether or not it has widgets: what
// layout, sorting and selection need. A table of a quarter of a million
// rows holds one of these per row in one array and makes cell widgets only
// for the rows in view (and for rows whose owner placed widgets unasked).
// `index` is the absolute index the row was created at and never changes
// when the rows are sorted, so an owner can map a row back to its own list
// ('indx').
struct ROW {
    static constexpr uint32_t NO_ID = 0x4E554C4C; // 'NULL'

    enum FLAGS : uint16_t {
        MADE = 0x1,                // not a missing slot
        FILLED = 0x2,              // the owner filled it ('intd'), with widgets or with sort keys
        FILL_REQUESTED = 0x4,      // asked for once ('gtda')
        SELECTED = 0x8,
        HIDDEN = 0x10,             // 'hidn'
        FIXED_HEIGHT = 0x20,       // a height was given with 'rowh'
        CANT_SELECT = 0x40,        // '!sel'
        NAVIGATION_DISABLED = 0x80, // 'nvDI'
        // Filled in answer to a request: its widgets may go when it leaves
        // the view, and are asked for again when it comes back.
        FILLED_ON_REQUEST = 0x100,
        // Filled, but without widgets: asked for before it is shown.
        WIDGETS_WANTED = 0x200,
    };

    uint32_t id = NO_ID;
    int32_t index = 0;
    int32_t shown_ordinal = -1;
    uint16_t height = 0;
    uint16_t flags = 0;
    // Cells exist for the columns below this, with or without a widget.
    uint16_t cell_count = 0;

    bool has(uint16_t mask) const { return (flags & mask) != 0; }
    void set(uint16_t mask, bool on) { flags = uint16_t(on ? flags | mask : flags & ~mask); }
    bool is_made() const { return has(MADE); }
    bool is_filled() const { return has(FILLED); }
    bool is_shown() const { return !has(HIDDEN); }
};

// The rows in table order, over records kept by handle. A row keeps its
// handle from when its slot is made until it is removed, so sorting
// reorders the handles and moves no row; everything else kept per row (its
// sort keys, widgets, selection) is found by handle and never moves either.
class ROW_LIST {
public:
    size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }
    // By absolute index.
    ROW& operator[](size_t absolute) { return records[size_t(order[absolute])]; }
    const ROW& operator[](size_t absolute) const { return records[size_t(order[absolute])]; }
    int32_t handle_at(size_t absolute) const { return order[absolute]; }
    ROW& by_handle(int32_t handle) { return records[size_t(handle)]; }
    const ROW& by_handle(int32_t handle) const { return records[size_t(handle)]; }
    // Handles run below this.
    size_t handle_limit() const { return records.size(); }
    // The absolute index of a handle, -1 when it has no place; a walk over
    // the order, for the few rows asked about.
    int32_t place_of(int32_t handle) const;
    // Grows to `count` slots of missing rows.
    void grow(size_t count);
    // A missing row's slot comes in at an absolute index; answers its handle.
    int32_t insert(size_t absolute);
    // Takes the slot out; its handle is free for a later slot.
    void erase(size_t absolute);
    // The slots from `absolute` on go; their handles are free.
    void truncate(size_t absolute);
    std::vector<int32_t>& get_order() { return order; }
    void clear();

private:
    int32_t new_handle();

    std::vector<ROW> records;
    std::vector<int32_t> order;
    std::vector<int32_t> free_handles;
};

// One cell widget of a row that has widgets.
class CELL {
public:
    ~CELL();
    // Forgets the widget, deleting it after the tick.
    void delete_widget();

    WIDGET* widget = nullptr;
    bool selected = false;
    CELL* next_selected = nullptr;
    // What the table made the widget from (its class and the codes of its
    // properties), so that a widget let go by a row that left the view can
    // serve another row of the column; null for a widget the owner made.
    const PERSISTENT_CLASS_INFO* made_from = nullptr;
    uint64_t made_with = 0;
};

// What a row holds beyond its record, only while it has any of it: its cell
// widgets, properties of its own, appearance and drag handler.
class ROW_CELLS {
public:
    ROW_CELLS();
    ~ROW_CELLS();

    PROPERTY_VALUE_LIST properties;
    std::vector<std::unique_ptr<CELL>> cells;
    // The row's own skin appearance, made when one of its properties is set.
    std::unique_ptr<APPEARANCE> appearance;
    uint32_t drag_drop_handler = ROW::NO_ID;

    CELL* cell_at(int32_t column) const
    {
        return column >= 0 && column < int32_t(cells.size()) ? cells[size_t(column)].get() : nullptr;
    }
    bool has_widgets() const;
    // Nothing of its own beyond widgets.
    bool holds_only_widgets() const
    {
        return properties.get_count() == 0 && !appearance && drag_drop_handler == ROW::NO_ID;
    }
};

// A sort text held by its shared record: 8 bytes, moved without touching
// the record's count, so that sorting moves texts as cheaply as numbers.
// Empty without a record.
class KEY_TEXT {
public:
    KEY_TEXT() = default;
    KEY_TEXT(KEY_TEXT&& other) noexcept : record(other.record) { other.record = nullptr; }
    KEY_TEXT& operator=(KEY_TEXT&& other) noexcept
    {
        std::swap(record, other.record);
        return *this;
    }
    ~KEY_TEXT() { clear(); }

    void assign(const STRING& text);
    void clear();
    // Asks for the text's record ahead of reading it.
    void prefetch() const { __builtin_prefetch(record); }
    // Valid until any text next changes.
    std::u16string_view view() const
    {
        return record ? std::u16string_view(record->characters, record->length) : std::u16string_view();
    }

private:
    COMMON_STRING<char16_t>* record = nullptr;
};

// The sort keys of one column's cells, by row handle: the numeric sort
// value ('sort', 'srto') and the sort text ('stxt'). A row in view reads
// them from its widgets when first needed; a row out of view keeps them
// after its widgets have gone, or was given them without widgets.
struct COLUMN_KEYS {
    enum STATE : uint8_t {
        VALUE_KNOWN = 0x1,
        TEXT_KNOWN = 0x2,
        // The cell has a widget, or keys given for one: it sorts among the
        // cells with widgets.
        KEYED = 0x4,
    };
    std::vector<int32_t> values;
    std::vector<KEY_TEXT> texts;
    std::vector<uint8_t> states;

    size_t size() const { return states.size(); }
    void resize(size_t count);
};

// One column of a layout.
class COLUMN {
public:
    static constexpr int32_t NOT_SORTED = 10000;
    static constexpr int32_t SORT_DISABLED = 100001;
    static constexpr uint16_t DEFAULT_INSET = 65535;

    COLUMN();
    ~COLUMN();

    uint32_t id = ROW::NO_ID;
    int32_t index = 0;
    int32_t visible_position = -1;
    int32_t sort_priority = NOT_SORTED;
    // > 0 pixels; <= 0 a share of the free width with weight -width.
    int16_t width = 0;
    int16_t allocated_width = 0;
    int16_t minimum_width = 0;
    uint16_t left = DEFAULT_INSET;
    uint16_t right = DEFAULT_INSET;
    uint16_t top = DEFAULT_INSET;
    uint16_t bottom = DEFAULT_INSET;
    PROPERTY_VALUE_LIST properties;
    ALIGNMENT_FLAGS alignment;
    bool ascending = true;
    bool shown = true;
    bool auto_hidden = false;
    uint16_t auto_hide_priority = 0;
    bool stored_flag = false;
    // The column's own skin appearance, drawn as its strip with
    // "fill_columns".
    std::unique_ptr<APPEARANCE> appearance;

    bool takes_part_in_sort() const { return sort_priority != NOT_SORTED && sort_priority != SORT_DISABLED; }
};

// A column layout: the columns in display order and the same columns in
// sort-priority order.
class LAYOUT {
public:
    std::vector<std::unique_ptr<COLUMN>> columns;
    std::vector<COLUMN*> sort_order;
    int32_t sorted_count = 0;
    bool ascending = true;
    int16_t fixed_width_total = 0;
    int16_t weight_total = 0;

    int32_t column_count() const { return int32_t(columns.size()); }
    COLUMN* column_at(int32_t index) const
    {
        return index >= 0 && index < column_count() ? columns[size_t(index)].get() : nullptr;
    }
    // A heading click: exclusive makes the column the only sort column (or
    // reverses the direction when it already is the primary one); added
    // toggles it in or out of the sort.
    void click_column(int32_t column_index, bool exclusive);
};

// Orders columns by sort priority.
class LAYOUT_SORTER : public SORTER<COLUMN*> {
public:
    int compare(COLUMN* const* a, COLUMN* const* b) override;
};

// Orders rows (by absolute index) by the sorted columns of the table's
// layout, then by row id, then by creation index. The order is strict and
// total: a row equals only itself, so any sort algorithm may use it. The
// keys are read from the table's key arrays, which TABLE::sort_rows makes
// known first.
class ROW_SORTER : public SORTER<int32_t> {
public:
    ROW_SORTER(const TABLE& table, bool ascending);
    int compare(const int32_t* a, const int32_t* b) override { return compare_rows(*a, *b); }
    // Rows by absolute index.
    int compare_rows(int32_t a, int32_t b) const;
    // Rows by handle.
    int compare_handles(int32_t a, int32_t b) const;

    // The sort text of a cell widget ('stxt').
    static STRING read_sort_text(WIDGET* widget);

private:
    int compare_column(const COLUMN& column, int32_t a, int32_t b) const;
    int compare_identity(int32_t a, int32_t b) const;

    const TABLE& table;
    int32_t sorted_count;
    int before;
    int after;
};

// TABLE ('tabl'): rows of cell widgets under a column layout, with
// optional heading and footer rows, sorting by columns and row selection.
// Its owner works through rows, columns and cells; the table owns the cell
// widgets. Rows may be missing or unfilled: before a row is needed the
// table sends itself 'gtrd' with 'frmr' and 'torw', which passes up to the
// owner.
//
// The table makes only what it shows. Every row keeps a small record (ROW)
// and, per sorted column, its sort keys (COLUMN_KEYS) in flat arrays; cell
// widgets exist for the rows in view. A row the owner filled on request
// gives its widgets up when it leaves the view and is asked for again when
// it comes back; widgets the table made with create_cell_widget then serve
// the rows coming into view (see there). Rows whose widgets the owner
// placed unasked keep them. Before sorting, the table asks for the rows it
// has no keys for with 'gtrd' carrying 'srtk' ("sort keys only") = true: an
// owner may then give each cell's keys with set_cell_sort_key instead of
// making widgets, and rows filled either way sort alike.
//
// 'frmr' and 'torw' name places in the current order. Once the rows were
// sorted, the row at a place is the one made at its 'indx'
// (get_row_property), which tells the owner what to show there.
//
// Row arguments: 0 and above count data rows; a negative value is the
// complement of an absolute index (-1 the heading, -2 the footer after a
// heading).
class TABLE : public CONTAINER {
public:
    // Unnamed bits kept with the named flags.
    static constexpr uint32_t HEADING_INSETS_TAKEN = 0x80;
    static constexpr uint32_t CELL_PLACED = 0x200;
    static constexpr uint32_t RENUMBER_ROWS = 0x80000;
    // The code of a 'gtrd' that asks only for sort keys.
    static constexpr uint32_t SORT_KEYS_ONLY = 0x7372746B; // 'srtk'

    TABLE();
    ~TABLE() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    void add_child(WIDGET* widget, bool initialise, int32_t index) override;
    void add_default_properties(PROPERTY_VALUE_LIST& list) const override;

    // [SECTION] Rows, columns and cells
    //
    // A cell widget made here may be one the table made before for another
    // row of the same column, from the same class and the same property
    // codes, that left the view: the given properties (and the column's
    // defaults) are set on it again. A caller that changes a cell widget
    // afterwards in other ways changes it for this row only while the row
    // is in view.
    WIDGET* create_cell_widget(
        int32_t column, int32_t row, const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties);
    WIDGET* create_cell_widget_sorted(int32_t column, int32_t row, const PERSISTENT_CLASS_INFO* info,
        const PROPERTY_VALUE_LIST& properties, int32_t sort_value);
    WIDGET* create_cell_widget_by_name(
        int32_t column, int32_t row, const char* class_name, const PROPERTY_VALUE_LIST& properties);
    // A cell's sort keys without a widget, in answer to a 'gtrd' for sort
    // keys: the row counts as filled, sorts as if a widget with this
    // 'srto' and 'stxt' were there, and its widgets are asked for when it
    // comes into view. False outside the layout.
    bool set_cell_sort_key(int32_t column, int32_t row, int32_t value, const STRING& text);
    WIDGET* get_cell_widget(int32_t column, int32_t row) const;
    int32_t get_row_count() const { return int32_t(rows.size()); }
    int32_t get_column_count() const;
    int32_t find_row_by_id(uint32_t wanted) const;
    int32_t find_row_containing_widget(const WIDGET* widget) const;
    int32_t find_column_by_id(uint32_t wanted, bool include_hidden) const;
    bool set_row_property(int32_t row, PROPERTY_CODE code, const TYPED_VALUE& value);
    bool get_row_property(int32_t row, PROPERTY_CODE code, TYPED_VALUE& out) const;
    bool set_column_property(int32_t column, PROPERTY_CODE code, const TYPED_VALUE& value);
    bool get_column_property(int32_t column, PROPERTY_CODE code, TYPED_VALUE& out) const;
    void set_column_properties(int32_t column, const PROPERTY_VALUE_LIST& properties);
    void set_column_default(int32_t column, PROPERTY_CODE code, const TYPED_VALUE& value);
    int32_t remove_row(int32_t row);
    void remove_all_rows();
    // Every row goes; with keep_layouts the columns and the sort stay, and
    // the rows the owner adds next are sorted as the headings say.
    void clear(bool keep_layouts);
    // Makes the row at an absolute index when missing; false for a
    // negative index.
    bool make_row(int32_t absolute);
    // The record of a row argument, or null for a missing row. Valid until
    // the rows next change.
    const ROW* find_row(int32_t row) const;
    bool row_exists(int32_t row) const { return find_row(row) != nullptr; }
    // The widgets and own properties of the row at an absolute index, or
    // null while it has none.
    ROW_CELLS* cells_of(int32_t absolute) const;
    int32_t to_absolute(int32_t row) const { return row >= 0 ? first_data_row + row : ~row; }
    // The row argument of an absolute index.
    int32_t to_relative(int32_t absolute) const
    {
        return absolute >= first_data_row ? absolute - first_data_row : ~absolute;
    }
    // Rows that hold cell widgets now: the rows in view, and rows whose
    // owner placed widgets unasked.
    int32_t count_rows_with_widgets() const;

    // [SECTION] Sorting
    void sort_rows();
    bool get_sort_state(TYPED_VALUE& out) const;
    void set_sort_state(const TYPED_VALUE& state);
    void apply_default_sort(const TYPED_VALUE& which);
    // Sorting's first step: every data row is made and the keys of the
    // sorted columns known, the owner asked for the rows it has not filled.
    void make_sort_keys_known();

    // [SECTION] Selection
    //
    // Selected rows form a chain, newest first. The select event ('sele',
    // by default 'itsl' to the parent) carries the newest selected row as
    // {'id  ', 'indx', 'item'} under 'slct', and 'bkey' true when the keys
    // moved the selection (an owner that stores a row on a click may take
    // such a row as marked alone). A row or cell whose '!sel' is true is
    // never selected.
    static constexpr PROPERTY_CODE SELECTED_BY_KEYS = four_char_code("bkey");
    void clear_selection();
    // Rows by absolute index; a missing row is made.
    void toggle_row_selection(int32_t absolute, bool keep_others, bool extend, bool quiet);
    void select_row(int32_t row, bool quiet);
    void select_all_rows();
    void select_rows_by_id(const TYPED_VALUE& value, bool quiet);
    void toggle_cell_selection(CELL* cell, bool keep_others, bool extend, bool quiet);
    uint32_t get_first_selected_row_id() const;
    bool get_first_selected_row(TYPED_VALUE& out) const;
    void get_selected_rows(TYPED_LIST& out) const;
    int32_t count_selected_rows() const;
    // The relative row of the newest selected row, -1 when none.
    int32_t get_first_selected_row() const;
    // The absolute row and the column at a point; false outside the data
    // rows (a heading row still reports its index).
    bool hit_test(COORDINATE point, int32_t& absolute, int32_t& column) const;

    // [SECTION] Keyboard navigation
    //
    // Directions 1 up, 2 down, 3 left, 4 right. The navigated row's cell
    // widgets carry NAVIGATED_ROW_MARK; in the heading row the navigated
    // heading carries NAVIGATION_TARGET. The navigate event ('nvFO')
    // carries the navigated row (absolute) as 'slct'.
    static constexpr uint32_t NAVIGATION_TARGET = 0x40000000;
    static constexpr uint32_t NAVIGATED_ROW_MARK = 0x80000000;
    int32_t next_navigable_row(int32_t start, int32_t direction) const;
    int32_t can_navigate_within(int32_t direction) override;
    void navigate_within(int32_t direction) override;
    bool get_navigation_state(TYPED_VALUE& out) override;
    bool set_navigation_state(const TYPED_VALUE& state) override;
    // Navigable through the table's own description, else through the
    // cells of the navigated heading or row (every row without
    // "navigate_rows").
    bool is_navigable() override;
    // With "navigate_cells" the walk goes cell by cell from the navigated
    // cell, with "navigate_rows" row by row; otherwise the container's.
    bool find_visible_widget_forward(WIDGET_ITERATOR& iterator) override;
    bool find_visible_widget_backward(WIDGET_ITERATOR& iterator) override;
    // The row actions of 'nvRW' for the navigated row.
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    // Brings the navigated row into view when "scroll_to_selection" is set.
    void scroll_to_selection();
    int32_t get_navigated_cell_row() const { return navigated_cell_row; }
    int32_t get_navigated_cell_column() const { return navigated_cell_column; }
    int32_t get_navigated_row() const { return navigated_row; }
    int32_t get_navigated_column() const { return navigated_column; }
    bool is_heading_navigation() const { return heading_navigation; }

    // [SECTION] Printing
    //
    // Printable now: "printable", visible and with at least one row. The
    // visible columns go to the print manager, titled by the headings;
    // the owner is asked for every row it has not filled, and rows it
    // still leaves unfilled are left out. Destinations: 1 the
    // printer, 2 an HTML page, 3 a text page.
    bool is_printable_now() const;
    bool print_table(int32_t destination);

    // [SECTION] Layout, drawing and scrolling
    //
    // The layout pass: sorts when needed, lays the columns and rows out in
    // the rectangle and places the cell widgets of the rows in view.
    void layout_rows();
    void layout_content(const RECTANGLE& area);
    void position_rows();
    void fit_rows();
    RECTANGLE get_content_rectangle() const;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    void scroll_up(int32_t count);
    void scroll_down(int32_t count);
    void bring_row_into_view(int32_t absolute);

    virtual APPEARANCE* get_stripe_image();
    virtual APPEARANCE* get_row_image();
    virtual APPEARANCE* get_row_hilight_image();
    virtual APPEARANCE* get_bullet_image();
    virtual APPEARANCE* get_heading_image();
    virtual APPEARANCE* get_row_navigated_image();

    uint16_t get_row_spacing() const { return row_spacing; }
    int32_t get_rows_shown() const { return rows_shown; }
    int32_t get_top_row() const { return top_row; }
    int32_t get_last_visible_row() const { return last_visible_row; }
    int32_t get_maximum_top_row() const { return maximum_top_row; }
    int32_t get_shown_data_rows() const { return shown_data_rows; }
    WIDGET* get_scroll_bar() const { return scroll_bar; }
    uint16_t get_row_height() const { return row_height; }

    uint32_t get_table_flags() const { return table_flags.get_bits(); }
    bool has_table_flags(uint32_t mask) const { return (table_flags.get_bits() & mask) == mask; }
    LAYOUT* get_current_layout() const { return current_layout; }
    int32_t get_first_data_row() const { return first_data_row; }
    uint8_t get_block_count() const { return block_count; }
    bool has_heading() const { return heading_present != 0; }
    bool has_footer() const { return footer_present != 0; }
    int16_t get_left_margin() const { return left_margin; }
    int16_t get_right_margin() const { return right_margin; }

private:
    // A widget the table made that a row gave up, waiting to serve another
    // row of its column.
    struct SPARE_WIDGET {
        WIDGET* widget;
        int32_t column;
        const PERSISTENT_CLASS_INFO* made_from;
        uint64_t made_with;
    };

    void build_layout(const STRING& widths);
    void set_column_display_properties(const TYPED_LIST& entries);
    void set_headings(const TYPED_LIST& values, bool footers);
    void detach_children();
    void ask_for_layout();
    void request_rows(int32_t from_row, int32_t to_row, bool sort_keys_only);
    bool delete_row_widgets(ROW_CELLS& cells);
    void forget_selection();
    void create_scroll_bar();
    void shown_handling();
    void renew_row_marks();
    void move_navigated_column(int32_t direction);
    bool ask_cell_navigable(int32_t column_index, WIDGET* widget);
    bool offer_cell(WIDGET_ITERATOR& iterator, WIDGET* widget, bool forward);
    bool find_navigated(WIDGET_ITERATOR& iterator, bool forward);
    // Drag rows by handle.
    WIDGET* drag_handler(int32_t handle) const;
    bool pass_drag(int32_t handle, uint32_t id, const EVENT& incoming);
    bool handle_drag(uint32_t id, EVENT& event);
    void hidden_handling();
    PROPERTY_VALUE_LIST describe_row(int32_t absolute, bool with_initialised) const;
    void send_selection_event();
    bool handle_click(EVENT& event);
    bool handle_key(EVENT& event);
    // Whether an edit box in one of the cells has the keys.
    bool is_typing_in_a_cell() const;
    void select_by_step(int32_t step);
    void number_rows();
    void lay_out_columns(int32_t available);
    void stretch_columns(int32_t available);
    void set_row_heights();
    int16_t measure_row(const ROW_CELLS& cells, bool data_row);
    uint16_t fitting_height(int32_t absolute) const;
    void update_scroll_bar();
    int32_t available_width() const;
    int16_t bullet_width();
    int32_t right_reserve() const;
    int32_t rows_per_block() const;
    // Places rows from `first` up to (not including) `end` from the top of
    // `area`; heading mode spans the whole width. Rows whose widgets are
    // wanted are gathered into [request_first, request_last].
    int16_t place_rows(int32_t first, int32_t end, RECTANGLE area, bool heading_mode, int32_t limit,
        int32_t& request_first, int32_t& request_last);
    void place_widget(WIDGET& widget, const COLUMN& column, RECTANGLE cell, bool data_row);
    void set_top_row_limited(int32_t absolute);
    // Tells each heading its column, position, sort state and click event.
    void update_headings();

    // [SECTION] Row storage
    int32_t handle_at(int32_t absolute) const
    {
        return absolute >= 0 && absolute < int32_t(rows.size()) ? rows.handle_at(size_t(absolute)) : -1;
    }
    ROW_CELLS* cells_by_handle(int32_t handle) const;
    ROW_CELLS& own_cells(int32_t absolute);
    CELL* cell_at(int32_t absolute, int32_t column) const;
    COLUMN_KEYS& keys_of(int32_t column);
    // Reads the keys of a cell with a widget that are not yet known.
    void learn_keys(int32_t handle, int32_t column, const CELL& cell);
    // Forgets a cell's keys (its widget went or changed).
    void forget_keys(int32_t handle, int32_t column);
    // Everything kept by a handle whose row went.
    void forget_handle(int32_t handle);
    // Whether a handle's row is a heading or footer row.
    bool is_heading_handle(int32_t handle) const;
    // Rows filled on request that are out of view give up their widgets.
    void release_rows_out_of_view();
    void release_row_widgets(int32_t handle, ROW_CELLS& cells);
    WIDGET* take_spare_widget(int32_t column, const PERSISTENT_CLASS_INFO* info, uint64_t made_with);
    void delete_spare_widgets();
    void sort_data_rows();
    // Reads the unknown keys of the sorted columns' cells with widgets.
    void learn_widget_keys();

    friend class ROW_SORTER;

    TABLE_FLAGS table_flags { TABLE_FLAGS::FILL_CELLS };
    std::vector<std::unique_ptr<LAYOUT>> layouts;
    LAYOUT* current_layout = nullptr;
    ROW_LIST rows;
    // By row handle.
    std::unordered_map<int32_t, std::unique_ptr<ROW_CELLS>> row_cells;
    // By column, then by row handle.
    std::vector<COLUMN_KEYS> column_keys;
    std::vector<SPARE_WIDGET> spare_widgets;
    // Every data row is made and filled (so has its keys) as far as sorting
    // knows; cleared by whatever could change that.
    bool every_row_keyed = false;
    // The range a request in progress asked for (absolute), -1 when none.
    int32_t requested_first = -1;
    int32_t requested_last = -1;
    uint8_t block_count = 1;
    int32_t first_data_row = 0;
    int32_t rows_shown = 0;
    int32_t top_row = 0;
    int32_t last_visible_row = -1;
    int32_t maximum_top_row = 0;
    int32_t scroll_target = -1;
    int32_t saved_top_row = -1;
    bool default_sort_pending = false;
    TYPED_VALUE default_sort_column;
    EVENT* sort_event = nullptr;
    const PERSISTENT_CLASS_INFO* heading_class = nullptr;
    const PERSISTENT_CLASS_INFO* footer_class = nullptr;
    int32_t heading_present = 0;
    int32_t footer_present = 0;
    bool force_scroll_bar = false;
    uint16_t row_height = 0;
    uint16_t default_row_height = 0;
    uint16_t column_spacing = 0;
    uint16_t row_spacing = 0;
    // The selected rows by handle, oldest first; each also carries
    // ROW::SELECTED.
    std::vector<int32_t> selected_rows;
    CELL* selected_cells = nullptr;
    EVENT_LINK select_link { EVENT_LINK::SELECT, EVENT::TARGET_PARENT };
    // While a key moves the selection: its select events say so.
    bool selecting_by_keys = false;
    EVENT_LINK double_click_link { EVENT_LINK::DOUBLE_CLICK };
    EVENT_LINK navigate_link { four_char_code("nvFO") };
    int32_t navigated_row = -1;
    int32_t navigated_cell_row = -1;
    int32_t navigated_cell_column = -1;
    bool heading_navigation = false;
    int32_t navigated_column = -1;
    TYPED_LIST column_navigation;
    int16_t left_margin = 0;
    int16_t right_margin = 0;
    uint16_t default_insets[4] = {};
    // Drag rows by handle, -1 for none.
    int32_t drag_row = -1;
    int32_t row_under_drag = -1;
    int32_t served_drag_row = -1;
    WIDGET* scroll_bar = nullptr;
    const PERSISTENT_CLASS_INFO* scroll_bar_class = nullptr;
    int32_t shown_data_rows = 0;
    int32_t first_shown_row = -1;
    int32_t last_shown_row = -1;
    int32_t visible_columns = 0;
    int32_t first_visible_column = 0;
    int32_t last_visible_column = -1;
    bool allow_half_rows = false;
    bool hide_half_rows = false;
    bool fixed_size_rows = true;
    bool auto_size_rows = false;
    bool all_content_same_height = true;
    bool counted_as_printable = false;
};
