/*
 * Tests one folder entry at a time against a file dialog's filter. accepts() wraps the entry in a
 * temporary item and passes it to the matching inherited from FILTER; a name rule reached from
 * there casts the item back and compares the entry's name with its pattern. create_rule() turns a
 * stored kind tag into an empty rule, whose pattern then comes from read() or copy_from().
 */
#include "ui/dialogs/file_select_dialog_filter.h"

#include "tqos/filters/filter_context.h"
#include "tqos/properties/class_registry.h"
#include "tqos/system/folder.h"
#include "tqos/system/stream.h"

// [SECTION] FILE_SELECT_DIALOG_FILTER_ITEM

FILE_SELECT_DIALOG_FILTER_ITEM::~FILE_SELECT_DIALOG_FILTER_ITEM() = default;

uint32_t FILE_SELECT_DIALOG_FILTER_ITEM::get_filter_tag() const
{
    return FILTER_TAG;
}

// [SECTION] FILE_SELECT_DIALOG_NAME_FILTER_RULE

FILE_SELECT_DIALOG_NAME_FILTER_RULE::FILE_SELECT_DIALOG_NAME_FILTER_RULE() : FILTER_RULE(KIND::SIMPLE) { }

FILE_SELECT_DIALOG_NAME_FILTER_RULE::~FILE_SELECT_DIALOG_NAME_FILTER_RULE() = default;

bool FILE_SELECT_DIALOG_NAME_FILTER_RULE::write(OUTPUT_STREAM& stream) const
{
    return pattern.write(stream);
}

bool FILE_SELECT_DIALOG_NAME_FILTER_RULE::read(INPUT_STREAM& stream)
{
    // Read into a local first, so that a stream failing halfway cannot leave a partial pattern in
    // the rule.
    STRING new_pattern;
    if (!new_pattern.read(stream))
        return false;
    pattern = new_pattern;
    return true;
}

bool FILE_SELECT_DIALOG_NAME_FILTER_RULE::matches(const FILTERABLE& item, FILTER_CONTEXT&) const
{
    // Tested before the cast, so an empty pattern passes even an item of another class or one
    // without an entry.
    if (pattern.is_empty())
        return true;
    const auto* file_item = dynamic_cast<const FILE_SELECT_DIALOG_FILTER_ITEM*>(&item);
    if (!file_item || !file_item->get_entry())
        return false;
    const FILE_DESC& entry = *file_item->get_entry();
    // The user can always move between folders.
    if (entry.kind == SYMBOL("fold"))
        return true;
    return static_cast<const STRING&>(entry.name) == pattern;
}

void FILE_SELECT_DIALOG_NAME_FILTER_RULE::copy_from(const FILTER_RULE& other)
{
    // A rule of another class leaves the pattern unchanged.
    if (const auto* source = dynamic_cast<const FILE_SELECT_DIALOG_NAME_FILTER_RULE*>(&other))
        pattern = source->pattern;
}

// [SECTION] FILE_SELECT_DIALOG_FILTER

FILE_SELECT_DIALOG_FILTER::FILE_SELECT_DIALOG_FILTER() : FILTER(STRING("File"), COMBINE_BY_CONNECTORS, EDITING::FIXED)
{
}

FILE_SELECT_DIALOG_FILTER::~FILE_SELECT_DIALOG_FILTER() = default;

const PERSISTENT_CLASS_INFO& FILE_SELECT_DIALOG_FILTER::class_info()
{
    return CLASS_INFO_TEMPLATE<FILE_SELECT_DIALOG_FILTER>::instance(CLASS_ID, BASE_KIND, "FILE_SELECT_DIALOG_FILTER");
}

FILTER_RULE* FILE_SELECT_DIALOG_FILTER::create_rule(uint32_t kind_tag)
{
    if (kind_tag == FILE_SELECT_DIALOG_NAME_FILTER_RULE::KIND_TAG)
        return new FILE_SELECT_DIALOG_NAME_FILTER_RULE;
    return nullptr;
}

MENU_ITEM_SOURCE* FILE_SELECT_DIALOG_FILTER::build_rule_menu()
{
    return nullptr;
}

bool FILE_SELECT_DIALOG_FILTER::accepts(const FILE_DESC& file) const
{
    // The item only borrows the address of `file`, so it must not outlive this call.
    const FILE_SELECT_DIALOG_FILTER_ITEM item(&file);
    FILTER_CONTEXT context;
    return matches(item, context);
}
