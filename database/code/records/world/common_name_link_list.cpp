#include "database/code/records/world/common_name_link_list.h"
#include "database/code/database.h"
#include "database/code/records/stored_fields.h"
#include "tqos/system/stream.h"

#include <algorithm>

COMMON_NAME_LINK* COMMON_NAME_LINK_LIST::get(int32_t index) const
{
    if (index < 0 || index >= get_count())
        return nullptr;
    return links[size_t(index)].get();
}

void COMMON_NAME_LINK_LIST::add(COMMON_NAME_LINK* link)
{
    if (link)
        links.emplace_back(link);
}

void COMMON_NAME_LINK_LIST::remove_at(int32_t index)
{
    if (index < 0 || index >= get_count())
        return;
    links.erase(links.begin() + index);
}

// A link's fields are the same in every version of the file.
bool COMMON_NAME_LINK_LIST::read_block(INPUT_STREAM& stream, int64_t bytes_left)
{
    RECORD_READER reader(stream, /*version=*/0);
    uint32_t count = 0;
    if (!reader(count))
        return false;
    if (bytes_left >= 0 && int64_t(count) * LINK_SIZE > bytes_left - 4)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        auto link = std::make_unique<COMMON_NAME_LINK>();
        if (!link->transfer_fields(reader))
            return false;
        // A link with an end stored as none joins nothing: it is not kept.
        if (link->name.get_file_index() == STORED_REFERENCE::NONE
            || link->common_name.get_file_index() == STORED_REFERENCE::NONE)
            continue;
        links.push_back(std::move(link));
    }
    return true;
}

bool COMMON_NAME_LINK_LIST::write_block(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    if (!writer(uint32_t(links.size())))
        return false;
    for (const std::unique_ptr<COMMON_NAME_LINK>& link : links)
        if (!write_fields(*link, writer))
            return false;
    return true;
}

void COMMON_NAME_LINK_LIST::link_references(DATABASE* database)
{
    for (const std::unique_ptr<COMMON_NAME_LINK>& link : links)
        link->link_references(database);
    if (links.size() < 2)
        return;
    // The order comes from values that are the same on every run (unique
    // ids once linked, file indices before), never from addresses, so the
    // block is written the same way on every save.
    std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) {
        return compare_common_name_links(*a, *b) < 0;
    });
    links.erase(std::unique(links.begin(), links.end(),
                    [](const auto& a, const auto& b) { return compare_common_name_links(*a, *b) == 0; }),
        links.end());
}
