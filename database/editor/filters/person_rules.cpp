/*
 * Decides whether persons in a record list pass the filter's rules on age, ability, attributes,
 * international record, foot, position, type, transfers, links and wage. Most rules here just draw
 * a value, an answer or a linked record from the person, and return false when there is none; the
 * comparing is left to the rule family they derive from. Wage goes through CASH_FILTER_RULE, which
 * is defined here and does its own matching. Work that is the same for a whole pass, such as the
 * current date, sets of persons or rounded bounds, is kept in the filter context under the rule's
 * address.
 */
#include "database/editor/filters/person_rules.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_scales.h"
#include "database/code/records/people/positions.h"
#include "database/code/record_types.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/editor_messages.h"
#include "database/editor/filters/db_record_filter.h"
#include "database/editor/widgets/cash_selection_list.h"
#include "tqos/filters/filter_context.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"
#include "tqos/text/money.h"
#include "ui/controls/menu_item.h"

#include <memory>
#include <unordered_set>

namespace {

// Every record of the person table is a person, and no other record is.
const PERSON* as_person(const DATABASE_RECORD& record)
{
    if (record.get_record_type() != RECORD_TYPE_PERSON)
        return nullptr;
    // The static cast rests on the record type test above, as no class check is made here.
    return static_cast<const PERSON*>(&record);
}

// The persons who have an actual-person part: retired, placeholder and
// client persons have no age, international record or ability of their own.
const ACTUAL_PERSON* as_actual_person(const DATABASE_RECORD& record)
{
    return dynamic_cast<const ACTUAL_PERSON*>(&record);
}

// An actual player who is no youth player, with playing data.
const ACTUAL_PLAYER* as_tested_player(const DATABASE_RECORD& record)
{
    const auto* player = dynamic_cast<const ACTUAL_PLAYER*>(&record);
    if (!player || player->is_youth_player() || !player->get_playing_data())
        return nullptr;
    return player;
}

// Turns pointers to nations, clubs, teams and competitions into one common type, so that the link
// rules' lambdas all return the same thing. Null stays null.
const DATABASE_RECORD* as_record(const DATABASE_RECORD* record)
{
    return record;
}

constexpr int32_t AGE_MENU[] = { 18, 21, 25, 30, 35 };
constexpr int32_t ABILITY_MENU[] = { 0, 50, 100, 150, 200 };
// Starts at -10 to agree with the lowest bound that PERSON_ABILITY_FILTER_RULE::get_property
// offers for potential ability.
constexpr int32_t POTENTIAL_MENU[] = { -10, 0, 50, 100, 150, 200 };
constexpr int32_t REPUTATION_MENU[] = { 0, 2500, 5000, 7500, 10000 };
constexpr int32_t ATTRIBUTE_MENU[] = { 1, 5, 10, 15, 20 };
constexpr int32_t INTERNATIONAL_MENU[] = { 10, 25, 50, 75, 100 };

constexpr NUMBER_RULE_FORM AGE_FORM = { PERSON_AGE_FILTER_RULE::KIND_TAG, "Age", COMPARE_RANGE, COMPARE_AT_LEAST,
    AGE_MENU, 5, 21, 30, 15, 99 };
constexpr NUMBER_RULE_FORM ABILITY_FORM = { PERSON_ABILITY_FILTER_RULE::KIND_TAG, "",
    COMPARE_RANGE | COMPARE_IS, COMPARE_AT_LEAST, ABILITY_MENU, 5, 100, 150, 0, 200 };
constexpr NUMBER_RULE_FORM ATTRIBUTE_FORM = { PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG, "", COMPARE_RANGE,
    COMPARE_AT_LEAST, ATTRIBUTE_MENU, 5, 15, 20, 1, 20 };
constexpr NUMBER_RULE_FORM INTERNATIONAL_FORM = { PERSON_INTERNATIONAL_FILTER_RULE::KIND_TAG, "", COMPARE_RANGE,
    COMPARE_AT_LEAST, INTERNATIONAL_MENU, 5, 10, 50, 0, 250 };

class PASS_DATE : public FILTER_CONTEXT_CACHE {
public:
    // Held by value, so the address passed to get_age stays valid as long as the cache entry does.
    TQ_DATE date;
};

bool is_reputation_kind(int8_t kind)
{
    // A range test: the three reputation kinds must stay next to each other in the enumeration,
    // with no ability kind between them.
    return kind >= PERSON_ABILITY_FILTER_RULE::CURRENT_REPUTATION
        && kind <= PERSON_ABILITY_FILTER_RULE::WORLD_REPUTATION;
}

} // namespace

// [SECTION] PERSON_SUB_KIND_FILTER_RULE

PERSON_SUB_KIND_FILTER_RULE::PERSON_SUB_KIND_FILTER_RULE(const NUMBER_RULE_FORM& form, PROPERTY_CODE sub_kind_code,
    int8_t sub_kind) : NUMBER_FILTER_RULE(form), sub_kind_code(sub_kind_code), sub_kind(sub_kind)
{
}

