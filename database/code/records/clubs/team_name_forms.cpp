/*
 * Builds the display name of a team and answers the gender code that goes with the text.
 * team_name_text picks a branch by testing the option string for words in a fixed order. A branch
 * either copies the team's own stored name, or takes a markup template from the tables below by
 * form and type and fills it with the team's container. For teams of one nation, short and long
 * results can then pass through rewrite_lettered_team_suffixes, an ordered list of ending
 * replacements. The tables are constant, so the output string is what the steps hand on to each
 * other.
 */
#include "database/code/records/clubs/team_name_forms.h"

#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/text/string.h"

#include <cstring>

// Index:
//   [SECTION] The texts of the forms
//   [SECTION] team_name_text
//   [SECTION] The lettered-team style of one nation

// [SECTION] The texts of the forms

namespace {

// The four forms a type's suffix comes in.
enum NAME_FORM : int32_t { SHORT_FORM, ABBREVIATED_FORM, SIX_LETTER_FORM, LONG_FORM, NAME_FORM_COUNT };

// One text of a form; `as_is` texts are markup the translation has no
// business with.
struct FORM_TEXT {
    // Null in the main team's slot of TYPE_ONLY_TEXTS alone, which team_name_text keeps away from
    // assign_form_text.
    const char* text;
    bool as_is;
};

// The texts stand in the order of NAME_FORM, because assign_form indexes them with the form
// itself. Swapping two columns would still compile and show the wrong form.
struct FORM_ROW {
    int32_t type;
    FORM_TEXT forms[NAME_FORM_COUNT];
};

// Rows are found by their type number, not by position, so their order is free. Types 1 to 18 each
// have one. Types 2 and 4 share the short text "<%club#1-short> A" and part in the long form,
// where type 4 reads "<%club#1-long> Superdraft A".
constexpr FORM_ROW CLUB_TEAM_FORMS[] = {
    { 1,
        { { "<%club#1-short> Reserves", false }, { "<%club#1-short> Res.", false },
            { "<%club#1-6letter> Res.", false }, { "<%club#1-long> Reserves", false } } },
    { 2,
        { { "<%club#1-short> A", false }, { "<%club#1-short> A", false }, { "<%club#1-6letter> A", false },
            { "<%club#1-long> A", false } } },
    { 3,
        { { "<%club#1-short> B", false }, { "<%club#1-short> B", false }, { "<%club#1-6letter> B", false },
            { "<%club#1-long> B", false } } },
    { 4,
        { { "<%club#1-short> A", false }, { "<%club#1-short> A", false },
            { "<%club#1-6letter> A<COMMENT: TEAM_TYPE_SUPERDRAFT_A_TEAM>", false },
            { "<%club#1-long> Superdraft A", false } } },
    { 5,
        { { "<%club#1-short> B", false }, { "<%club#1-short> B", false },
            { "<%club#1-6letter> B<COMMENT: TEAM_TYPE_SUPERDRAFT_B_TEAM>", false },
            { "<%club#1-long> Superdraft B", false } } },
    { 6,
        { { "<%club#1-short> C", false }, { "<%club#1-short> C", false },
            { "<%club#1-6letter> C<COMMENT: TEAM_TYPE_SUPERDRAFT_C_TEAM>", false },
            { "<%club#1-long> Superdraft C", false } } },
    { 7,
        { { "<%club#1-short> D", false }, { "<%club#1-short> D", false },
            { "<%club#1-6letter> D<COMMENT: TEAM_TYPE_SUPERDRAFT_D_TEAM>", false },
            { "<%club#1-long> Superdraft D", false } } },
    { 8,
        { { "<%club#1-short> Waiver", true }, { "<%club#1-short> Wvr", true }, { "<%club#1-6letter> Wvr", true },
            { "<%club#1-long> Waiver", true } } },
    { 9,
        { { "<%club#1-short> Under 23s", false }, { "<%club#1-short> U23s", false },
            { "<%club#1-6letter> U23s", false }, { "<%club#1-long> Under 23s", false } } },
    { 10,
        { { "<%club#1-short> Under 21s", false }, { "<%club#1-short> U21s", false },
            { "<%club#1-6letter> U21s", false }, { "<%club#1-long> Under 21s", false } } },
    { 11,
        { { "<%club#1-short> Under 19s", false }, { "<%club#1-short> U19s", false },
            { "<%club#1-6letter> U19s", false }, { "<%club#1-long> Under 19s", false } } },
    { 12,
        { { "<%club#1-short> Under 18s", false }, { "<%club#1-short> U18s", false },
            { "<%club#1-6letter> U18s", false }, { "<%club#1-long> Under 18s", false } } },
    { 13,
        { { "<%club#1-short> C", false }, { "<%club#1-short> C", false }, { "<%club#1-6letter> C", false },
            { "<%club#1-long> C", false } } },
    { 14,
        { { "<%club#1-short> (A)<COMMENT - amateur team>", false },
            { "<%club#1-short> (A)<COMMENT - amateur team>", false },
            { "<%club#1-6letter> (A)<COMMENT - amateur team>", false },
            { "<%club#1-long> (A)<COMMENT - amateur team>", false } } },
    { 15,
        { { "<%club#1-short> II", false }, { "<%club#1-short> II", false }, { "<%club#1-6letter> II", false },
            { "<%club#1-long> II", false } } },
    { 16,
        { { "<%club#1-short> 2<COMMENT - second team>", false },
            { "<%club#1-short> 2<COMMENT - second team>", false },
            { "<%club#1-6letter> 2<COMMENT - second team>", false }, { "<%club#1-long> 2", false } } },
    { 17,
        { { "<%club#1-short> 3<COMMENT - third team>", false },
            { "<%club#1-short> 3<COMMENT - third team>", false },
            { "<%club#1-6letter> 3<COMMENT - third team>", false }, { "<%club#1-long> 3", false } } },
    { 18,
        { { "<%club#1-short> Under 20s", false }, { "<%club#1-short> U20s", false },
            { "<%club#1-6letter> U20s", false }, { "<%club#1-long> Under 20s", false } } },
};

// Six types have a row here. Type 1, for instance, has none, so a national team of that type reads
// "Unknown Team" in the short form. The third column uses the three-letter tag where clubs have a
// six-letter one.
constexpr FORM_ROW NATIONAL_TEAM_FORMS[] = {
    { 3,
        { { "<%nation#1-short> B<e.g.Scotland B>", false }, { "<%nation#1-short> B<e.g.Scotland B>", false },
            { "<%nation#1-3letter> B<e.g.Scotland B>", false }, { "<%nation#1-long> B<e.g.Scotland B>", false } } },
    { 9,
        { { "<%nation#1-short> Under 23s", false }, { "<%nation#1-short> U23s", false },
            { "<%nation#1-3letter> U23s", false }, { "<%nation#1-long> Under 23s", false } } },
    { 10,
        { { "<%nation#1-short> Under 21s", false }, { "<%nation#1-short> U21s", false },
            { "<%nation#1-3letter> U21s", false }, { "<%nation#1-long> Under 21s", false } } },
    { 11,
        { { "<%nation#1-short> Under 19s", false }, { "<%nation#1-short> U19s", false },
            { "<%nation#1-3letter> U19s", false }, { "<%nation#1-long> Under 19s", false } } },
    { 12,
        { { "<%nation#1-short> Under 18s", false }, { "<%nation#1-short> U18s", false },
            { "<%nation#1-3letter> U18s", false }, { "<%nation#1-long> Under 18s", false } } },
    { 18,
        { { "<%nation#1-short> Under 20s", false }, { "<%nation#1-short> U20s", false },
            { "<%nation#1-3letter> U20s", false }, { "<%nation#1-long> Under 20s", false } } },
};

// A national team of a type without a row is an "Unknown Team", except in
// the long form, which leaves the text as it was.
constexpr FORM_TEXT UNKNOWN_NATIONAL_TEAM = { "Unknown Team", true };

// Indexed by form. The short and abbreviated entries are the same, since a bare name has no suffix
// to abbreviate.
constexpr const char* CLUB_BARE_TAGS[NAME_FORM_COUNT]
    = { "<%club#1-short>", "<%club#1-short>", "<%club#1-6letter>", "<%club#1-long>" };
constexpr const char* NATION_BARE_TAGS[NAME_FORM_COUNT]
    = { "<%nation#1-short>", "<%nation#1-short>", "<%nation#1-3letter>", "<%nation#1-long>" };

// The "typeonly" texts, any container kind.
constexpr FORM_TEXT TYPE_ONLY_TEXTS[] = {
    { nullptr, false }, // the main team is handled apart
    { "Reserves", false },
    { "A Team", false },
    { "B Team", false },
    { "<%club#1-short> A", false },
    { "<%club#1-short> B", false },
    { "<%club#1-short> C", false },
    { "<%club#1-short> D", false },
    { "<%club#1-short> Waiver", true },
    { "Under 23s", false },
    { "Under 21s", false },
    { "Under 19s", false },
    { "Under 18s", false },
    { "C Team", false },
    { "<%club#1-short> (A)<COMMENT - amateur team>", false },
    { "<%club#1-short> II", false },
    { "<%club#1-short> 2<COMMENT - 2nd team>", false },
    { "<%club#1-short> 3<COMMENT - 3rd team>", false },
    { "Under 20s", false },
};
// Comes to 19, for types 0 to 18. The array is indexed by the type itself, unlike the form rows,
// so an entry put in the middle would shift the text of each type behind it.
constexpr int32_t TYPE_ONLY_TEXT_COUNT = int32_t(sizeof(TYPE_ONLY_TEXTS) / sizeof(TYPE_ONLY_TEXTS[0]));

// Callers must pass an entry with a text. What is assigned may still hold argument tags, which are
// filled later by expand_with_container.
void assign_form_text(STRING& out, const FORM_TEXT& text)
{
    if (text.as_is)
        out = text.text;
    else
        out.assign_translated(text.text);
}

// Null means the type has no row; assign_form decides what that means for clubs and for national
// teams.
const FORM_ROW* find_form_row(const FORM_ROW* rows, size_t count, int32_t type)
{
    for (size_t i = 0; i < count; ++i)
        if (rows[i].type == type)
            return &rows[i];
    return nullptr;
}

// The form's text for the team into `text`; a type without a text leaves
// `text` as it was.
void assign_form(STRING& text, NAME_FORM form, uint8_t kind, int32_t type, bool without_type)
{
    // A kind other than the club kind is treated as a nation.
    const bool club_team = kind == CONTAINER_KIND_CLUB;
    // The main team and "notype" skip the tables, so a reserve team asked for "short-notype" gets
    // "<%club#1-short>" without " Reserves".
    if (type == TEAM_TYPE_MAIN || without_type) {
        text = club_team ? CLUB_BARE_TAGS[form] : NATION_BARE_TAGS[form];
        return;
    }
    if (club_team) {
        const FORM_ROW* row = find_form_row(CLUB_TEAM_FORMS, std::size(CLUB_TEAM_FORMS), type);
        // A club type without a row changes nothing, so what the caller had in the string stays in
        // it.
        if (row)
            assign_form_text(text, row->forms[form]);
        return;
    }
    const FORM_ROW* row = find_form_row(NATIONAL_TEAM_FORMS, std::size(NATIONAL_TEAM_FORMS), type);
    if (row)
        assign_form_text(text, row->forms[form]);
    else if (form != LONG_FORM)
        assign_form_text(text, UNKNOWN_NATIONAL_TEAM);
}

// A plain substring test: "short" is also found in "short_abb", which is why the order of the
// tests in team_name_text matters.
bool option_contains(const char* option, const char* word)
{
    return std::strstr(option, word) != nullptr;
}

// Without a container the code is 0, so callers need no null test of their own.
uint8_t container_short_name_gender(const TEAM_CONTAINER* container)
{
    return container ? container->get_short_name_gender() : 0;
}

uint8_t container_name_gender(const TEAM_CONTAINER* container)
{
    return container ? container->get_name_gender() : 0;
}

// Argument 1 of the markup is the container; without one the text stays.
void expand_with_container(STRING& text, const TEAM_CONTAINER* container)
{
    text.substitute_client(1, container, NO_LINK_KIND);
}

} // namespace

