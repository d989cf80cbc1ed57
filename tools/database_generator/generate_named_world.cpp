// The named shape of the large database (make_database --large --named):
// what a database kept by people rather than made up for the benchmarks
// looks like to loading, saving and the record lists. Every person shows a
// name of his own from a wide stock (a few with accents), every language
// names every record, and the one human manager keeps saved filters.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/people/person.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/world_rules.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/typed_value.h"

#include <algorithm>
#include <string>

namespace {

// Names are made of a beginning and an ending; the stock is every pairing,
// in the order of its text (unit by unit), as the name tables keep names
// used equally often.
std::vector<STRING> pair_up(std::initializer_list<const char16_t*> beginnings,
    std::initializer_list<const char16_t*> middles, std::initializer_list<const char16_t*> endings)
{
    std::vector<std::u16string> texts;
    for (const char16_t* beginning : beginnings)
        for (const char16_t* middle : middles)
            for (const char16_t* ending : endings)
                texts.push_back(std::u16string(beginning) + middle + ending);
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    std::vector<STRING> stock;
    stock.reserve(texts.size());
    for (const std::u16string& text : texts)
        stock.emplace_back(text.c_str());
    return stock;
}

// Every person of the shape shows names: players most of all, staff,
// officials and people who both play and coach. Retired people, the
// placeholders of other databases and youth players show none, so they
// have no place here.
constexpr int32_t NAMED_KIND_CYCLE[] = { PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_PLAYER,
    PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_NON_PLAYER, PERSON::CLASS_ACTUAL_PLAYER_AND_NON_PLAYER,
    PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_NON_PLAYER, PERSON::CLASS_ACTUAL_PLAYER,
    PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_OFFICIAL, PERSON::CLASS_ACTUAL_PLAYER, PERSON::CLASS_ACTUAL_PLAYER };

// The one human manager, early in the people, as the game adds him.
constexpr int32_t HUMAN_MANAGER_NUMBER = 10;

void set_range(FILTER_COMPARE_RULE& rule, int32_t minimum, int32_t maximum)
{
    rule.set_comparison(COMPARE_BETWEEN);
    rule.set_property(FILTER_COMPARE_RULE::CODE_MINIMUM, TYPED_VALUE(minimum));
    rule.set_property(FILTER_COMPARE_RULE::CODE_MAXIMUM, TYPED_VALUE(maximum));
}

} // namespace

const std::vector<STRING>& named_first_names()
{
    // 24 x 15: 360 first names.
    static const std::vector<STRING> stock = pair_up({ u"Al", u"Ba", u"Ce", u"Da", u"\u00c9", u"Fa", u"Gi", u"Ha",
                                                         u"Il", u"Jo", u"Ka", u"Le", u"Ma", u"Ni", u"Ol", u"Pa",
                                                         u"Ra", u"Se", u"Th", u"Ul", u"Va", u"Wi", u"Yo", u"Ze" },
        { u"" },
        { u"bert", u"do", u"mir", u"nas", u"rik", u"ton", u"vin", u"ze", u"\u00ebl", u"\u00edo", u"an", u"el", u"os",
            u"us", u"ian" });
    return stock;
}

const std::vector<STRING>& named_second_names()
{
    // 30 x 10 x 12: 3,600 surnames.
    static const std::vector<STRING> stock = pair_up({ u"Ash", u"Brun", u"Cal", u"D\u00f6r", u"Eck", u"Fal",
                                                         u"Gar", u"Hol", u"Ib", u"Jar", u"Kel", u"Lind", u"Mar",
                                                         u"Nor", u"\u00d6st", u"Pel", u"Quar", u"Ros", u"Sten",
                                                         u"Thal", u"Ulf", u"Vel", u"Wal", u"Yar", u"Zel", u"Ber",
                                                         u"Cor", u"Dun", u"Fer", u"Gal" },
        { u"", u"en", u"ar", u"ow", u"il", u"\u00e9", u"ing", u"as", u"ov", u"ri" },
        { u"ford", u"man", u"sson", u"ez", u"ini", u"ski", u"well", u"berg", u"dale", u"ova", u"ard", u"ley" });
    return stock;
}

int32_t named_person_kind(int32_t number)
{
    if (number == HUMAN_MANAGER_NUMBER)
        return PERSON::CLASS_HUMAN_NON_PLAYER;
    return NAMED_KIND_CYCLE[size_t(number) % std::size(NAMED_KIND_CYCLE)];
}

void give_saved_filters(GENERATED_WORLD& world)
{
    if (world.people.size() <= size_t(HUMAN_MANAGER_NUMBER) || world.clubs.empty() || world.nations.empty())
        return;
    HUMAN_NON_PLAYER* manager = world.people[size_t(HUMAN_MANAGER_NUMBER)]->as_human_non_player();
    if (!manager)
        return;
    auto* list = new FILTER_LIST;

    // Young players of 17 to 21, whatever their names.
    auto* young = new PERSON_FILTER;
    young->set_property(FILTER::CODE_NAME, TYPED_VALUE("Young players"));
    auto* age = new PERSON_AGE_FILTER_RULE;
    set_range(*age, 17, 21);
    young->add_rule(age);
    list->add(young);

    // The players of one club whose surnames start alike.
    auto* squad = new PERSON_FILTER;
    squad->set_property(FILTER::CODE_NAME, TYPED_VALUE("First squad"));
    auto* club = new PERSON_CLUB_FILTER_RULE;
    club->set_chosen_record(world.clubs.front());
    squad->add_rule(club);
    squad->set_name_rule_text(STRING("Ash"));
    list->add(squad);

    // The well-known clubs of one nation.
    auto* clubs = new CLUB_FILTER;
    clubs->set_property(FILTER::CODE_NAME, TYPED_VALUE("Rivals"));
    auto* nation = new CLUB_NATION_FILTER_RULE;
    nation->set_chosen_record(world.nations.front());
    clubs->add_rule(nation);
    auto* reputation = new CLUB_REPUTATION_FILTER_RULE;
    set_range(*reputation, 5000, 9000);
    clubs->add_rule(reputation);
    list->add(clubs);

    manager->add_filter_list(list);
}