PERSON_SUB_KIND_FILTER_RULE::~PERSON_SUB_KIND_FILTER_RULE() = default;

bool PERSON_SUB_KIND_FILTER_RULE::write(OUTPUT_STREAM& stream) const
{
    // The sub kind comes before the number rule's own data, and read takes them in the same order.
    // A negative sub kind survives the byte: -1 is written as 255 and read back as -1.
    return stream.write_byte(uint8_t(sub_kind)) && NUMBER_FILTER_RULE::write(stream);
}

bool PERSON_SUB_KIND_FILTER_RULE::read(INPUT_STREAM& stream)
{
    uint8_t byte = 0;
    if (!stream.read_byte(byte) || !NUMBER_FILTER_RULE::read(stream))
        return false;
    // Stored after the base has read its part, so a failed read keeps the old sub kind. The field
    // is written directly: going through the ability rule's set_sub_kind could replace the bounds
    // just read with defaults.
    sub_kind = int8_t(byte);
    return true;
}

void PERSON_SUB_KIND_FILTER_RULE::copy_from(const FILTER_RULE& other)
{
    const auto* source = dynamic_cast<const PERSON_SUB_KIND_FILTER_RULE*>(&other);
    if (!source || source == this)
        return;
    // Written directly, as in read, so that copying a reputation rule onto an ability rule does
    // not trigger the scale defaults.
    sub_kind = source->sub_kind;
    NUMBER_FILTER_RULE::copy_from(other);
}

bool PERSON_SUB_KIND_FILTER_RULE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Each derived rule names the code under which its sub kind appears: CODE_KIND for ability and
    // international, CODE_ATTRIBUTE for attributes. Other codes belong to the number rule.
    if (code != sub_kind_code)
        return NUMBER_FILTER_RULE::get_property(code, value);
    value = TYPED_VALUE(int32_t(sub_kind));
    return true;
}

bool PERSON_SUB_KIND_FILTER_RULE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != sub_kind_code)
        return NUMBER_FILTER_RULE::set_property(code, value);
    // The value is cut to eight bits, the size in which the sub kind is kept and streamed.
    set_sub_kind(int8_t(value.as_long()));
    return true;
}

void PERSON_SUB_KIND_FILTER_RULE::set_sub_kind(int8_t value)
{
    sub_kind = value;
}

// [SECTION] Age

PERSON_AGE_FILTER_RULE::PERSON_AGE_FILTER_RULE() : NUMBER_FILTER_RULE(AGE_FORM) { }

PERSON_AGE_FILTER_RULE::~PERSON_AGE_FILTER_RULE() = default;

// Gives the person's age on the database's current date. Records without an actual-person part
// have no value.
bool PERSON_AGE_FILTER_RULE::value_of(const DATABASE_RECORD& record, FILTER_CONTEXT& context, int64_t& value) const
{
    const ACTUAL_PERSON* person = as_actual_person(record);
    if (!person)
        return false;
    // The database's current date, looked up once for the pass instead of
    // by get_age for each person.
    const PASS_DATE& today = context.cached<PASS_DATE>(this, [] {
        auto date = std::make_unique<PASS_DATE>();
        // Without a database the entry keeps its default date, and the ages are worked out against
        // that.
        if (const DATABASE* database = get_database())
            date->date = database->get_current_date();
        return date;
    });
    // The age passes through a signed byte, which holds up to 127; the form's highest number is
    // 99.
    value = int8_t(person->get_age(&today.date));
    return true;
}

// [SECTION] Ability

PERSON_ABILITY_FILTER_RULE::PERSON_ABILITY_FILTER_RULE(int8_t kind) :
    PERSON_SUB_KIND_FILTER_RULE(ABILITY_FORM, CODE_KIND, kind)
{
    set_number(CODE_LEVEL, 100);
    // The base constructor stores the kind without calling this class's set_sub_kind, so a rule
    // created for a reputation has to switch its bounds here.
    if (is_reputation_kind(kind))
        take_scale_defaults(/*reputation=*/true);
}

PERSON_ABILITY_FILTER_RULE::~PERSON_ABILITY_FILTER_RULE() = default;

// Moving between abilities and reputations replaces the level and bounds, while a move within one
// scale keeps them. From current to potential ability 120 stays 120; from current ability to home
// reputation it becomes 5000. Code that sets both kind and bounds must therefore set the kind
// first.
void PERSON_ABILITY_FILTER_RULE::set_sub_kind(int8_t value)
{
    // Compared before the base stores the new kind; afterwards both sides would see the same
    // value.
    const bool scale_changes = is_reputation_kind(get_sub_kind()) != is_reputation_kind(value);
    PERSON_SUB_KIND_FILTER_RULE::set_sub_kind(value);
    if (scale_changes)
        take_scale_defaults(is_reputation_kind(value));
}

