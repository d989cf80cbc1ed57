/*
 * Turns a club's or nation's kit list into a table of buttons and pop-ups, and each press, pick or
 * deletion into an edit of that list. The widgets carry their kit number in the event they send.
 * The handler reads that kit afresh from the record, alters a copy and hands it to the editor's
 * setters, and the table is then rebuilt from the record. Choosing a colour takes two messages,
 * one that opens the dialog and one that brings its reply, joined by a button number and the
 * record's unique id. Widget messages are swallowed while no database is loaded.
 */
#include "database/editor/panels/clubs/team_container_colours_panel.h"

#include "database/code/records/clubs/team_container.h"
#include "database/editor/database_editor.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/colour_button.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/controls/label.h"
#include "ui/controls/picture.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/widgets/group_box.h"

#include <algorithm>

using namespace widget_property;

// [SECTION] Index
//
//   set_record, 'shwx' -> fill_pfta -> add_kit_rows (five rows a kit)
//   'colr' choose_colour -> the colour dialog -> 'ncol' set_colour -> store
//   'seki' set_kit_style, 'add ' add_item, 'remv' remove_selected -> store
//   'cler' clear_all: the empty list, one edit
//   store -> set_colour_pair -> fill_pfta

namespace {

// The two spans are set on table cells, the other four codes on the kit picture.
constexpr PROPERTY_CODE COLUMN_SPAN = four_char_code("clsp");
constexpr PROPERTY_CODE ROW_SPAN = four_char_code("rwsp");
constexpr PROPERTY_CODE FILE_NAME = four_char_code("file");
constexpr PROPERTY_CODE RED_REPLACEMENT = four_char_code("rrep");
constexpr PROPERTY_CODE GREEN_REPLACEMENT = four_char_code("grep");
constexpr PROPERTY_CODE BLUE_REPLACEMENT = four_char_code("brep");
constexpr uint32_t NO_EVENT = four_char_code("NONE");

// The kit styles in the order of their pop-up.
struct KIT_STYLE {
    // Stored in the kit and used as the item's id in the pop-up. It is not the place in the list:
    // the fourth entry is style 26.
    int32_t id;
    const char* text;
};
// The array size is fixed by STYLE_COUNT, so a shorter list would still compile and leave zeroed
// entries with a null text, which the loop filling the pop-up would read. Ids 0 to 33 each appear
// once.
const KIT_STYLE KIT_STYLES[TEAM_CONTAINER_COLOURS_PANEL::STYLE_COUNT] = {
    { 0, "None<Comment: No selected kit style>" },
    { 1, "Plain<Comment: Plain kit style>" },
    { 2, "Plain (Different Sleeves)<Comment Plain kit style with different sleeves>" },
    { 26, "Plain One Sleave (Left)<Comment: Kit style>" },
    { 27, "Plain One Sleave (Right)<Comment: Kit style>" },
    { 3, "Stripes<Comment: Kit style with stripes>" },
    { 11, "Stripes (Wide)<Comment: Kit style with wide stripes>" },
    { 12, "Stripes (Pinstripes)<Comment: Kit style with pinstripes>" },
    { 16, "Stripe (Narrow Centre)<Comment: Kit style with a narrow stripe down the centre>" },
    { 9, "Stripe (Wide Centre)<Comment: Kit style with a wide stripe down the centre>" },
    { 17, "Stripe (Left)<Comment: Kit style with a stripe on the left>" },
    { 18, "Stripe (Right)<Comment: Kit style with a stripe on the right>" },
    { 22, "Stripes (Left)<Comment: Kit style>" },
    { 31, "Stripes (Left Space)<Comment: Kit style>" },
    { 23, "Stripes (Right)<Comment: Kit style>" },
    { 32, "Stripes (Right Space)<Comment: Kit style>" },
    { 24, "Stripes (Centre)<Comment: Kit style>" },
    { 33, "Stripes (Centre Space)<Comment: Kit style>" },
    { 10, "Side Stripes<Comment: Kit style with side stripes>" },
    { 4, "Hoops<Comment: Kit style with hoops>" },
    { 13, "Hoops (Wide)<Comment: Kit style with wide hoops>" },
    { 14, "Hoops (Pinstripes)<Comment: Kit style with pinstriped hoops>" },
    { 21, "Hoops (Middle)<Comment: Kit style>" },
    { 30, "Hoops (Middle Space)<Comment: Kit style>" },
    { 15, "Hoop (Chest)<Comment: Kit style with a hoop across the chest>" },
    { 25, "Large Hoop (Top)<Comment: Kit style>" },
    { 5, "Halves (Left-Right)<Comment: Kit style with vertical halves>" },
    { 19, "Halves (Top-Bottom)<Comment: Kit style with horizontal halves>" },
    { 28, "Diagonal Halves<Comment: Kit style>" },
    { 6, "Quarters<Comment: Kit style divided into quarters>" },
    { 7, "Checks<Comment: Kit style with checks>" },
    { 8, "Diagonal Stripe (Bottom-Top)<Comment: Kit style with a diagonal stripe from bottom to top>" },
    { 20, "Diagonal Stripe (Top-Bottom)<Comment: Kit style with a diagonal stripe from top to bottom>" },
    { 29, "V Stripe<Comment: Kit style>" },
};

// Indexed by COLOUR_KIND, so the order has to follow that enum.
const char* const COLOUR_LABELS[TEAM_CONTAINER_COLOURS_PANEL::COLOUR_KIND_COUNT] = {
    "Foreground Colour", "Background Colour", "Outline Colour" };

// Gives a reference into the kit passed in, so a caller can read a colour or assign one through
// it, as set_colour does. A kind that is neither foreground nor background yields the outline, so
// a kind from outside has to be checked first.
COLOUR& colour_of(DB_COLOUR_PAIR& kit, int32_t kind)
{
    if (kind == TEAM_CONTAINER_COLOURS_PANEL::FOREGROUND)
        return kit.foreground_colour;
    return kind == TEAM_CONTAINER_COLOURS_PANEL::BACKGROUND ? kit.background_colour : kit.outline_colour;
}

// Turns a colour id back into its COLOUR_KIND. For an unknown id std::find returns the end pointer
// and the result is COLOUR_KIND_COUNT (3), which the caller must reject before using it with
// colour_of.
int32_t kind_of(uint32_t id)
{
    const uint32_t* ids = TEAM_CONTAINER_COLOURS_PANEL::COLOUR_KIND_IDS;
    const uint32_t* found = std::find(ids, ids + TEAM_CONTAINER_COLOURS_PANEL::COLOUR_KIND_COUNT, id);
    return int32_t(found - ids);
}

// Puts a translated text into one cell. The column span is set only when it is above 1; otherwise
// the cell keeps the table's own default.
WIDGET* add_label(TABLE& table, int32_t column, int32_t row, const STRING& text, int32_t span)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(TEXT, TYPED_VALUE(text));
    if (span > 1)
        properties.set(COLUMN_SPAN, TYPED_VALUE(span));
    return table.create_cell_widget(column, row, &LABEL::class_info(), properties);
}

