#include "database/code/records/people/player_form.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/owned_part.h"

#include "database/code/database.h"
#include "database/code/references/typed_references.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/stored_field_repairs.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"

namespace {

// The kind of team reference the form writes to a file: the plain index.
constexpr uint8_t TEAM_REFERENCE_KIND = 0;

// A snapshot's flag byte not 0: what an older writer put after it.
constexpr int32_t OLD_SNAPSHOT_WORD_COUNT = 5;
constexpr int32_t OLD_SNAPSHOT_BYTE_COUNT = 4;

// A list's count byte with no bound of its own.
constexpr int32_t ANY_COUNT = 255;

// A team the form names, as the plain index of a typed reference.
template <typename FIELDS>
[[nodiscard]] bool team_reference(FIELDS& fields, DATABASE& database, DATABASE_RECORD*& team)
{
    if constexpr (FIELDS::READING)
        return unpack_team_reference(database, team, fields.stream());
    else
        return pack_team_reference(team, fields.stream(), TEAM_REFERENCE_KIND, /*with_flag=*/false);
}

template <typename FIELDS>
[[nodiscard]] bool comp_reference(FIELDS& fields, DATABASE& database, DATABASE_RECORD*& comp)
{
    if constexpr (FIELDS::READING)
        return unpack_comp_reference(database, comp, fields.stream());
    else
        return pack_comp_reference(database, comp, fields.stream());
}

// An owned part behind a flag byte: a writer writes 1 and the part when
// `written`, else 0; reading deletes the part held and makes a new one only
// for a flag of 1, kept once it read whole. Another flag than 0 or 1 is
// noted in `database`, since the save writes 0 for it.
template <typename FIELDS, typename PART, typename TRANSFER>
[[nodiscard]] bool flagged_part(
    FIELDS& fields, const DATABASE& database, PART*& part, bool written, TRANSFER&& transfer)
{
    if constexpr (FIELDS::READING) {
        uint8_t flag = 0;
        if (!fields(flag))
            return false;
        delete part;
        part = nullptr;
        if (flag > 1)
            note_mended_value(&database, MENDED_VALUE::PERSON_PRESENCE_FLAG);
        if (flag != 1)
            return true;
        auto* read_part = new PART;
        if (!transfer(*read_part)) {
            delete read_part;
            return false;
        }
        part = read_part;
        return true;
    } else {
        return fields(uint8_t(written ? 1 : 0)) && (!written || transfer(*part));
    }
}

// A count byte, then the entries from the first. Reading refuses a count
// above `most`, makes each entry anew and hands it to `keep` once it read
// whole (one that fails is deleted and stops the read).
template <typename FIELDS, typename ENTRY, typename KEEP, typename TRANSFER>
[[nodiscard]] bool owned_entries(
    FIELDS& fields, const std::vector<ENTRY*>& entries, int32_t most, KEEP&& keep, TRANSFER&& transfer)
{
    uint8_t count = uint8_t(entries.size());
    if (!fields(count))
        return false;
    if constexpr (FIELDS::READING) {
        if (int32_t(count) > most)
            return false;
        for (int32_t i = 0; i < int32_t(count); ++i) {
            auto* entry = new ENTRY;
            if (!transfer(*entry)) {
                delete entry;
                return false;
            }
            keep(entry);
        }
        // A ring keeps the latest entries; a save counts those alone.
        if (int32_t(entries.size()) < int32_t(count))
            note_mended_value(fields.database(), MENDED_VALUE::PERSON_LIST_OVERFLOW);
    } else {
        for (ENTRY* entry : entries)
            if (!transfer(*entry))
                return false;
    }
    return true;
}

// Takes the entry into a ring of at most `size` entries, deleting the
// oldest when the ring is full; a null entry is ignored.
template <typename ENTRY>
void append_to_ring(std::vector<ENTRY*>& ring, ENTRY* entry, int32_t size)
{
    if (!entry)
        return;
    if (int32_t(ring.size()) >= size) {
        delete ring.front();
        ring.erase(ring.begin());
    }
    ring.push_back(entry);
}

// The entry at the position, from the first; null outside.
template <typename ENTRY>
ENTRY* entry_at(const std::vector<ENTRY*>& entries, int32_t position)
{
    if (position < 0 || position >= int32_t(entries.size()))
        return nullptr;
    return entries[size_t(position)];
}

} // namespace

