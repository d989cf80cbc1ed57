/*
 * Builds widget trees from property-list descriptions and obtains those descriptions from XML
 * text. A load by name gets the parsed list held on the name's symbol, copies it and walks it
 * recursively: a widget's properties first, then its attachments, then its children, each child
 * built the same way. Text set at run time goes into numbered folders under the temporary folder,
 * which are registered so that names can lead to them. The state shared between calls is the
 * symbols' properties, the cache answer and the stack of files being loaded.
 */
#include "ui/descriptions/widget_creation.h"

#include "ui/skin/resource_index.h"

#include "tqos/containers/step_array.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_parser.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"
#include "ui/attachments/attachment.h"
#include "ui/widgets/container.h"

#include <cstring>

static constexpr PROPERTY_CODE KIND = four_char_code("kind");
static constexpr PROPERTY_CODE PROPERTIES = four_char_code("prop");
static constexpr PROPERTY_CODE CONTENTS = four_char_code("cont");
static constexpr PROPERTY_CODE ATTACHMENTS = four_char_code("atch");
static constexpr PROPERTY_CODE PRIORITY = four_char_code("prio");
// Not a key inside a description: the property of a file name's symbol under which its parsed
// description is kept.
static constexpr PROPERTY_CODE DESCRIPTION = four_char_code("!xml");
static constexpr uint32_t WIDGET_KIND = four_char_code("widg");
// Same code as ATTACHMENTS, but used as the family of classes to search, not as a key.
static constexpr uint32_t ATTACHMENT_KIND = four_char_code("atch");

// [SECTION] Creation

WIDGET* create_widget_from_class(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties)
{
    PERSISTENT_PROPERTIED* object = create_object_from_class(info, properties);
    if (!object)
        return nullptr;
    // The class found may build something that is not a widget; nothing else holds the object yet,
    // so it is deleted here.
    WIDGET* widget = dynamic_cast<WIDGET*>(object);
    if (!widget) {
        delete object;
        return nullptr;
    }
    // An event of its own for each widget: telling one widget 'new ' may
    // make others (a container's layout file) while it is delivered.
    EVENT created(four_char_code("new "), EVENT::NO_BUBBLE);
    widget->handle_event(created);
    return widget;
}

// An entry without a kind, or whose class is not an attachment, is skipped and the rest are still
// added. Unlike a widget, an attachment takes its properties from the entry itself, not from a
// 'prop' list within it.
static void add_attachments(WIDGET* widget, const PROPERTY_VALUE_LIST& description)
{
    const TYPED_LIST& attachments = description.get(ATTACHMENTS).as_typed_list();
    for (int16_t i = 0; i < attachments.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = attachments.value_at(i).as_property_list();
        const TYPED_VALUE* kind = entry.find(KIND);
        if (!kind)
            continue;
        PERSISTENT* object = create_from_class_info(find_class_info(*kind, ATTACHMENT_KIND));
        ATTACHMENT* attachment = dynamic_cast<ATTACHMENT*>(object);
        if (!attachment) {
            // Also reached when nothing was created; deleting null does nothing.
            delete object;
            continue;
        }
        attachment->apply_properties(entry);
        // A priority of 0 or below passes true, 1 and above false.
        widget->add_attachment(attachment, entry.get(PRIORITY).as_long() <= 0);
    }
}

void build_widget_contents(WIDGET* widget, const PROPERTY_VALUE_LIST& description)
{
    // Null comes from a child that could not be made: everything described beneath it is dropped,
    // while its siblings go on.
    if (!widget)
        return;
    add_attachments(widget, description);
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    const TYPED_LIST& children = description.get(CONTENTS).as_typed_list();
    for (int16_t i = 0; i < children.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& entry = children.value_at(i).as_property_list();
        const PERSISTENT_CLASS_INFO* info = find_class_info(entry.get(KIND), WIDGET_KIND);
        if (!info)
            continue;
        const PROPERTY_VALUE_LIST& properties = entry.get(PROPERTIES).as_property_list();
        // Under a widget that is no container each child comes out null, so its described children
        // are passed over without a report.
        WIDGET* child = container ? container->create_child(info, properties) : nullptr;
        build_widget_contents(child, entry);
    }
}

// With fill set and a widget given, that widget itself takes the properties and contents, and the
// description's kind is not consulted. Otherwise a new widget is made, as a child if the given
// widget is a container, else free-standing with no parent set here.
WIDGET* create_widget(const PROPERTY_VALUE_LIST& description, WIDGET* widget, bool fill)
{
    if (fill && widget) {
        widget->apply_properties(description.get(PROPERTIES).as_property_list());
        build_widget_contents(widget, description);
        return widget;
    }
    const PERSISTENT_CLASS_INFO* info = find_class_info(description.get(KIND), WIDGET_KIND);
    if (!info)
        return nullptr;
    const PROPERTY_VALUE_LIST& properties = description.get(PROPERTIES).as_property_list();
    CONTAINER* parent = dynamic_cast<CONTAINER*>(widget);
    WIDGET* created = parent ? parent->create_child(info, properties) : create_widget_from_class(info, properties);
    if (created)
        build_widget_contents(created, description);
    return created;
}

// [SECTION] Widget files

static int8_t xml_cache_answer = -1; // -1: not read yet

bool is_xml_cache_enabled()
{
    // The setting is read on the first call only; a later change to it goes unnoticed. An override
    // made before that first call means it is not read at all.
    if (xml_cache_answer < 0)
        xml_cache_answer = get_setting_bool(SYMBOL("cache_xml"), TYPED_VALUE(true), /*write_default=*/true,
                               /*use_store=*/true)
            ? 1
            : 0;
    return xml_cache_answer == 1;
}

