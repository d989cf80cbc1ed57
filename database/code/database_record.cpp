/*
 * Supplies the behaviour that records of different classes share: reading and writing the
 * identity, answering properties by code, building picture paths, breadcrumbs and link properties,
 * and giving default text. A property request is tried against the picture registry, then against
 * the codes known here, and is then handed up the geographic parent chain. Picture tags have to be
 * registered before they are recognised. write_properties puts the caller's context into one
 * process-wide list, runs the getters, writes the result, lets a visitor see the records it names,
 * and empties the list again.
 */
#include "database/code/database_record.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/references/message_references.h"
#include "database/code/record_pool.h"
#include "database/code/record_types.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

// Index:
//   [SECTION] Picture folders and the current-context list
//   [SECTION] Construction and storage
//   [SECTION] The record interface
//   [SECTION] Properties
//   [SECTION] Text forms

static constexpr PROPERTY_CODE CODE_TABLE_INDEX = four_char_code("indx");
static constexpr PROPERTY_CODE CODE_TABLE_INDEX_OTHER = four_char_code("dsha");
static constexpr PROPERTY_CODE CODE_UNIQUE_ID = four_char_code("unid");
static constexpr PROPERTY_CODE CODE_UNIQUE_ID_OTHER = four_char_code("duni");
static constexpr PROPERTY_CODE CODE_ID = four_char_code("id  ");
static constexpr PROPERTY_CODE CODE_BREADCRUMB = four_char_code("bcmb");
static constexpr PROPERTY_CODE CODE_LINKS = four_char_code("lnks");
static constexpr PROPERTY_CODE CODE_OWN_PICTURE = four_char_code("cpwn");
static constexpr PROPERTY_CODE CODE_NAMED_PICTURE = four_char_code("nwpc");
static constexpr PROPERTY_CODE CODE_PORTRAIT = four_char_code("port");
static constexpr PROPERTY_CODE CODE_OWN_PICTURE_FALLBACK = four_char_code("cpnm");
static constexpr PROPERTY_CODE CODE_NAMED_PICTURE_FALLBACK = four_char_code("mnpc");
static constexpr PROPERTY_CODE CODE_CONTEXT = four_char_code("subo");
static constexpr PROPERTY_CODE CODE_SCREEN = four_char_code("rsub");
// These are optional: get_context_properties leaves out a code that has no answer, while a missing
// 'rsub' makes it give up.
static constexpr PROPERTY_CODE CODE_CONTEXT_EXTRAS[] = { four_char_code("xsub"), four_char_code("hsub"),
    four_char_code("osub") };
static constexpr PROPERTY_CODE CODE_ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE CODE_REFERENCE = four_char_code("dref");
static constexpr PROPERTY_CODE CODE_CLICK_LINK = four_char_code("clke");
static constexpr PROPERTY_CODE CODE_CONTEXT_LINK = four_char_code("conx");
// Passed where a parent or link is wanted for no particular property, as when the breadcrumb
// climbs from record to record.
static constexpr uint32_t NO_CODE = four_char_code("NULL");

// [SECTION] Picture folders and the current-context list
//
// Process-wide and never destroyed: records may still be asked during the
// program's exit.

static PROPERTY_VALUE_LIST& picture_folders()
{
    // Built on the first call, so code that runs during static initialisation can use the list
    // whatever the order of the source files.
    static PROPERTY_VALUE_LIST* list = new PROPERTY_VALUE_LIST;
    return *list;
}

static PROPERTY_VALUE_LIST& picture_base_paths()
{
    static PROPERTY_VALUE_LIST* list = new PROPERTY_VALUE_LIST;
    return *list;
}

static PROPERTY_VALUE_LIST& current_context()
{
    static PROPERTY_VALUE_LIST* list = new PROPERTY_VALUE_LIST;
    return *list;
}

// Both lists are keyed by the same tag and must be filled together, because build_resource_path
// joins a value from each.
void register_picture_folder(uint32_t tag, const STRING& base_path, const STRING& folder)
{
    picture_folders().set(tag, TYPED_VALUE(folder));
    picture_base_paths().set(tag, TYPED_VALUE(base_path));
}