// [SECTION] PLAYER_MATCH_STATS

static constexpr int32_t MATCH_STATS_SIZE = 2 + PLAYER_MATCH_STATS::BYTE_COUNT;

template <typename RUN>
bool PLAYER_MATCH_STATS::transfer_fields(RUN& run)
{
    return run(stats_value) && run(byte_run(stats_bytes, BYTE_COUNT));
}

// [SECTION] PLAYER_MATCH_FORM

PLAYER_MATCH_FORM::~PLAYER_MATCH_FORM()
{
    delete stats;
}

template <typename FIELDS>
bool PLAYER_MATCH_FORM::transfer_fields(FIELDS& fields, DATABASE& database)
{
    return fields(date) && team_reference(fields, database, match_team) && comp_reference(fields, database, comp)
        && fields(match_byte) && flagged_part(fields, database, stats, stats != nullptr, [&](PLAYER_MATCH_STATS& part) {
               return fixed_run<MATCH_STATS_SIZE>(fields, [&](auto& run) { return part.transfer_fields(run); });
           });
}

bool PLAYER_MATCH_FORM::read(INPUT_STREAM& stream, DATABASE& database)
{
    return read_part(*this, stream, database);
}

bool PLAYER_MATCH_FORM::write(OUTPUT_STREAM& stream, DATABASE& database) const
{
    return write_part(*this, stream, database);
}

// [SECTION] PLAYER_TEAM_FORM

PLAYER_TEAM_FORM::~PLAYER_TEAM_FORM()
{
    for (PLAYER_MATCH_FORM* match : matches)
        delete match;
}

void PLAYER_TEAM_FORM::append(PLAYER_MATCH_FORM* match)
{
    append_to_ring(matches, match, RING_SIZE);
}

PLAYER_MATCH_FORM* PLAYER_TEAM_FORM::get(int32_t position) const
{
    return entry_at(matches, position);
}

template <typename FIELDS>
bool PLAYER_TEAM_FORM::transfer_fields(FIELDS& fields, DATABASE& database)
{
    return team_reference(fields, database, team)
        && owned_entries(
            fields, matches, ANY_COUNT, [&](PLAYER_MATCH_FORM* match) { append(match); },
            [&](PLAYER_MATCH_FORM& match) { return match.transfer_fields(fields, database); });
}

bool PLAYER_TEAM_FORM::read(INPUT_STREAM& stream, DATABASE& database)
{
    return read_part(*this, stream, database);
}

bool PLAYER_TEAM_FORM::write(OUTPUT_STREAM& stream, DATABASE& database) const
{
    return write_part(*this, stream, database);
}

// [SECTION] PLAYER_ATTRIBUTE_SNAPSHOT

// A writer writes the flag byte 0; a reader meeting another flag drops the
// values an older writer put after it, and the load is told.
template <typename FIELDS>
bool PLAYER_ATTRIBUTE_SNAPSHOT::transfer_fields(FIELDS& fields)
{
    uint8_t old_values_flag = 0;
    uint16_t old_words[OLD_SNAPSHOT_WORD_COUNT] = {};
    uint8_t old_bytes[OLD_SNAPSHOT_BYTE_COUNT] = {};
    if (!fields(attributes) || !fields(positions.bytes) || !fields(old_values_flag))
        return false;
    if (old_values_flag == 0)
        return true;
    if constexpr (FIELDS::READING)
        note_mended_value(fields.database(), MENDED_VALUE::SNAPSHOT_OLD_VALUES);
    return fields(old_words) && fields(old_bytes);
}

