/*
 * Runs the help browser as an exchange of messages between the dialog and its page panel.
 * load_page only hands a name to the panel; the panel answers during that call with 'URLC' for the
 * page it leaves and 'URLU' for the page it shows, and handle_message then stores the scroll
 * position, moves the history and refreshes title, buttons and list selections. The history
 * position therefore moves only once a page has been shown. list_choice is raised around a load
 * from the index or the results and tells these answers to leave the row chosen and to skip the
 * old scroll position.
 */
#include "ui/help/html_help_dialog.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/window.h"
#include "ui/controls/table.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/help/help_page_rows.h"
#include "ui/help/help_pages.h"
#include "ui/help/html_search_words.h"

static constexpr PROPERTY_CODE URL = four_char_code("url ");
static constexpr PROPERTY_CODE TOP = four_char_code("top ");
static constexpr PROPERTY_CODE HISTORY_STEP = four_char_code("hist");
static constexpr PROPERTY_CODE KEY_CODE = four_char_code("code");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
// Not SELECTED: inside a widget that name is the widget flag 0x10.
static constexpr PROPERTY_CODE PRESSED_IN = four_char_code("sltd");
static constexpr uint32_t PANEL = four_char_code("htmp");
static constexpr uint32_t BACK = four_char_code("hprv");
static constexpr uint32_t FORWARD = four_char_code("hnxt");
static constexpr uint32_t SEARCH_TEXT = four_char_code("htst");
// The 'hist' values that step_history accepts; with any other value it finds no page and answers
// false.
static constexpr int32_t STEP_BACK = -3;
static constexpr int32_t STEP_FORWARD = -2;

// Indexed by CHILD, so the order here must follow that enum: CHILD_IDS[RESULTS], entry 2, is
// 'hsrs'.
static constexpr uint32_t CHILD_IDS[] = {
    four_char_code("htsp"), four_char_code("hscc"), four_char_code("hsrs"), four_char_code("hnsr"),
    four_char_code("htip"), four_char_code("hirs"), four_char_code("htlt"),
};

HTML_HELP_DIALOG::HTML_HELP_DIALOG() : DIALOG(1)
{
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("html help"));
    set_width(760);
    set_height(560);
}

HTML_HELP_DIALOG::~HTML_HELP_DIALOG() = default;

const PERSISTENT_CLASS_INFO& HTML_HELP_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<HTML_HELP_DIALOG>::instance(four_char_code("hthd"), four_char_code("widg"),
        "HTML_HELP_DIALOG");
}

// [SECTION] Children

WIDGET* HTML_HELP_DIALOG::cached_child(CHILD which)
{
    // Once kept, the pointer is answered without another look, so these children must live as long
    // as the dialog uses them. Callers test for null, as the layout may lack a child.
    CACHED_CHILD& child = children[which];
    if (child.looked_up)
        return child.widget;
    child.widget = find_child(CHILD_IDS[which]);
    // Before the layout is loaded nothing is there to find yet.
    child.looked_up = has_flags(LAYOUT_FILE_LOADED);
    return child.widget;
}

TABLE* HTML_HELP_DIALOG::cached_table(CHILD which)
{
    // Null both for a missing child and for one that is not a TABLE, so callers need a single
    // test.
    return dynamic_cast<TABLE*>(cached_child(which));
}

void HTML_HELP_DIALOG::clear_list_selections()
{
    for (const CHILD which : { RESULTS, INDEX })
        if (TABLE* table = cached_table(which))
            table->clear_selection();
}

// [SECTION] Pages and history

void HTML_HELP_DIALOG::load_page(const STRING& name)
{
    set_child_value(PANEL, TYPED_VALUE(name));
}

// Only asks for the neighbouring page by name; the position itself moves when the panel's 'URLU'
// comes back and handle_message finds that name in the history. With three pages and position 1, a
// step back loads item 0. Without a neighbour wanted stays -1, for which the history answers null.
bool HTML_HELP_DIALOG::step_history(int32_t step)
{
    int32_t wanted = -1;
    if (step == STEP_BACK && history.can_go_back())
        wanted = history.get_current_position() - 1;
    else if (step == STEP_FORWARD && history.can_go_forward())
        wanted = history.get_current_position() + 1;
    const HTML_HISTORY_ITEM* item = history.get(wanted);
    if (!item)
        return false;
    load_page(item->get_name());
    return true;
}

// Needs a current history item; refresh checks for one before it calls.
void HTML_HELP_DIALOG::update_title()
{
    // The dialog's own title has to be read before the first page title overwrites the same
    // property, or a page without a title would show the title of an earlier one.
    if (!base_title_taken) {
        base_title = get_property_value(TITLE).as_string();
        base_title_taken = true;
    }
    STRING title = get_help_page_title(history.get_current_item()->get_name());
    if (title.is_empty())
        title = base_title;
    set_property(TITLE, TYPED_VALUE(title));
    if (WIDGET* label = cached_child(TITLE_LABEL))
        label->set_property(TEXT, TYPED_VALUE(title));
}

// Runs while the panel is still inside its load. The panel just stores the 'top ' it is given here
// and scrolls in its next layout pass.
void HTML_HELP_DIALOG::refresh()
{
    const HTML_HISTORY_ITEM* item = history.get_current_item();
    if (!item)
        return;
    set_child_property(BACK, DISABLED, TYPED_VALUE(!history.can_go_back()));
    set_child_property(FORWARD, DISABLED, TYPED_VALUE(!history.can_go_forward()));
    // A page chosen from a list shows from its top.
    if (!list_choice)
        set_child_property(PANEL, TOP, TYPED_VALUE(item->get_scroll_position()));
    select_current_page();
    update_title();
}

