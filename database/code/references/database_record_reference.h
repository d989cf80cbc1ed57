#pragma once
#include "database/code/forward.h"
#include "tqos/properties/typed_value.h"

#include <cstdint>

class EVENT;

// DATABASE_RECORD_REFERENCE: one record named by its record-type code and
// its table index, packed into one word, with one optional value for the
// records that an index does not find (a fixture is found by its team and
// its date). It is how a record travels as a property value (the 'dref' of
// link events and record links) and inside streams.
//
//   packed   bits 24-31 the record-type code (255: none)
//            bit  23    always 0 in memory; set in the stream form when a
//                       content value follows
//            bits 0-22  the table index (0x7FFFFF: none)
//   content  the value riding along; null unless a caller sets one
//
// A record makes one of itself with DATABASE_RECORD::make_reference; the
// database resolves one with find_by_packed_id.
class DATABASE_RECORD_REFERENCE {
public:
    static constexpr uint32_t NONE = 0xFF7FFFFF;
    static constexpr uint32_t CONTENT_FOLLOWS = 0x00800000;
    static constexpr uint32_t INDEX_MASK = 0x007FFFFF;

    // The empty reference: NONE with a null content.
    DATABASE_RECORD_REFERENCE() = default;
    DATABASE_RECORD_REFERENCE(int32_t record_type, int32_t index, const TYPED_VALUE& content = TYPED_VALUE());
    // From the property-value form (from_property_value).
    explicit DATABASE_RECORD_REFERENCE(const TYPED_VALUE& property_value);

    // The type's low 8 bits above the index's low 23: a type of -1 packs as
    // 255, the none type.
    void set(int32_t record_type, int32_t index, const TYPED_VALUE& content);

    uint32_t get_packed() const { return packed; }
    void set_packed(uint32_t word) { packed = word & ~CONTENT_FOLLOWS; }
    // 255 for none.
    uint8_t get_record_type_byte() const { return uint8_t(packed >> 24); }
    // 0x7FFFFF for none.
    int32_t get_index() const { return int32_t(packed & INDEX_MASK); }
    bool is_none() const { return packed == NONE; }
    const TYPED_VALUE& get_content() const { return content; }
    void set_content(const TYPED_VALUE& value) { content = value; }

    // [SECTION] Stream form
    //
    // u32 the packed word, with bit 23 set when the content is not null,
    // then, only then, the content in the typed-value stream form. The same
    // in files and messages.
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;
    // A stream word without bit 23 leaves the reference with a null content:
    // what was read names no content, and keeping an older one would give
    // the reference a value it was never sent with. A failed word read
    // leaves the reference unchanged; a failed content read leaves the
    // packed word read and the content null.
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream);

    // [SECTION] Property-value form
    //
    // A property list with 'dref' (the packed word as a long) and, only for
    // a content that is not null, 'dcnt' (the content).
    TYPED_VALUE to_property_value() const;
    // A list without 'dref' gives the empty reference, whatever else it holds.
    void from_property_value(const TYPED_VALUE& value);

    bool operator==(const DATABASE_RECORD_REFERENCE& other) const;

private:
    uint32_t packed = NONE;
    TYPED_VALUE content;
};

// [SECTION] LINK events
//
// A LINK event opens a record: 'dref' names it (property-value form),
// 'evtg' is the target 'scrn', and 'sect' names a section of its screen
// when one other than 'NULL' is asked for.
inline constexpr uint32_t LINK_EVENT_ID = 0x4C494E4B;         // 'LINK'
inline constexpr uint32_t CONTEXT_LINK_EVENT_ID = 0x47455441; // 'GETA'

void set_link_target(EVENT& event, const DATABASE_RECORD_REFERENCE& reference);
void set_link_section(EVENT& event, uint32_t section);
void set_link_record(EVENT& event, const DATABASE_RECORD& record, const TYPED_VALUE& content);
// The whole LINK event for a record (no sender).
EVENT build_link_event(const DATABASE_RECORD& record, const TYPED_VALUE& content, uint32_t section);
