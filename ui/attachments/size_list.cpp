/*
 * Builds a list of sizes from text and works out their pixels. add_size keeps the two totals in
 * step with the entries, and distribute_percentages depends on those totals.
 */
#include "ui/attachments/size_list.h"

#include "tqos/text/chunk_parser.h"
#include "tqos/text/string.h"

SIZE_LIST::~SIZE_LIST() = default;

void SIZE_LIST::add_size(int32_t requested)
{
    SIZE_INFO* size = new SIZE_INFO;
    size->requested = requested;
    // A negative index means the entry was not stored, so it is freed and left out of the totals.
    if (add(size) < 0) {
        delete size;
        return;
    }
    if (requested >= 0)
        fixed_total += requested;
    else
        percentage_total -= requested;
}

void SIZE_LIST::reset()
{
    clear(/*delete_elements=*/true, /*free_memory=*/true);
    fixed_total = 0;
    percentage_total = 0;
}

void SIZE_LIST::parse(const STRING& text)
{
    VALUE_PARSER values;
    while (parse_with(text, values))
        add_size(values.get_chunk().to_long());
}

bool SIZE_LIST::distribute_percentages(int32_t available)
{
    const int32_t remaining = available - fixed_total;
    if (remaining < 1)
        return false;
    int32_t carry = 0;
    for (int16_t i = 0; i < get_count(); ++i) {
        SIZE_INFO* size = get(i);
        if (size->requested >= 0) {
            size->result = size->requested;
            continue;
        }
        // The product is 64-bit, as it can outgrow 32 bits. Dividing by the sum of the shares
        // means they need not add up to 100: -1 -3 of 80 gives 20 and 60.
        const int64_t share = int64_t(-size->requested) * remaining;
        size->result = int32_t(share / percentage_total);
        carry += int32_t(share % percentage_total);
        while (carry >= 100) {
            ++size->result;
            carry -= 100;
        }
    }
    return true;
}

int32_t SIZE_LIST::result_at(int16_t index) const
{
    return index >= 0 && index < get_count() ? get(index)->result : 0;
}
