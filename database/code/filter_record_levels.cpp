/*
 * Rewrites the level of each record rule in a filter list, between a record's unique id and its
 * table index, through one shared walk over filters and rules. A save calls
 * record_levels_to_table_indices, writes the list, then hands the returned levels to
 * restore_record_levels. Those two match levels to rules by walking order alone, so rules must not
 * be added, removed or reordered in between.
 */
#include "database/code/filter_record_levels.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/typed_value.h"

namespace {

// Calls `visit(rule, table)` for every rule of the list that names a
// record of a table the database has.
template <typename VISIT>
void for_each_record_rule(FILTER_LIST& list, const DATABASE& database, VISIT visit)
{
    for (int32_t f = 0; f < list.get_count(); ++f) {
        FILTER* filter = list.get(f);
        for (int32_t r = 0; filter && r < filter->get_rule_count(); ++r) {
            FILTER_RULE* rule = filter->get_rule(r);
            const int32_t record_type = rule ? rule->get_record_type() : -1;
            if (record_type < 0)
                continue;
            // The table may be null here. The rule is visited all the same, so each visitor must
            // test the table and can still set the level to -1.
            visit(*rule, database.get_table(record_type));
        }
    }
}

int32_t level_of(const FILTER_RULE& rule)
{
    TYPED_VALUE value;
    return rule.get_property(FILTER_COMPARE_RULE::CODE_LEVEL, value) ? value.as_long() : -1;
}

void set_level(FILTER_RULE& rule, int32_t level)
{
    rule.set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(level));
}

} // namespace

void record_levels_to_unique_ids(FILTER_LIST& list, const DATABASE& database)
{
    for_each_record_rule(list, database, [](FILTER_RULE& rule, const DATABASE_TABLE_BASE* table) {
        const int32_t index = level_of(rule);
        // Index 0 is a real record, so only negative levels are turned away.
        const DATABASE_RECORD* record = table && index >= 0 ? table->get_record(index) : nullptr;
        set_level(rule, record ? record->get_unique_id() : -1);
    });
}

std::vector<int32_t> record_levels_to_table_indices(FILTER_LIST& list, const DATABASE& database)
{
    std::vector<int32_t> kept;
    for_each_record_rule(list, database, [&kept](FILTER_RULE& rule, const DATABASE_TABLE_BASE* table) {
        const int32_t id = level_of(rule);
        // Kept before the rule changes, even when the level is -1 or the table is null, so that
        // there is one entry per visited rule.
        kept.push_back(id);
        const DATABASE_RECORD* record = table && id >= 0 ? table->find_record_by_id(id) : nullptr;
        set_level(rule, record ? record->get_table_index() : -1);
    });
    return kept;
}

void restore_record_levels(FILTER_LIST& list, const std::vector<int32_t>& levels)
{
    size_t next = 0;
    for (int32_t f = 0; f < list.get_count(); ++f) {
        FILTER* filter = list.get(f);
        for (int32_t r = 0; filter && r < filter->get_rule_count(); ++r) {
            FILTER_RULE* rule = filter->get_rule(r);
            // The same rules are skipped as in for_each_record_rule, and a skipped rule uses up no
            // level. If the levels run out, the remaining rules stay as they are.
            if (!rule || rule->get_record_type() < 0 || next >= levels.size())
                continue;
            set_level(*rule, levels[next++]);
        }
    }
}