bool is_picture_tag(uint32_t code)
{
    // The folder list alone decides. Once clear_picture_folders has run, get_property treats a
    // former tag like an ordinary code and asks the parent for it.
    return picture_folders().has(code);
}

STRING get_picture_base_path(uint32_t tag)
{
    return picture_base_paths().get(tag).as_string();
}

STRING get_picture_folder(uint32_t tag)
{
    return picture_folders().get(tag).as_string();
}

void clear_picture_folders()
{
    picture_folders().clear(/*delete_elements=*/true, /*free_memory=*/true);
    picture_base_paths().clear(/*delete_elements=*/true, /*free_memory=*/true);
}

const PROPERTY_VALUE_LIST& get_current_context()
{
    return current_context();
}

DATABASE_RECORD* get_context_record(uint32_t code)
{
    const TYPED_VALUE* value = current_context().find(code);
    if (!value)
        return nullptr;
    // The context holds a packed reference, not a pointer, so the record is looked up on each call
    // and null is a normal answer that getters must handle.
    const DATABASE_RECORD_REFERENCE reference(*value);
    const DATABASE* database = get_database();
    if (reference.is_none() || !database)
        return nullptr;
    return find_by_packed_id(*database, reference);
}

// [SECTION] Construction and storage

DATABASE_RECORD::DATABASE_RECORD() = default;

DATABASE_RECORD::DATABASE_RECORD(int32_t unique_id) : unique_id(unique_id) { }

DATABASE_RECORD::~DATABASE_RECORD() = default;

void* DATABASE_RECORD::operator new(size_t size)
{
    return allocate_record(size);
}

// The destructor is virtual, so deleting through a DATABASE_RECORD pointer passes the size of the
// real class, and the block goes back under the size it was allocated with.
void DATABASE_RECORD::operator delete(void* block, size_t size)
{
    free_record(block, size);
}

RECORD_VISITOR::~RECORD_VISITOR() = default;

// [SECTION] The record interface

uint32_t DATABASE_RECORD::get_filter_tag() const
{
    return four_char_code("srch");
}

DATABASE_RECORD* DATABASE_RECORD::get_database_record()
{
    return this;
}

int32_t DATABASE_RECORD::get_record_type() const
{
    return RECORD_TYPE_NONE;
}

int32_t DATABASE_RECORD::get_unique_id() const
{
    return unique_id;
}

DATABASE_RECORD* DATABASE_RECORD::get_geographic_parent(uint32_t) const
{
    return nullptr;
}

void DATABASE_RECORD::add_related_references(TYPED_LIST&) const { }

bool DATABASE_RECORD::omits_related_items() const
{
    return false;
}

// The call is virtual: a class that replaces only add_related_references changes its 'lnks' answer
// as well as its breadcrumb entry.
void DATABASE_RECORD::add_display_references(TYPED_LIST& list) const
{
    add_related_references(list);
}

DATABASE_RECORD_REFERENCE& DATABASE_RECORD::make_reference(DATABASE_RECORD_REFERENCE& reference) const
{
    // The reference carries the table index, not the unique id, so one kept across a sort or
    // compaction that renumbers the table may name a different record.
    reference.set(get_record_type(), table_index, TYPED_VALUE());
    return reference;
}

bool DATABASE_RECORD::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    INPUT_STREAM* const stream = &reader.stream();
    DATABASE* const database = reader.database();
    // Through a local each: a read that stops half-way must not leave a
    // torn value in the field.
    int32_t value = 0;
    if (!stream->read_long(value))
        return false;
    // Stored before the id is read. If the second read fails, the record has its new table index
    // but still its former unique id, -1 if none was set.
    table_index = value;
    if (!stream->read_long(value))
        return false;
    unique_id = value;
    // Reached only when both fields were read, so a truncated record does not affect the
    // database's next id. Without a database the id is simply not noted.
    if (database)
        database->note_unique_id_read(unique_id);
    return true;
}

bool DATABASE_RECORD::link_references(const RECORD_LINKER&, RECORD_PARTS)
{
    return true;
}

bool DATABASE_RECORD::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE) const
{
    OUTPUT_STREAM* const stream = &writer.stream();
    // The two 4-byte values fill the 8-byte block exactly and go out in one write. Their order,
    // table index then unique id, must stay the order read_from_database expects.
    FIELD_BLOCK<IDENTITY_SIZE> block(*stream);
    put_identity(block);
    return block.write_to(*stream);
}

