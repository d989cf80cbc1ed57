#pragma once
#include "tqos/properties/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// Writing description documents. Elements have a fixed layout: at a depth
// d >= 0 an element stands on its own line, indented by d tabs, with its
// children one level deeper between its start and end lines; lines end with
// "\r\n". At depth -1 everything is written on one line with no indentation
// (the form embedded in display text).
//
// Each value type has one element, which the property parser reads back:
//
//   long            <integer id=".." value="-5"/>
//   unsigned long   <unsigned id=".." value="7"/>, above 2147483647 in
//                   hexadecimal (value="0xffffffff")
//   bool            <boolean id=".." value="true"/>
//   real            <real id=".." value="0.500000"/>
//   string          <string id=".." value="one line"/>, or the text as the
//                   element's content when it has several lines; "<" is
//                   written doubled ("&lt;&lt;"), and a unit XML cannot
//                   carry (xml_cannot_carry) as "&lt;#x" hex ";", which the
//                   property parser reads back as that unit
//   date            <date id=".." day month year hours minutes/>
//   rectangle       <rectangle id=".." left top right bottom/>
//   coordinate      <coordinate id=".." x y/>
//   colour          <colour id=".." red green blue alpha/>
//   property list   <record id=".."> one element per entry </record>
//   typed list      <list id=".."> one element per value, no ids </list>
//   folder          <folder id=".."> <list> its description </list> </folder>
//   large           <large id=".." value="-9000000000"/>
//   pointer         <pointer id=".." value="0"/> (meaningless outside the
//                   running program; not read back)
//   symbol          <colour id=".." name=".."/>, which reads back as the
//                   symbol (a reference to a named colour)
//   null and data values write nothing.
//
// The id attribute is left out for 'NULL'. Attributes with an empty value
// are never written.
//
// The value and list writers replace the text of `out` and answer whether
// the whole element fitted: a STRING holds at most 65535 units, and a
// document cut short would not read back, so a caller that stores the text
// must not keep an incomplete one.

// The indentation, "<", the tag, the attributes (each bringing its own
// leading blank), then "/>" when there is no content, or ">", a line end,
// the content, the indentation and the end tag; then a line end. Depth 0
// and -1 indent nothing; -1 writes no line ends.
STRING format_xml_element(const STRING& tag, const STRING& attributes, const STRING& content, int32_t depth);
// A blank, the name, "=", and the value in double quotes, unescaped; empty
// when the name or the value is empty.
STRING format_xml_attribute(const STRING& name, const STRING& value);
// The id attribute of a four-character code: empty for 'NULL'; otherwise
// the code's four characters when they are printable, safe in XML and read
// back as the same code, else "0x" and eight hexadecimal digits. (Four
// digits would read back as a decimal number, and a registered word such as
// "link" as its own code.)
STRING format_xml_id_attribute(PROPERTY_CODE id);

// The units XML cannot carry on their own, neither as themselves nor as
// character references: the control characters other than tab, line feed
// and carriage return, U+FFFE, U+FFFF, and the surrogate halves (a high one
// followed by a low one is carried as the pair's character).
bool xml_cannot_carry(char16_t unit);

// One value as its element, under the id.
bool write_value_xml(STRING& out, const TYPED_VALUE& value, int32_t depth, PROPERTY_CODE id);
// A property list as one element with that tag, holding each entry's
// element one level deeper under the entry's code, in list order. An empty
// list gives a self-closing element.
bool write_property_list_xml(STRING& out, const PROPERTY_VALUE_LIST& list, int32_t depth, PROPERTY_CODE id,
    const STRING& tag);
// A typed list as one "list" element holding its values' elements, without
// ids, one level deeper.
bool write_typed_list_xml(STRING& out, const TYPED_LIST& list, int32_t depth, PROPERTY_CODE id);
