#pragma once
#include "tqos/filters/filterable.h"
#include "database/code/forward.h"
#include "tqos/properties/persistent.h"
#include "tqos/system/field_block.h"
#include "tqos/text/string_client.h"

#include <cstddef>
#include <cstdint>

// DATABASE_RECORD: the base of every record of the game database. It holds
// the two fields every record has, its unique id and its index in its
// table, and the one virtual interface through which tables, loaders,
// writers, reference resolvers, the editor, record lists, filters and
// panels handle any record without knowing its class.
//
//   unique id     identity across files, messages, saves, sorts and undo
//                 ('unid', 'duni', 'id  '); -1 for none
//   table index   position in its table, which the table keeps equal to
//                 the position ('indx', 'dsha'); -1 outside a table
//
// A record is a FILTERABLE (tag 'srch'), a PERSISTENT_PROPERTIED (its state
// read by four-character code; class code and base kind 'dbrc') and a
// STRING_CLIENT (it renders itself into texts such as "<%team#1-short>").
//
// Memory: records come from the record pools (record_pool.h) through the
// class's operator new and delete below, with the object's own size. A
// table owns its records (database_table.h); destroying a record never
// touches its table or the records that refer to it.
//
// Stream bodies. A record class's read_from_database reads its own fields
// and then calls its base's with RECORD_PARTS::OWN and the same reader, down
// to this class, which reads the identity. No record puts itself anywhere:
// the loader puts a record that read whole into its table. Writers write
// the class byte only for CLASS_BYTE_USE::WRITTEN, their own fields, then
// call the base with the byte omitted. The identity is the last 8 bytes of
// every record's body: u32 table index, u32 unique id. The reader, writer
// and linker (records/stored_fields.h) carry the stream, the file's version
// and kind, and the database.
class DATABASE_RECORD : public FILTERABLE, public PERSISTENT_PROPERTIED, public STRING_CLIENT {
public:
    // Unique id -1, table index -1.
    DATABASE_RECORD();
    // For classes made with a known id; table index -1.
    explicit DATABASE_RECORD(int32_t unique_id);
    DATABASE_RECORD(const DATABASE_RECORD&) = delete;
    DATABASE_RECORD& operator=(const DATABASE_RECORD&) = delete;
    ~DATABASE_RECORD() override;

    // Every record object comes from the record pool of its size.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    // [SECTION] Identity
    int32_t get_table_index() const { return table_index; }
    // Starts bringing the table index into the cache, for a reference to
    // the record that is about to be written.
    void prefetch_table_index() const { __builtin_prefetch(&table_index); }
    // Starts bringing the cache lines around the record part into the
    // cache: `lines_before` lines before it and `lines_after` from it on.
    // A person's parts lie on both sides of the part the tables point at;
    // a line that belongs to a neighbour costs a little bandwidth and
    // nothing else (a prefetch never faults).
    void prefetch_around(int32_t lines_before, int32_t lines_after) const
    {
        constexpr int32_t CACHE_LINE_SIZE = 64;
        const char* part = reinterpret_cast<const char*>(this);
        for (int32_t line = -lines_before; line < lines_after; ++line)
            __builtin_prefetch(part + CACHE_LINE_SIZE * line);
    }
    void set_table_index(int32_t index) { table_index = index; }
    // The field itself; get_unique_id is the virtual view of it. A table
    // that holds the record must be told when the id changes in place
    // (DATABASE_TABLE_BASE::note_unique_ids_changed).
    int32_t get_unique_id_field() const { return unique_id; }
    void set_unique_id(int32_t id) { unique_id = id; }

    // [SECTION] The record interface
    //
    // 'srch'.
    uint32_t get_filter_tag() const override;
    // The record itself; persons answer null.
    virtual DATABASE_RECORD* get_database_record();
    // The record's table code when its records travel in messages and links
    // (record_types.h); RECORD_TYPE_NONE here.
    virtual int32_t get_record_type() const;
    virtual int32_t get_unique_id() const;
    // The record above this one for the property (or, for 'NULL', the
    // breadcrumb): a person's club, a club's nation... Null here.
    virtual DATABASE_RECORD* get_geographic_parent(uint32_t code) const;
    // Appends the references (property-value form) of the records related
    // to this one, for its breadcrumb entry. Nothing here.
    virtual void add_related_references(TYPED_LIST& list) const;
    // Whether the breadcrumb entry leaves the related records out. False
    // here.
    virtual bool omits_related_items() const;
    // The records a record list shows beside this one ('lnks'): what
    // add_related_references gives, here.
    virtual void add_display_references(TYPED_LIST& list) const;
    // Sets the reference to (get_record_type(), table index, null) and
    // answers it.
    virtual DATABASE_RECORD_REFERENCE& make_reference(DATABASE_RECORD_REFERENCE& reference) const;
    // That reference as the value a list or a property list holds.
    TYPED_VALUE get_reference_value() const;