bool DATABASE_RECORD::write_properties(OUTPUT_STREAM& stream, const TYPED_LIST& ids,
    const PROPERTY_VALUE_LIST& context, RECORD_VISITOR* visitor) const
{
    // Getters take no context argument, so they find it through this shared list. There is one
    // list and no stack: a getter that called write_properties itself would leave the outer call
    // with an empty context.
    current_context().copy_from(context);
    PROPERTY_VALUE_LIST properties;
    get_properties(properties, ids);
    const bool written = properties.write(stream);
    // The visitor runs only after a successful write, and before the context is cleared, so it can
    // still use get_context_record.
    if (written && visitor)
        visit_property_references(properties, *visitor);
    // Runs after a failed write too. An early return above this line would leave the context in
    // place for unrelated getters.
    current_context().clear(/*delete_elements=*/true, /*free_memory=*/true);
    return written;
}

void DATABASE_RECORD::visit_property_references(const PROPERTY_VALUE_LIST& list, RECORD_VISITOR& visitor)
{
    const DATABASE* database = get_database();
    if (!database)
        return;
    TYPED_LIST found;
    list.find_lists_containing(CODE_REFERENCE, found, /*recurse=*/true);
    for (int16_t i = 0; i < found.get_count(); ++i) {
        const DATABASE_RECORD_REFERENCE reference(found.value_at(i));
        DATABASE_RECORD* record = find_by_packed_id(*database, reference);
        // A reference that names no record is passed over, and the remaining ones are still
        // visited.
        if (!record)
            continue;
        switch (record->get_record_type()) {
        case RECORD_TYPE_AWARD:
        case RECORD_TYPE_PERSON:
        case RECORD_TYPE_CLUB:
        case RECORD_TYPE_TEAM:
        case RECORD_TYPE_COMP:
        case RECORD_TYPE_FIXTURE:
            visitor.visit(*record);
            break;
        default:
            break;
        }
    }
}

bool DATABASE_RECORD::has_click_link() const
{
    return false;
}

bool DATABASE_RECORD::has_context_link() const
{
    // A class that turns on its click link gets the context link with it unless it replaces this
    // method too.
    return has_click_link();
}

void DATABASE_RECORD::build_resource_path(TYPED_LIST& list, uint32_t tag) const
{
    // No slash is added after the base path, so it must bring its own. With base "pics/", kind
    // "dbrecord", id 12 and folder "logo" the path is "pics/dbrecord/12/logo".
    STRING path = picture_base_paths().get(tag).as_string();
    path += get_kind_name();
    path += '/';
    path += STRING(get_unique_id());
    path += '/';
    path += picture_folders().get(tag).as_string();
    list.add_value(TYPED_VALUE(path));
}

bool DATABASE_RECORD::collect_ancestor_entries(TYPED_VALUE& out) const
{
    TYPED_LIST entries;
    // The climb ends only at a null parent, so the parents given for 'NULL' must never lead back
    // to a record already passed.
    for (const DATABASE_RECORD* record = this; record; record = record->get_geographic_parent(NO_CODE)) {
        TYPED_VALUE entry;
        if (record->get_own_entry(entry))
            entries.add_value(entry);
    }
    out = TYPED_VALUE(entries);
    return true;
}

TYPED_VALUE DATABASE_RECORD::get_reference_value() const
{
    DATABASE_RECORD_REFERENCE reference;
    return make_reference(reference).to_property_value();
}

bool DATABASE_RECORD::get_own_entry(TYPED_VALUE& out) const
{
    PROPERTY_VALUE_LIST entry(CODE_ID, get_reference_value());
    if (!omits_related_items()) {
        TYPED_LIST related;
        add_related_references(related);
        // An empty list is left out altogether, so a reader sees either no 'itms' or one with
        // content.
        if (!related.is_empty())
            entry.set(CODE_ITEMS, TYPED_VALUE(related));
    }
    out = TYPED_VALUE(entry);
    return true;
}