// The preview: the style's template, its red areas in the background
// colour, its green ones in the foreground colour and its blue ones in the
// outline colour.
void add_kit_picture(TABLE& table, int32_t row, const DB_COLOUR_PAIR& kit)
{
    PROPERTY_VALUE_LIST cell;
    // The preview stands in column 3 beside the three colour buttons and is as tall as their rows:
    // for kit 1 it covers rows 6 to 8.
    cell.set(ROW_SPAN, TYPED_VALUE(int32_t(3)));
    auto* box = dynamic_cast<CONTAINER*>(table.create_cell_widget(3, row, &GROUP_BOX::class_info(), cell));
    if (!box)
        return;
    // The style number is the file name, so style 3 loads "pictures/kits/default/3". The caller
    // has to keep out styles without a picture.
    STRING file("pictures/kits/default/<%number#1>");
    file.substitute_number(1, kit.kit_style);
    PROPERTY_VALUE_LIST properties;
    properties.set(FILE_NAME, TYPED_VALUE(file));
    properties.set(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
    properties.set(RED_REPLACEMENT, TYPED_VALUE(kit.background_colour));
    properties.set(GREEN_REPLACEMENT, TYPED_VALUE(kit.foreground_colour));
    properties.set(BLUE_REPLACEMENT, TYPED_VALUE(kit.outline_colour));
    WIDGET* picture = box->create_child(&PICTURE::class_info(), properties);
    if (!picture)
        return;
    // Sized to its picture now, so that the first layout of the table
    // centres it already.
    EVENT sizing(four_char_code("layo"), EVENT::NO_BUBBLE);
    picture->handle_event(sizing);
    picture->add_attachment(new CENTRE_IN_PARENT_ATTACHMENT, /*before=*/true);
}

} // namespace