// The bounds follow the scale the values are shown on: abilities 0..200,
// reputations 1..10000.
void PERSON_ABILITY_FILTER_RULE::take_scale_defaults(bool reputation)
{
    // Overwrites whatever level, minimum and maximum were set before, since a figure from one
    // scale means nothing on the other.
    set_number(CODE_LEVEL, reputation ? 5000 : 100);
    set_number(CODE_MINIMUM, reputation ? 2500 : 100);
    set_number(CODE_MAXIMUM, reputation ? 5000 : 150);
    set_number(CODE_HIGHEST_OFFERED, reputation ? HIGHEST_SHOWN_REPUTATION : 200);
}

bool PERSON_ABILITY_FILTER_RULE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The lowest bound is worked out from the kind instead of being stored. A switch from current
    // to potential ability does not change the scale and sets no defaults, yet the lower limit
    // still moves from 0 to -10.
    if (code != CODE_LOWEST_OFFERED)
        return PERSON_SUB_KIND_FILTER_RULE::get_property(code, value);
    value = TYPED_VALUE(int32_t(get_sub_kind() == POTENTIAL_ABILITY ? -10 : 0));
    return true;
}

STRING PERSON_ABILITY_FILTER_RULE::get_subject_text() const
{
    switch (get_sub_kind()) {
    case CURRENT_ABILITY: return translated_text("Current Ability");
    case POTENTIAL_ABILITY: return translated_text("Potential Ability");
    case CURRENT_REPUTATION: return translated_text("Current Reputation");
    case HOME_REPUTATION: return translated_text("Home Reputation");
    case WORLD_REPUTATION: return translated_text("World Reputation");
    }
    // Reached for a kind outside the enumeration, which read can bring in because it accepts any
    // byte.
    return STRING();
}

// Potential ability and the reputations have menus of their own; current ability uses the one in
// the form.
void PERSON_ABILITY_FILTER_RULE::get_menu_values(const int32_t*& values, int32_t& count) const
{
    if (get_sub_kind() == POTENTIAL_ABILITY) {
        values = POTENTIAL_MENU;
        count = int32_t(std::size(POTENTIAL_MENU));
        return;
    }
    if (is_reputation_kind(get_sub_kind())) {
        values = REPUTATION_MENU;
        count = int32_t(std::size(REPUTATION_MENU));
        return;
    }
    NUMBER_FILTER_RULE::get_menu_values(values, count);
}

bool PERSON_ABILITY_FILTER_RULE::value_of(const DATABASE_RECORD& record, FILTER_CONTEXT&, int64_t& value) const
{
    const ACTUAL_PERSON* person = as_actual_person(record);
    // Youth players have no value here, whichever kind is asked for.
    if (!person || person->is_youth_player())
        return false;
    const int8_t kind = get_sub_kind();
    int32_t ability = 0;
    int32_t potential = 0;
    int32_t current_reputation = 0;
    int32_t home_reputation = 0;
    int32_t world_reputation = 0;
    // A player and a non-player rate alike.
    auto read_ratings = [&](const auto& rated) {
        ability = rated.get_current_ability();
        potential = rated.get_potential_ability();
        current_reputation = rated.get_current_reputation();
        home_reputation = rated.get_home_reputation();
        world_reputation = rated.get_world_reputation();
    };
    // Where a person is both, the non-player's values are the ones used.
    if (const auto* non_player = dynamic_cast<const NON_PLAYER*>(person); non_player && person->is_non_player()) {
        read_ratings(*non_player);
    } else if (const auto* player = dynamic_cast<const PLAYER*>(person); player && person->is_player()) {
        read_ratings(*player);
    } else if (const auto* official = dynamic_cast<const OFFICIAL*>(person); official && person->is_official()) {
        // An official has no home or world reputation.
        if (kind == HOME_REPUTATION || kind == WORLD_REPUTATION)
            return false;
        // Read from the official's fields, each narrowed to 16 bits like the ratings of the other
        // roles.
        ability = int16_t(official->current_ability);
        potential = int16_t(official->potential_ability);
        current_reputation = int16_t(official->current_reputation);
    } else {
        // An actual person who fits none of the three roles is rated 0 and not left out, so he is
        // compared like anyone else.
        value = 0;
        return true;
    }
    switch (kind) {
    case CURRENT_ABILITY: value = int16_t(ability); return true;
    case POTENTIAL_ABILITY: value = int16_t(potential); return true;
    // Reputations are converted to the shown scale because the rule's level and bounds are set on
    // that scale. Abilities are compared as they are stored.
    case CURRENT_REPUTATION: value = shown_reputation(int16_t(current_reputation)); return true;
    case HOME_REPUTATION: value = shown_reputation(int16_t(home_reputation)); return true;
    case WORLD_REPUTATION: value = shown_reputation(int16_t(world_reputation)); return true;
    }
    value = 0;
    return true;
}

