#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/four_char_code.h"

// The toolkit's widget properties and event fields that the editor's
// screens set and read, by name.
namespace widget_property {

constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE TITLE = four_char_code("titl");
constexpr PROPERTY_CODE NAME = four_char_code("name");
constexpr PROPERTY_CODE TYPE = four_char_code("type");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE ITEM_ID = four_char_code("id  ");
constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
constexpr PROPERTY_CODE TICK = four_char_code("tick");
constexpr PROPERTY_CODE COLLAPSED = four_char_code("cola");
constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
constexpr PROPERTY_CODE PAGE_SELECTED = four_char_code("pase");
// The links a list sends its selection and its double click through.
constexpr PROPERTY_CODE SELECT_LINK = four_char_code("sele");
constexpr PROPERTY_CODE DOUBLE_CLICK_LINK = four_char_code("dcle");
// A key event's key.
constexpr PROPERTY_CODE KEY_CODE = four_char_code("code");

} // namespace widget_property