// Must stay in the order of COLOUR_KIND: add_kit_rows goes from the enum to the id, and kind_of
// goes back from the id's place to the enum.
const uint32_t TEAM_CONTAINER_COLOURS_PANEL::COLOUR_KIND_IDS[COLOUR_KIND_COUNT] = { four_char_code("fore"),
    four_char_code("back"), four_char_code("outl") };

TEAM_CONTAINER_COLOURS_PANEL::TEAM_CONTAINER_COLOURS_PANEL() = default;

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(TEAM_CONTAINER_COLOURS_PANEL, "tccl", "team container colours")

TABLE* TEAM_CONTAINER_COLOURS_PANEL::get_table()
{
    return table.find_as<TABLE>(*this, KIT_TABLE);
}

// Returns a copy, so changing it does nothing to the record until it goes through store. Without a
// record the result is a default DB_COLOUR_PAIR.
DB_COLOUR_PAIR TEAM_CONTAINER_COLOURS_PANEL::get_kit(int32_t kit)
{
    DB_COLOUR_PAIR shown;
    const TEAM_CONTAINER* container = get_container();
    if (!container)
        return shown;
    container->get_kit_first_colour(shown.foreground_colour, kit, /*for_match=*/false);
    container->get_kit_second_colour(shown.background_colour, kit, /*for_match=*/false);
    container->get_kit_third_colour(shown.outline_colour, kit, /*for_match=*/false);
    shown.kit_style = container->get_kit_style(kit, /*for_match=*/false);
    return shown;
}

// [SECTION] Messages

bool TEAM_CONTAINER_COLOURS_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // 'shwx' rebuilds the table and then still goes on to the base class. The page's own ids end
    // here with the answer of on_widget_message.
    switch (id) {
    case four_char_code("shwx"): fill_pfta(); break;
    case COLOUR_PRESSED:
    case COLOUR_CHOSEN:
    case STYLE_CHOSEN:
    case ADD:
    case REMOVE:
    case CLEAR:
    case SELECTION_CHANGED: return on_widget_message(id, event);
    }
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool TEAM_CONTAINER_COLOURS_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // With no database the message counts as handled, so none of the handlers below runs.
    if (!is_database_loaded())
        return true;
    switch (widget_id) {
    // INDEX and TYPE are the kit number and colour id that add_kit_rows put into the button's
    // event.
    case COLOUR_PRESSED: return choose_colour(event.get(INDEX).as_char(), event.get(TYPE).as_unsigned_long());
    case COLOUR_CHOSEN: return set_colour(event);
    case STYLE_CHOSEN: return set_kit_style(event.get(INDEX).as_char(), event.get(SELECTION).as_char());
    case ADD: return add_item();
    case REMOVE: return remove_selected();
    case CLEAR: return clear_all();
    case SELECTION_CHANGED: return refresh_delt();
    }
    return false;
}

bool TEAM_CONTAINER_COLOURS_PANEL::set_record(const TYPED_VALUE& shown)
{
    // The record has to be kept before the table is filled, because fill_pfta reads it back
    // through get_container.
    record.set(shown);
    // Built every time: an undo or redo of a kit change reaches the page
    // as the same record given again.
    fill_pfta();
    return true;
}

// [SECTION] The kit table

bool TEAM_CONTAINER_COLOURS_PANEL::fill_pfta()
{
    // Without a record or a table this returns false before anything is cleared, so rows already
    // there stay.
    TEAM_CONTAINER* shown = get_container();
    TABLE* kits = get_table();
    if (!shown || !kits)
        return false;
    // The old rows go first, since the new ones are placed at fixed row numbers counted from 0.
    // Asking for at least two kits gives a record with no kits or one kit two blocks, which is ten
    // rows.
    clear_list_table(*kits);
    for (int32_t kit = 0; kit < shown->get_kit_count(/*at_least_two=*/true); ++kit)
        add_kit_rows(*kits, kit);
    // The rows and the ids on them have just been replaced, so the state of the delete button is
    // worked out again.
    refresh_delt();
    return true;
}