// [SECTION] Attribute

PERSON_ATTRIBUTE_FILTER_RULE::PERSON_ATTRIBUTE_FILTER_RULE(int8_t attribute) :
    PERSON_SUB_KIND_FILTER_RULE(ATTRIBUTE_FORM, CODE_ATTRIBUTE, attribute)
{
}

PERSON_ATTRIBUTE_FILTER_RULE::~PERSON_ATTRIBUTE_FILTER_RULE() = default;

STRING PERSON_ATTRIBUTE_FILTER_RULE::get_subject_text() const
{
    STRING name;
    const int8_t attribute = get_sub_kind();
    // Numbers outside the playing attributes give an empty subject, so get_attribute_name is asked
    // just for numbers in the range.
    if (attribute < FIRST_PLAYING_ATTRIBUTE || attribute > LAST_PLAYING_ATTRIBUTE)
        return name;
    (void)get_attribute_name(attribute, name);
    return name;
}

bool PERSON_ATTRIBUTE_FILTER_RULE::value_of(const DATABASE_RECORD& record, FILTER_CONTEXT&, int64_t& value) const
{
    const ACTUAL_PLAYER* player = as_tested_player(record);
    int32_t shown = 0;
    // The comparison uses the attribute as it is shown, not the stored figure. A youth player, a
    // player without playing data or an attribute that cannot be shown gives no value.
    if (!player || !shown_playing_attribute(*player, get_sub_kind(), shown))
        return false;
    value = shown;
    return true;
}

// [SECTION] International

PERSON_INTERNATIONAL_FILTER_RULE::PERSON_INTERNATIONAL_FILTER_RULE(int8_t kind) :
    PERSON_SUB_KIND_FILTER_RULE(INTERNATIONAL_FORM, CODE_KIND, kind)
{
}

PERSON_INTERNATIONAL_FILTER_RULE::~PERSON_INTERNATIONAL_FILTER_RULE() = default;

// The numbers 0 to 3 must mean the same here as in value_of: a caption changed in one switch
// without the other would label the wrong count.
STRING PERSON_INTERNATIONAL_FILTER_RULE::get_subject_text() const
{
    switch (get_sub_kind()) {
    case 0: return translated_text("International Apps");
    case 1: return translated_text("International Goals");
    case 2: return translated_text("U21 International Apps");
    case 3: return translated_text("U21 International Goals");
    }
    return translated_text("International");
}

bool PERSON_INTERNATIONAL_FILTER_RULE::value_of(const DATABASE_RECORD& record, FILTER_CONTEXT&, int64_t& value) const
{
    const ACTUAL_PERSON* person = as_actual_person(record);
    if (!person)
        return false;
    switch (get_sub_kind()) {
    case 0: value = person->get_international_apps(); return true;
    case 1: value = person->get_international_goals(); return true;
    case 2: value = person->get_u21_international_apps(); return true;
    case 3: value = person->get_u21_international_goals(); return true;
    }
    // An unknown kind counts as 0 for every actual person, and get_subject_text gives it the
    // general caption.
    value = 0;
    return true;
}

// [SECTION] Foot, position and type

namespace {

// Attribute numbers as shown_playing_attribute takes them; they have to follow any renumbering of
// the attributes.
constexpr int32_t LEFT_FOOT = 49;
constexpr int32_t RIGHT_FOOT = 50;
// The lowest shown value at which a foot counts as preferred, itself included: 15 passes and 14
// does not.
constexpr int32_t PREFERRED_FOOT = 15;

constexpr CHOICE_RULE_FORM FOOT_FORM = { PERSON_FOOT_FILTER_RULE::KIND_TAG, "Preferred Foot", COMPARE_IS, 2 };
constexpr CHOICE_RULE_FORM POSITION_FORM = { PERSON_POSITION_FILTER_RULE::KIND_TAG, "Position", COMPARE_IS, 1 };
constexpr CHOICE_RULE_FORM TYPE_FORM = { PERSON_TYPE_FILTER_RULE::KIND_TAG, "Type", COMPARE_IS, 2 };
constexpr CHOICE_RULE_FORM LOAN_FORM = { PERSON_LOAN_FILTER_RULE::KIND_TAG, "Player", COMPARE_IS, 0 };
constexpr CHOICE_RULE_FORM FUTURE_TRANSFER_FORM = { PERSON_FUTURE_TRANSFER_FILTER_RULE::KIND_TAG, "Player",
    COMPARE_IS, 0 };

bool is_preferred_foot(const ACTUAL_PLAYER& player, int32_t attribute)
{
    int32_t shown = 0;
    // A foot whose value cannot be shown counts as not preferred.
    return shown_playing_attribute(player, attribute, shown) && shown >= PREFERRED_FOOT;
}

} // namespace

PERSON_FOOT_FILTER_RULE::PERSON_FOOT_FILTER_RULE() : CHOICE_FILTER_RULE(FOOT_FORM) { }

