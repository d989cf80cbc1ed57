// Every number box of every record page, typed as the user types it (key
// by key, then Return) with the lowest and the highest number it takes
// and one beyond each, saved with Ctrl+S and loaded again: a number the
// box keeps comes back as it was, and one it refuses leaves the number
// stored. A box that kept what the files cannot give back (a reputation
// of -12 read back as 1) showed the user a number the next load changed.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/weather.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/text/money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a box does with a number beyond its range.
enum class BEYOND : uint8_t {
    REFUSED, // the box shows the number stored before
    HELD, // the nearer end of the range is stored
    // The box takes no key that would leave its range: the number the
    // other keys make is stored.
    KEY_REFUSED,
};

// What a box keeps of a number in its range.
enum class KEEPS : uint8_t {
    AS_TYPED,
    // The setter stores a number of its own rule (a capped reputation, a
    // pitch held to its sizes, an amount in another currency).
    SETTER_RULE,
    // As typed, or refused where another field of the record forbids it (a
    // season may not start on the day all the others start).
    AS_TYPED_OR_REFUSED,
};

// A range that follows other fields of the record the page shows.
using DYNAMIC_RANGE = std::pair<int64_t, int64_t> (*)(const DATABASE_RECORD& shown);

// Number boxes of a page's layout, by their ids, with one range; the
// texts typed are the lowest and highest and one beyond each (an empty
// text: none can be typed beyond, the field's width is the text's).
struct NUMBER_BOXES {
    const char* layout;
    const char* ids; // blank-separated
    const char* below;
    const char* lowest;
    const char* highest;
    const char* above;
    BEYOND beyond = BEYOND::REFUSED;
    KEEPS keeps = KEEPS::AS_TYPED;
    DYNAMIC_RANGE range = nullptr; // in place of lowest and highest
};

// Each attendance where a reading keeps it beside the other two.
std::pair<int64_t, int64_t> average_attendance(const DATABASE_RECORD& shown)
{
    const auto& club = static_cast<const CLUB&>(shown);
    const int64_t lowest = std::max<int64_t>(CLUB::LEAST_AVERAGE_ATTENDANCE, club.minimum_attendance);
    return { lowest,
        std::max<int64_t>(lowest, std::min<int64_t>(MOST_ATTENDANCE, CLUB::highest_average_attendance(club.maximum_attendance))) };
}

std::pair<int64_t, int64_t> minimum_attendance(const DATABASE_RECORD& shown)
{
    return { CLUB::LEAST_MINIMUM_ATTENDANCE,
        std::max<int64_t>(CLUB::LEAST_MINIMUM_ATTENDANCE, static_cast<const CLUB&>(shown).average_attendance) };
}

std::pair<int64_t, int64_t> maximum_attendance(const DATABASE_RECORD& shown)
{
    return { CLUB::lowest_maximum_attendance(static_cast<const CLUB&>(shown).average_attendance), MOST_ATTENDANCE };
}

std::pair<int64_t, int64_t> capacity(const DATABASE_RECORD& shown)
{
    return { STADIUM::lowest_capacity(static_cast<const STADIUM&>(shown).get_seating_capacity()), 1000000009 };
}

std::pair<int64_t, int64_t> seating_capacity(const DATABASE_RECORD& shown)
{
    const auto& stadium = static_cast<const STADIUM&>(shown);
    return { std::max<int64_t>(0, STADIUM::MINIMUM_CAPACITY - int64_t(stadium.get_capacity())), stadium.get_capacity() };
}

// A box of a 32-bit field reads no number of more than ten digits, and
// none of ten beyond 1000000009 (it stops reading before the number could
// overflow).
const char* const LONG_BELOW = "-1000000010";
const char* const LONG_LOWEST = "-1000000009";
const char* const LONG_HIGHEST = "1000000009";
const char* const LONG_ABOVE = "1000000010";