// Lays out one block of ROWS_PER_KIT rows: the heading, three colours and the style. Kit 2 starts
// at row 10, with its colours in rows 11 to 13 and its style in row 14.
void TEAM_CONTAINER_COLOURS_PANEL::add_kit_rows(TABLE& kits, int32_t kit)
{
    DB_COLOUR_PAIR shown = get_kit(kit);
    const int32_t first = ROWS_PER_KIT * kit;
    STRING text;
    text.assign_translated("Strip <%number#1>");
    // Kits count from 0 in the list and from 1 on the page, so kit 0 reads as strip 1.
    add_label(kits, 0, first, text.substitute_number(1, kit + 1), 2);
    for (int32_t kind = 0; kind < COLOUR_KIND_COUNT; ++kind) {
        const int32_t row = first + 1 + kind;
        add_label(kits, 1, row, text.assign_translated(COLOUR_LABELS[kind]), 1);
        // The click event is completed here with kit and colour kind, so one handler serves the
        // colour buttons of the whole table and needs no look at the row pressed.
        EVENT pressed(COLOUR_PRESSED, 0);
        pressed.set(INDEX, TYPED_VALUE(int8_t(kit)));
        pressed.set(TYPE, TYPED_VALUE(COLOUR_KIND_IDS[kind]));
        PROPERTY_VALUE_LIST button;
        button.set(COLOUR_VALUE, TYPED_VALUE(colour_of(shown, kind)));
        button.set(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(pressed)));
        kits.create_cell_widget(2, row, &COLOUR_BUTTON::class_info(), button);
    }
    // Styles without a preview (0, and anything beyond the list) get no
    // picture.
    if (shown.kit_style >= 1 && shown.kit_style < STYLE_COUNT)
        add_kit_picture(kits, first + 1, shown);

    // Follows the heading and the three colour rows. Another row in the block would move this one
    // and needs ROWS_PER_KIT raised with it.
    const int32_t style_row = first + 4;
    add_label(kits, 1, style_row,
        text.assign_translated("Kit Style<Comment: Editor data field - the kit style for a club or nation>"), 1);
    // Carries the kit number; the handler reads the style picked from SELECTION in the same event.
    EVENT chosen(STYLE_CHOSEN, 0);
    chosen.set(INDEX, TYPED_VALUE(int8_t(kit)));
    PROPERTY_VALUE_LIST styles;
    styles.set(COLUMN_SPAN, TYPED_VALUE(int32_t(2)));
    styles.set(SELECT_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(chosen)));
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(
            kits.create_cell_widget(2, style_row, &POPUP_BUTTON::class_info(), styles))) {
        // Items are added under their style id, so the selection set below and the one that comes
        // back are style numbers, not places in the pop-up.
        for (const KIT_STYLE& style : KIT_STYLES)
            popup->add_item(STRING().assign_translated(style.text), uint32_t(style.id), NO_EVENT);
        // A style no item has (255 for a default kit) selects none.
        if (shown.kit_style < STYLE_COUNT)
            popup->set_property(SELECTION, TYPED_VALUE(int32_t(shown.kit_style)));
    }
    // The five rows of the block share the kit number as their id, so selecting any of them names
    // the kit: rows 5 to 9 hold 1. refresh_delt and remove_selected rely on this.
    for (int32_t row = first; row < first + ROWS_PER_KIT; ++row)
        kits.set_row_property(row, ITEM_ID, TYPED_VALUE(uint32_t(kit)));
}

bool TEAM_CONTAINER_COLOURS_PANEL::refresh_delt()
{
    WIDGET* button = delete_button.find(*this, DELETE_BUTTON);
    TABLE* kits = get_table();
    if (!button || !kits)
        return false;
    TYPED_VALUE id;
    // When the selected row has no id, as with nothing selected, the button is disabled and the id
    // is not looked at. Kit 2 is the first one that can be deleted.
    const bool found = kits->get_row_property(kits->get_first_selected_row(), ITEM_ID, id);
    // The home and away kits stay.
    return button->set_property(DISABLED, TYPED_VALUE(!found || id.as_long() < 2));
}

// [SECTION] Changes

bool TEAM_CONTAINER_COLOURS_PANEL::store(int32_t kit, bool add, bool remove, const DB_COLOUR_PAIR& colours)
{
    // The way to the editor for a change to a single kit. With neither add nor remove set, the
    // colours replace those of the given kit. A refused change returns false without rebuilding
    // the table, so a caller whose widget already shows the new value must refill it.
    TEAM_CONTAINER* shown = get_container();
    if (!shown)
        return false;
    TYPED_VALUE change(make_colour_data(kit, add, remove, colours));
    if (!set_colour_pair(*get_database_editor(), shown, &change, /*record_undo=*/true))
        return false;
    return fill_pfta();
}