PERSON_FOOT_FILTER_RULE::~PERSON_FOOT_FILTER_RULE() = default;

bool PERSON_FOOT_FILTER_RULE::test(const DATABASE_RECORD& record, int32_t level, FILTER_CONTEXT&, bool& holds) const
{
    const ACTUAL_PLAYER* player = as_tested_player(record);
    if (!player)
        return false;
    const bool left = is_preferred_foot(*player, LEFT_FOOT);
    const bool right = is_preferred_foot(*player, RIGHT_FOOT);
    // The levels are those of fill_menu, and any level above 1 asks for both feet. With 18 on the
    // left and 8 on the right a player passes Left alone; with 18 and 16 he passes all three, so
    // Left does not mean left foot only.
    holds = level == 0 ? left : level == 1 ? right : left && right;
    return true;
}

void PERSON_FOOT_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    menu.add_item(translated_text("Left"), 0);
    menu.add_item(translated_text("Right"), 1);
    menu.add_item(translated_text("Both<COMMENT - filter rule / both feet>"), 2);
}

PERSON_POSITION_FILTER_RULE::PERSON_POSITION_FILTER_RULE() : CHOICE_FILTER_RULE(POSITION_FORM) { }

PERSON_POSITION_FILTER_RULE::~PERSON_POSITION_FILTER_RULE() = default;

bool PERSON_POSITION_FILTER_RULE::test(const DATABASE_RECORD& record, int32_t level, FILTER_CONTEXT&,
    bool& holds) const
{
    // A placeholder's playing data would be his represented player's.
    const auto* player = dynamic_cast<const PLAYER*>(&record);
    if (!player || player->is_virtual() || !player->get_playing_data())
        return false;
    // The chosen level is itself a position mask, put into the menu by fill_menu, and is cut to 16
    // bits before it is compared with the player's own mask.
    holds = position_masks_match(POSITION_MASK(player->get_position_mask(1)), POSITION_MASK(uint16_t(level)));
    return true;
}

// Each menu value is the mask that test will compare. Three masks have a fixed caption; the rest
// are named by the text system from the mask, so a new single position needs just its number in
// the list.
void PERSON_POSITION_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    static constexpr uint16_t MASKS[] = { 1, 514, 2052, 132, 516, 3972, 3976, 2064, 144, 528, 2080, 160, 544, 4024,
        576 };
    for (const uint16_t mask : MASKS) {
        STRING text;
        switch (mask) {
        case 3972: text.assign_translated("All Defenders<COMMENT - filter for players>"); break;
        case 4024: text.assign_translated("All Midfielders<COMMENT - filter for players>"); break;
        case 3976: text.assign_translated("Defensive Midfielder"); break;
        default: {
            const POSITION_MASK position(mask);
            text.assign_translated("<%position#1-long>");
            // Fills placeholder 1 of the phrase above with the position, which has to exist until
            // this call is done.
            text.substitute_client(1, &position, 0);
        }
        }
        menu.add_item(text, mask);
    }
}

PERSON_TYPE_FILTER_RULE::PERSON_TYPE_FILTER_RULE() : CHOICE_FILTER_RULE(TYPE_FORM) { }

PERSON_TYPE_FILTER_RULE::~PERSON_TYPE_FILTER_RULE() = default;

bool PERSON_TYPE_FILTER_RULE::test(const DATABASE_RECORD& record, int32_t level, FILTER_CONTEXT&, bool& holds) const
{
    const PERSON* person = as_person(record);
    // Levels outside 1 to 4 give no answer, so the switch below sets the result in every case it
    // can meet.
    if (!person || level < 1 || level > 4)
        return false;
    switch (level) {
    // The kinds overlap: someone who is both player and non-player passes levels 1, 2 and 3. Level
    // 3 asks for both roles, not for either.
    case 1: holds = person->is_non_player(); break;
    case 2: holds = person->is_player(); break;
    case 3: holds = person->is_player() && person->is_non_player(); break;
    case 4: holds = person->is_official(); break;
    }
    return true;
}

void PERSON_TYPE_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    // The menu puts Player first although its level is 2; the numbers must agree with the switch
    // in test, not with the order shown.
    menu.add_item(translated_text("Player"), 2);
    menu.add_item(translated_text("Non Player"), 1);
    menu.add_item(translated_text("Player and Non Player"), 3);
    menu.add_item(translated_text("Official"), 4);
}

// [SECTION] Loan and future transfer

