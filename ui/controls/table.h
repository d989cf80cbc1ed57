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
#include <vector>

class PERSISTENT_CLASS_INFO;

// One cell of a table row: the widget shown there (owned) and its cached
// numeric sort value.
class CELL {
public:
    ~CELL();
    // Forgets the widget, deleting it after the tick.
    void delete_widget();

    WIDGET* widget = nullptr;
    int32_t sort_value = 0;
    bool selected = false;
    bool sort_value_known = false;
    // The widget's sort text ('stxt'), kept like the sort value.
    STRING sort_text;
    bool sort_text_known = false;
    CELL* next_selected = nullptr;
};

// One table row. `index` is the absolute index the row was created at and
// never changes when the rows are sorted, so an owner can map a row back to
// its own list ('indx').
class ROW {
public:
    static constexpr uint32_t NO_ID = 0x4E554C4C; // 'NULL'

    ROW();
    ~ROW();

    uint16_t height = 0;
    PROPERTY_VALUE_LIST properties;
    std::vector<std::unique_ptr<CELL>> cells;
    bool selected = false;
    bool shown = true;
    bool fixed_height = false;
    int32_t index = 0;
    int32_t shown_ordinal = -1;
    uint32_t id = NO_ID;
    ROW* next_selected = nullptr;
    uint32_t drag_drop_handler = NO_ID;
    // The row's own skin appearance, made when one of its properties is set.
    std::unique_ptr<APPEARANCE> appearance;

    // False until the owner filled the row ('intd').
    bool is_filled() const { return properties.get_bool(four_char_code("intd")); }
    CELL* cell_at(int32_t column) const
    {
        return column >= 0 && column < int32_t(cells.size()) ? cells[size_t(column)].get() : nullptr;
    }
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

// Orders rows by the sorted columns of a layout, then by row id, then by
// creation index. The order is strict and total: a row equals only itself,
// so any sort algorithm may use it.
class ROW_SORTER : public SORTER<ROW*> {
public:
    ROW_SORTER(const std::vector<COLUMN*>& sort_order, int32_t sorted_count, bool ascending);
    int compare(ROW* const* a, ROW* const* b) override;
    int compare_rows(const ROW* a, const ROW* b);

    // The sort text of a cell widget ('stxt').
    static STRING read_sort_text(WIDGET* widget);

private:

    const std::vector<COLUMN*>& sort_order;
    int32_t sorted_count;
    int before;
    int after;
};

// TABLE ('tabl'): rows of cell widgets under a column layout, with
// optional heading and footer rows, sorting by columns and row selection.
// Its owner works through rows, columns and cells; the table owns the cell
// widgets. Rows may be missing (null) or unfilled: before a row is needed
// the table sends itself 'gtrd' with 'frmr' and 'torw', which passes up to
// the owner.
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
    WIDGET* create_cell_widget(
        int32_t column, int32_t row, const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties);
    WIDGET* create_cell_widget_sorted(int32_t column, int32_t row, const PERSISTENT_CLASS_INFO* info,
        const PROPERTY_VALUE_LIST& properties, int32_t sort_value);
    WIDGET* create_cell_widget_by_name(
        int32_t column, int32_t row, const char* class_name, const PROPERTY_VALUE_LIST& properties);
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
    void clear(bool keep_layouts);
    // The row at an absolute index, made when missing.
    ROW* get_row_at(int32_t absolute);
    // The row of a row argument, or null.
    ROW* find_row(int32_t row) const;
    int32_t to_absolute(int32_t row) const { return row >= 0 ? first_data_row + row : ~row; }
    // The row argument of an absolute index.
    int32_t to_relative(int32_t absolute) const
    {
        return absolute >= first_data_row ? absolute - first_data_row : ~absolute;
    }

    // [SECTION] Sorting
    void sort_rows();
    bool get_sort_state(TYPED_VALUE& out) const;
    void set_sort_state(const TYPED_VALUE& state);
    void apply_default_sort(const TYPED_VALUE& which);

    // [SECTION] Selection
    //
    // Selected rows form a chain, newest first. The select event ('sele',
    // by default 'itsl' to the parent) carries the newest selected row as
    // {'id  ', 'indx', 'item'} under 'slct'. A row or cell whose '!sel' is
    // true is never selected.
    void clear_selection();
    void toggle_row_selection(ROW* row, bool keep_others, bool extend, bool quiet);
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
    // rows the owner never filled are left out. Destinations: 1 the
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
    void build_layout(const STRING& widths);
    void set_column_display_properties(const TYPED_LIST& entries);
    void set_headings(const TYPED_LIST& values, bool footers);
    void detach_children();
    void ask_for_layout();
    void request_rows(int32_t from_row, int32_t to_row);
    bool delete_row_widgets(ROW& row);
    void forget_selection();
    void create_scroll_bar();
    void shown_handling();
    void renew_row_marks();
    void move_navigated_column(int32_t direction);
    bool ask_cell_navigable(int32_t column_index, WIDGET* widget);
    bool offer_cell(WIDGET_ITERATOR& iterator, WIDGET* widget, bool forward);
    bool find_navigated(WIDGET_ITERATOR& iterator, bool forward);
    WIDGET* drag_handler(ROW* row) const;
    bool pass_drag(ROW* row, uint32_t id, const EVENT& incoming);
    bool handle_drag(uint32_t id, EVENT& event);
    void hidden_handling();
    PROPERTY_VALUE_LIST describe_row(const ROW& row, bool with_initialised) const;
    int32_t absolute_of(const ROW* row) const;
    void send_selection_event();
    bool handle_click(EVENT& event);
    bool handle_key(EVENT& event);
    void select_by_step(int32_t step);
    void number_rows();
    void lay_out_columns(int32_t available);
    void stretch_columns(int32_t available);
    void set_row_heights();
    int16_t measure_row(ROW& row, bool data_row);
    uint16_t fitting_height(int32_t absolute) const;
    void update_scroll_bar();
    int32_t available_width() const;
    int16_t bullet_width();
    int32_t right_reserve() const;
    int32_t rows_per_block() const;
    // Places rows from `first` up to (not including) `end` from the top of
    // `area`; heading mode spans the whole width. Unfilled rows are
    // gathered into [request_first, request_last].
    int16_t place_rows(int32_t first, int32_t end, RECTANGLE area, bool heading_mode, int32_t limit,
        int32_t& request_first, int32_t& request_last);
    void place_widget(WIDGET& widget, const COLUMN& column, RECTANGLE cell, bool data_row);
    void set_top_row_limited(int32_t absolute);
    // Tells each heading its column, position, sort state and click event.
    void update_headings();

    TABLE_FLAGS table_flags { TABLE_FLAGS::FILL_CELLS };
    std::vector<std::unique_ptr<LAYOUT>> layouts;
    LAYOUT* current_layout = nullptr;
    std::vector<std::unique_ptr<ROW>> rows;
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
    ROW* selected_rows = nullptr;
    CELL* selected_cells = nullptr;
    EVENT_LINK select_link { EVENT_LINK::SELECT, EVENT::TARGET_PARENT };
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
    ROW* drag_row = nullptr;
    ROW* row_under_drag = nullptr;
    ROW* served_drag_row = nullptr;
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
