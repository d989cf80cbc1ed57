/*
 * Stores, links, names and colours an award, and composes the texts for award categories and
 * periods. The competition, nation and continent references are the shared state: link_references
 * ties them to their tables, and the parent, colour and naming code then asks them, with the
 * competition coming first. render gives goal awards a composed name and other awards their stored
 * one. The two free functions at the end work from plain numbers and need no award.
 */
#include "database/code/records/competitions/award.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/stream.h"

#include <cstring>

DATABASE_RECORD* AWARD::get_geographic_parent(uint32_t) const
{
    // The competition wins; nation and continent count only when there is none.
    if (competition.get())
        return competition.get();
    return nation_or_continent_parent(nation, continent, get_database());
}

template <typename FIELDS>
bool AWARD::transfer_fields(FIELDS& fields)
{
    // The order of this chain is the order of the stored fields, so moving one changes the format.
    // The first failure stops the rest. Data without the rule block skips it and still counts as a
    // success.
    return fields(name_gender) && fields(short_name_gender) && fields(voting) && fields(colours) && fields(reputation)
        && fields(national_reputation) && fields(category) && fields(date_rule) && fields(award_date)
        && fields(continent) && fields(nation) && fields(run_by) && fields(formation) && fields(maximum_age)
        && fields(home_reputation) && fields(world_reputation) && fields(competition) && fields(based_rule)
        && fields(side_rule)
        && (!fields.has(RULE_BLOCK_VERSION) || (fields(rule_values) && fields(rule_bytes[0]) && fields(rule_bytes[1])))
        && fields.since(THIRD_RULE_BYTE_VERSION, rule_bytes[2], rule_bytes[2]);
}

template class LISTED_RECORD<AWARD>;

bool AWARD::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    // The table each reference is linked against decides what kind of record it yields, which the
    // casts in the colour methods rely on.
    return linker.link_in_database([&](DATABASE* database) {
        link_world_reference(continent, database, database->get_continent_table());
        link_world_reference(nation, database, database->get_nation_table());
        link_world_reference(competition, database, database->get_comp_table());
    });
}

bool AWARD::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

// The award's name made from its competition's long name and a fixed
// ending. Without a competition the tag is filled with nothing rather than
// left showing.
static void compose_competition_award_name(STRING& out, const char* literal, const DATABASE_RECORD* competition)
{
    out.assign_translated(literal);
    if (competition)
        out.substitute_client(1, competition, NO_LINK_KIND, "comp");
    else
        out.substitute_string(1, STRING(), nullptr, "comp");
}

int8_t AWARD::render(STRING& out, const char* option) const
{
    const bool has_option = option && *option;
    // "long" or "full" beats "short" when an option holds both, and no option at all counts as a
    // full request.
    const bool asks_long = has_option && (std::strstr(option, "long") || std::strstr(option, "full"));
    const bool short_request =
        has_option && !asks_long && (std::strstr(option, "short") || std::strstr(option, "breadcrumb"));
    const bool full_request = !has_option || asks_long;

    // The full and the short name of a goal award named after its
    // competition.
    const char* goal_award_name = nullptr;
    // Set together with the full name, so testing goal_award_name below covers both.
    const char* goal_award_short_name = nullptr;
    // The two cases differ: a monthly goal award is composed only while it has no name of its own,
    // with or without a competition, whereas a seasonal one needs a competition and ignores its
    // stored name.
    if (category == CATEGORY_GOAL && date_rule == DATE_RULE_MONTH && name.is_empty()) {
        goal_award_name =
            "<%comp#1-long - award competition name(e.g. English Premier Division)> Goal of the Month";
        goal_award_short_name = "Goal of the Month";
    } else if (category == CATEGORY_GOAL && date_rule == DATE_RULE_SEASON && competition.get()) {
        goal_award_name =
            "<%comp#1-long - award competition name(e.g. English Premier Division)> Goal of the Season";
        goal_award_short_name = "Goal of the Season";
    }
    // An option that is neither full nor short passes both goal award tests and ends with the
    // stored name at the bottom.
    if (goal_award_name && full_request) {
        compose_competition_award_name(out, goal_award_name, competition.get());
        return int8_t(name_gender);
    }
    // The short text does not mention the competition, so there is nothing to substitute.
    if (goal_award_name && short_request) {
        out.assign_translated(goal_award_short_name);
        return int8_t(short_name_gender);
    }
    // Reached by awards without a composed name; the stored short name goes out even when it is
    // empty.
    if (short_request) {
        out = short_name;
        return int8_t(short_name_gender);
    }
    out = name;
    return int8_t(name_gender);
}

void AWARD::reset_fields()
{
    // Clears the references and the selectors of category and rules. Names, colours, reputations
    // and rule values are not touched here.
    continent.set(nullptr);
    nation.set(nullptr);
    competition.set(nullptr);
    category = 0;
    date_rule = 0;
    based_rule = 0;
    side_rule = 0;
    voting = 0;
}

COLOUR& AWARD::get_colour_first(COLOUR& out) const
{
    // The colour comes from the competition, else from the nation's first kit, else from the
    // award's own colours. The continent plays no part. get_colour_second follows the same order,
    // so both colours come from one source.
    if (const DATABASE_RECORD* record = competition.get())
        return static_cast<const COMP*>(record)->get_colour_first(out);
    if (const DATABASE_RECORD* record = nation.get())
        return static_cast<const TEAM_CONTAINER*>(record)->get_kit_first_colour(out, 0, /*for_match=*/false);
    return own_first_colour(colours, out);
}