namespace {

// The persons named by a table of starting records, collected in one walk
// over that table for a whole pass instead of a search of it per person.
class PERSON_SET : public FILTER_CONTEXT_CACHE {
public:
    // Persons are known by the address of their record, so the set is valid while the records stay
    // where they are.
    std::unordered_set<const DATABASE_RECORD*> persons;
};

// Collects the persons that the starting records of one type refer to. With 200 loans and 30000
// persons the loan table is walked once, and each person then costs one lookup. The owner
// separates the entries: the loan and transfer rules both store a PERSON_SET, and each passes its
// own address to get its own set.
template <typename STARTING_RECORD>
const PERSON_SET& persons_in(FILTER_CONTEXT& context, const void* owner, int32_t record_type)
{
    return context.cached<PERSON_SET>(owner, [record_type] {
        auto set = std::make_unique<PERSON_SET>();
        DATABASE* database = get_database();
        const DATABASE_TABLE_BASE* starting = database ? database->get_table(record_type) : nullptr;
        // Without a database or table the loop does not run and the set stays empty, so nobody
        // counts as on loan or due to move.
        for (int32_t i = 0; starting && i < starting->get_count(); ++i)
            if (const auto* record = dynamic_cast<const STARTING_RECORD*>(starting->get_record(i)))
                if (const DATABASE_RECORD* person = record->person.get())
                    set->persons.insert(person);
        return set;
    });
}

} // namespace

PERSON_LOAN_FILTER_RULE::PERSON_LOAN_FILTER_RULE() :
    PHRASE_FILTER_RULE(LOAN_FORM, "On Loan<Comment - Player is on loan>")
{
}

PERSON_LOAN_FILTER_RULE::~PERSON_LOAN_FILTER_RULE() = default;

bool PERSON_LOAN_FILTER_RULE::test(const DATABASE_RECORD& record, int32_t, FILTER_CONTEXT& context, bool& holds) const
{
    return read_of_typed_record(as_person(record), holds, [&](const PERSON* person) {
        // The set was filled with DATABASE_RECORD pointers, and the person pointer converts to
        // that same type for the lookup.
        return persons_in<STARTING_LOAN>(context, this, RECORD_TYPE_STARTING_LOAN).persons.count(person) > 0;
    });
}

// The rule is a single phrase with nothing to choose, so its menu stays empty and test ignores the
// level.
void PERSON_LOAN_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE&) const { }

PERSON_FUTURE_TRANSFER_FILTER_RULE::PERSON_FUTURE_TRANSFER_FILTER_RULE() :
    PHRASE_FILTER_RULE(FUTURE_TRANSFER_FORM, "Set For Future Transfer<Comment - Player is set for a future transfer>")
{
}

PERSON_FUTURE_TRANSFER_FILTER_RULE::~PERSON_FUTURE_TRANSFER_FILTER_RULE() = default;

bool PERSON_FUTURE_TRANSFER_FILTER_RULE::test(const DATABASE_RECORD& record, int32_t, FILTER_CONTEXT& context,
    bool& holds) const
{
    return read_of_typed_record(as_person(record), holds, [&](const PERSON* person) {
        // Works as in the loan rule, but over the table of starting future transfers.
        return persons_in<STARTING_FUTURE_TRANSFER>(context, this, RECORD_TYPE_STARTING_FUTURE_TRANSFER)
                   .persons.count(person)
            > 0;
    });
}

void PERSON_FUTURE_TRANSFER_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE&) const { }

// [SECTION] Link rules

namespace {

// The record type in each form is the kind of record the rule is set to: nations for both Nation
// and Based, competitions for Division.
constexpr RECORD_RULE_FORM NATIONALITY_FORM = { PERSON_NATIONALITY_FILTER_RULE::KIND_TAG, "Nation",
    RECORD_TYPE_NATION, four_char_code("pndi") };
constexpr RECORD_RULE_FORM BASED_FORM = { PERSON_BASED_FILTER_RULE::KIND_TAG, "Based", RECORD_TYPE_NATION,
    four_char_code("pbdi") };
constexpr RECORD_RULE_FORM CLUB_FORM = { PERSON_CLUB_FILTER_RULE::KIND_TAG, "Club", RECORD_TYPE_CLUB,
    four_char_code("prdi") };
constexpr RECORD_RULE_FORM TEAM_FORM = { PERSON_TEAM_FILTER_RULE::KIND_TAG, "Team", RECORD_TYPE_TEAM,
    four_char_code("ptdi") };
constexpr RECORD_RULE_FORM DIVISION_FORM = { PERSON_DIVISION_FILTER_RULE::KIND_TAG, "Division", RECORD_TYPE_COMP,
    four_char_code("pddi") };
constexpr RECORD_RULE_FORM LANGUAGE_FORM = { PERSON_LANGUAGE_FILTER_RULE::KIND_TAG, "Language",
    RECORD_TYPE_LANGUAGE, four_char_code("lrdi") };

// A placeholder's team stands for a person the database does not name.
const TEAM_BASE* team_of(const PERSON& person)
{
    return person.is_virtual() ? nullptr : person.get_club_team();
}

} // namespace

// The link rules differ at construction just in their form, so the macro writes the constructor
// and destructor of each. A new rule needs a form, a line below and its own linked_record.
#define TQ_DEFINE_PERSON_LINK_RULE(CLASS, FORM)                                                         \
    CLASS::CLASS() : RECORD_LINK_FILTER_RULE(FORM) { }                                                   \
    CLASS::~CLASS() = default;

