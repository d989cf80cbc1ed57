/*
 * Shows the about, disclaimer and legal texts and leads from them to the editor or back. 'init'
 * drops the cached layout children, fills the texts and sets the globals, and only then passes to
 * the base class; later messages change the page, go back or open the editor. One flag,
 * fresh_start, decides whether the done button is hidden, what 'dbld' says and whether the editor
 * may be reached through the history, so it has to be right before 'init' arrives.
 */
#include "database/editor/screens/info_screen.h"

#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/text/string.h"
#include "ui/screens/screen_state.h"

using namespace widget_property;

namespace {

// The texts of the pages. Argument 1 is the season year the databases are
// made for, argument 2 the year the editor's work began.
constexpr int32_t SEASON_YEAR = 2006;
constexpr int32_t FIRST_YEAR = 2005;

// The text is handed to translated_text with its placeholder still in it, and the year goes in
// afterwards. A translation therefore has to keep <%number#1> where the year belongs.
constexpr const char* ABOUT_TEXT
    = "Corvane Data Editor opens the database of a football-management game and lets you change every kind of "
      "record in it: people and their contracts, clubs and their teams, nations, continents, cities, stadiums, "
      "competitions, awards, sponsors, media, injuries, languages and currencies. Every change can be undone and "
      "redone, and the files are written back in the game's own format for the <%number#1> season.\n\n"
      "The editor needs a screen of at least 1024 by 768 pixels and enough memory to hold the whole database. "
      "A full database holds several hundred thousand people, so loading and saving it takes a few moments, and "
      "the longest lists take a moment to sort and to filter.";

constexpr const char* DISCLAIMER_TEXT
    = "Please read the editor's guidelines before you change a database: a change that breaks the rules of the "
      "game's world, such as a player with two clubs or a competition without teams, can make a game started "
      "from the <%number#1> database behave strangely.\n\n"
      "Keep a copy of your database folder. The editor can back up the files it opens, and it never writes over "
      "a file before the new one is complete, but you use it at your own risk: the people who make the editor "
      "accept no liability for lost data, damaged saved games or any other loss that comes from its use.";

// The one text that uses both years: "<%number#2>-<%number#1>" becomes "2005-2006". The closing
// blank line separates it from the next legal part, since fill_info_texts joins the three parts
// with nothing between them.
constexpr const char* LEGAL_RIGHTS_TEXT
    = "Corvane Data Editor, copyright <%number#2>-<%number#1> the Corvane editor project. The editor, its skin, "
      "its pictures and its texts were written for this program; no part of them is taken from another "
      "product.\n\n";

constexpr const char* LEGAL_USE_TEXT
    = "You may use the editor to view and change the databases you are entitled to use. Whoever holds the "
      "rights in a database keeps them when the editor changes it, and the editor claims no rights in the "
      "records you make or change with it.\n\n";

constexpr const char* LEGAL_WARRANTY_TEXT
    = "The sample database that comes with the editor is fictional: its clubs, players, officials, stadiums, "
      "competitions and organisations are invented, and any likeness to real ones is coincidence. The makers of "
      "the editor give no warranty about the names, facts or figures held in any database, the sample "
      "included.";

// Works on its own copy of the text and always offers both numbers, 2006 for argument 1 and 2005
// for argument 2, though most texts use only the first or neither.
STRING with_years(STRING text)
{
    text.substitute_number(1, SEASON_YEAR);
    text.substitute_number(2, FIRST_YEAR);
    return text;
}

} // namespace

INFO_SCREEN::INFO_SCREEN(START start) : GLOBAL_SCREEN(SCREEN_ID), fresh_start(start == START::FRESH) { }

INFO_SCREEN::~INFO_SCREEN() = default;

// 'SUBO' is answered here and does not reach the base, because the title box must change with the
// page. 'init' does go on to the base, after the children are forgotten and the texts filled;
// filling first would look the pages up through the old cached children.
bool INFO_SCREEN::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case SHOW_PAGE: return show_info_page(event.get(ITEM_ID).as_unsigned_long());
    case four_char_code("OPN?"): return open_editor_screen();
    case four_char_code("done"): go_back(); return true;
    case four_char_code("init"):
        // The layout is read again whenever the screen is built.
        for (LAYOUT_CHILD<>* cached : { &finished, &title_box, &about, &disclaimer, &legal })
            cached->forget();
        fill_texts();
        break;
    }
    return GLOBAL_SCREEN::handle_message(id, event);
}

void INFO_SCREEN::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("info");
}

bool INFO_SCREEN::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == FRESH_START) {
        value = TYPED_VALUE(fresh_start);
        return true;
    }
    return GLOBAL_SCREEN::get_property(code, value);
}

