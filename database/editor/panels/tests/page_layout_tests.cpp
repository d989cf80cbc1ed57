// The skin's layouts of the record pages: every widget a page asks for by
// id is in its layout, of the class the page talks to.
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/club_preferences_panel.h"
#include "database/editor/panels/clubs/club_stadium_panel.h"
#include "database/editor/panels/clubs/stadium_detail_panel.h"
#include "database/editor/panels/clubs/team_container_attributes_panel.h"
#include "database/editor/panels/clubs/team_container_colours_panel.h"
#include "database/editor/panels/nations/award_detail_panel.h"
#include "database/editor/panels/nations/award_history_panel.h"
#include "database/editor/panels/nations/competition_history_panel.h"
#include "database/editor/panels/nations/competition_team_panel.h"
#include "database/editor/panels/nations/nation_coefficients_panel.h"
#include "database/editor/panels/nations/nation_preferences_panel.h"
#include "database/editor/panels/nations/nation_statistics_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/world/city_detail_panel.h"
#include "database/editor/panels/world/continent_detail_panel.h"
#include "database/editor/panels/world/currency_detail_panel.h"
#include "database/editor/panels/world/injury_detail_panel.h"
#include "database/editor/panels/world/language_detail_panel.h"
#include "database/editor/panels/world/media_detail_panel.h"
#include "database/editor/panels/world/weather_detail_panel.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "database/editor/widgets/colour_button.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/properties/class_registry.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/controls/tree_menu.h"
#include "ui/widgets/container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A widget of the class or one built on it, as the page casts it.
template <typename CLASS>
bool is_a(WIDGET* widget)
{
    // The cast on a pointer gives null instead of throwing, so a widget of another class, or a
    // null one, answers false, while a class derived from CLASS answers true. With CLASS as WIDGET
    // it holds for any widget that was found, so the table's WIDGET rows, such as "delt" in "award
    // history", check only that the id is there. The cast needs the full definition of CLASS,
    // which is why the header of each panel and control named in the table is included above.
    return dynamic_cast<CLASS*>(widget) != nullptr;
}

// One row holds one layout, one class and the ids that must be of that class. A layout whose
// widgets are of several classes takes several rows: "stadium detail" has five, from EDIT_BOX to
// DATA_ITEM_PANEL. The rows fill the members by position, so a member put in the middle or moved
// would mean changing every row.
struct LAYOUT_CASE {
    // Handed to load_layout exactly as written, so it must be the name under which the skin has
    // the layout, not the class name of the page.
    const char* layout;
    // Only words for the failure message; nothing compares it with the widget. It has to be kept
    // in step with `fits` by hand: a row with "TABLE" beside is_a<EDIT_BOX> would test for an edit
    // box and then report that the widget is no TABLE.
    const char* widget_class;
    // The test that decides the row. Each is_a<...> is a separate function but all have this one
    // signature, so rows for unrelated classes can sit in the same array and the loop needs to
    // know none of them.
    bool (*fits)(WIDGET*);
    // The ids as text, turned into codes by code_of when they are looked up. Each is four
    // characters long, a shorter word being filled up with a space as in "add " or "url ", and
    // that space is part of the id. An id has a meaning only within its layout: "natn" is a
    // CLICKABLE_LABEL in "club detail" but an EDIT_BOX in "nation detail". A row with an empty
    // list would pass without checking anything.
    std::vector<const char*> ids;
};

