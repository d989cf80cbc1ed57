/*
 * Keeps a short list of nick names, each a text under a u32 key, and reads and writes it behind a
 * one-byte count. Lookups walk the list from the front, and set replaces an existing text before
 * it considers adding. Reading and merging both go through append, which enforces the size limit
 * but does not look for duplicate keys.
 */
#include "database/code/records/world/nick_names.h"

#include "database/code/records/stored_fields.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"

NICK_NAME* NICK_NAME_ARRAY::get_entry(int32_t index) const
{
    if (index < 0 || index >= get_count())
        return nullptr;
    return entries[size_t(index)].get();
}

// The array keeps ownership of the entry returned. Each entry is allocated on its own, so the
// pointer survives growth of the list but not the entry's removal.
NICK_NAME* NICK_NAME_ARRAY::find(uint32_t key) const
{
    if (key == NICK_NAME::NO_KEY)
        return nullptr;
    for (const std::unique_ptr<NICK_NAME>& entry : entries)
        if (entry->key == key)
            return entry.get();
    return nullptr;
}

bool NICK_NAME_ARRAY::get(uint32_t key, STRING& out) const
{
    const NICK_NAME* entry = find(key);
    if (!entry)
        return false;
    out = entry->text;
    return true;
}

bool NICK_NAME_ARRAY::set(uint32_t key, const STRING& text)
{
    if (key == NICK_NAME::NO_KEY)
        return false;
    // Looking for the key before testing the limit lets a full list still change the texts it
    // holds.
    if (NICK_NAME* entry = find(key)) {
        entry->text = text;
        return true;
    }
    if (get_count() >= MAXIMUM_COUNT) {
        report_error_text(/*warning=*/true,
            "Nick name list is full (127 entries): the nick name was not added.", NO_ERROR_CODE);
        return false;
    }
    auto entry = std::make_unique<NICK_NAME>();
    entry->text = text;
    entry->key = key;
    entries.push_back(std::move(entry));
    return true;
}

bool NICK_NAME_ARRAY::remove(uint32_t key)
{
    if (key == NICK_NAME::NO_KEY)
        return false;
    for (auto position = entries.begin(); position != entries.end(); ++position) {
        if ((*position)->key == key) {
            // Erasing invalidates the iterator, so the loop must end here. Only the first entry
            // with the key goes; a later duplicate would then be the one found.
            entries.erase(position);
            return true;
        }
    }
    return false;
}

void NICK_NAME_ARRAY::take_entries_from(NICK_NAME_ARRAY& other)
{
    // Appending to the vector while looping over it would invalidate the loop's iterators.
    if (&other == this)
        return;
    for (std::unique_ptr<NICK_NAME>& entry : other.entries)
        append(std::move(entry));
    // Moving leaves null pointers behind, which find would dereference, so they are cleared out.
    // Entries refused by a full list are destroyed, not left with the other array.
    other.entries.clear();
}

void NICK_NAME_ARRAY::append(std::unique_ptr<NICK_NAME> entry)
{
    if (!entry)
        return;
    if (get_count() >= MAXIMUM_COUNT) {
        // Kept beyond what the files count would be lost on saving; refuse
        // it here where the loss is visible.
        report_error_text(/*warning=*/true,
            "Nick name list is full (127 entries): the nick name was not added.", NO_ERROR_CODE);
        return;
    }
    entries.push_back(std::move(entry));
}

namespace {

// An entry's stored fields, for reading and writing: its text, then its
// u32 key. No version changed them.
template <typename FIELDS, typename ENTRY>
bool transfer_entry(FIELDS& fields, ENTRY& entry)
{
    return fields(entry.text) && fields(entry.key);
}

} // namespace

bool NICK_NAME_ARRAY::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_byte(uint8_t(get_count())))
        return false;
    RECORD_WRITER writer(stream);
    for (const std::unique_ptr<NICK_NAME>& entry : entries)
        if (!transfer_entry(writer, *entry))
            return false;
    return true;
}

bool NICK_NAME_ARRAY::read(INPUT_STREAM& stream)
{
    uint8_t count_byte = 0;
    if (!stream.read_byte(count_byte))
        return false;
    // The count is a signed byte: 127 is the largest usable value, and 128 to 255 count as an
    // empty list with no entries read.
    const int32_t count = int8_t(count_byte) < 0 ? 0 : int32_t(count_byte);
    RECORD_READER reader(stream, ANY_VERSION);
    for (int32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<NICK_NAME>();
        // A failed read leaves the entries already appended in the list, and entries present
        // before the call are kept too.
        if (!transfer_entry(reader, *entry))
            return false;
        append(std::move(entry));
    }
    return true;
}
