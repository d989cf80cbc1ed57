#include "database/code/records/people/player_form.h"

#include "database/code/database.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"

namespace {

// The kind of team reference the form writes to a file: the plain index.
constexpr uint8_t TEAM_REFERENCE_KIND = 0;

// A snapshot's flag byte not 0: what an older writer put after it.
constexpr int32_t OLD_SNAPSHOT_WORD_COUNT = 5;
constexpr int32_t OLD_SNAPSHOT_BYTE_COUNT = 4;

} // namespace

// [SECTION] PLAYER_MATCH_STATS

static constexpr int32_t MATCH_STATS_SIZE = 2 + PLAYER_MATCH_STATS::BYTE_COUNT;

template <typename RUN>
bool PLAYER_MATCH_STATS::transfer_fields(RUN& run)
{
    return run(stats_value) && run(byte_run(stats_bytes, BYTE_COUNT));
}

bool PLAYER_MATCH_STATS::read(INPUT_STREAM& stream)
{
    return read_field_run<MATCH_STATS_SIZE>(stream, [this](auto& run) { return transfer_fields(run); });
}

bool PLAYER_MATCH_STATS::write(OUTPUT_STREAM& stream) const
{
    FIELD_BLOCK<MATCH_STATS_SIZE> block(stream);
    BLOCK_FIELD_WRITER fields(block);
    return write_fields(*this, fields) && block.write_to(stream);
}

// [SECTION] PLAYER_MATCH_FORM

PLAYER_MATCH_FORM::~PLAYER_MATCH_FORM()
{
    delete stats;
}

bool PLAYER_MATCH_FORM::read(INPUT_STREAM& stream, DATABASE& database)
{
    uint8_t has_stats = 0;
    if (!date.read(stream) || !database.unpack_team_reference(match_team, stream)
        || !database.unpack_comp_reference(comp, stream) || !read_field(stream, match_byte)
        || !read_field(stream, has_stats))
        return false;
    delete stats;
    stats = nullptr;
    if (has_stats != 1)
        return true;
    auto* read_stats = new PLAYER_MATCH_STATS;
    if (!read_stats->read(stream)) {
        delete read_stats;
        return false;
    }
    stats = read_stats;
    return true;
}

bool PLAYER_MATCH_FORM::write(OUTPUT_STREAM& stream, DATABASE& database) const
{
    return date.write(stream) && database.pack_team_reference(match_team, stream, TEAM_REFERENCE_KIND,
        /*with_flag=*/false)
        && database.pack_comp_reference(comp, stream) && stream.write_byte(match_byte)
        && stream.write_byte(stats ? 1 : 0) && (!stats || stats->write(stream));
}

// [SECTION] PLAYER_TEAM_FORM

PLAYER_TEAM_FORM::~PLAYER_TEAM_FORM()
{
    for (PLAYER_MATCH_FORM* match : matches)
        delete match;
}

void PLAYER_TEAM_FORM::append(PLAYER_MATCH_FORM* match)
{
    if (!match)
        return;
    if (int32_t(matches.size()) >= RING_SIZE) {
        delete matches.front();
        matches.erase(matches.begin());
    }
    matches.push_back(match);
}

PLAYER_MATCH_FORM* PLAYER_TEAM_FORM::get(int32_t position) const
{
    if (position < 0 || position >= int32_t(matches.size()))
        return nullptr;
    return matches[size_t(position)];
}

bool PLAYER_TEAM_FORM::read(INPUT_STREAM& stream, DATABASE& database)
{
    uint8_t count = 0;
    if (!database.unpack_team_reference(team, stream) || !read_field(stream, count))
        return false;
    for (int32_t i = 0; i < int32_t(count); ++i) {
        auto* match = new PLAYER_MATCH_FORM;
        if (!match->read(stream, database)) {
            delete match;
            return false;
        }
        append(match);
    }
    return true;
}

bool PLAYER_TEAM_FORM::write(OUTPUT_STREAM& stream, DATABASE& database) const
{
    if (!database.pack_team_reference(team, stream, TEAM_REFERENCE_KIND, /*with_flag=*/false)
        || !stream.write_byte(uint8_t(matches.size())))
        return false;
    for (const PLAYER_MATCH_FORM* match : matches) {
        if (!match->write(stream, database))
            return false;
    }
    return true;
}