// Only stores the flag. The done button and 'dbld' follow at the next fill_texts, while
// open_editor_screen reads the new value at once.
bool INFO_SCREEN::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == FRESH_START) {
        fresh_start = value.as_bool();
        return true;
    }
    return GLOBAL_SCREEN::set_property(code, value);
}

// Both widgets are looked up before anything changes, so an unknown page id returns false with the
// old page and title still in place.
bool INFO_SCREEN::show_info_page(uint32_t page_id)
{
    WIDGET* page = find_child(page_id);
    WIDGET* box = title_box.find(*this);
    if (!page || !box)
        return false;
    TYPED_VALUE title;
    // The fallback to the title depends on the return value, not on the text: a page that answers
    // the name with an empty string gets an empty title.
    if (!page->get_property(NAME, title))
        page->get_property(TITLE, title);
    box->set_property(TITLE, title);
    page->show_exclusively();
    return true;
}

bool INFO_SCREEN::open_editor_screen()
{
    // With a database loaded, the editor screen the user came from is the
    // one that asks for another database: declining its question, or
    // cancelling the load dialog and going back, leaves the user on the
    // page, record and inner page he left, where a new editor screen would
    // show the first page.
    const DATABASE_EDITOR* editor = get_database_editor();
    // Going back needs all four: a screen that is not fresh, an editor object, a loaded database
    // and a saved state. If one is lacking, a new editor screen is made below.
    if (!fresh_start && editor && editor->is_loaded() && get_saved_state()) {
        EVENT back(four_char_code("GOTO"), 0);
        make_history_goto_event(back, SCREEN_STATE_LIST::BACK, /*truncate=*/true);
        // The request travels on the same event as the step back, so the restored editor screen is
        // the one that asks.
        back.set(EDITOR_SCREEN::ASK_FOR_DATABASE, TYPED_VALUE(true));
        handle_event(back);
        return true;
    }
    EVENT go(four_char_code("GOTO"), 0);
    make_goto_event(go, new EDITOR_SCREEN(EDITOR_SCREEN::LOAD_DIALOG::OPEN));
    handle_event(go);
    // Must follow the GOTO: the current screen is looked up again afterwards, so that the saved
    // state dropped is that of the screen now shown.
    if (SCREEN* current = get_current_screen())
        current->drop_saved_state();
    return true;
}

void INFO_SCREEN::fill_texts()
{
    if (WIDGET* done = finished.find(*this))
        done->set_property(HIDDEN, TYPED_VALUE(fresh_start));
    // What the menu bar and the buttons watch: nothing to edit here, and
    // the editor's own commands left as they were.
    set_global(four_char_code("edop"), TYPED_VALUE(false));
    // False on a fresh start and true when the user came from the editor, unlike 'edop' above,
    // which is false in both cases.
    set_global(four_char_code("dbld"), TYPED_VALUE(!fresh_start));
    for (const uint32_t name : { four_char_code("dbsv"), four_char_code("ibtn"), four_char_code("edad"),
             four_char_code("eddl"), four_char_code("edat"), four_char_code("eddt"), four_char_code("edun"),
             four_char_code("edre"), four_char_code("edrs") })
        set_global(name, TYPED_VALUE(true));
    set_global(four_char_code("addl"), TYPED_VALUE(translated_text("Add[comment - menu bar|options screen]")));
    set_global(four_char_code("dell"), TYPED_VALUE(translated_text("Delete[comment - menu bar|options screen]")));
    fill_info_texts();
}

// All or nothing: if one of the three pages is missing from the layout, none of them gets its
// text.
void INFO_SCREEN::fill_info_texts()
{
    WIDGET* about_page = about.find(*this);
    WIDGET* disclaimer_page = disclaimer.find(*this);
    WIDGET* legal_page = legal.find(*this);
    if (!about_page || !disclaimer_page || !legal_page)
        return;
    about_page->set_property(TEXT, TYPED_VALUE(with_years(translated_text(ABOUT_TEXT))));
    disclaimer_page->set_property(TEXT, TYPED_VALUE(with_years(translated_text(DISCLAIMER_TEXT))));
    // The three parts are translated separately and joined first, so that with_years has to run
    // only once, over the whole text.
    STRING legal_text = translated_text(LEGAL_RIGHTS_TEXT);
    legal_text += translated_text(LEGAL_USE_TEXT);
    legal_text += translated_text(LEGAL_WARRANTY_TEXT);
    legal_page->set_property(TEXT, TYPED_VALUE(with_years(legal_text)));
}
