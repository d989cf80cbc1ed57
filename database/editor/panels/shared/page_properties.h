#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/four_char_code.h"

// The widget properties the record pages read and write, one name each;
// a page's source takes them with `using namespace PAGE_PROPERTIES`.
namespace PAGE_PROPERTIES {

inline constexpr PROPERTY_CODE TEXT = four_char_code("text");
inline constexpr PROPERTY_CODE VALUE = four_char_code("valu");
inline constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
inline constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
inline constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
inline constexpr PROPERTY_CODE HINT = four_char_code("hint");
inline constexpr PROPERTY_CODE TICK = four_char_code("tick");
inline constexpr PROPERTY_CODE COLOUR_VALUE = four_char_code("colr");
// A dialog's reply: the dialog that answers.
inline constexpr PROPERTY_CODE DIALOG_VALUE = four_char_code("dlog");

// Events a widget sends, by the property that names them.
inline constexpr PROPERTY_CODE SELECT_EVENT = four_char_code("sele");
inline constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
inline constexpr PROPERTY_CODE EDIT_EVENT = four_char_code("edev");

// Tables: a row's id and index, a cell's sort value, the columns' widths
// and alignment, whether rows size themselves and whether several rows
// may be selected.
inline constexpr PROPERTY_CODE ROW_ID = four_char_code("id  ");
inline constexpr PROPERTY_CODE INDEX = four_char_code("indx");
inline constexpr PROPERTY_CODE SORT_VALUE = four_char_code("srto");
inline constexpr PROPERTY_CODE WIDTH = four_char_code("widt");
inline constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
inline constexpr PROPERTY_CODE AUTO_SIZE = four_char_code("asiz");
inline constexpr PROPERTY_CODE SEVERAL = four_char_code("mlts");

} // namespace PAGE_PROPERTIES