bool DATABASE_RECORD::get_context_properties(TYPED_VALUE& out) const
{
    TYPED_VALUE screen;
    if (!get_property(CODE_SCREEN, screen))
        return false;
    PROPERTY_VALUE_LIST context(CODE_ID, screen);
    // Each code is resolved on its own through get_property, so the screen and the extras may come
    // from different records in the parent chain.
    for (PROPERTY_CODE code : CODE_CONTEXT_EXTRAS) {
        TYPED_VALUE value;
        if (get_property(code, value))
            context.set(code, value);
    }
    out = TYPED_VALUE(context);
    return true;
}

// [SECTION] Properties

bool DATABASE_RECORD::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Tested before the switch, so a registered tag yields a list of paths even if the switch has
    // a case for the same code. The record's own path comes first, then those of its parents,
    // nearest first.
    if (is_picture_tag(code)) {
        TYPED_LIST paths;
        for (const DATABASE_RECORD* record = this; record; record = record->get_geographic_parent(code))
            record->build_resource_path(paths, code);
        value = TYPED_VALUE(paths);
        return true;
    }
    switch (code) {
    case CODE_TABLE_INDEX:
    case CODE_TABLE_INDEX_OTHER:
        value = TYPED_VALUE(table_index);
        return true;
    case CODE_UNIQUE_ID:
    case CODE_UNIQUE_ID_OTHER:
    case CODE_ID:
        value = TYPED_VALUE(unique_id);
        return true;
    case CODE_BREADCRUMB:
        return collect_ancestor_entries(value);
    case CODE_LINKS: {
        TYPED_LIST links;
        add_display_references(links);
        value = TYPED_VALUE(links);
        return true;
    }
    case CODE_OWN_PICTURE:
        // Once 'port' is registered, the picture branch above answers it with true, so the
        // fallback matters only when the tag is unregistered or a class refuses it.
        return get_property(CODE_PORTRAIT, value) || get_property(CODE_OWN_PICTURE_FALLBACK, value);
    case CODE_NAMED_PICTURE:
        return get_property(CODE_PORTRAIT, value) || get_property(CODE_NAMED_PICTURE_FALLBACK, value);
    case CODE_CONTEXT:
        return get_context_properties(value);
    default:
        break;
    }
    // The parent is chosen per code, so two properties of one record may climb different chains.
    // The recursion ends with false at the first record that has no parent for the code.
    const DATABASE_RECORD* parent = get_geographic_parent(code);
    return parent && parent->get_property(code, value);
}

bool DATABASE_RECORD::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

const PERSISTENT_CLASS_INFO& DATABASE_RECORD::class_info()
{
    return CLASS_INFO_TEMPLATE<DATABASE_RECORD>::instance(four_char_code("dbrc"), four_char_code("dbrc"),
        "DATABASE_RECORD");
}

const PERSISTENT_CLASS_INFO& DATABASE_RECORD::get_class_info() const
{
    return class_info();
}

// [SECTION] Text forms

int8_t DATABASE_RECORD::render(STRING& out, const char* option) const
{
    // A null option becomes an empty word, so get_name_text implementations reached from here need
    // no null check. Their result is dropped: "Unknown Record" is rendered like any other text.
    get_name_text(out, option ? option : "");
    return 0;
}

bool DATABASE_RECORD::get_name_text(STRING& out, const char*) const
{
    out = "Unknown Record";
    return false;
}

const char* DATABASE_RECORD::get_kind_name() const
{
    // The word is also a folder name in build_resource_path, so changing it in a class moves where
    // that class's pictures are looked for.
    return "dbrecord";
}

bool DATABASE_RECORD::get_link_properties(PROPERTY_VALUE_LIST& out, uint8_t) const
{
    EVENT link = build_link_event(*this, TYPED_VALUE(), NO_CODE);
    // 'clke' is filled before set_id changes the event, so it keeps the id build_link_event gave;
    // swapping the two blocks would give both links the context id.
    if (has_click_link())
        out.set(CODE_CLICK_LINK, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(link)));
    if (has_context_link()) {
        link.set_id(CONTEXT_LINK_EVENT_ID);
        out.set(CODE_CONTEXT_LINK, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(link)));
    }
    // Tests the whole list, so the answer tells whether a link was added only if the caller passed
    // an empty one.
    return !out.is_empty();
}
