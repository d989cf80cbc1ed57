/*
 * Stores filter lists as a count followed by class id, base kind and body for each filter, reads
 * them back, and gives filters names that differ within a list. Reading gathers everything in a
 * local list and moves it over only after the last filter has read, so a failure leaves the target
 * as it was. A fault in the list's own words is reported by fail_list_read; a fault inside a
 * filter is reported by that filter, and the list adds its class and place. The lists own their
 * pointers, so a moved filter must end up in exactly one of them.
 */
#include "tqos/filters/filter_list.h"

#include "tqos/filters/filter.h"
#include "tqos/filters/filter_read_error.h"
#include "tqos/properties/class_registry.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <memory>
#include <string>

// [SECTION] FILTER_READ_ERROR

void FILTER_READ_ERROR::clear()
{
    filter_class = STRING();
    filter = -1;
    rule = -1;
    offset = -1;
    reason = STRING();
}

STRING FILTER_READ_ERROR::describe() const
{
    STRING text;
    if (!filter_class.is_empty())
        text = STRING("class ") + filter_class;
    // The separator goes in only when text already stands before it, so a report without a class
    // begins directly with its first number: filter 0 at offset 4 gives "filter 1, offset 4".
    const auto add_part = [&text](const char* word, int64_t number) {
        if (!text.is_empty())
            text += STRING(", ");
        text += STRING((word + std::to_string(number)).c_str());
    };
    if (filter >= 0)
        add_part("filter ", filter + 1);
    if (rule >= 0)
        add_part("rule ", rule + 1);
    // Unlike the filter and the rule, the offset is shown as it is, since it is a place in the
    // stream and not a count.
    if (offset >= 0)
        add_part("offset ", offset);
    if (!reason.is_empty()) {
        if (!text.is_empty())
            text += STRING(": ");
        text += reason;
    }
    return text;
}

// [SECTION] FILTER_LIST

namespace {

// The least a filter takes in a list: its class id and base kind.
constexpr int64_t SMALLEST_FILTER_SIZE = 8;

// Sets all five fields, so nothing of an earlier report stays behind, and accepts a null error. It
// always answers false, which lets a reader report and leave in one statement.
bool fail_list_read(FILTER_READ_ERROR* error, int32_t filter, int64_t offset, const STRING& reason)
{
    if (error) {
        error->filter_class = STRING();
        error->filter = filter;
        error->rule = -1;
        error->offset = offset;
        error->reason = reason;
    }
    return false;
}

STRING class_pair_text(uint32_t class_id, uint32_t base_kind)
{
    return STRING("'") + STRING().assign_four_char_code(class_id) + STRING("' '")
        + STRING().assign_four_char_code(base_kind) + STRING("'");
}

} // namespace

FILTER_LIST::FILTER_LIST() = default;

FILTER_LIST::~FILTER_LIST() = default;

const PERSISTENT_CLASS_INFO& FILTER_LIST::class_info()
{
    return CLASS_INFO_TEMPLATE<FILTER_LIST>::instance(CLASS_ID, BASE_KIND, "FILTER_LIST");
}

bool FILTER_LIST::write(OUTPUT_STREAM& stream) const
{
    // The count goes first because the reader has no end mark to look for. A failure later on
    // leaves the bytes already written in the stream; discarding them is up to the caller.
    if (!stream.write_unsigned_long(uint32_t(get_count())))
        return false;
    for (int32_t i = 0; i < get_count(); ++i)
        if (!write_persistent_object(get(i), stream))
            return false;
    return true;
}

bool FILTER_LIST::read(INPUT_STREAM& stream)
{
    return read_checked(stream, nullptr);
}

bool FILTER_LIST::read_checked(INPUT_STREAM& stream, FILTER_READ_ERROR* error)
{
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count))
        return fail_list_read(error, -1, stream_place(stream), STRING("the list ends before its filter count"));
    const int64_t left = stream_bytes_left(stream);
    // A negative number of bytes left skips this test. The product is taken in 64 bits, as the
    // largest count times 8 does not fit 32. With 65 bytes left a count of 8 passes (64) and a
    // count of 9 is refused (72).
    if (left >= 0 && int64_t(count) * SMALLEST_FILTER_SIZE > left)
        return fail_list_read(error, -1, stream_place(stream),
            STRING("the list's filter count is more than the rest of the stream can hold"));

    FILTER_LIST filters;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t place = int32_t(i);
        const int64_t offset = stream_place(stream);
        uint32_t class_id = 0;
        uint32_t base_kind = 0;
        if (!stream.read_unsigned_long(class_id) || !stream.read_unsigned_long(base_kind))
            return fail_list_read(error, place, offset, STRING("the list ends before the filter's class"));
        // A no-object entry uses up one of the count but adds nothing, so the places in a report
        // count stored entries and may run ahead of the indexes in the finished list.
        if (class_id == NO_OBJECT && base_kind == NO_OBJECT)
            continue;
        const PERSISTENT_CLASS_INFO* info = find_class_info_by_id(class_id, base_kind);
        // The base kind is tested as well, because the registry can know a class that is no
        // filter.
        if (!info || base_kind != FILTER::BASE_KIND)
            return fail_list_read(error, place, offset,
                STRING("the filter class ") + class_pair_text(class_id, base_kind)
                    + STRING(" is not one this program has"));
        std::unique_ptr<PERSISTENT> object(info->create_instance());
        FILTER* filter = dynamic_cast<FILTER*>(object.get());
        if (!filter)
            return fail_list_read(error, place, offset,
                STRING("the class ") + class_pair_text(class_id, base_kind) + STRING(" makes no filter"));
        // From here the local list owns the filter. It is added before its form is read, so a
        // failed read deletes it together with the earlier ones when the list goes out of scope.
        object.release();
        filters.add(filter);
        if (!filter->read_checked(stream, error)) {
            if (error) {
                error->filter_class = class_pair_text(class_id, base_kind);
                error->filter = place;
            }
            return false;
        }
    }
    // Nothing below can refuse the stream any more, so the old filters can be deleted now and not
    // earlier.
    clear(/*delete_elements=*/true, /*free_memory=*/true);
    take_filters_of(filters);
    return true;
}

