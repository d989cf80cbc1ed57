/*
 * Turns start and end events of elements into nested property lists that describe a tree of
 * widgets. A handled start pushes a context that collects the attributes; the matching end pops
 * it, and a widget, container, attachment or layout is then packed into a description and added to
 * the widget context below it, so children are finished before their parents. An outermost panel
 * or screen instead collects straight into the parser's result, which its end replaces with a list
 * of properties, contents and attachments. Other elements go to the base parser.
 */
#include "tqos/properties/widget_parser.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"

static constexpr PROPERTY_CODE KIND = four_char_code("kind");
static constexpr PROPERTY_CODE CLASS = four_char_code("clas");
static constexpr PROPERTY_CODE PROPERTIES = four_char_code("prop");
static constexpr PROPERTY_CODE CONTENTS = four_char_code("cont");
static constexpr PROPERTY_CODE ATTACHMENTS = four_char_code("atch");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr uint32_t WIDGET_KIND = four_char_code("widg");
// The same characters as ATTACHMENTS in another role: this is the base kind for the class lookup,
// the other is a key in a description.
static constexpr uint32_t ATTACHMENT_KIND = four_char_code("atch");

WIDGET_CONTEXT::~WIDGET_CONTEXT() = default;

void WIDGET_CONTEXT::add_attachment(const PROPERTY_VALUE_LIST& description)
{
    attachments.add_value(TYPED_VALUE(description));
}

void WIDGET_CONTEXT::add_child(const PROPERTY_VALUE_LIST& description)
{
    children.add_value(TYPED_VALUE(description));
}

void resolve_widget_kind(const PROPERTY_VALUE_LIST& source, PROPERTY_VALUE_LIST& description, uint32_t base_kind)
{
    // The value is copied out first because source and description may be one and the same list,
    // as they are for attachments. A CLASS entry takes precedence over KIND.
    TYPED_VALUE named = source.get(CLASS);
    if (named.type_id() == TYPED_VALUE::TYPE_NULL)
        named = source.get(KIND);
    // A class that is found is stored as a pointer the value does not own; otherwise the name
    // itself is kept under KIND.
    if (const PERSISTENT_CLASS_INFO* info = find_class_info(named, base_kind))
        description.set(KIND, TYPED_VALUE(static_cast<const void*>(info)));
    else
        description.set(KIND, named);
    description.remove(CLASS);
}

WIDGET_PARSER::WIDGET_PARSER() : PROPERTY_PARSER(/*translate=*/true) { }

WIDGET_PARSER::~WIDGET_PARSER() = default;

void WIDGET_PARSER::start_element(SYMBOL element, const XML_ATTRIBUTES& attributes)
{
    if (element == panel || element == screen || element == widget || element == container) {
        // Only the outermost element clears the result; a nested panel or screen would wipe out
        // what the root has collected so far.
        if (current_context() == nullptr && (element == panel || element == screen))
            result().clear();
        // The root writes into the result.
        WIDGET_CONTEXT* context = current_context() == nullptr ? new WIDGET_CONTEXT(element, &result())
                                                               : new WIDGET_CONTEXT(element);
        // This default is set before the attributes are collected, and a CLASS entry among them
        // still wins, because resolve_widget_kind looks there first.
        if (element == container) {
            // A container that names no class of its own is a group box.
            // Found by name: this layer cannot name the toolkit's classes.
            if (const PERSISTENT_CLASS_INFO* group_box = find_class_info_by_name(SYMBOL("group_box")))
                context->get_list().set(KIND, TYPED_VALUE(static_cast<const void*>(group_box)));
            else
                context->get_list().set(KIND, TYPED_VALUE("GROUP_BOX"));
        }
        collect_attributes(attributes, context->get_list(), /*translate_name=*/false);
        // Without an id attribute the lookup gives null, which converts to 0.
        context->id = context->get_list().get(ID).as_unsigned_long();
        push_context(context);
        return;
    }
    if (element == attachment || element == layout) {
        RECORD_CONTEXT* context = new RECORD_CONTEXT(element);
        collect_attributes(attributes, context->get_list(), /*translate_name=*/false);
        context->id = context->get_list().get(ID).as_unsigned_long();
        push_context(context);
        return;
    }
    PROPERTY_PARSER::start_element(element, attributes);
}

void WIDGET_PARSER::end_element(SYMBOL element)
{
    if (element == widget || element == container || element == panel || element == screen) {
        PARSER_CONTEXT* closing = current_context();
        if (!closing || closing->element != element)
            return;
        // Popping does not delete the context. It has to happen before the parent is looked up,
        // since current_context then answers the enclosing one.
        pop_context();
        // The cast holds because start_element pushes a WIDGET_CONTEXT for each of these four
        // elements.
        WIDGET_CONTEXT& context = static_cast<WIDGET_CONTEXT&>(*closing);
        WIDGET_CONTEXT* parent = dynamic_cast<WIDGET_CONTEXT*>(current_context());
        if (element == panel || element == screen) {
            if (!parent) {
                PROPERTY_VALUE_LIST description;
                // These values are copies, so the description stays whole when the context is
                // deleted and the result is overwritten.
                description.add(PROPERTIES, TYPED_VALUE(result()));
                description.add(CONTENTS, TYPED_VALUE(context.children));
                description.add(ATTACHMENTS, TYPED_VALUE(context.attachments));
                // The context writes into the result: it goes before the
                // result is replaced.
                delete closing;
                result().copy_from(description);
                return;
            }
        } else if (parent) {
            PROPERTY_VALUE_LIST description;
            resolve_widget_kind(context.get_list(), description, WIDGET_KIND);
            // KIND now stands in the description itself, so it is taken out of the copy that
            // becomes the nested properties.
            PROPERTY_VALUE_LIST own(context.get_list());
            own.remove(KIND);
            description.set(PROPERTIES, TYPED_VALUE(own));
            // Empty lists are left out here, while the root's description has both entries even
            // when they are empty.
            if (context.children.get_count() > 0)
                description.set(CONTENTS, TYPED_VALUE(context.children));
            if (context.attachments.get_count() > 0)
                description.set(ATTACHMENTS, TYPED_VALUE(context.attachments));
            parent->add_child(description);
        }
        delete closing;
        return;
    }
    if (element == attachment || element == layout) {
        PARSER_CONTEXT* closing = current_context();
        if (!closing || closing->element != element)
            return;
        pop_context();
        if (WIDGET_CONTEXT* parent = dynamic_cast<WIDGET_CONTEXT*>(current_context())) {
            PROPERTY_VALUE_LIST& own = static_cast<RECORD_CONTEXT*>(closing)->get_list();
            // Resolved in place: an attachment stays one flat list, with its kind beside its own
            // attributes and no nested properties entry.
            resolve_widget_kind(own, own, ATTACHMENT_KIND);
            parent->add_attachment(own);
        }
        delete closing;
        return;
    }
    PROPERTY_PARSER::end_element(element);
}