// [SECTION] team_name_text

int8_t team_name_text(const TEAM_BASE& team, STRING& out, const char* option)
{
    // A null option becomes an empty one, as strstr needs a real string. No word is found in it,
    // so it ends in the long form.
    const char* words = option ? option : "";
    const TEAM_CONTAINER* container = team.get_container();
    const uint8_t kind = team.container_kind;
    const int32_t type = team.team_type;
    const bool club_team = kind == CONTAINER_KIND_CLUB;
    const bool without_type = option_contains(words, "notype");

    // Tested before the other words so that "typeonly" together with "breadcrumb" stays in this
    // branch. The team's own names are not looked at here.
    if (option_contains(words, "typeonly")) {
        if (type == TEAM_TYPE_MAIN) {
            if (option_contains(words, "breadcrumb"))
                out.assign_translated("Senior Squad");
            else
                out = club_team ? "<%club#1-short>" : "<%nation#1-short>";
        } else if (type > 0 && type < TYPE_ONLY_TEXT_COUNT) {
            assign_form_text(out, TYPE_ONLY_TEXTS[type]);
        }
        // Some of the type texts, such as "<%club#1-short> II", still carry a tag, so they need
        // the container as well.
        expand_with_container(out, container);
        return int8_t(container_short_name_gender(container));
    }

    // Must come before the "short" test, which "short_abb" would also satisfy; the reserves would
    // then read "Reserves" instead of "Res.".
    if (option_contains(words, "short_abb") || option_contains(words, "breadcrumb")) {
        // A team's own short name wins and returns at once: no suffix, no expansion and no
        // lettered-team rewrite. The gender code then has to be the team's own too.
        if (!team.short_name.is_empty()) {
            out = team.short_name;
            return int8_t(team.short_name_gender);
        }
        assign_form(out, ABBREVIATED_FORM, kind, type, without_type);
        expand_with_container(out, container);
        return int8_t(container_short_name_gender(container));
    }

    if (option_contains(words, "short")) {
        if (!team.short_name.is_empty()) {
            out = team.short_name;
            return int8_t(team.short_name_gender);
        }
        assign_form(out, SHORT_FORM, kind, type, without_type);
        expand_with_container(out, container);
        // Must follow the expansion, because the rewrite looks at the end of the finished name,
        // and a container's own name can be part of the ending it matches.
        apply_nation_team_suffixes(team, out);
        return int8_t(container_short_name_gender(container));
    }

    if (option_contains(words, "nickname")) {
        if (!team.short_name.is_empty()) {
            out = team.short_name;
            return int8_t(team.short_name_gender);
        }
        // The type plays no part in this form, so a reserve team without a short name shows the
        // same nickname as its club.
        if (!club_team)
            out.assign_translated("<%nation#1-short>");
        else if (option_contains(words, "nickname_no_the_english_only"))
            out.assign_translated("<%club#1-nickname_no_the_english_only>");
        else
            out.assign_translated("<%club#1-nickname>");
        expand_with_container(out, container);
        return int8_t(container_short_name_gender(container));
    }

    // Here argument 1 of the markup is the team itself, not its container as in the other
    // branches.
    if (option_contains(words, "long_limited_length")) {
        STRING text;
        text.assign_translated("<%team#1-long>");
        text.substitute_client(1, &team, NO_LINK_KIND);
        // Long main-team names do not fit where this form is asked for.
        constexpr int32_t LONGEST_FITTING_NAME = 20;
        // A main team's name of 20 characters stays and one of 21 gives way to the short form.
        // Teams of other types keep the long text whatever its length.
        if (text.get_length() > LONGEST_FITTING_NAME && type == TEAM_TYPE_MAIN) {
            text.assign_translated("<%team#1-short-notype>");
            text.substitute_client(1, &team, NO_LINK_KIND);
            out = text;
            // Repeats the choice the "short" branch makes, so that the gender code belongs to the
            // text just put out. The return for the long text below does the same for the long
            // form.
            return int8_t(team.short_name.is_empty() ? container_short_name_gender(container)
                                                     : team.short_name_gender);
        }
        out = text;
        return int8_t(team.name.is_empty() ? container_name_gender(container) : team.name_gender);
    }

    if (option_contains(words, "six_letter")) {
        assign_form(out, SIX_LETTER_FORM, kind, type, without_type);
        expand_with_container(out, container);
        return int8_t(container_short_name_gender(container));
    }

    // Reached when none of the words above was found. The team's own full name goes out unchanged,
    // without the rewrite.
    if (!team.name.is_empty()) {
        out = team.name;
        return int8_t(team.name_gender);
    }
    // A national team type without a row leaves the output untouched here, so the caller's earlier
    // text is what gets expanded.
    assign_form(out, LONG_FORM, kind, type, without_type);
    expand_with_container(out, container);
    if (club_team)
        apply_nation_team_suffixes(team, out);
    return int8_t(container_name_gender(container));
}