void FILTER_LIST::take_filters_of(FILTER_LIST& other)
{
    // Without this test the loop would append to the list it is counting and never reach its end.
    if (&other == this)
        return;
    for (int32_t i = 0; i < other.get_count(); ++i)
        add(other.get(i));
    // The filters now belong to this list; deleting them here would leave it with dangling
    // pointers.
    other.clear(/*delete_elements=*/false, /*free_memory=*/true);
}

int32_t FILTER_LIST::find_filter(const STRING& name, int32_t start, bool editable_only) const
{
    for (int32_t i = start < 0 ? 0 : start; i < get_count(); ++i) {
        const FILTER* filter = get(i);
        if (!filter || (editable_only && !filter->is_editable()))
            continue;
        if (filter->get_name() == name)
            return i;
    }
    return -1;
}

STRING FILTER_LIST::unique_name_for(const STRING& name) const
{
    // Ends because the list is finite: with "Strikers" and "Strikers (2)" present, 2 is taken and
    // 3 is answered.
    for (int32_t n = 2;; ++n) {
        STRING suffix;
        suffix.assign_translated(" (<%number#1>)");
        suffix.substitute_number(1, n);
        const STRING candidate = name + suffix;
        if (find_filter(candidate, 0, /*editable_only=*/false) < 0)
            return candidate;
    }
}

void FILTER_LIST::make_name_unique(FILTER* filter)
{
    if (!filter)
        return;
    const STRING name = filter->get_name();
    int32_t found = find_filter(name, 0, /*editable_only=*/false);
    // The search may meet the filter itself first, which is no clash, so it goes on behind it. A
    // namesake at a lower index is found at once, and one at a higher index by the second search.
    if (found >= 0 && get(found) == filter)
        found = find_filter(name, found + 1, /*editable_only=*/false);
    if (found < 0)
        return;
    filter->set_name(unique_name_for(name));
}

void FILTER_LIST::add_copies(const FILTER_LIST& other)
{
    if (&other == this)
        return;
    for (int32_t i = 0; i < other.get_count(); ++i) {
        const FILTER* source = other.get(i);
        if (!source)
            continue;
        std::unique_ptr<PERSISTENT> object(source->get_class_info().create_instance());
        FILTER* copy = dynamic_cast<FILTER*>(object.get());
        if (!copy)
            return;
        object.release();
        copy->copy_from(*source);
        // The name is settled before the copy is added, so the search cannot find the copy itself.
        // Copies from earlier rounds are already in the list and count as taken names.
        if (find_filter(copy->get_name(), 0, /*editable_only=*/false) >= 0)
            copy->set_name(unique_name_for(copy->get_name()));
        add(copy);
        make_name_unique(copy);
    }
}

// [SECTION] LIST_OF_FILTER_LISTS

LIST_OF_FILTER_LISTS::~LIST_OF_FILTER_LISTS() = default;

// [SECTION] The persistent-object form of a list

bool read_filter_list_object(INPUT_STREAM& stream, FILTER_LIST*& out, FILTER_READ_ERROR* error)
{
    // Cleared before the first read, so that each failing return leaves null behind.
    out = nullptr;
    const int64_t offset = stream_place(stream);
    uint32_t class_id = 0;
    uint32_t base_kind = 0;
    if (!stream.read_unsigned_long(class_id) || !stream.read_unsigned_long(base_kind))
        return fail_list_read(error, -1, offset, STRING("the stream ends before the filter list's class"));
    // Success with a null list: a caller has to test the pointer as well as the answer.
    if (class_id == FILTER_LIST::NO_OBJECT && base_kind == FILTER_LIST::NO_OBJECT)
        return true;
    if (class_id != FILTER_LIST::CLASS_ID || base_kind != FILTER_LIST::BASE_KIND)
        return fail_list_read(error, -1, offset,
            STRING("the class ") + class_pair_text(class_id, base_kind) + STRING(" is no filter list"));
    auto list = std::make_unique<FILTER_LIST>();
    if (!list->read_checked(stream, error))
        return false;
    // Until this point the unique_ptr deletes the list if its read fails.
    out = list.release();
    return true;
}

bool write_filter_list_object(const FILTER_LIST& list, OUTPUT_STREAM& stream)
{
    // A filter file holds the list without this leading pair and starts with the count, so the two
    // forms need their own readers.
    return stream.write_unsigned_long(FILTER_LIST::CLASS_ID) && stream.write_unsigned_long(FILTER_LIST::BASE_KIND)
        && list.write(stream);
}
