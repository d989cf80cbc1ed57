#include "database/editor/database_edit_history.h"

#include "tqos/properties/typed_value.h"
#include "tqos/system/object_pool.h"

#include <algorithm>
#include <cstring>

// [SECTION] The key

static uint64_t mix(uint64_t word)
{
    word ^= word >> 33;
    word *= 0xFF51AFD7ED558CCDull;
    word ^= word >> 33;
    word *= 0xC4CEB9FE1A85EC53ull;
    word ^= word >> 33;
    return word;
}

uint64_t hash_edit_key(const DATABASE_EDIT_KEY& key)
{
    // The setter's bytes stand for it: two equal member pointers to
    // non-virtual functions have the same representation.
    uint64_t field_words[(sizeof(FIELD_SETTER) + 7) / 8] = {};
    std::memcpy(field_words, &key.field, sizeof(FIELD_SETTER));
    uint64_t hash = mix(uint64_t(uint32_t(key.record_type)) << 32 | uint32_t(key.unique_id));
    hash = mix(hash ^ uint64_t(reinterpret_cast<uintptr_t>(key.record)));
    for (uint64_t word : field_words)
        hash = mix(hash ^ word);
    return hash;
}

// [SECTION] DATABASE_EDIT

DATABASE_EDIT::DATABASE_EDIT(const DATABASE_EDIT_KEY& key, int32_t record_index, TYPED_VALUE* old_value)
    : key(key), record_index(record_index)
{
    add(old_value);
}

DATABASE_EDIT::~DATABASE_EDIT() = default;

static OBJECT_POOL* edit_pool = nullptr;

void* DATABASE_EDIT::operator new(size_t size)
{
    (void)size; // always sizeof(DATABASE_EDIT): nothing derives from it
    return get_named_pool(edit_pool, "DATABASE_EDIT", 1024, int32_t(sizeof(DATABASE_EDIT))).allocate();
}

void DATABASE_EDIT::operator delete(void* item)
{
    if (item)
        edit_pool->free(item);
}

TYPED_VALUE* DATABASE_EDIT::previous_value()
{
    if (current_value_index <= 0)
        return nullptr;
    --current_value_index;
    return get(current_value_index);
}

TYPED_VALUE* DATABASE_EDIT::next_value()
{
    if (current_value_index >= get_count() - 1)
        return nullptr;
    ++current_value_index;
    return get(current_value_index);
}

// [SECTION] DATABASE_EDIT_HISTORY

DATABASE_EDIT_HISTORY::DATABASE_EDIT_HISTORY() = default;

DATABASE_EDIT_HISTORY::~DATABASE_EDIT_HISTORY()
{
    clear(/*free_memory=*/true);
}

DATABASE_EDIT* DATABASE_EDIT_HISTORY::get_edit(int32_t index) const
{
    if (index < 0 || index >= get_edit_count())
        return nullptr;
    return edits[size_t(index)];
}

int32_t DATABASE_EDIT_HISTORY::find_edit(const DATABASE_EDIT_KEY& key) const
{
    return find_edit_with_hash(key, hash_edit_key(key));
}

int32_t DATABASE_EDIT_HISTORY::find_edit_with_hash(const DATABASE_EDIT_KEY& key, uint64_t hash) const
{
    if (index_slots.empty())
        return -1;
    const size_t mask = index_slots.size() - 1;
    for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
        const INDEX_SLOT& probed = index_slots[slot];
        if (probed.edit < 0)
            return -1;
        if (probed.hash == hash && edits[size_t(probed.edit)]->get_key() == key)
            return probed.edit;
    }
}

void DATABASE_EDIT_HISTORY::index_edit(int32_t edit, uint64_t hash)
{
    // At most half full, so that probes stay short and always end.
    if (size_t(edit + 1) * 2 > index_slots.size()) {
        std::vector<INDEX_SLOT> old_slots(std::max<size_t>(64, index_slots.size() * 2), INDEX_SLOT { 0, -1 });
        old_slots.swap(index_slots);
        for (const INDEX_SLOT& slot : old_slots)
            if (slot.edit >= 0)
                index_edit(slot.edit, slot.hash);
    }
    const size_t mask = index_slots.size() - 1;
    size_t slot = size_t(hash) & mask;
    while (index_slots[slot].edit >= 0)
        slot = (slot + 1) & mask;
    index_slots[slot] = INDEX_SLOT { hash, edit };
}

