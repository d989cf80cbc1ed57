/*
 * Transfers a currency's fields and copies its exchange values into the matching row of the cash
 * currency table. finish_reading triggers the copy: the unique id is turned into a position by a
 * fixed list, and the row at that position is overwritten. An id outside the list changes nothing.
 */
#include "database/code/records/world/currency.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/system/stream.h"
#include "tqos/text/money.h"

#include <cstring>

template <typename FIELDS>
bool CURRENCY_RECORD::transfer_fields(FIELDS& fields)
{
    return fields(name) && fields(short_name) && fields(three_letter_code) && fields(symbol) && fields(exchange_rate)
        && fields(second_exchange_rate) && fields(third_exchange_rate);
}

template class LISTED_RECORD<CURRENCY_RECORD>;

bool CURRENCY_RECORD::get_name_text(STRING& out, const char* option) const
{
    // The null test comes first because strstr must not be given a null pointer.
    if (option && *option && !std::strstr(option, "long") && std::strstr(option, "short"))
        out = short_name;
    else
        out = name;
    return true;
}

void CURRENCY_RECORD::update_display_currency() const
{
    const uint8_t position = currency_table_position(unique_id);
    if (position == NO_DISPLAY_POSITION)
        return;
    CURRENCY_INFO* row = cash_currency_record(position);
    if (!row)
        return;
    // The method is const for the record, but it changes the row in place through the pointer.
    row->rate = double(exchange_rate);
    row->approximate_rate = double(second_exchange_rate);
    row->unit = double(third_exchange_rate);
}

uint8_t currency_table_position(int32_t unique_id)
{
    struct PAIR {
        int32_t unique_id;
        uint8_t position;
    };
    // The pairs run by ascending id, but the positions do not follow them: id 2 gives 50 and id 86
    // gives 0. The search is linear and does not rely on the order.
    static constexpr PAIR POSITIONS[] = {
        { 2, 50 }, { 4, 1 }, { 5, 2 }, { 6, 26 }, { 11, 3 }, { 13, 4 }, { 14, 32 }, { 16, 28 }, { 17, 33 },
        { 18, 29 }, { 20, 5 }, { 22, 34 }, { 23, 6 }, { 28, 7 }, { 30, 8 }, { 31, 9 }, { 32, 10 }, { 33, 12 },
        { 34, 35 }, { 35, 36 }, { 36, 39 }, { 37, 38 }, { 38, 37 }, { 41, 13 }, { 42, 40 }, { 43, 14 },
        { 45, 15 }, { 51, 41 }, { 54, 42 }, { 56, 11 }, { 58, 16 }, { 61, 30 }, { 63, 17 }, { 64, 18 },
        { 66, 43 }, { 67, 19 }, { 69, 45 }, { 70, 46 }, { 71, 47 }, { 72, 44 }, { 73, 25 }, { 74, 20 },
        { 77, 21 }, { 78, 22 }, { 80, 48 }, { 83, 23 }, { 86, 0 }, { 87, 24 }, { 91, 49 }, { 92, 51 },
        { 93, 52 }, { 94, 31 }, { 95, 27 },
    };
    // Changing CURRENCY_COUNT without changing the list stops the build. Only the number of pairs
    // is checked, so a repeated id or position would still compile.
    static_assert(sizeof(POSITIONS) / sizeof(POSITIONS[0]) == CURRENCY_COUNT);
    for (const PAIR& pair : POSITIONS)
        if (pair.unique_id == unique_id)
            return pair.position;
    // 255 lies outside the positions 0 to 52, so it cannot be taken for a row.
    return CURRENCY_RECORD::NO_DISPLAY_POSITION;
}