TQ_DEFINE_PERSON_LINK_RULE(PERSON_NATIONALITY_FILTER_RULE, NATIONALITY_FORM)
TQ_DEFINE_PERSON_LINK_RULE(PERSON_BASED_FILTER_RULE, BASED_FORM)
TQ_DEFINE_PERSON_LINK_RULE(PERSON_CLUB_FILTER_RULE, CLUB_FORM)
TQ_DEFINE_PERSON_LINK_RULE(PERSON_TEAM_FILTER_RULE, TEAM_FORM)
TQ_DEFINE_PERSON_LINK_RULE(PERSON_DIVISION_FILTER_RULE, DIVISION_FORM)
TQ_DEFINE_PERSON_LINK_RULE(PERSON_LANGUAGE_FILTER_RULE, LANGUAGE_FORM)
#undef TQ_DEFINE_PERSON_LINK_RULE

bool PERSON_NATIONALITY_FILTER_RULE::linked_record(const DATABASE_RECORD& record,
    const DATABASE_RECORD*& linked) const
{
    // The linked record is the person's main nation; further nationalities are handled in
    // record_matches.
    return read_of_typed_record(
        as_person(record), linked, [](const PERSON* person) { return as_record(person->get_nation()); });
}

// Matches a person on the main nation or on any other nationality held. Someone whose main nation
// has id 5 and who also holds nationality 9 passes for both 5 and 9.
bool PERSON_NATIONALITY_FILTER_RULE::record_matches(const DATABASE_RECORD& record, int32_t chosen_id,
    FILTER_CONTEXT& context) const
{
    // A negative id names no nation, so the base rule decides, working from linked_record.
    if (chosen_id < 0)
        return RECORD_LINK_FILTER_RULE::record_matches(record, chosen_id, context);
    const PERSON* person = as_person(record);
    if (!person)
        return false;
    const DATABASE_RECORD* own = as_record(person->get_nation());
    // The cheap comparison comes first, and for a placeholder it is the only way to match.
    if (own && own->get_unique_id() == chosen_id)
        return true;
    // A placeholder holds no nationality through relationships.
    return !person->is_virtual() && person->holds_nationality(chosen_id);
}

bool PERSON_BASED_FILTER_RULE::linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const
{
    return read_of_typed_record(as_person(record), linked, [](const PERSON* person) {
        const CLUB* club = person->get_club();
        const NATION* club_nation = club ? club->get_nation() : nullptr;
        // The club's nation decides where a person is based. Someone from Brazil at a Spanish club
        // is based in Spain; without a club, or at a club without a nation, he is based in his own
        // nation.
        return as_record(club_nation ? club_nation : person->get_nation());
    });
}

bool PERSON_CLUB_FILTER_RULE::linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const
{
    // A person without a club has a null link.
    return read_of_typed_record(
        as_person(record), linked, [](const PERSON* person) { return as_record(person->get_club()); });
}

bool PERSON_TEAM_FILTER_RULE::linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const
{
    return read_of_typed_record(
        as_person(record), linked, [](const PERSON* person) { return as_record(team_of(*person)); });
}

bool PERSON_DIVISION_FILTER_RULE::linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const
{
    return read_of_typed_record(as_person(record), linked, [](const PERSON* person) {
        // A division is read from a TEAM, so a team of another class, a missing team and a
        // placeholder all end with a null link.
        const auto* team = dynamic_cast<const TEAM*>(team_of(*person));
        return as_record(team ? team->get_division() : nullptr);
    });
}

bool PERSON_LANGUAGE_FILTER_RULE::linked_record(const DATABASE_RECORD&, const DATABASE_RECORD*& linked) const
{
    // A person can speak several languages, so there is no single record to give. The link is
    // cleared for the caller, and record_matches does the whole test itself.
    linked = nullptr;
    return false;
}

bool PERSON_LANGUAGE_FILTER_RULE::record_matches(const DATABASE_RECORD& record, int32_t chosen_id,
    FILTER_CONTEXT&) const
{
    const PERSON* person = as_person(record);
    // The id serves here just to tell whether a language is chosen; the language itself comes from
    // get_chosen_record, because the level is asked for by record.
    if (!person || chosen_id < 0)
        return false;
    const auto* language = dynamic_cast<const LANGUAGE*>(get_chosen_record());
    // A chosen record that is gone or is no language matches nobody.
    if (!language)
        return false;
    // Any level above 0 counts as speaking the language, however low.
    return int8_t(person->get_language_level(language, /*use_cache=*/true)) > 0;
}

// [SECTION] Money rules

