#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/panel_framework/list_event_links.h"
#include "database/editor/widget_class.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"

#include <cstdint>

class DATA_ITEM_LIST;
class TABLE;

// DATA_ITEM_PANEL ('dtip'): a choice list shown as a table of clickable
// record names, with a name filter box, a button for the full filter
// dialog and a heading "<title>: (<shown> of <in the table>)". The editor
// screen shows the current page's list in one; the record choosers and the
// record picker use it too, with links of their own.
//
// Layout "data item": the table 'ditt' (select event 'dtis', double click
// 'dtid'), the filter box 'filt' ('fchg' on change, 'fret' on Return), the
// filter controls 'fltc' with the filter dialog's button ('fdop') and its
// marker 'ftob', and the titled box 'tblc' that carries the heading.
//
// The rows are made lazily: the table is told how many there are and asks
// for the ones it shows ('gtrd' with 'frmr' and 'torw').
//
// Ctrl+Z in the filter box, once typed in, takes back what was typed and
// never reaches the database's undo.
//
// When the link goes out: the select link ('sele', by default 'itsl' to
// the parent) is sent only when the user picks a row (a click, the keys or,
// on a page's chooser, Return after them, a double click) or the owner sets
// 'slct'. Showing or refreshing the list
// selects its current entry silently: a chooser that wrote its old choice
// back after every refresh would turn an undo into a new edit.
class DATA_ITEM_PANEL : public CONTAINER {
public:
    static constexpr uint32_t FORGET_LIST = four_char_code("rdil");
    static constexpr uint32_t RECORDS_CHANGED = four_char_code("dtiu");
    static constexpr uint32_t TABLE_ID = four_char_code("ditt");
    static constexpr uint32_t FILTER_BOX = four_char_code("filt");
    static constexpr uint32_t FILTER_CONTROLS = four_char_code("fltc");
    static constexpr uint32_t FILTER_MARKER = four_char_code("ftob");
    static constexpr uint32_t HEADING_BOX = four_char_code("tblc");

    enum class LINK : uint8_t { QUIET, SEND };
    enum class SCROLL : uint8_t { NO, YES };

    TQ_WIDGET_CLASS(DATA_ITEM_PANEL)
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The table's, the filter box's and the filter dialog's commands.
    virtual bool handle_list_command(uint32_t id, EVENT& event);

    // False for null. Otherwise the panel keeps the list (not owned) and
    // shows it: the filter controls when it has a filter, its name rule in
    // the box, the rows, its current entry selected, the heading.
    bool set_data_item_list(DATA_ITEM_LIST* list);
    DATA_ITEM_LIST* get_data_item_list() const { return list; }

    // The entry becomes the list's current one and its row the table's
    // selection (scrolled to); an id not in the list clears the selection.
    bool select_item(int32_t id, SCROLL scroll, LINK link);
    // The rows again from the list (rebuilt first when stale); the current
    // entry selected quietly.
    bool fill_rows();
    // The row's clickable name; the sort value is the entry's place in the
    // list, which is in name order already, so that a sort by the name
    // heading compares numbers.
    bool fill_row(const STRING& text, int32_t id, int32_t row, int32_t sort_value = 0);
    // The heading, "<title>: (<shown> of <in the table>)", on the box and
    // as the table's 'name', which titles the list when it is printed.
    bool show_filter_count(const STRING& title);
    bool set_filter_text(const STRING& text);
    // The keys to the search box, its text selected whole, so that what
    // the user types replaces the last search, which the list keeps until
    // then; nothing while the box is not shown (a list without a filter).
    void give_keys_to_search_box();

    TABLE* get_table();

    // The event to the message handler of every record list below the
    // container ('dtiu', 'rdil').
    static void send_to_every_list(CONTAINER& below, EVENT& event);

    // [SECTION] As a record page's chooser
    //
    // A record page shows its choice lists in a panel of its own, opened by
    // a chooser button ('opnr' names it while the list is open). The list
    // keeps clear of that button whatever place the page's layout gives it,
    // and it closes, through the page's close event 'dilc', when its page
    // is hidden, when the page shows another record and on Escape. A click
    // on its highlighted row (the record the field holds) picks that record
    // as a click on any other row does, rather than taking the highlight
    // off and picking nothing. The keys only mark a row there (the arrows,
    // Page Up and Down, Home and End): browsing the list stores nothing;
    // Return in its search box picks the row marked, a click or a double
    // click the row clicked, and Escape, closing it, picks none.

    // A list on a record page (not the editor's record list, not the
    // picker dialog's).
    bool is_page_chooser() const;
    // An open chooser sends 'dilc' to its page, which pops its button out
    // and hides it. True when it was open.
    bool close_chooser();
    // Closes every open chooser below the container; true when one was.
    static bool close_choosers(CONTAINER& below);
    // Where the layout would put the list, moved into the part of a
    // scrolling page in sight and off the button that opened it.
    void set_layout_rectangle(const RECTANGLE& asked) override;

private:
    void forget_children();

    bool init();
    bool on_key(EVENT& event);
    bool fill_row_range(const EVENT& request);
    void rebuild_list();
    void show_list_filter_text();
    void show_heading();
    STRING filter_count_heading(const STRING& title) const;
    bool on_data_item_update(const EVENT& update);
    bool on_table_selection(const EVENT& event);
    bool on_double_click();
    bool open_filter_dialog();
    bool on_filter_dialog_answer(const EVENT& answer);
    void send_link(EVENT_LINK& link, int32_t id);

    LAYOUT_CHILD<> table { TABLE_ID };
    LAYOUT_CHILD<> filter_box { FILTER_BOX };
    LAYOUT_CHILD<> filter_controls { FILTER_CONTROLS };
    LAYOUT_CHILD<> filter_marker { FILTER_MARKER };
    LAYOUT_CHILD<> heading_box { HEADING_BOX };
    LIST_EVENT_LINKS list_links { four_char_code("prnt") };
    DATA_ITEM_LIST* list = nullptr;
    bool multi_select = false;
    bool show_border = true;
    STRING scroll_bar_class;
    bool initialised = false;
    // The chooser button the open list was opened by; 0 when none.
    uint32_t opener = 0;
    // The filter box typed in since the list was given or a row clicked:
    // Ctrl+Z there then stays the box's.
    bool filter_typed_in = false;
    // A page chooser's row the keys marked and Return has not picked yet;
    // NO_MARK for none.
    static constexpr int32_t NO_MARK = -1;
    int32_t marked_by_keys = NO_MARK;
    // The rectangle the layout last asked for, and whether the list stands
    // elsewhere, moved into sight or off its button.
    RECTANGLE laid_out;
    bool moved_from_layout = false;
};
