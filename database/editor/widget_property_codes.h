#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/four_char_code.h"

// The toolkit's widget properties and event fields that the editor's
// screens and record pages set and read, one name each; a source takes
// them with `using namespace widget_property`.
namespace widget_property {

inline constexpr PROPERTY_CODE TEXT = four_char_code("text");
inline constexpr PROPERTY_CODE TITLE = four_char_code("titl");
inline constexpr PROPERTY_CODE NAME = four_char_code("name");
inline constexpr PROPERTY_CODE TYPE = four_char_code("type");
inline constexpr PROPERTY_CODE VALUE = four_char_code("valu");
inline constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
inline constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
inline constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
inline constexpr PROPERTY_CODE TICK = four_char_code("tick");
inline constexpr PROPERTY_CODE COLLAPSED = four_char_code("cola");
inline constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
inline constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
inline constexpr PROPERTY_CODE HINT = four_char_code("hint");
inline constexpr PROPERTY_CODE COLOUR_VALUE = four_char_code("colr");
inline constexpr PROPERTY_CODE PAGE_SELECTED = four_char_code("pase");
// The layout a widget is laid out from, by its name in the skin.
inline constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");
// Whether a check box or a toggle button is on. Not SELECTED: inside a
// widget's members that name is the widget's flag.
inline constexpr PROPERTY_CODE PRESSED_IN = four_char_code("sltd");
// A record page's chooser list: the id of the button that opened it.
inline constexpr PROPERTY_CODE CHOOSER_OPENER = four_char_code("opnr");
// A dialog's reply: the dialog that answers.
inline constexpr PROPERTY_CODE DIALOG_VALUE = four_char_code("dlog");
// Marks an event as a dialog's reply.
inline constexpr PROPERTY_CODE DIALOG_REPLY = four_char_code("dlev");
// A key event's key.
inline constexpr PROPERTY_CODE KEY_CODE = four_char_code("code");
// A key event's Shift, Ctrl and Alt.
inline constexpr PROPERTY_CODE KEY_MODIFIERS = four_char_code("mods");

// Events a widget sends, by the property that names them: a list sends its
// selection and its double click through the first two.
inline constexpr PROPERTY_CODE SELECT_EVENT = four_char_code("sele");
inline constexpr PROPERTY_CODE DOUBLE_CLICK_EVENT = four_char_code("dcle");
inline constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
inline constexpr PROPERTY_CODE EDIT_EVENT = four_char_code("edev");
// How long after the last key an edit box sends its edit, in milliseconds.
inline constexpr PROPERTY_CODE EDIT_DELAY = four_char_code("eved");

// The id of an event's item, a menu's entry or a table's row.
inline constexpr PROPERTY_CODE ITEM_ID = four_char_code("id  ");

// The record page a link or a filter request to the editor screen is for,
// and the filter a filter request brings.
inline constexpr PROPERTY_CODE TARGET_PANEL = four_char_code("targ");
inline constexpr PROPERTY_CODE FILTER_VALUE = four_char_code("filt");

// Tables: a row's index, a cell's sort value, the columns' widths and
// alignment, whether rows size themselves and whether several rows may be
// selected.
inline constexpr PROPERTY_CODE INDEX = four_char_code("indx");
inline constexpr PROPERTY_CODE SORT_VALUE = four_char_code("srto");
inline constexpr PROPERTY_CODE WIDTH = four_char_code("widt");
inline constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
inline constexpr PROPERTY_CODE AUTO_SIZE = four_char_code("asiz");
inline constexpr PROPERTY_CODE SEVERAL = four_char_code("mlts");

} // namespace widget_property
