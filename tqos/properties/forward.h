#pragma once
#include <cstdint>

// The class names of the typed-property library, for headers that only
// name them.

// A four-character code naming a property ('valu', 'evid', 'pspr' ...).
using PROPERTY_CODE = uint32_t;

class COLOUR;
template <typename COORDINATE_TYPE, typename WIDE_TYPE>
class COORDINATE_BASE;
template <typename COORDINATE_TYPE, typename WIDE_TYPE, int32_t LARGEST>
class RECTANGLE_BASE;
class RECTANGLE_LIST;

class TYPED_VALUE;
class BASE_TYPE_TRAITS;
struct DOUBLE_OBJECT;
struct LARGE_OBJECT;
class TYPE_TRAITS_TABLE;

class PROPERTY_VALUE;
class PROPERTY_VALUE_LIST;
class PROPERTY_LIST_VISITOR;
class IDENTIFIER_FINDER;
class TYPED_LIST;

class SYMBOL;
struct SYMBOL_ENTRY;

class PROPERTIED;
class PERSISTENT;
class PERSISTENT_PROPERTIED;
class PERSISTENT_CLASS_INFO;

struct FLAG_NAME;
class NAMED_FLAGS;
class FONT_STYLE;
class BOX_STYLE_FLAGS;
class TABLE_FLAGS;
class LAYOUT_FLAGS;
class ALIGNMENT_FLAGS;
class WIDGET_FLAGS;

class EVENT;
class EVENT_LINK;
class APPEARANCE_LINK_BASE;
class XML_PARSER;
class PROPERTY_PARSER;