// The table is kept by hand and not drawn from the pages: an id that a page starts to use is
// checked only once it is added here, under the class the page casts it to. Panels inside a layout
// are covered in two steps: "award" must hold "dtls" as an AWARD_DETAIL_PANEL, and the widgets of
// that panel are listed under "award detail". A panel used twice, like "tcap" in both "club" and
// "nation", has a row for each place but its own layout is listed once. Rows of one layout need
// not stand together, as "club history" shows.
const LAYOUT_CASE LAYOUT_CASES[] = {
    { "club detail", "EDIT_BOX", is_a<EDIT_BOX>,
        { "name", "shnm", "slnm", "nick", "nic2", "rept", "mora", "yefo", "mafn", "masn", "maap", "mgfn", "mgsn",
            "mggo" } },
    { "club detail", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "nmbt", "snbt", "sxbt", "n1bt", "n2bt" } },
    { "club detail", "CHECK_BOX", is_a<CHECK_BOX>, { "natv", "mngv", "mapv", "mgov", "ntob", "mgob", "maob", "moob" } },
    { "club detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "natn", "mang", "mapp", "mgop" } },
    { "club detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "team detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "shna", "trep", "lpos" } },
    { "team detail", "CHECK_BOX", is_a<CHECK_BOX>,
        { "fnav", "snav", "rent", "mngv", "stav", "ldvv", "divv", "maob", "stob", "ldob" } },
    { "team detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "mngr", "stad", "ldiv", "divn" } },
    { "team detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "type", "homd" } },
    { "team detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "nation detail", "EDIT_BOX", is_a<EDIT_BOX>,
        { "name", "shnm", "tla ", "natn", "rept", "mafn", "masn", "maap", "mgfn", "mgsn", "mggo" } },
    { "nation detail", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "nmbt", "snbt", "tnbt", "nabt" } },
    { "nation detail", "CHECK_BOX", is_a<CHECK_BOX>,
        { "cntv", "ctyv", "stdv", "mngv", "mapv", "mgov", "cnob", "ctob", "stob", "mnob", "maob", "moob" } },
    { "nation detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "cont", "city", "stad", "mngr", "mapp", "mgop" } },
    { "nation detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "regn" } },
    { "nation detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "competition detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "shnm", "tla ", "rept" } },
    { "competition detail", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "nmbt", "snbt", "tnbt" } },
    { "competition detail", "CHECK_BOX", is_a<CHECK_BOX>, { "cntv", "natv", "cnob", "ntob", "usqn" } },
    { "competition detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "cont", "natn" } },
    { "competition detail", "COLOUR_BUTTON", is_a<COLOUR_BUTTON>, { "fcol", "bcol" } },
    { "competition detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "type" } },
    { "competition detail", "CONTAINER", is_a<CONTAINER>, { "medi" } },
    { "competition detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "stadium", "STADIUM_DETAIL_PANEL", is_a<STADIUM_DETAIL_PANEL>, { "dtls" } },
    { "stadium", "ID_TITLED_BOX", is_a<ID_TITLED_BOX>, { "edpl" } },
    { "sponsor", "ID_TITLED_BOX", is_a<ID_TITLED_BOX>, { "edpl" } },
    { "stadium detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "capc", "scap", "ecap", "uscp", "dcay", "pwdt", "plth" } },
    { "stadium detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "nmbt", "city", "ownr", "nbys" } },
    { "stadium detail", "CHECK_BOX", is_a<CHECK_BOX>,
        { "covd", "uslh", "notu", "soon", "ctyv", "ownv", "nbsv", "ctob", "clob", "nsob" } },
    { "stadium detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "type", "stat", "used", "uu21" } },
    { "stadium detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "club", "CLUB_STADIUM_PANEL", is_a<CLUB_STADIUM_PANEL>, { "cstd" } },
    { "club stadium", "EDIT_BOX", is_a<EDIT_BOX>, { "avga", "mina", "maxa", "hfpc", "tfac", "yoac", "yose", "newc" } },
    { "club stadium", "CHECK_BOX", is_a<CHECK_BOX>,
        { "stmv", "resv", "easv", "nesv", "masv", "stob", "reob", "eaob", "nsob", "maob", "rent", "nwcv" } },
    { "club stadium", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>,
        { "stad", "ress", "eals", "news", "mals", "exsd", "exed", "lead", "mvid" } },
    { "club stadium", "CONTAINER", is_a<CONTAINER>, { "ccgb", "nsgb" } },
    { "club stadium", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "homd" } },
    { "club stadium", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "club squad", "TABLE", is_a<TABLE>, { "stft" } },
    { "club squad", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "adpd", "delt", "cler", "filt" } },
    { "club squad", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "srtt" } },
    { "team squad", "TABLE", is_a<TABLE>, { "sqdt" } },
    { "team squad", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "add ", "remv", "cler", "filt" } },
    { "team squad", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "srtt" } },
    { "club staff", "TABLE", is_a<TABLE>, { "stft" } },
    { "club staff", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "adsd", "delt", "cler", "filt" } },
    { "team staff", "TABLE", is_a<TABLE>, { "stft" } },
    { "team staff", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "adsd", "delt", "cler", "filt" } },
    { "club board", "TABLE", is_a<TABLE>, { "bord" } },
    { "club board", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "adbd", "delt", "cler", "filt" } },
    { "club history", "TABLE", is_a<TABLE>, { "clht" } },
    { "club competitions", "TABLE", is_a<TABLE>, { "clrd", "ueco" } },
    { "club competitions", "CHECK_BOX", is_a<CHECK_BOX>, { "ldvv", "cocv", "otdv", "ldob", "ccob", "odob" } },
    { "club competitions", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "divn", "ldiv", "cocu", "otdi" } },
    { "club competitions", "EDIT_BOX", is_a<EDIT_BOX>, { "lpos", "succ" } },
    { "club competitions", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "add ", "remv", "cler" } },
    { "club competitions", "CONTAINER", is_a<CONTAINER>, { "uebo" } },
    { "club competitions", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "club finance", "EDIT_BOX", is_a<EDIT_BOX>, { "cash", "trbu" } },
    { "club finance", "CHECK_BOX", is_a<CHECK_BOX>, { "chin", "suda", "plc ", "trbv" } },
    { "club finance", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "psts" } },
    { "club finance", "TABLE", is_a<TABLE>, { "loat", "nspt" } },
    { "club finance", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "addl", "reml", "clrl", "addn", "remn", "clrn" } },
    { "club finance", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "club history", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "add ", "delt", "cler" } },
    { "club", "CLUB_PREFERENCES_PANEL", is_a<CLUB_PREFERENCES_PANEL>, { "cprf" } },
    { "club preferences", "TREE_MENU", is_a<TREE_MENU>, { "tree" } },
    { "club preferences", "CONTAINER", is_a<CONTAINER>, { "favr", "clbc", "disl", "rivl" } },
    { "club preferences", "RELATIONSHIPS_PANEL", is_a<RELATIONSHIPS_PANEL>, { "crvc", "cfvc", "cfvs", "cdsc", "cdss" } },
    { "award detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "shnm", "maxa", "rept", "nrep", "hrep", "wrep" } },
    { "award detail", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "nmbt", "snbt", "date" } },
    { "award detail", "CHECK_BOX", is_a<CHECK_BOX>, { "cotv", "natv", "cmpv", "ctob", "naob", "cpob", "maav" } },
    { "award detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "cont", "nati", "comp" } },
    { "award detail", "COLOUR_BUTTON", is_a<COLOUR_BUTTON>, { "fcol", "bcol" } },
    { "award detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "type", "dtrl", "base", "runb", "vote", "form", "side" } },
    { "award detail", "WIDGET", is_a<WIDGET>, { "tyer", "drer", "fmer", "frmg", "sidr" } },
    { "award detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "award", "AWARD_DETAIL_PANEL", is_a<AWARD_DETAIL_PANEL>, { "dtls" } },
    { "award", "AWARD_HISTORY_PANEL", is_a<AWARD_HISTORY_PANEL>, { "hist" } },
    { "award history", "TABLE", is_a<TABLE>, { "htbl" } },
    { "award history", "WIDGET", is_a<WIDGET>, { "delt" } },
    { "competition", "COMPETITION_HISTORY_PANEL", is_a<COMPETITION_HISTORY_PANEL>, { "hist" } },
    { "competition history", "TABLE", is_a<TABLE>, { "chst" } },
    { "competition history", "WIDGET", is_a<WIDGET>, { "delt" } },
    { "competition", "COMPETITION_TEAM_PANEL", is_a<COMPETITION_TEAM_PANEL>, { "tems" } },
    { "competition team", "TABLE", is_a<TABLE>, { "tmtb" } },
    { "competition team", "WIDGET", is_a<WIDGET>, { "swap", "filt" } },
    { "city detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "cizn", "lati", "long", "alti", "attr" } },
    { "city detail", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "nmbt", "cdbt" } },
    { "city detail", "CHECK_BOX", is_a<CHECK_BOX>, { "natv", "lanv", "wtrv", "ntob", "laob", "wtob" } },
    { "city detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "natn", "lang", "wthr" } },
    { "city detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "inha" } },
    { "city detail", "CONTAINER", is_a<CONTAINER>, { "medi" } },
    { "city detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "city", "CITY_DETAIL_PANEL", is_a<CITY_DETAIL_PANEL>, { "dtls" } },
    { "continent detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "shnm", "cnnm", "fdnm", "fsnm", "rgns" } },
    { "continent detail", "BASIC_BUTTON", is_a<BASIC_BUTTON>, { "nmbt", "tnbt", "cobt", "febt", "ftbt" } },
    { "continent detail", "CONTAINER", is_a<CONTAINER>, { "medi" } },
    { "continent", "CONTINENT_DETAIL_PANEL", is_a<CONTINENT_DETAIL_PANEL>, { "dtls" } },
    { "language detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "infl", "diff" } },
    { "language detail", "CHECK_BOX", is_a<CHECK_BOX>, { "ntvl", "ntob" } },
    { "language detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "nati" } },
    { "language detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "language", "LANGUAGE_DETAIL_PANEL", is_a<LANGUAGE_DETAIL_PANEL>, { "dtls" } },
    { "currency detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "shna", "tla ", "symb", "exra", "aexr", "vaer" } },
    { "currency", "CURRENCY_DETAIL_PANEL", is_a<CURRENCY_DETAIL_PANEL>, { "dtls" } },
    { "team container attributes", "EDIT_BOX", is_a<EDIT_BOX>,
        { "attk", "dept", "dire", "flam", "flex", "frro", "mark", "offs", "pres", "siba", "temp", "play", "widt",
            "tefo" } },
    { "team container attributes", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "prfo", "sprf", "defo", "atfo" } },
    { "team container attributes", "CONTAINER", is_a<CONTAINER>, { "tfoc", "medi" } },
    { "club", "TEAM_CONTAINER_ATTRIBUTES_PANEL", is_a<TEAM_CONTAINER_ATTRIBUTES_PANEL>, { "tcap" } },
    { "nation", "TEAM_CONTAINER_ATTRIBUTES_PANEL", is_a<TEAM_CONTAINER_ATTRIBUTES_PANEL>, { "tcap" } },
    { "injury detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "sent", "chnc", "mind", "extd", "inat", "mapc", "gkpc",
        "dcpc" } },
    { "injury detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "nmbt", "snbt" } },
    { "injury detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "catg", "caus", "cmse", "sevr" } },
    { "injury detail", "CHECK_BOX", is_a<CHECK_BOX>, { "phys", "spec", "inje", "isol", "isco", "isrc", "oo28" } },
    { "injury", "INJURY_DETAIL_PANEL", is_a<INJURY_DETAIL_PANEL>, { "dtls" } },
    { "media detail", "EDIT_BOX", is_a<EDIT_BOX>, { "name", "shrt", "url " } },
    { "media detail", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "nmbt", "snbt", "area" } },
    { "media detail", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "type", "perd", "scop", "rgna" } },
    { "media detail", "CHECK_BOX", is_a<CHECK_BOX>, { "aerv", "laob" } },
    { "media detail", "CONTAINER", is_a<CONTAINER>, { "notr", "rgno" } },
    { "media detail", "WIDGET", is_a<WIDGET>, { "albl" } },
    { "media detail", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "media", "MEDIA_DETAIL_PANEL", is_a<MEDIA_DETAIL_PANEL>, { "dtls" } },
    { "weather detail", "EDIT_BOX", is_a<EDIT_BOX>,
        { "name", "sday", "calm", "brzy", "gsty", "strg", "gale", "dry ", "wet ", "drzl", "shwr", "dwnp", "frze",
            "cold", "mild", "fine", "warm", "hot ", "vhot" } },
    { "weather", "WEATHER_DETAIL_PANEL", is_a<WEATHER_DETAIL_PANEL>, { "dtls" } },
    { "team container colours", "TABLE", is_a<TABLE>, { "pfta" } },
    { "team container colours", "WIDGET", is_a<WIDGET>, { "delt" } },
    { "club", "TEAM_CONTAINER_COLOURS_PANEL", is_a<TEAM_CONTAINER_COLOURS_PANEL>, { "tccl" } },
    { "nation", "TEAM_CONTAINER_COLOURS_PANEL", is_a<TEAM_CONTAINER_COLOURS_PANEL>, { "tccl" } },
    { "nation statisitics", "EDIT_BOX", is_a<EDIT_BOX>,
        { "clbs", "staf", "supd", "impt", "stnd", "ecfa", "ytgn", "firp", "secp", "thip" } },
    { "nation statisitics", "CHECK_BOX", is_a<CHECK_BOX>, { "grpm", "flgv", "slgv", "tlgv", "flob", "slob", "tlob" } },
    { "nation statisitics", "CLICKABLE_LABEL", is_a<CLICKABLE_LABEL>, { "frst", "scnd", "thrd" } },
    { "nation statisitics", "POPUP_BUTTON", is_a<POPUP_BUTTON>, { "devl" } },
    { "nation statisitics", "DATA_ITEM_PANEL", is_a<DATA_ITEM_PANEL>, { "dtip" } },
    { "nation coefficients", "EDIT_BOX", is_a<EDIT_BOX>, { "fifa" } },
    { "nation coefficients", "TABLE", is_a<TABLE>, { "prvc" } },
    { "nation coefficients", "CONTAINER", is_a<CONTAINER>, { "uebo" } },
    { "nation preferences", "TREE_MENU", is_a<TREE_MENU>, { "tree" } },
    { "nation preferences", "RELATIONSHIPS_PANEL", is_a<RELATIONSHIPS_PANEL>, { "nprn", "npnc" } },
    { "nation", "NATION_STATISITICS_PANEL", is_a<NATION_STATISITICS_PANEL>, { "nsta" } },
    { "nation", "NATION_COEFFICIENTS_PANEL", is_a<NATION_COEFFICIENTS_PANEL>, { "ncoe" } },
    { "nation", "NATION_PREFERENCES_PANEL", is_a<NATION_PREFERENCES_PANEL>, { "npre" } },
};

} // namespace

// Every row of the table runs inside this single test: its layout is loaded into an empty
// container, each id is searched for, and the widget found is given to the row's `fits`. A widget
// of the wrong class is reported and the run goes on, but a missing one ends the whole test, so
// the rows after it stay untested until it is put right. No record is opened and no page is told
// anything; what is checked is the layouts alone.
TEST(PAGE_LAYOUTS, every_id_a_page_uses_is_in_its_layout_with_the_class_it_needs)
{
    // Nothing below names the rig, yet it is built before the first layout is loaded and lives
    // until the test returns, so all the loading happens while its screen is up. The info screen
    // is there only to give the rig a screen; the layouts under test are not loaded into it.
    EDITOR_SCREEN_RIG screen([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); });
    // Rows do not depend on each other, so their order decides only which failure is met first. A
    // layout is loaded again for each of its rows: "award detail", with eight rows, is loaded
    // eight times.
    for (const LAYOUT_CASE& c : LAYOUT_CASES) {
        // A new container for each row, so that no widget of an earlier layout can answer for a
        // missing one: "name" is in both "club detail" and "team detail", and a leftover from the
        // first could hide its loss from the second. It is a plain CONTAINER and not the page's
        // own class, so the code of the outer page takes no part. The widgets found below are used
        // only while it lives.
        CONTAINER page;
        // Nothing is checked at this point. A layout name that brings in no widgets shows up at
        // the row's first id, where the search gives null.
        page.load_layout(STRING(c.layout));
        for (const char* id : c.ids) {
            // The same two checks serve the whole table, so their line in the source does not tell
            // which entry failed. The trace adds it to any failure in this pass, for example club
            // detail 'shnm', and is dropped when the pass ends. The std::string at the front makes
            // the first + join text; two bare char pointers cannot be added.
            SCOPED_TRACE(std::string(c.layout) + " '" + id + "'");
            // The search goes down through nested widgets, so an id may sit inside a box or group
            // of the layout and need not be a direct child of the container.
            WIDGET* widget = page.find_descendant(code_of(id), false);
            // Fatal on purpose of the next line: `fits` would take a null and answer false, but
            // the failure message then asks the widget for its class name, which needs a real
            // widget.
            ASSERT_NE(widget, nullptr);
            // Not fatal, so the other ids of the row and the later rows are still tried. The
            // message is put together only on failure and gives the class the widget really has,
            // followed by the one the row expects.
            EXPECT_TRUE(c.fits(widget)) << widget->get_class_info().get_class_name() << " is no " << c.widget_class;
        }
    }
}