// The ranges come from what the setters take and what the files give back.
const NUMBER_BOXES NUMBER_BOX_TABLE[] = {
    // [SECTION] Clubs and teams
    { "club detail", "rept", "0", "1", "32767", "32768" },
    { "club detail", "mora", "0", "1", "20", "21", BEYOND::HELD },
    { "club detail", "yefo", "-1", "0", "65535", "65536" },
    // A record holder's count is read as a signed 16-bit number.
    { "club detail", "maap mggo", "-1", "0", "32767", "32768" },
    { "club stadium", "avga", "", "", "", "", BEYOND::HELD, KEEPS::AS_TYPED, average_attendance },
    { "club stadium", "mina", "", "", "", "", BEYOND::HELD, KEEPS::AS_TYPED, minimum_attendance },
    { "club stadium", "maxa", "", "", "", "", BEYOND::HELD, KEEPS::AS_TYPED, maximum_attendance },
    { "club stadium", "hfpc", "-1", "0", "100", "101", BEYOND::HELD },
    { "club stadium", "tfac yoac yose", "0", "1", "20", "21", BEYOND::HELD },
    { "club stadium", "newc", LONG_BELOW, LONG_LOWEST, LONG_HIGHEST, LONG_ABOVE },
    { "club competitions", "lpos succ", "-129", "-128", "127", "128" },
    { "club finance", "cash trbu", "", "-2147483648", "2147483647", "", BEYOND::REFUSED, KEEPS::SETTER_RULE },
    { "team detail", "trep", "0", "1", "32767", "32768" },
    { "team detail", "lpos", "-129", "-128", "127", "128" },
    { "team container attributes", "attk dept dire flam flex frro mark offs pres siba temp play widt", "-129", "-128",
        "127", "128" },
    { "team container attributes", "tefo", "-1", "0", "20", "21", BEYOND::HELD },
    // [SECTION] Nations, competitions and awards
    { "nation detail", "rept", "-32769", "-32768", "32767", "32768" },
    { "nation detail", "maap mggo", "-1", "0", "32767", "32768" },
    { "nation statisitics", "clbs", "-32769", "-32768", "32767", "32768" },
    { "nation statisitics", "staf", LONG_BELOW, LONG_LOWEST, LONG_HIGHEST, LONG_ABOVE },
    { "nation statisitics", "supd impt stnd ecfa firp secp thip", "-129", "-128", "127", "128" },
    // Read as the nation uses it: its default while the byte is 0.
    { "nation statisitics", "ytgn", "-129", "-128", "127", "128" },
    { "nation coefficients", "fifa", "-32769", "-32768", "32767", "32768" },
    { "competition detail", "rept", "-32769", "-32768", "32767", "32768" },
    { "award detail", "maxa", "15", "16", "40", "41", BEYOND::HELD },
    { "award detail", "rept nrep", "-32769", "-32768", "32767", "32768" },
    { "award detail", "hrep wrep", "-1", "0", "255", "256" },
    // [SECTION] The world
    { "city detail", "lati long", "-1000000000000000000000000000000000000000", "-340282346638528859811704183484516925440",
        "340282346638528859811704183484516925440", "1000000000000000000000000000000000000000", BEYOND::REFUSED,
        KEEPS::SETTER_RULE },
    { "city detail", "alti", "-32769", "-32768", "32767", "32768" },
    { "city detail", "attr", "-129", "-128", "127", "128" },
    { "continent detail", "rgns", "-1000000000000000000000000000000000000000", "-340282346638528859811704183484516925440",
        "340282346638528859811704183484516925440", "1000000000000000000000000000000000000000", BEYOND::REFUSED,
        KEEPS::SETTER_RULE },
    { "currency detail", "exra aexr vaer", "-1000000000000000000000000000000000000000",
        "-340282346638528859811704183484516925440", "340282346638528859811704183484516925440",
        "1000000000000000000000000000000000000000", BEYOND::REFUSED, KEEPS::SETTER_RULE },
    { "injury detail", "chnc", "-1000000000000000000000000000000000000000", "-340282346638528859811704183484516925440",
        "340282346638528859811704183484516925440", "1000000000000000000000000000000000000000", BEYOND::REFUSED,
        KEEPS::SETTER_RULE },
    { "injury detail", "mind extd", "-32769", "-32768", "32767", "32768" },
    { "injury detail", "inat mapc gkpc dcpc", "-129", "-128", "127", "128" },
    { "language detail", "infl diff", "-129", "-128", "127", "128" },
    { "weather detail", "sday", "-32769", "-32768", "32767", "32768", BEYOND::REFUSED, KEEPS::AS_TYPED_OR_REFUSED },
    { "weather detail", "calm brzy gsty strg gale dry  wet  drzl shwr dwnp frze cold mild fine warm hot  vhot", "-129",
        "-128", "127", "128" },
    { "stadium detail", "capc", "", "", "", "", BEYOND::REFUSED, KEEPS::AS_TYPED, capacity },
    { "stadium detail", "scap", "", "", "", "", BEYOND::KEY_REFUSED, KEEPS::AS_TYPED, seating_capacity },
    { "stadium detail", "ecap uscp", LONG_BELOW, LONG_LOWEST, LONG_HIGHEST, LONG_ABOVE },
    { "stadium detail", "dcay", "-129", "-128", "127", "128" },
    // The pitch is held to its sizes.
    { "stadium detail", "pwdt plth", "-32769", "-32768", "32767", "32768", BEYOND::REFUSED, KEEPS::SETTER_RULE },
    // [SECTION] People
    { "person detail", "inta intg uina uing", "-1", "0", "255", "256" },
    // 0 is no squad number, shown empty.
    { "person detail", "sqnm", "-1", "0", "99", "100", BEYOND::REFUSED, KEEPS::SETTER_RULE },
    { "person contract", "wage natw mire", "", "-2147483648", "2147483647", "", BEYOND::REFUSED,
        KEEPS::SETTER_RULE },
    { "person configuration", "injv losq", "-129", "-128", "127", "128" },
    { "person configuration", "brdc fanc", "-32769", "-32768", "32767", "32768" },
    { "person configuration", "bnmb", "-1", "0", "127", "128" },
    { "person configuration", "trff trfs loff", "", "-2147483648", "2147483647", "", BEYOND::REFUSED,
        KEEPS::SETTER_RULE },
    { "person attributes mental", "adpt ambt loyl pres prof sprt temp cntv", "0", "1", "20", "21" },
    // The current reputation is capped by the reputations and the world
    // reputation by the current ability.
    { "person attributes rept", "crpt wrld ncrt nwld", "0", "1", "10000", "10001", BEYOND::REFUSED,
        KEEPS::SETTER_RULE },
    { "person attributes rept", "home nhme", "0", "1", "10000", "10001" },
    { "person attributes rept", "curr potn ncur nptn", "-1", "0", "200", "201" },
    { "person attributes position",
        "goal swep defn defm midf atkm attk wing free rght cent left defl defc defr demc midl midc midr atml atmc atmr "
        "attc wbls wbrs",
        "0", "1", "20", "21" },
    { "person attrib play tech",
        "cros drbl fnsh head long mark move pass pens tack visn hand arel cmnd comm kick thrw antp desc oneo spos rflx "
        "frst tcnq",
        "0", "1", "20", "21" },
    { "person attrib play non tec",
        "left rght flar corn team work long esnt rush pnch accl free srng stmn pace jump lead drty baln brvr cnst agrs "
        "aglt impr injy vers natr detr cosu conc",
        "0", "1", "20", "21" },
    // 0 is no height or weight: the player's own is made up and shown.
    { "person attrib play non tec", "heig weig", "-1", "0", "32767", "32768", BEYOND::REFUSED, KEEPS::SETTER_RULE },
    { "person attributes coaching",
        "attk tchq free mark offs prss uply subs buss drct intr patn rsrs yung detr buyg mind sitg dcpl dept flam flex "
        "hatr sqro temp widt",
        "-1", "0", "20", "21" },
    { "person attributes coaching", "cchg chgk phys tcts judg potn manh motv coat code cofi come cota", "0", "1", "20",
        "21" },
    { "person attributes official", "curr potn rept", "-32769", "-32768", "32767", "32768" },
    { "person attributes official", "flow disc impr pres refr line time", "-129", "-128", "127", "128" },
};