    // Reads the identity: u32 table index, u32 unique id, and raises the
    // database's next unique id above the id read. False when a read fails
    // (what was read stays).
    virtual bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts);
    // Turns the stored table indices of the record's references into
    // records, once per reference mode after a whole file is read. Nothing
    // to link here: true.
    virtual bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts);
    // Writes the identity; false when a write fails.
    virtual bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const;
    // The identity as write_to_database writes it, for a writer that puts
    // its record's last fields together in a block.
    static constexpr int32_t IDENTITY_SIZE = 8;
    template <int32_t CAPACITY>
    [[gnu::always_inline]] void put_identity(FIELD_BLOCK<CAPACITY>& block) const
    {
        block.put_long(table_index);
        block.put_long(unique_id);
    }

    // Writes the properties named in `ids` as one property list, with
    // `context` as the current-context list while the record's getters run;
    // with a visitor, every award, person, club, team, competition or
    // fixture that a 'dref' inside the written list names is handed to it.
    virtual bool write_properties(OUTPUT_STREAM& stream, const TYPED_LIST& ids, const PROPERTY_VALUE_LIST& context,
        RECORD_VISITOR* visitor) const;
    // Whether the record's text is a link that opens it, and whether it has
    // a context menu link. False here and in every class of the system.
    virtual bool has_click_link() const;
    virtual bool has_context_link() const;
    // Appends one picture path for the tag: the registered base path, the
    // kind name, "/", the unique id, "/", the tag's folder.
    virtual void build_resource_path(TYPED_LIST& list, uint32_t tag) const;
    // The breadcrumb: a typed list of the own entries of the record and of
    // every record above it ('NULL' parents), the record's first. True.
    virtual bool collect_ancestor_entries(TYPED_VALUE& out) const;
    // A property list: 'id  ' the record's reference and, unless
    // omits_related_items, 'itms' the related references when there are
    // any. True.
    virtual bool get_own_entry(TYPED_VALUE& out) const;
    // 'id  ' the record's 'rsub', then 'xsub', 'hsub', 'osub' when known;
    // false when the record (or a record above it) knows no 'rsub'.
    virtual bool get_context_properties(TYPED_VALUE& out) const;

    // [SECTION] Properties
    //
    // Picture tags answer the candidate paths up the parent chain; 'indx'
    // and 'dsha' the table index; 'unid', 'duni' and 'id  ' the unique id;
    // 'bcmb' the breadcrumb; 'lnks' the display references; 'cpwn' 'port'
    // else 'cpnm', 'nwpc' 'port' else 'mnpc'; 'subo' the context
    // properties. Any other code is asked of the geographic parent for that
    // code, so a record inherits what the records above it know. A class
    // answers its own codes first and hands the rest to this.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // Records are not changed through properties: false.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override;

    // [SECTION] Text forms
    //
    // render hands over to get_name_text, the operation record classes
    // replace: the record's text for the option word, into `out`. Answers
    // false here ("Unknown Record").
    int8_t render(STRING& out, const char* option) const override;
    virtual bool get_name_text(STRING& out, const char* option) const;
    // "dbrecord"; every record class answers its own word.
    const char* get_kind_name() const override;
    // 'clke' a LINK event for the record when has_click_link, 'conx' the
    // same with id 'GETA' when has_context_link; whether any was added.
    bool get_link_properties(PROPERTY_VALUE_LIST& out, uint8_t link_kind) const override;

    // Hands the visitor every award, person, club, team, competition and
    // fixture named by a 'dref' in the list or the lists nested in it.
    static void visit_property_references(const PROPERTY_VALUE_LIST& list, RECORD_VISITOR& visitor);

protected:
    int32_t unique_id = -1;
    int32_t table_index = -1;
};

// Receives the records that write_properties finds in what it wrote.
class RECORD_VISITOR {
public:
    virtual ~RECORD_VISITOR();
    virtual void visit(DATABASE_RECORD& record) = 0;
};

// [SECTION] Picture folders
//
// The registry of picture tags: for each tag ('port', 'logo' ...) a base
// path and a folder name ("portrait", "logo" ...). The database registers
// the ten tags when it starts; a code is a picture tag exactly when it is
// registered.
void register_picture_folder(uint32_t tag, const STRING& base_path, const STRING& folder);
bool is_picture_tag(uint32_t code);
// The base path and the folder registered for a tag (empty when none), for
// the records whose picture paths are not the id path.
STRING get_picture_base_path(uint32_t tag);
STRING get_picture_folder(uint32_t tag);
// Forgets every tag (the database's shut-down).
void clear_picture_folders();

// [SECTION] The current-context list
//
// The context properties a caller hands to write_properties ('Ttea' the
// team a squad is written for ...), for the getters that run meanwhile;
// the empty list at every other time.
const PROPERTY_VALUE_LIST& get_current_context();
// The record whose reference the current-context list holds under the
// code; null when there is none or it names no record.
DATABASE_RECORD* get_context_record(uint32_t code);