COLOUR& AWARD::get_colour_second(COLOUR& out) const
{
    if (const DATABASE_RECORD* record = competition.get())
        return static_cast<const COMP*>(record)->get_colour_second(out);
    if (const DATABASE_RECORD* record = nation.get())
        return static_cast<const TEAM_CONTAINER*>(record)->get_kit_second_colour(out, 0, /*for_match=*/false);
    return own_second_colour(colours, out);
}

int32_t AWARD::get_rule_value(int32_t number) const
{
    // Numbers count from 1: number 1 reads rule_values[0]. Outside the range the answer is 0,
    // which a caller cannot tell from a stored 0.
    if (number < 1 || number > RULE_VALUE_COUNT)
        return 0;
    return rule_values[number - 1];
}

uint8_t AWARD::get_rule_byte(int32_t number) const
{
    // Counts from 1 and answers 0 outside the range, like get_rule_value.
    if (number < 1 || number > RULE_BYTE_COUNT)
        return 0;
    return rule_bytes[number - 1];
}

bool award_period_text(int32_t date_rule, STRING& out)
{
    const char* literal = nullptr;
    // The numbers have gaps: 4 and 6, like other values not listed, have no text.
    switch (date_rule) {
    case 1: literal = "Of The Week<COMMENT - end part of manager/player/etc award string>"; break;
    case 2: literal = "Of The Month<COMMENT - end part of manager/player/etc award string>"; break;
    case 3: literal = "Of The Season<COMMENT - end part of manager/player/etc award string>"; break;
    case 5: literal = "Of The Year<COMMENT - end part of manager/player/etc award string>"; break;
    case 7: literal = "Of The Round<COMMENT - end part of manager/player/etc award string>"; break;
    case 8: literal = "Of The Opening Or Closing Season<COMMENT - end part of manager/player/etc award string>"; break;
    }
    // The output is cleared when there is no text, so old content does not survive and
    // award_category_text can test for emptiness. The text travels in `out`; the return value is
    // false on both paths.
    if (literal)
        out.assign_translated(literal);
    else
        out = STRING();
    return false;
}

bool award_category_text(int32_t date_rule, int32_t category, STRING& out)
{
    // Indexed by category minus 1, so the order of the entries is the numbering of the categories.
    static const char* const CATEGORY_LITERALS[] = {
        "Team<COMMENT - manager of the week/month/year/season>",
        "Fair Play<COMMENT - manager of the week/month/year/season>",
        "Manager<COMMENT - manager of the week/month/year/season>",
        "Top Goalscorer<COMMENT - manager of the week/month/year/season>",
        "Man Of The Match<COMMENT - manager of the week/month/year/season>",
        "Player<COMMENT - manager of the week/month/year/season>",
        "Goalkeeper<COMMENT - manager of the week/month/year/season>",
        "Sweeper<COMMENT - manager of the week/month/year/season>",
        "Full back<COMMENT - manager of the week/month/year/season>",
        "Defender<COMMENT - manager of the week/month/year/season>",
        "Midfielder<COMMENT - manager of the week/month/year/season>",
        "Striker<COMMENT - manager of the week/month/year/season>",
        "Foreign Player<COMMENT - manager of the week/month/year/season>",
        "Personality<COMMENT - manager of the week/month/year/season>",
        "Goal<COMMENT - manager of the week/month/year/season>",
        "Referee<COMMENT - manager of the week/month/year/season>",
        "Youth Policy<COMMENT - manager of the week/month/year/season>",
        "Club<COMMENT - manager of the week/month/year/season>",
        "Recruitment<COMMENT - manager of the week/month/year/season>",
        "Assistant Referee<COMMENT - manager of the week/month/year/season>",
        "Chairman<COMMENT - manager of the week/month/year/season>",
        "Physio<COMMENT - manager of the week/month/year/season>",
        "Foreign Manager<COMMENT - manager of the week/month/year/season>",
        "Coach<COMMENT - manager of the week/month/year/season>",
        "Winger<COMMENT - manager of the week/month/year/season>",
        "Wingback<COMMENT - manager of the week/month/year/season>",
        "Fair Play Player<COMMENT - manager of the week/month/year/season>",
        "Personality Player<COMMENT - manager of the week/month/year/season>",
        "Personality Non Player<COMMENT - manager of the week/month/year/season>",
        "Most Assists<COMMENT - manager of the week/month/year/season>",
        "Quickest Goal<COMMENT - manager of the week/month/year/season>",
        "100th League Goal<COMMENT - manager of the week/month/year/season>",
        "Flair Player<COMMENT - manager of the week/month/year/season>",
        "Most Improved Team<COMMENT - manager of the week/month/year/season>",
        "Most Improved Player<COMMENT - manager of the week/month/year/season>",
        "Most Improved Manager<COMMENT - manager of the week/month/year/season>",
    };
    constexpr int32_t count = int32_t(sizeof(CATEGORY_LITERALS) / sizeof(CATEGORY_LITERALS[0]));
    // Catches an entry added or dropped by accident, but not two that changed places.
    static_assert(count == 36);
    out = STRING();
    // Category 3 with period 2 takes the "Manager" text here and gets the "Of The Month" text
    // behind it below. A category outside 1 to 36 leaves this part empty.
    if (category >= 1 && category <= count)
        out.assign_translated(CATEGORY_LITERALS[category - 1]);
    STRING ending;
    award_period_text(date_rule, ending);
    // Without a period the category stands alone, with no trailing blank. The tag has to be
    // appended before it can be filled.
    if (!ending.is_empty()) {
        out += " <%string#1>";
        out.substitute_string(1, ending);
    }
    return false;
}

// [SECTION] AWARD_LANG

template class LISTED_LANGUAGE_ENTRY<AWARD_LANG, AWARD, NAME_LANGUAGE_ENTRY>;