int32_t DATABASE_EDIT_HISTORY::add_edit(DATABASE_EDIT* edit)
{
    if (!edit)
        return -1;
    const uint64_t hash = hash_edit_key(edit->get_key());
    const int32_t existing = find_edit_with_hash(edit->get_key(), hash);
    if (existing >= 0) {
        delete edit;
        return existing;
    }
    return append_edit(edit, hash);
}

int32_t DATABASE_EDIT_HISTORY::append_edit(DATABASE_EDIT* edit, uint64_t hash)
{
    const int32_t index = get_edit_count();
    edits.push_back(edit);
    index_edit(index, hash);
    if (edit->is_group_marker())
        marker_edit_index = index;
    return index;
}

bool DATABASE_EDIT_HISTORY::record_edit_value_at(TYPED_VALUE* value, int32_t index)
{
    DATABASE_EDIT* edit = get_edit(index);
    if (!edit) {
        delete value;
        return false;
    }
    // The first change of an open group opens it in the steps.
    if (group_waiting && !edit->is_group_marker()) {
        group_waiting = false;
        push_group_marker_step();
    }
    drop_redo_steps();
    if (get_step_count() >= MAXIMUM_STEPS)
        drop_oldest_steps(STEPS_DROPPED_AT_LIMIT, /*keep_groups_whole=*/true);
    if (edit->is_group_marker()) {
        delete value;
        append_step(index);
        return true;
    }
    drop_values_after_current(*edit);
    // An edit full of values gives up its oldest: the steps up to its first
    // one go, whatever group they cut.
    if (edit->get_count() >= MAXIMUM_VALUES) {
        const auto first = std::find(steps.begin(), steps.end(), index);
        if (first != steps.end())
            drop_oldest_steps(int32_t(first - steps.begin()) + 1, /*keep_groups_whole=*/false);
    }
    // Past its last doubling an owning list grows by one value per add,
    // copying itself each time: an edit that far on takes all the room it
    // may ever use at once.
    if (edit->get_count() == edit->get_capacity() && edit->get_capacity() > MAXIMUM_VALUES / 2)
        edit->set_capacity(int16_t(MAXIMUM_VALUES));
    if (edit->add(value) < 0) {
        delete value;
        return false;
    }
    edit->current_value_index = int16_t(edit->get_count() - 1);
    append_step(index);
    return true;
}

void DATABASE_EDIT_HISTORY::append_step(int32_t edit_index)
{
    step_position = int16_t(steps.size());
    steps.push_back(edit_index);
}

void DATABASE_EDIT_HISTORY::drop_values_after_current(DATABASE_EDIT& edit)
{
    const int16_t last = int16_t(edit.get_count() - 1);
    if (edit.current_value_index < last)
        edit.remove_range(int16_t(edit.current_value_index + 1), last, /*delete_removed=*/true);
}

void DATABASE_EDIT_HISTORY::drop_redo_steps()
{
    const size_t kept = size_t(step_position + 1);
    if (steps.size() <= kept)
        return;
    // Only the edits the redo steps name hold values a redo would bring
    // back; the others are already at their last value.
    for (size_t step = kept; step < steps.size(); ++step) {
        DATABASE_EDIT* edit = edits[size_t(steps[step])];
        if (!edit->is_group_marker())
            drop_values_after_current(*edit);
    }
    steps.resize(kept);
}

DATABASE_EDIT* DATABASE_EDIT_HISTORY::take_undo_step()
{
    if (step_position < 0)
        return nullptr;
    DATABASE_EDIT* edit = edits[size_t(steps[size_t(step_position)])];
    --step_position;
    return edit;
}

DATABASE_EDIT* DATABASE_EDIT_HISTORY::take_redo_step()
{
    if (step_position + 1 >= get_step_count())
        return nullptr;
    ++step_position;
    return edits[size_t(steps[size_t(step_position)])];
}

int32_t DATABASE_EDIT_HISTORY::get_step_edit_index(int32_t step) const
{
    if (step < 0 || step >= get_step_count())
        return -1;
    return steps[size_t(step)];
}