// [SECTION] PLAYER_ATTRIBUTE_SNAPSHOT

bool PLAYER_ATTRIBUTE_SNAPSHOT::read(INPUT_STREAM& stream)
{
    for (uint8_t& attribute : attributes) {
        if (!read_field(stream, attribute))
            return false;
    }
    uint8_t flag = 0;
    if (!positions.read_position_block(stream) || !read_field(stream, flag))
        return false;
    if (flag == 0)
        return true;
    for (int32_t i = 0; i < OLD_SNAPSHOT_WORD_COUNT; ++i) {
        uint16_t dropped = 0;
        if (!stream.read_unsigned_short(dropped))
            return false;
    }
    for (int32_t i = 0; i < OLD_SNAPSHOT_BYTE_COUNT; ++i) {
        uint8_t dropped = 0;
        if (!stream.read_byte(dropped))
            return false;
    }
    return true;
}

bool PLAYER_ATTRIBUTE_SNAPSHOT::write(OUTPUT_STREAM& stream) const
{
    for (uint8_t attribute : attributes) {
        if (!stream.write_byte(attribute))
            return false;
    }
    return positions.write_position_block(stream) && stream.write_byte(0);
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
    if (!snapshot)
        return;
    if (int32_t(snapshots.size()) >= RING_SIZE) {
        delete snapshots.front();
        snapshots.erase(snapshots.begin());
    }
    snapshots.push_back(snapshot);
}

PLAYER_ATTRIBUTE_SNAPSHOT* PLAYER_ATTRIBUTE_HISTORY::get(int32_t position) const
{
    if (position < 0 || position >= int32_t(snapshots.size()))
        return nullptr;
    return snapshots[size_t(position)];
}

bool PLAYER_ATTRIBUTE_HISTORY::read(INPUT_STREAM& stream)
{
    clear();
    uint8_t count = 0;
    if (!read_field(stream, count))
        return false;
    for (int32_t i = 0; i < int32_t(count); ++i) {
        auto* snapshot = new PLAYER_ATTRIBUTE_SNAPSHOT;
        if (!snapshot->read(stream)) {
            delete snapshot;
            return false;
        }
        append(snapshot);
    }
    return true;
}

bool PLAYER_ATTRIBUTE_HISTORY::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_byte(uint8_t(snapshots.size())))
        return false;
    for (const PLAYER_ATTRIBUTE_SNAPSHOT* snapshot : snapshots) {
        if (!snapshot->write(stream))
            return false;
    }
    return true;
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
    if (position < 0 || position >= int32_t(team_forms.size()))
        return nullptr;
    return team_forms[size_t(position)];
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
    if (history == attribute_history)
        return;
    delete attribute_history;
    attribute_history = history;
}

bool PLAYER_FORM::read(INPUT_STREAM& stream, DATABASE& database)
{
    uint8_t count = 0;
    if (!read_field(stream, count))
        return false;
    if (int32_t(count) + int32_t(team_forms.size()) > MAXIMUM_COUNT)
        return false;
    for (int32_t i = 0; i < int32_t(count); ++i) {
        auto* team_form = new PLAYER_TEAM_FORM;
        if (!team_form->read(stream, database)) {
            delete team_form;
            return false;
        }
        team_forms.push_back(team_form);
    }
    delete attribute_history;
    attribute_history = nullptr;
    uint8_t has_history = 0;
    if (!read_field(stream, has_history))
        return false;
    if (has_history != 1)
        return true;
    auto* history = new PLAYER_ATTRIBUTE_HISTORY;
    if (!history->read(stream)) {
        delete history;
        return false;
    }
    attribute_history = history;
    return true;
}

bool PLAYER_FORM::write(OUTPUT_STREAM& stream, DATABASE& database, bool skip_history) const
{
    if (!stream.write_byte(uint8_t(team_forms.size())))
        return false;
    for (const PLAYER_TEAM_FORM* team_form : team_forms) {
        if (!team_form->write(stream, database))
            return false;
    }
    const bool with_history = !skip_history && attribute_history;
    if (!stream.write_byte(with_history ? 1 : 0))
        return false;
    return !with_history || attribute_history->write(stream);
}