// The boxes that take texts, not numbers.
const char* const TEXT_BOXES[][2] = {
    { "club detail", "name shnm slnm nick nic2 mafn masn mgfn mgsn" },
    { "team detail", "name shna" },
    { "nation detail", "name shnm tla  natn mafn masn mgfn mgsn" },
    { "competition detail", "name shnm tla " },
    { "award detail", "name shnm" },
    { "city detail", "name cizn" },
    { "continent detail", "name shnm cnnm fdnm fsnm" },
    { "currency detail", "name shna tla  symb" },
    { "injury detail", "name sent" },
    { "language detail", "name" },
    { "media detail", "name shrt url " },
    { "weather detail", "name" },
    { "stadium detail", "name" },
    { "person detail", "frst scnd comn" },
};

std::vector<std::string> split_ids(const char* ids)
{
    std::vector<std::string> out;
    const std::string text(ids);
    for (size_t at = 0; at + 4 <= text.size(); at += 5)
        out.push_back(text.substr(at, 4));
    return out;
}

const NUMBER_BOXES* find_number_box(const std::string& layout, const std::string& id)
{
    for (const NUMBER_BOXES& row : NUMBER_BOX_TABLE)
        if (layout == row.layout)
            for (const std::string& listed : split_ids(row.ids))
                if (listed == id)
                    return &row;
    return nullptr;
}

