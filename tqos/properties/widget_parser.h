#pragma once
#include "tqos/properties/property_parser.h"
#include "tqos/properties/typed_list.h"

#include <cstdint>

// WIDGET_PARSER: reads a screen, panel or widget file into one widget
// description, without making any widget:
//
//   <panel id="main" width="400">            result:
//       <layout class="STICK_TO_SIDES_ATTACHMENT"/>
//       <widget class="label" id="name"/>      'prop' = { 'id  ' = 'main', 'widt' = "400" }
//       <container id="side">                  'cont' = [ { 'kind', 'prop' },
//           <widget class="label"/>                       { 'kind' = GROUP_BOX, 'prop',
//       </container>                                        'cont' = [ ... ] } ]
//   </panel>                                   'atch' = [ { 'kind', ... } ]
//
// A child description holds 'kind' (the class information found for its
// "class" attribute, else its "kind"; a "container" without either is a
// GROUP_BOX; a name that names no class stays as written), 'prop' (its
// attributes and values, without 'kind'), and 'cont' and 'atch' only when
// it has children or attachments. An attachment ("attachment" or "layout")
// is its own list with 'kind' resolved among the attachments and no
// 'clas'. Every other element is read as the property parser reads it, so
// values inside a widget become its properties and text its 'text'.
//
// A widget or attachment outside a widget (inside a record, say) is
// dropped with everything inside it. A widget element as the document's
// root leaves its own properties in the result, not a description.
class WIDGET_PARSER : public PROPERTY_PARSER {
public:
    // Widget files are read translating.
    WIDGET_PARSER();
    ~WIDGET_PARSER() override;

    void start_element(SYMBOL element, const XML_ATTRIBUTES& attributes) override;
    void end_element(SYMBOL element) override;

private:
    SYMBOL panel { "panel" };
    SYMBOL screen { "screen" };
    SYMBOL widget { "widget" };
    SYMBOL container { "container" };
    SYMBOL attachment { "attachment" };
    SYMBOL layout { "layout" };
};

// The context of a widget element: its own properties (the record part),
// and the descriptions of its attachments and children.
class WIDGET_CONTEXT : public RECORD_CONTEXT {
public:
    using RECORD_CONTEXT::RECORD_CONTEXT;
    ~WIDGET_CONTEXT() override;

    void add_attachment(const PROPERTY_VALUE_LIST& description);
    void add_child(const PROPERTY_VALUE_LIST& description);

    TYPED_LIST attachments;
    TYPED_LIST children;
};

// Sets 'kind' in `description` to a pointer to the class information named
// by the source's 'clas' (or, without one, its 'kind') among the classes of
// `base_kind`, or to the name as it stands when no class is found; then
// removes 'clas' from the description.
void resolve_widget_kind(const PROPERTY_VALUE_LIST& source, PROPERTY_VALUE_LIST& description, uint32_t base_kind);