namespace {

constexpr CASH_RULE_FORM WAGE_FORM = { PERSON_WAGE_FILTER_RULE::KIND_TAG, "Wage", COMPARE_AT_MOST, 0, 20000, 0, 120000,
    /*wages=*/true, /*long_form=*/true, CASH_SELECTION_LIST::WAGES_UP_TO_40_THOUSAND };

// Amounts and bounds both pass through here, so they are compared as rounded figures.
int64_t rounded_for_display(int32_t amount)
{
    CASH cash(amount);
    return cash.round_to_display(CASH_ROUND_SMALL);
}

// The bounds as the display currency shows them, for one pass.
class ROUNDED_BOUNDS : public FILTER_CONTEXT_CACHE {
public:
    // Rounding the bounds like the amounts keeps the result in line with what the list shows: if a
    // wage slightly over the maximum rounds to the same figure as the maximum, it passes.
    int64_t minimum = 0;
    int64_t maximum = 0;
};

} // namespace

CASH_FILTER_RULE::CASH_FILTER_RULE(const CASH_RULE_FORM& form) :
    FILTER_COMPARE_RULE(form.default_comparison), form(form)
{
    // The bounds start from the form's values and are kept as numbers of the rule, from where
    // get_minimum and get_maximum are read in matches.
    set_number(CODE_MINIMUM, form.minimum);
    set_number(CODE_MAXIMUM, form.maximum);
}

CASH_FILTER_RULE::~CASH_FILTER_RULE() = default;

bool CASH_FILTER_RULE::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    const DATABASE_RECORD* record = filter_item_record(item);
    int32_t amount = 0;
    // A record without an amount fails under every comparison, "at most" included.
    if (!record || !amount_of(*record, amount))
        return false;
    // The bounds are rounded at the first record with an amount and reused afterwards, so they
    // must not change during a pass.
    const ROUNDED_BOUNDS& bounds = context.cached<ROUNDED_BOUNDS>(this, [this] {
        auto rounded = std::make_unique<ROUNDED_BOUNDS>();
        rounded->minimum = rounded_for_display(get_minimum());
        rounded->maximum = rounded_for_display(get_maximum());
        return rounded;
    });
    // Money knows three comparisons: at least, at most, and between for anything else the rule may
    // hold.
    const uint8_t comparison = get_comparison() == COMPARE_AT_LEAST || get_comparison() == COMPARE_AT_MOST
        ? get_comparison()
        : uint8_t(COMPARE_BETWEEN);
    return passes_range(comparison, rounded_for_display(amount), 0, bounds.minimum, bounds.maximum);
}

STRING CASH_FILTER_RULE::get_subject_text() const
{
    return translated_text(form.subject);
}

const PERSISTENT_CLASS_INFO* CASH_FILTER_RULE::get_value_widget_class() const
{
    // A registered class of this name takes the place of the standard list. It has to derive from
    // CASH_SELECTION_LIST, or set_up_value_widget refuses it.
    if (const PERSISTENT_CLASS_INFO* skin_class
        = find_class_info(TYPED_VALUE("blue_cash_selection_list"), four_char_code("widg")))
        return skin_class;
    return &CASH_SELECTION_LIST::class_info();
}

bool CASH_FILTER_RULE::set_up_value_widget(WIDGET* widget)
{
    auto* list = dynamic_cast<CASH_SELECTION_LIST*>(widget);
    if (!list)
        return false;
    list->set_property(CASH_SELECTION_LIST::MINIMUM, TYPED_VALUE(form.lowest));
    list->set_property(CASH_SELECTION_LIST::MAXIMUM, TYPED_VALUE(form.highest));
    if (form.wages)
        list->set_property(CASH_SELECTION_LIST::WAGES, TYPED_VALUE(true));
    list->set_property(CASH_SELECTION_LIST::LONG_FORM, TYPED_VALUE(form.long_form));
    // Filled last, once the limits and the way amounts are shown have been set.
    list->fill_amounts(form.ladder);
    return true;
}

STRING CASH_FILTER_RULE::get_value_text(const TYPED_VALUE& value) const
{
    // The amount is wrapped as CASH so that the text system can format it in place of placeholder
    // 1.
    const CASH cash(value.as_long());
    STRING text;
    text.assign_translated("<%cash#1-short-roundsmall>");
    text.substitute_client(1, &cash, 0);
    return text;
}

PERSON_WAGE_FILTER_RULE::PERSON_WAGE_FILTER_RULE() : CASH_FILTER_RULE(WAGE_FORM) { }

PERSON_WAGE_FILTER_RULE::~PERSON_WAGE_FILTER_RULE() = default;

bool PERSON_WAGE_FILTER_RULE::amount_of(const DATABASE_RECORD& record, int32_t& amount) const
{
    const PERSON* person = as_person(record);
    // Neither a non-person nor a person without a current contract has a wage. A contract with a
    // wage of 0 does have an amount, and so can pass "at most".
    const CONTRACT* contract = person ? person->get_current_contract() : nullptr;
    if (!contract)
        return false;
    amount = contract->weekly_wage;
    return true;
}