void override_xml_cache(bool enabled)
{
    xml_cache_answer = enabled ? 1 : 0;
}

// Each new name gets a root folder of its own, so that registering it scans
// nothing but its own file.
static bool write_text_file(FOLDER folder, const STRING& path, const char* bytes, int32_t length)
{
    // For "menus/main" the slash is at 5: the folder "menus" is made if needed and "main" is the
    // file name. A slash at 0 makes no folder.
    const int32_t slash = path.find_last_char(path.get_length() - 1, u'/');
    if (slash > 0 && !folder.follow_relative_path(path.left(slash), /*create=*/true))
        return false;
    FILE_STREAM stream;
    if (!stream.open_raw(folder, path.mid(slash + 1), SYMBOL(".xml"), /*native_order=*/true, FILE_MODE::WRITE))
        return false;
    const bool written = length <= 0 || stream.write(bytes, length);
    // Closing comes first so that the file is closed even after a failed write; either failure
    // makes the result false.
    return stream.close_checked() && written;
}

void set_text_resource(SYMBOL name, const char* bytes, int32_t length)
{
    const STRING& path = name.name();
    // The name becomes a path below the temporary folder, and ".." could lead out of it. Like the
    // other failures here, this returns without a report.
    if (path.is_empty() || path.find(STRING("..")) >= 0)
        return;
    FOLDER texts;
    if (!succeeded(texts.go_to_temporary_folder()) || !succeeded(texts.create_folder(FILE_NAME("skin_texts"), /*enter=*/true)))
        return;
    // A name this function registered before is rewritten in place. A name
    // that a real skin or data folder holds keeps its file: no text set here
    // ever writes over a file of the skin (the index keeps the first folder
    // that names a description, so the skin's text stays the one read).
    const TYPED_VALUE& registered = name.get_property(four_char_code("xmfl"));
    if (registered.type_id() == TYPED_VALUE::TYPE_SYMBOL) {
        const TYPED_VALUE& root = registered.as_symbol().get_property(four_char_code("fold"));
        // Position 0 means the registered folder's path begins with the temporary texts folder's.
        if (root.type_id() == TYPED_VALUE::TYPE_FOLDER && root.as_folder().get_path().find(texts.get_path()) == 0) {
            write_text_file(root.as_folder(), path, bytes, length);
            return;
        }
    }
    static int32_t made = 0;
    FOLDER root = texts;
    if (!succeeded(root.create_folder(FILE_NAME(STRING(++made)), /*enter=*/true)))
        return;
    // Registered only once the file is written, since registering scans the folder.
    if (write_text_file(root, path, bytes, length))
        register_folder(root);
}

void set_text_resource(SYMBOL name, const char* text)
{
    set_text_resource(name, text, int32_t(strlen(text)));
}

// The list returned belongs to the symbol. With the cache off, the next read of the same name
// replaces it, so copy it before doing anything that may load files.
const PROPERTY_VALUE_LIST* read_widget_description(SYMBOL name)
{
    if (is_xml_cache_enabled() && name.has_property(DESCRIPTION))
        return &name.get_property(DESCRIPTION).as_property_list();
    const char* bytes = nullptr;
    int32_t length = 0;
    TEXT_RESOURCE text;
    find_description_text(text, name.name());
    if (text.is_empty() || !text->get_bytes())
        return nullptr;
    bytes = reinterpret_cast<const char*>(text->get_bytes());
    length = int32_t(text->get_length());
    if (length == 0)
        return nullptr;
    WIDGET_PARSER parser;
    parser.set_file_name(name.name());
    // Whatever the parse reported: a box has told the user, and what was
    // read before the fault is used.
    parser.parse(bytes, length);
    // Stored even with the cache off, because the returned pointer needs an owner; the cache
    // setting only decides whether the next call reuses it.
    name.set_property(DESCRIPTION, TYPED_VALUE(parser.result()));
    return &name.get_property(DESCRIPTION).as_property_list();
}

// The files being loaded, outermost first.
static STEP_ARRAY<SYMBOL_ENTRY*, int32_t, 8>& files_being_loaded()
{
    static STEP_ARRAY<SYMBOL_ENTRY*, int32_t, 8> files;
    return files;
}

WIDGET* load_widget_file(SYMBOL name, WIDGET* target)
{
    STEP_ARRAY<SYMBOL_ENTRY*, int32_t, 8>& loading = files_being_loaded();
    // If A loads B and B loads A, the stack is A, B when A is asked for again; the match at index
    // 0 ends the recursion with a warning and null.
    for (int32_t i = 0; i < loading.get_count(); ++i) {
        if (loading.get(i) != name.get_entry())
            continue;
        STRING message("The widget file \"");
        message += name.name();
        message += "\" loads itself and was not loaded again.";
        report_error(/*warning=*/true, &message, NO_ERROR_CODE);
        return nullptr;
    }
    const PROPERTY_VALUE_LIST* description = read_widget_description(name);
    if (!description)
        return nullptr;
    // A copy: building may read another file, and with the cache off that
    // replaces descriptions held by symbols.
    const PROPERTY_VALUE_LIST copy(*description);
    loading.add(name.get_entry());
    WIDGET* widget = create_widget(copy, target, /*fill=*/true);
    // Nested loads have removed their own entries by now, so the last one is this file's. A return
    // added between the add and this line would leave the name blocked.
    loading.remove(loading.get_count() - 1);
    return widget;
}
