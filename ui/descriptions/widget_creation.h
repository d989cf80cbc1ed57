#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/symbol.h"
#include "tqos/text/forward.h"
#include "ui/widgets/forward.h"

// Building widget trees from widget descriptions (WIDGET_PARSER): each
// description names a class ('kind'), the widget's properties ('prop'), its
// attachments ('atch') and its children ('cont'). Classes are found in the
// class registry; a child or attachment whose class is not found is left
// out and the rest of the tree is still built.
//
//   load_widget_file(name, target)
//     -> read_widget_description(name)    parsed once while "cache_xml" is
//                                         on, kept on the name's symbol
//     -> create_widget(description, target, fill)
//          -> create_widget_from_class / CONTAINER::create_child
//          -> build_widget_contents       attachments first, then each child
//                                         with its whole subtree

// The widget of the class with the properties applied, told 'new ' (which
// loads a container's layout file); null when the class makes no widget.
WIDGET* create_widget_from_class(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties);
// With `fill` and a widget: the description's properties and contents are
// added to that widget, which keeps its class. Otherwise a new widget of
// the description's class, as a child of `widget` when one is given.
WIDGET* create_widget(const PROPERTY_VALUE_LIST& description, WIDGET* widget, bool fill);
// The description's attachments (before the widget when 'prio' is 0 or
// less, after it otherwise; each at the front of its chain) and children.
void build_widget_contents(WIDGET* widget, const PROPERTY_VALUE_LIST& description);
// The description of the widget file, owned by the name's symbol ('!xml'),
// or null when there is no such file or it is empty.
const PROPERTY_VALUE_LIST* read_widget_description(SYMBOL name);
// The file's properties and contents added to `target` (answered), or,
// without a target, the widget the file describes. Null when there is no
// description, and for a file that is being loaded already: a description
// that loads itself, directly or through the layout files of its
// containers, is refused with a warning instead of recursing without end.
WIDGET* load_widget_file(SYMBOL name, WIDGET* target);

// Whether parsed descriptions are kept: the setting "cache_xml", read on
// the first call (and stored as true when it does not exist), the same
// answer for the rest of the run.
bool is_xml_cache_enabled();
// Fixes the answer without reading the settings: for tests and tools that
// must not touch the user's settings.
void override_xml_cache(bool enabled);

// Puts a description into the skin under the name, for tests and tools that
// make their documents in code: the bytes are written as a file below the
// run's private temporary folder, whose folder is registered with the skin
// resource index like any skin folder. A name registered already has its
// file written over, so the next read (with "cache_xml" off, or once the
// parsed description is dropped) finds the new text. Names with a ".." part
// are refused.
void set_text_resource(SYMBOL name, const char* bytes, int32_t length);
void set_text_resource(SYMBOL name, const char* text);