// [SECTION] The lettered-team style of one nation

void apply_nation_team_suffixes(const TEAM_BASE& team, STRING& text)
{
    // A team without a nation is left alone, as is one whose nation is another.
    const NATION* nation = team.get_nation();
    if (!nation || nation->get_unique_id() != LETTERED_TEAM_STYLE_NATION_ID)
        return;
    rewrite_lettered_team_suffixes(text);
}

namespace {

// How much of the text before a found ending stays.
enum KEPT_PART : int32_t {
    // The blank before the ending goes too.
    BEFORE_THE_BLANK,
    // Up to the ending, whose own first character is the blank (or the
    // comma that follows the name directly).
    BEFORE_THE_ENDING,
};

// One rewrite: when the text ends in `ending`, the part chosen by `kept` stays and `replacement`
// is put behind it.
struct SUFFIX_STEP {
    const char* ending;
    KEPT_PART kept;
    const char* replacement;
};

// Order matters, longer endings before those they contain. "Club, S.A.D. B" must meet the comma
// entry first and become Club"B", S.A.D.; the entry "S.A.D. B" would leave the comma behind
// "Club". The bare " B" comes after the other B entries because it matches their endings too.
constexpr SUFFIX_STEP SUFFIX_STEPS[] = {
    { "SAD B", BEFORE_THE_BLANK, "\"B\", S.A.D." },
    { ", S.A.D. B", BEFORE_THE_ENDING, "\"B\", S.A.D." },
    { "C.F. S.A.D.", BEFORE_THE_BLANK, "C.F., S.A.D." },
    { "S.A.D. B", BEFORE_THE_BLANK, "\"B\", S.A.D." },
    { " B", BEFORE_THE_ENDING, "\"B\"" },
    { "SAD C", BEFORE_THE_BLANK, "\"C\", S.A.D." },
    { ", S.A.D. C", BEFORE_THE_ENDING, "\"C\", S.A.D." },
    { "S.A.D. C", BEFORE_THE_BLANK, "\"C\", S.A.D." },
    { " C", BEFORE_THE_ENDING, "\"C\"" },
};

} // namespace

void rewrite_lettered_team_suffixes(STRING& text)
{
    // A text is changed at most once in a pass, since no replacement ends in what a later step
    // looks for.
    for (const SUFFIX_STEP& step : SUFFIX_STEPS) {
        const STRING ending(step.ending);
        const int32_t length = text.get_length();
        const int32_t ending_length = ending.get_length();
        // Also keeps the start computed below from going negative.
        if (length < ending_length)
            continue;
        // The first occurrence counts, and only when it is the ending: the
        // two-character endings are looked for in the last two characters
        // only.
        const int32_t start = ending_length == 2 ? length - 2 : 0;
        const int32_t found = text.find(ending, start, /*case_sensitive=*/true);
        if (found < 0 || found != length - ending_length)
            continue;
        // For "Club SAD B" the ending is found at 5, so 4 characters stay and the blank goes,
        // giving Club"B", S.A.D. An ending at 0 has no blank before it and keeps nothing.
        const int32_t kept = step.kept == BEFORE_THE_BLANK ? (found > 0 ? found - 1 : 0) : found;
        STRING rewritten = text.left(kept);
        rewritten += step.replacement;
        text = rewritten;
    }
}