void DATABASE_EDIT_HISTORY::clear(bool free_memory)
{
    group_waiting = false;
    for (DATABASE_EDIT* edit : edits)
        delete edit;
    edits.clear();
    index_slots.clear();
    steps.clear();
    step_position = -1;
    marker_edit_index = -1;
    if (!free_memory)
        return;
    edits.shrink_to_fit();
    steps.shrink_to_fit();
    index_slots.shrink_to_fit();
}

// [SECTION] The limit

int32_t DATABASE_EDIT_HISTORY::group_safe_drop_count(int32_t wanted) const
{
    auto is_marker = [this](int32_t step) { return steps[size_t(step)] == marker_edit_index; };
    int32_t markers = 0;
    for (int32_t step = 0; step < wanted; ++step)
        markers += is_marker(step) ? 1 : 0;
    if (markers % 2 == 0)
        return wanted;
    // The cut falls inside a group: take the rest of the group along...
    for (int32_t step = wanted; step < get_step_count(); ++step)
        if (is_marker(step))
            return step + 1;
    // ...unless it is still open; then leave it whole, when anything else
    // can go instead.
    for (int32_t step = wanted - 1; step > 0; --step)
        if (is_marker(step))
            return step;
    return wanted;
}

void DATABASE_EDIT_HISTORY::drop_oldest_steps(int32_t count, bool keep_groups_whole)
{
    int32_t dropped = std::min(count, get_step_count());
    if (keep_groups_whole)
        dropped = group_safe_drop_count(dropped);
    if (dropped <= 0)
        return;
    // Every dropped step is in effect (the redo steps went first), so each
    // took its edit one value forward: the edit loses as many of its oldest
    // values. Sorted, the steps of one edit stand together and its values
    // go in one move.
    std::vector<int32_t> named(steps.begin(), steps.begin() + dropped);
    std::sort(named.begin(), named.end());
    for (size_t first = 0; first < named.size();) {
        size_t end = first;
        while (end < named.size() && named[end] == named[first])
            ++end;
        DATABASE_EDIT* edit = edits[size_t(named[first])];
        const int16_t taken = int16_t(std::min<size_t>(end - first, size_t(edit->get_count() - 1)));
        if (!edit->is_group_marker() && taken > 0) {
            edit->remove_range(0, int16_t(taken - 1), /*delete_removed=*/true);
            edit->current_value_index = int16_t(std::max(0, edit->current_value_index - taken));
        }
        first = end;
    }
    int32_t markers_dropped = 0;
    for (int32_t step = 0; step < dropped; ++step)
        markers_dropped += steps[size_t(step)] == marker_edit_index ? 1 : 0;
    steps.erase(steps.begin(), steps.begin() + dropped);
    step_position = int16_t(std::max(-1, step_position - dropped));
    // A group cut in two (only when it cannot be helped) gets a new opening
    // marker, so that its rest still undoes and redoes as one step and its
    // closing marker is never taken for an opening one.
    if (markers_dropped % 2 != 0) {
        steps.insert(steps.begin(), marker_edit_index);
        ++step_position;
    }
}

// [SECTION] Groups

void DATABASE_EDIT_HISTORY::open_group()
{
    group_waiting = true;
}

void DATABASE_EDIT_HISTORY::close_group()
{
    if (group_waiting) {
        group_waiting = false;
        return;
    }
    push_group_marker_step();
}

void DATABASE_EDIT_HISTORY::push_group_marker_step()
{
    if (marker_edit_index < 0)
        add_edit(new DATABASE_EDIT(DATABASE_EDIT_KEY { 0, -1, nullptr, nullptr }, -1, nullptr));
    record_edit_value_at(nullptr, marker_edit_index);
}

static int32_t edit_group_depth = 0;

int32_t get_edit_group_depth()
{
    return edit_group_depth;
}

EDIT_GROUP_MARKER::EDIT_GROUP_MARKER(DATABASE_EDIT_HISTORY* history, bool record) : history(history), record(record)
{
    if (writes_markers())
        history->open_group();
    ++edit_group_depth;
}

EDIT_GROUP_MARKER::~EDIT_GROUP_MARKER()
{
    --edit_group_depth;
    if (writes_markers())
        history->close_group();
}

bool EDIT_GROUP_MARKER::writes_markers() const
{
    return record && edit_group_depth == 0 && history && !history->is_locked();
}