bool is_text_box(const std::string& layout, const std::string& id)
{
    for (const auto& [listed_layout, ids] : TEXT_BOXES)
        if (layout == listed_layout)
            for (const std::string& listed : split_ids(ids))
                if (listed == id)
                    return true;
    return false;
}

// The four numbers typed, one a round.
enum ROUND : int32_t { LOWEST, HIGHEST, BELOW, ABOVE, ROUND_COUNT };
const char* const ROUND_NAMES[] = { "the lowest", "the highest", "one below the lowest", "one above the highest" };

// The texts of the round for the box, from the record the page shows; the
// nearer end of its range too. Empty: nothing to type in this round.
struct TYPED {
    std::string text;
    std::string nearer_end;
};

TYPED typed_in_round(const NUMBER_BOXES& row, ROUND round, const DATABASE_RECORD& shown)
{
    if (row.range) {
        const auto [lowest, highest] = row.range(shown);
        switch (round) {
        case LOWEST: return { std::to_string(lowest), {} };
        case HIGHEST: return { std::to_string(highest), {} };
        case BELOW: return { std::to_string(lowest - 1), std::to_string(lowest) };
        default: return { std::to_string(highest + 1), std::to_string(highest) };
        }
    }
    switch (round) {
    case LOWEST: return { row.lowest, {} };
    case HIGHEST: return { row.highest, {} };
    case BELOW: return { row.below, row.lowest };
    default: return { row.above, row.highest };
    }
}

// The user's number typed into the box over its text, then Return.
void type_over(USER& user, EDIT_BOX& box, const std::string& text)
{
    user.scroll_into_sight(&box);
    user.click(&box);
    ASSERT_EQ(user.screen()->get_focus_widget(), &box) << "the click gave the box the focus";
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(text.c_str());
    user.key(INPUT_EVENT::KEY_RETURN);
}

// Whether the text is the typed one with one key left out.
bool is_without_one_key(const std::string& text, const std::string& typed)
{
    for (size_t left_out = 0; left_out < typed.size(); ++left_out)
        if (typed.substr(0, left_out) + typed.substr(left_out + 1) == text)
            return true;
    return false;
}

using SHOWN = std::map<std::string, std::string>; // stop + box -> text

std::string key_of(const PAGE_STOP& stop, const PAGE_BOX& found)
{
    return stop.name + " / " + found.layout + " '" + id_text(found.box->get_id()) + "'";
}

// Each stop shown again, the boxes' texts read.
SHOWN read_every_box(USER& user, const std::vector<PAGE_STOP>& stops, const std::set<std::string>& wanted)
{
    SHOWN shown;
    for (const PAGE_STOP& stop : stops) {
        EXPECT_TRUE(show_stop(user, stop)) << stop.name;
        for (const PAGE_BOX& found : boxes_of_page(user))
            if (const std::string key = key_of(stop, found); wanted.count(key))
                shown[key] = text_in(found.box);
    }
    return shown;
}

