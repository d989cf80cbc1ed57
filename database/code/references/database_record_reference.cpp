/*
 * Packs a record's type and table index into one word, carries it with an optional content through
 * streams and property lists, and puts it into LINK events. Bit 23 is a stream-only flag: writing
 * adds it to a copy of the word, and words coming in have it masked off, so equality and is_none
 * can compare whole words.
 */
#include "database/code/references/database_record_reference.h"

#include "database/code/database_record.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/stream.h"

static constexpr PROPERTY_CODE CODE_REFERENCE = four_char_code("dref");
static constexpr PROPERTY_CODE CODE_CONTENT = four_char_code("dcnt");
static constexpr PROPERTY_CODE CODE_SECTION = four_char_code("sect");
static constexpr uint32_t NO_SECTION = four_char_code("NULL");

DATABASE_RECORD_REFERENCE::DATABASE_RECORD_REFERENCE(int32_t record_type, int32_t index, const TYPED_VALUE& content)
{
    set(record_type, index, content);
}

DATABASE_RECORD_REFERENCE::DATABASE_RECORD_REFERENCE(const TYPED_VALUE& property_value)
{
    from_property_value(property_value);
}

void DATABASE_RECORD_REFERENCE::set(int32_t record_type, int32_t index, const TYPED_VALUE& new_content)
{
    // Type 19 with index 5 packs as 0x13000005. Type -1 with index -1 packs as 0xFF7FFFFF, which
    // is NONE. The mask keeps a negative index out of bit 23 and the type bits.
    packed = uint32_t(record_type) << 24 | (uint32_t(index) & INDEX_MASK);
    content = new_content;
}

bool DATABASE_RECORD_REFERENCE::write_to_stream(OUTPUT_STREAM& stream) const
{
    const bool has_content = content.type_id() != TYPED_VALUE::TYPE_NULL;
    // With a content, 0x13000005 goes out as 0x13800005; the member itself stays unflagged.
    const uint32_t word = has_content ? packed | CONTENT_FOLLOWS : packed;
    if (!stream.write_unsigned_long(word))
        return false;
    return !has_content || content.write(stream);
}

bool DATABASE_RECORD_REFERENCE::read_from_stream(INPUT_STREAM& stream)
{
    uint32_t word = 0;
    if (!stream.read_unsigned_long(word))
        return false;
    packed = word & ~CONTENT_FOLLOWS;
    if ((word & CONTENT_FOLLOWS) == 0) {
        content = TYPED_VALUE();
        return true;
    }
    return content.read(stream);
}

TYPED_VALUE DATABASE_RECORD_REFERENCE::to_property_value() const
{
    // The word is stored as a signed long, so a type code of 128 or more makes it negative;
    // from_property_value asks for it as unsigned.
    PROPERTY_VALUE_LIST list(CODE_REFERENCE, TYPED_VALUE(int32_t(packed)));
    if (content.type_id() != TYPED_VALUE::TYPE_NULL)
        list.set(CODE_CONTENT, content);
    return TYPED_VALUE(list);
}

void DATABASE_RECORD_REFERENCE::from_property_value(const TYPED_VALUE& value)
{
    const PROPERTY_VALUE_LIST& list = value.as_property_list();
    const TYPED_VALUE* word = list.find(CODE_REFERENCE);
    if (!word) {
        packed = NONE;
        content = TYPED_VALUE();
        return;
    }
    // Copied before the assignment: `value` may be this reference's own
    // content.
    TYPED_VALUE new_content = list.get(CODE_CONTENT);
    // `word` may point into that same content too, so it must be read before the content is
    // replaced.
    packed = word->as_unsigned_long() & ~CONTENT_FOLLOWS;
    // The cast makes this a move, as std::move would.
    content = static_cast<TYPED_VALUE&&>(new_content);
}

bool DATABASE_RECORD_REFERENCE::operator==(const DATABASE_RECORD_REFERENCE& other) const
{
    // The type ids are compared first, so values of different types are unequal however
    // TYPED_VALUE compares them.
    return packed == other.packed && content.type_id() == other.content.type_id() && content == other.content;
}

// [SECTION] LINK events

void set_link_target(EVENT& event, const DATABASE_RECORD_REFERENCE& reference)
{
    event.set(CODE_REFERENCE, reference.to_property_value());
    event.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
}

void set_link_section(EVENT& event, uint32_t section)
{
    // With the 'NULL' section the event is left as it was; a section set earlier is not removed.
    if (section != NO_SECTION)
        event.set(CODE_SECTION, TYPED_VALUE(section));
}

void set_link_record(EVENT& event, const DATABASE_RECORD& record, const TYPED_VALUE& content)
{
    DATABASE_RECORD_REFERENCE reference;
    record.make_reference(reference);
    // Set after make_reference, so the caller's content is the one that stands, even a null one.
    reference.set_content(content);
    set_link_target(event, reference);
}

EVENT build_link_event(const DATABASE_RECORD& record, const TYPED_VALUE& content, uint32_t section)
{
    EVENT event(LINK_EVENT_ID, 0);
    set_link_record(event, record, content);
    set_link_section(event, section);
    return event;
}