// Both arguments come out of an event, so they are checked against the record as it is now before
// the dialog opens.
bool TEAM_CONTAINER_COLOURS_PANEL::choose_colour(int32_t kit, uint32_t kind)
{
    TEAM_CONTAINER* shown = get_container();
    const int32_t colour_kind = kind_of(kind);
    if (!shown || colour_kind >= COLOUR_KIND_COUNT || kit < 0 || kit >= shown->get_kit_count(/*at_least_two=*/true))
        return false;
    DB_COLOUR_PAIR colours = get_kit(kit);
    // Kit and colour are packed into one number that comes back with the reply: the outline of kit
    // 2 is 2 * 3 + 2 = 8, and set_colour gets 8 / 3 = 2 and 8 % 3 = 2 from it. The record's id
    // goes along so that the reply can be matched to the record shown by then.
    return colour_request.open(
        *this, colour_of(colours, colour_kind), kit * COLOUR_KIND_COUNT + colour_kind, shown->get_unique_id());
}

bool TEAM_CONTAINER_COLOURS_PANEL::set_colour(const EVENT& reply)
{
    TEAM_CONTAINER* shown = get_container();
    int32_t button = 0;
    COLOUR chosen;
    if (!shown || !colour_request.take_reply(reply, shown->get_unique_id(), button, chosen))
        return false;
    const int32_t kit = button / COLOUR_KIND_COUNT;
    // The kit is read when the reply arrives, not when the dialog opened, so a change made in
    // between is kept and just the one colour is replaced. The check that follows counts stored
    // kits: with one stored, kit 1 is a default and gets style 0, while kit 0 keeps its style.
    DB_COLOUR_PAIR colours = get_kit(kit);
    // A default kit joins the list plain.
    if (kit >= shown->get_kit_count(/*at_least_two=*/false))
        colours.kit_style = 0;
    colour_of(colours, button % COLOUR_KIND_COUNT) = chosen;
    return store(kit, /*add=*/false, /*remove=*/false, colours);
}

bool TEAM_CONTAINER_COLOURS_PANEL::set_kit_style(int32_t kit, int32_t style)
{
    TEAM_CONTAINER* shown = get_container();
    if (!shown)
        return false;
    DB_COLOUR_PAIR colours = get_kit(kit);
    colours.kit_style = uint8_t(style);
    // A change that is taken has already rebuilt the table inside store. After a refused one the
    // pop-up still shows the pick, so the table is filled here to bring back the stored style.
    if (!store(kit, /*add=*/false, /*remove=*/false, colours))
        fill_pfta();
    return true;
}

bool TEAM_CONTAINER_COLOURS_PANEL::add_item()
{
    TEAM_CONTAINER* shown = get_container();
    if (!shown)
        return false;
    DB_COLOUR_PAIR added;
    added.foreground_colour = COLOUR::from_named_colour(SYMBOL("black"));
    added.background_colour = COLOUR::from_named_colour(SYMBOL("white"));
    added.outline_colour = COLOUR::from_named_colour(SYMBOL("black"));
    added.kit_style = 0;
    // The new kit goes after the kits shown, not after those stored: a record with an empty list
    // shows two defaults, so the added kit has index 2 and appears as strip 3.
    return store(shown->get_kit_count(/*at_least_two=*/true), true, false, added);
}

bool TEAM_CONTAINER_COLOURS_PANEL::remove_selected()
{
    TABLE* kits = get_table();
    TYPED_VALUE id;
    bool removed = false;
    if (get_container() && kits && kits->get_row_property(kits->get_first_selected_row(), ITEM_ID, id)) {
        // The id has been read by now, so the selection can go. It is dropped before store
        // rebuilds the rows, and also when the selected kit is one that stays.
        kits->clear_selection();
        // The home and away kits stay, whatever sent the message.
        if (id.as_long() >= 2)
            removed = store(id.as_long(), false, true, DB_COLOUR_PAIR());
    }
    refresh_delt();
    return removed;
}

// The whole list goes as one edit: removing kit by kit would top the list
// up to two again before the last removals.
bool TEAM_CONTAINER_COLOURS_PANEL::clear_all()
{
    TEAM_CONTAINER* shown = get_container();
    TABLE* kits = get_table();
    if (!shown)
        return false;
    if (kits)
        kits->clear_selection();
    TYPED_VALUE empty { TYPED_LIST() };
    // An empty list needs no edit and counts as cleared, so no undo step is recorded for it. The
    // count has to be the stored one: with at_least_two it would include the defaults and never be
    // 0.
    const bool cleared = shown->get_kit_count(/*at_least_two=*/false) == 0
        || set_container_colours(*get_database_editor(), shown, &empty, /*record_undo=*/true);
    if (cleared)
        fill_pfta();
    // Needed when the edit is refused: fill_pfta has not run then, but the selection is already
    // gone.
    refresh_delt();
    return cleared;
}