// One round over every stop: its number typed into every number box of
// every page, then Ctrl+S and a load of what was saved; every box is
// known, and every number box of the table met.
void check_round(ROUND round)
{
    SCOPED_TRACE(ROUND_NAMES[round]);
    LOADED_EDITOR world(LOADED_EDITOR::walk_screen);
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    const std::vector<PAGE_STOP> stops = page_stops(user);
    ASSERT_GE(stops.size(), 40u);

    // Every box is known, a number's or a text's.
    for (const PAGE_STOP& stop : stops) {
        ASSERT_TRUE(show_stop(user, stop)) << stop.name;
        turn_on_fields(user);
        for (const PAGE_BOX& found : boxes_of_page(user)) {
            const std::string id = id_text(found.box->get_id());
            EXPECT_TRUE(find_number_box(found.layout, id) || is_text_box(found.layout, id))
                << "the box '" << id << "' of the " << found.layout << " page (" << stop.name
                << ") is in neither table";
        }
    }

    std::set<std::string> typed_boxes; // layout + id
    std::set<std::string> wanted; // stop + box
    for (const PAGE_STOP& stop : stops) {
        ASSERT_TRUE(show_stop(user, stop)) << stop.name;
        for (const PAGE_BOX& found : boxes_of_page(user)) {
            const std::string id = id_text(found.box->get_id());
            const NUMBER_BOXES* row = find_number_box(found.layout, id);
            if (!row || !found.box->is_enabled())
                continue;
            const DATABASE_RECORD* record = shown_record(user);
            ASSERT_NE(record, nullptr);
            const TYPED typed = typed_in_round(*row, round, *record);
            if (typed.text.empty())
                continue;
            const std::string key = key_of(stop, found);
            SCOPED_TRACE(key + " typed " + typed.text);
            const std::string before = text_in(found.box);
            type_over(user, *found.box, typed.text);
            const std::string after = text_in(found.box);
            typed_boxes.insert(found.layout + " '" + id + "'");
            wanted.insert(key);
            if (round == LOWEST || round == HIGHEST) {
                if (row->keeps == KEEPS::AS_TYPED) {
                    EXPECT_EQ(after, typed.text) << "the box keeps what it takes";
                }
                if (row->keeps == KEEPS::AS_TYPED_OR_REFUSED) {
                    EXPECT_TRUE(after == typed.text || after == before) << after;
                }
            } else if (row->beyond == BEYOND::REFUSED) {
                EXPECT_EQ(after, before) << "the stored number stays";
            } else if (row->beyond == BEYOND::KEY_REFUSED) {
                EXPECT_TRUE(is_without_one_key(after, typed.text)) << after;
            } else {
                EXPECT_EQ(after, typed.nearer_end) << "the number is held to the range";
            }
        }
        world.draw_window();
    }
    // What the boxes keep once every page was typed into, then the same
    // after Ctrl+S and a load of what was saved.
    const SHOWN kept = read_every_box(user, stops, wanted);
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
    open_as_a_user(world, world.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(world.rig.world.editor.is_loaded());
    const SHOWN loaded = read_every_box(user, stops, wanted);
    for (const auto& [key, text] : kept) {
        const auto again = loaded.find(key);
        EXPECT_TRUE(again != loaded.end() && again->second == text)
            << key << " kept " << text << ", loaded " << (again != loaded.end() ? again->second : "nothing");
    }

    // Every number box of the table was typed into.
    for (const NUMBER_BOXES& row : NUMBER_BOX_TABLE) {
        if (!row.range && std::string(round == LOWEST ? row.lowest : round == HIGHEST ? row.highest
                                         : round == BELOW                             ? row.below
                                                                                      : row.above)
                              .empty())
            continue;
        for (const std::string& id : split_ids(row.ids))
            EXPECT_TRUE(typed_boxes.count(std::string(row.layout) + " '" + id + "'"))
                << "no stop showed the box '" << id << "' of the " << row.layout << " page";
    }
}

} // namespace

TEST(NUMBER_BOXES, the_lowest_number_each_box_takes_comes_back_from_a_save)
{
    check_round(LOWEST);
}

TEST(NUMBER_BOXES, the_highest_number_each_box_takes_comes_back_from_a_save)
{
    check_round(HIGHEST);
}

TEST(NUMBER_BOXES, one_below_the_lowest_is_refused_or_held_and_what_the_box_keeps_comes_back_from_a_save)
{
    check_round(BELOW);
}

TEST(NUMBER_BOXES, one_above_the_highest_is_refused_or_held_and_what_the_box_keeps_comes_back_from_a_save)
{
    check_round(ABOVE);
}