bool PLAYER_ATTRIBUTE_SNAPSHOT::read(INPUT_STREAM& stream)
{
    return read_part(*this, stream);
}

bool PLAYER_ATTRIBUTE_SNAPSHOT::write(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

// [SECTION] PLAYER_ATTRIBUTE_HISTORY

PLAYER_ATTRIBUTE_HISTORY::~PLAYER_ATTRIBUTE_HISTORY()
{
    clear();
}

void PLAYER_ATTRIBUTE_HISTORY::clear()
{
    for (PLAYER_ATTRIBUTE_SNAPSHOT* snapshot : snapshots)
        delete snapshot;
    snapshots.clear();
}

void PLAYER_ATTRIBUTE_HISTORY::append(PLAYER_ATTRIBUTE_SNAPSHOT* snapshot)
{
    append_to_ring(snapshots, snapshot, RING_SIZE);
}

PLAYER_ATTRIBUTE_SNAPSHOT* PLAYER_ATTRIBUTE_HISTORY::get(int32_t position) const
{
    return entry_at(snapshots, position);
}

template <typename FIELDS>
bool PLAYER_ATTRIBUTE_HISTORY::transfer_fields(FIELDS& fields)
{
    return after_reading(fields, [&] { clear(); })
        && owned_entries(
            fields, snapshots, ANY_COUNT, [&](PLAYER_ATTRIBUTE_SNAPSHOT* snapshot) { append(snapshot); },
            [&](PLAYER_ATTRIBUTE_SNAPSHOT& snapshot) { return fields(snapshot); });
}

bool PLAYER_ATTRIBUTE_HISTORY::read(INPUT_STREAM& stream)
{
    return read_part(*this, stream);
}

bool PLAYER_ATTRIBUTE_HISTORY::write(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

// [SECTION] PLAYER_FORM

PLAYER_FORM::~PLAYER_FORM()
{
    delete attribute_history;
    for (PLAYER_TEAM_FORM* team_form : team_forms)
        delete team_form;
}

bool PLAYER_FORM::append(PLAYER_TEAM_FORM* team_form)
{
    if (!team_form || int32_t(team_forms.size()) >= MAXIMUM_COUNT)
        return false;
    team_forms.push_back(team_form);
    return true;
}

PLAYER_TEAM_FORM* PLAYER_FORM::get(int32_t position) const
{
    return entry_at(team_forms, position);
}

void PLAYER_FORM::remove_at(int32_t position)
{
    if (position < 0 || position >= int32_t(team_forms.size()))
        return;
    delete team_forms[size_t(position)];
    team_forms.erase(team_forms.begin() + position);
}

void PLAYER_FORM::set_attribute_history(PLAYER_ATTRIBUTE_HISTORY* history)
{
    replace_owned_part(attribute_history, history);
}

// The team forms read are added to those held, up to MAXIMUM_COUNT in all.
template <typename FIELDS>
bool PLAYER_FORM::transfer_fields(FIELDS& fields, DATABASE& database, bool skip_history)
{
    return owned_entries(
               fields, team_forms, MAXIMUM_COUNT - int32_t(team_forms.size()),
               [&](PLAYER_TEAM_FORM* team_form) { team_forms.push_back(team_form); },
               [&](PLAYER_TEAM_FORM& team_form) { return team_form.transfer_fields(fields, database); })
        && flagged_part(fields, database, attribute_history, !skip_history && attribute_history,
            [&](PLAYER_ATTRIBUTE_HISTORY& history) { return fields(history); });
}

// The reader carries the database, so that the snapshots of the history
// note what they drop in it.
bool PLAYER_FORM::read(INPUT_STREAM& stream, DATABASE& database)
{
    RECORD_READER reader(stream, ANY_VERSION, RECORD_FILE::SERVER, &database);
    return transfer_fields(reader, database, /*skip_history=*/false);
}

bool PLAYER_FORM::write(OUTPUT_STREAM& stream, DATABASE& database, bool skip_history) const
{
    return write_part(*this, stream, database, skip_history);
}