void HTML_HELP_DIALOG::select_current_page()
{
    const HTML_HISTORY_ITEM* item = history.get_current_item();
    if (!item)
        return;
    for (const CHILD which : { RESULTS, INDEX })
        if (TABLE* table = cached_table(which))
            select_help_page_rows(*table, item->get_name());
}

// With no page selected nothing is loaded and the view stays as it is.
void HTML_HELP_DIALOG::load_selected_row(CHILD which)
{
    TABLE* table = cached_table(which);
    const STRING page = table ? get_selected_help_page(*table) : STRING();
    if (page.is_empty())
        return;
    // The panel answers at once; a page it could not show must not leave the
    // flag to the next page shown.
    list_choice = true;
    load_page(page);
    list_choice = false;
}

// [SECTION] Search

void HTML_HELP_DIALOG::search()
{
    TABLE* results = cached_table(RESULTS);
    if (!results)
        return;
    // The old rows go even for an empty query, which leaves an empty list and the 'hnsr' text as
    // it was.
    results->remove_all_rows();
    STRING query = get_child_text(SEARCH_TEXT);
    if (query.is_empty())
        return;
    query.to_lower();
    // Every search reads the pages again, so it always finds what they say
    // now.
    HTML_SEARCH_WORD_LIST words;
    scan_help_keywords(words);
    HTML_FILE_LIST pages;
    words.find_pages(query, pages);
    if (WIDGET* none = cached_child(NO_RESULTS))
        none->set_shown(pages.get_count() == 0);
    for (int32_t row = 0; row < pages.get_count(); ++row) {
        const STRING& page = pages.get(row);
        add_help_page_row(*results, row, get_help_page_title(page), get_help_page_description(page), page);
    }
}

// [SECTION] Messages

bool HTML_HELP_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    // Comes before 'URLU', so the current item is still the page being left. The selection is kept
    // when it is what started the load.
    case four_char_code("URLC"):
        // A page the panel could not show never became an item.
        if (HTML_HISTORY_ITEM* item = history.get_current_item())
            item->set_scroll_position(event.get(TOP).as_long());
        if (!list_choice)
            clear_list_selections();
        break;
    case four_char_code("URLU"): {
        const STRING name = event.get(URL).as_string();
        const int32_t known = history.find(name);
        // A known page becomes current where it stands, so each name is in the history once: with
        // A, B, C and B current, going to A moves to position 0 and keeps C, while a new page D
        // gives A, B, D.
        if (known >= 0)
            history.set_current(known);
        else
            history.add(new HTML_HISTORY_ITEM(name));
        // refresh reads list_choice, so the flag is cleared after it.
        refresh();
        list_choice = false;
        return true;
    }
    case four_char_code("IURL"):
        if (!event.has(HISTORY_STEP))
            break;
        step_history(event.get(HISTORY_STEP).as_long());
        return true;
    case four_char_code("keyp"): {
        const int32_t code = event.get(KEY_CODE).as_long();
        // An arrow key is used up only when there was a page to step to; otherwise DIALOG gets it.
        if ((code == int32_t(INPUT_EVENT::KEY_LEFT) && step_history(STEP_BACK))
            || (code == int32_t(INPUT_EVENT::KEY_RIGHT) && step_history(STEP_FORWARD)))
            return true;
        break;
    }
    case four_char_code("iitm"): load_selected_row(INDEX); return true;
    case four_char_code("sitm"): load_selected_row(RESULTS); return true;
    case four_char_code("HTMS"):
        search();
        if (WIDGET* index = cached_child(INDEX_AREA))
            index->hide();
        if (WIDGET* results = cached_child(SEARCH_AREA))
            results->show();
        // The page on view stands out among the pages listed.
        select_current_page();
        return true;
    // Closes the results and toggles the index; the break lets DIALOG see the message as well.
    case four_char_code("hidx"):
        if (WIDGET* results = cached_child(SEARCH_AREA))
            results->hide();
        if (WIDGET* index = cached_child(INDEX_AREA))
            index->set_shown(!index->is_visible());
        select_current_page();
        break;
    case four_char_code("HIPC"):
        if (WIDGET* index = cached_child(INDEX_AREA)) {
            index->hide();
            index->set_property(PRESSED_IN, TYPED_VALUE(false));
        }
        return true;
    case four_char_code("HSPC"):
        if (WIDGET* results = cached_child(SEARCH_AREA))
            results->hide();
        if (WIDGET* control = cached_child(SEARCH_CONTROL))
            control->set_property(PRESSED_IN, TYPED_VALUE(false));
        return true;
    }
    return DIALOG::handle_message(id, event);
}

// [SECTION] Opening

HTML_HELP_DIALOG* open_help_dialog(const STRING& page)
{
    PROPERTY_VALUE_LIST properties;
    STRING title;
    title.assign_translated("Help");
    properties.set(TITLE, TYPED_VALUE(title));
    auto* dialog = dynamic_cast<HTML_HELP_DIALOG*>(create_widget_from_class(&HTML_HELP_DIALOG::class_info(), properties));
    if (!dialog)
        return nullptr;
    // On failure the dialog is deleted here, so a null answer leaves the caller nothing to delete.
    if (!dialog->show_modal()) {
        delete dialog;
        return nullptr;
    }
    dialog->set_button_reply(DIALOG::OK, DIALOG::OK);
    // Loaded after show_modal has succeeded, so no page is read for a dialog that cannot appear.
    dialog->load_page(page.is_empty() ? STRING(HTML_HELP_DIALOG::START_PAGE) : page);
    return dialog;
}
