/*
 * Turns counts of values that were read otherwise than they stood in the database files into
 * sentences a person can read. A fixed table holds, for each kind of change, the file to name and
 * a wording for one case and for many, and its rows stand in the order of the MENDED_VALUE
 * enumerators. The counts share that index, so a row's place in the table is all that ties a
 * sentence to its number. Clearing sets the counts back to zero, and describing reads them without
 * changing them, so it has to come after the counting and before the next clear.
 */
#include "database/code/files/mended_values.h"

#include <algorithm>
#include <cstdio>

namespace {

// What a load tells of a kind of change: the file it was read from (null:
// the main file), then a sentence for one and one for many, whose %u is
// the count.
struct MENDED_VALUE_WORDS {
    // Null leaves the choice to the caller of describe(), because the main file goes by more than
    // one name (server or client) while the people file has a fixed one.
    const char* file;
    // Used for a count of exactly 1. It holds no %u, but it still passes through snprintf as a
    // format, so a literal percent sign in it would have to be written %%.
    const char* one;
    // Used for a count of 2 or more. It must hold exactly one conversion, a %u, since one unsigned
    // argument is all that describe() passes; a second conversion would read an argument that is
    // not there.
    const char* many;
};

// By MENDED_VALUE.
constexpr MENDED_VALUE_WORDS words[] = {
    { "people_db.dat",
        "a contract names its employer's kind with a byte other than 0 (a club) or 1 (a nation). It is read as a "
        "contract with a nation, as a save writes it; a person keeps a nation's contract only as its manager.",
        "%u contracts name their employer's kind with a byte other than 0 (a club) or 1 (a nation). Each is read "
        "as a contract with a nation, as a save writes it; a person keeps a nation's contract only as its "
        "manager." },
    { nullptr,
        "a club or nation names its own kind with a byte other than 0 for a club or 1 for a nation. It is read as "
        "its own, so that the contracts with it keep it for their employer once saved.",
        "%u clubs or nations name their own kind with a byte other than 0 for a club or 1 for a nation. Each is "
        "read as its own, so that the contracts with it keep it for their employer once saved." },
    { nullptr,
        "a team names its club's or nation's kind with a byte other than 0 (a club) or 1 (a nation). It is read "
        "as a nation's team, as it is linked, and a save writes the nation's kind.",
        "%u teams name their club's or nation's kind with a byte other than 0 (a club) or 1 (a nation). Each is "
        "read as a nation's team, as it is linked, and a save writes the nation's kind." },
    { nullptr,
        "a club marks its sponsor deal or its coefficient history as there with a byte other than 1. It is read as "
        "there, and a save writes 1.",
        "%u clubs' sponsor deals or coefficient histories are marked as there with a byte other than 1. Each is "
        "read as there, and a save writes 1." },
    { "people_db.dat",
        "a person marks a part (the relationships, a player's career totals or form, a part of a form, a contract "
        "offer's budget list) as there or not with a byte other than 0 or 1. It is read as the byte is taken, there "
        "or not, and a save writes 1 or 0.",
        "%u persons' parts (the relationships, players' career totals or forms, parts of a form, contract offers' "
        "budget lists) are marked as there or not with a byte other than 0 or 1. Each is read as the byte is taken, "
        "there or not, and a save writes 1 or 0." },
    { nullptr,
        "a club's finance is of a kind other than 0, 1, 2 or 3. It is read as no finance, which a save writes as "
        "kind 2.",
        "%u clubs' finances are of a kind other than 0, 1, 2 or 3. Each is read as no finance, which a save "
        "writes as kind 2." },
    { nullptr,
        "a club's or nation's relationship names a target by a kind that names no table, with a target other than "
        "none. The target is dropped, and a save writes none.",
        "%u relationships of clubs or nations name a target by a kind that names no table, with a target other "
        "than none. Each target is dropped, and a save writes none." },
    { "people_db.dat",
        "a person's relationship names a target by a kind that names no table, with a target other than none. The "
        "target is dropped, and a save writes none.",
        "%u relationships of persons name a target by a kind that names no table, with a target other than none. "
        "Each target is dropped, and a save writes none." },
    { nullptr,
        "a club or nation has a relationship with a club, nation, person, team or stadium that is not there. It "
        "is dropped.",
        "%u relationships of clubs or nations are with a club, nation, person, team or stadium that is not there. "
        "Each is dropped." },
    { nullptr,
        "a nation has a transfer term that could not be read. It is dropped.",
        "%u transfer terms of nations could not be read. Each is dropped." },
    { nullptr,
        "a club's or nation's transfer term marks its list of squad values as there with a byte other than 1. It "
        "is read as there, and a save writes 1.",
        "%u transfer terms of clubs or nations mark their lists of squad values as there with a byte other than 1. "
        "Each is read as there, and a save writes 1." },
    { "people_db.dat",
        "a person has a contract with a club or a nation that none of the person's jobs accounts for. It is "
        "dropped.",
        "%u contracts with a club or a nation are accounted for by none of their holders' jobs. Each is "
        "dropped." },
    { nullptr,
        "a position weighting is counted or marked otherwise than a save writes it (a count of 128 or more, "
        "positions counted past the last one with weights, weights marked by a byte other than 1). It is read as "
        "it is taken, and a save writes the positions up to the last with weights, each marked by 0 or 1.",
        "%u position weightings are counted or marked otherwise than a save writes them (a count of 128 or more, "
        "positions counted past the last one with weights, weights marked by a byte other than 1). They are read "
        "as they are taken, and a save writes the positions up to the last with weights, each marked by 0 or 1." },
    { "people_db.dat",
        "a player's injuries and bans, a ban's fixture or a player's extra data is marked as there or not by a "
        "byte other than 0 or 1. It is read as the byte is taken, there or not, and a save writes 1 or 0.",
        "%u players' injuries and bans, bans' fixtures or players' extra data are marked as there or not by a "
        "byte other than 0 or 1. Each is read as the byte is taken, there or not, and a save writes 1 or 0." },
    { nullptr,
        "a club or a team names, in a place for a person (its chairman, a director, a scout, its marked player, "
        "its players or staff), no one or someone of another kind than the place asks. He is dropped from that "
        "place, and a save leaves him out.",
        "%u places for a person in clubs and teams (chairmen, directors, scouts, marked players, players or "
        "staff) name no one or someone of another kind than the place asks. Each is dropped from its place, and "
        "a save leaves him out." },
    { nullptr,
        "a competition marks whether it uses squad numbers with a byte other than 0 or 1. It is read as using "
        "them, and a save writes 1.",
        "%u competitions mark whether they use squad numbers with a byte other than 0 or 1. Each is read as using "
        "them, and a save writes 1." },
    { "people_db.dat",
        "a player's attribute snapshot is followed by the old values an older writer put after it, marked by a "
        "byte other than 0. They are dropped, and a save writes 0.",
        "%u attribute snapshots of players are followed by the old values an older writer put after them, marked "
        "by a byte other than 0. They are dropped, and a save writes 0." },
    { "people_db.dat",
        "a fixture of an injury marks its competition and stage names otherwise than a save writes them (a bit "
        "that names no part, or a part marked as there that names no record). It is read as the records it names, "
        "and a save marks those alone.",
        "%u fixtures of injuries mark their competitions and stage names otherwise than a save writes them (a bit "
        "that names no part, or a part marked as there that names no record). Each is read as the records it "
        "names, and a save marks those alone." },
    { "people_db.dat",
        "a person's record names a team by a reference of a kind other than 0, the plain index. It is read as the "
        "team it names, and a save writes the plain index.",
        "%u team references in persons' records are of a kind other than 0, the plain index. Each is read as the "
        "team it names, and a save writes the plain index." },
    { "people_db.dat",
        "a human manager's media decision names a person by a reference of a kind other than 0, the plain index. "
        "It is read as the person it names, and a save writes the plain index.",
        "%u person references in human managers' media decisions are of a kind other than 0, the plain index. "
        "Each is read as the person it names, and a save writes the plain index." },
    { "people_db.dat",
        "a human manager's control code is neither -1 (controlled) nor -2 (released), or is -1 beside a text of "
        "his own, which releases him. A save writes -2.",
        "%u human managers' control codes are neither -1 (controlled) nor -2 (released), or are -1 beside a text "
        "of their own, which releases them. A save writes -2 for each." },
    { "people_db.dat",
        "a human manager follows a fixture played before the database's date. It is dropped, and a save leaves it "
        "out.",
        "%u fixtures that human managers follow were played before the database's date. Each is dropped, and a "
        "save leaves it out." },
    { nullptr,
        "a club's or nation's list that keeps its latest entries (a coefficient history, recent values, "
        "coefficients) counts more entries than it keeps. The oldest are dropped, and a save counts and writes "
        "those kept.",
        "%u lists of clubs or nations that keep their latest entries (coefficient histories, recent values, "
        "coefficients) count more entries than they keep. The oldest are dropped, and a save counts and writes "
        "those kept." },
    { "people_db.dat",
        "a person's list that keeps its latest entries (an official's past matches, a human manager's media "
        "decisions, a player's match forms or attribute snapshots) counts more entries than it keeps. The oldest "
        "are dropped, and a save counts and writes those kept.",
        "%u lists of persons that keep their latest entries (officials' past matches, human managers' media "
        "decisions, players' match forms or attribute snapshots) count more entries than they keep. The oldest "
        "are dropped, and a save counts and writes those kept." },
};
// The array takes its size from its rows, so a kind added to the enum without a row, or a row
// without a kind, stops the build here. Only the number is checked: two rows swapped, or a new row
// put in a place other than its enumerator's, still compile and give a count the wrong sentence. A
// new kind therefore needs its row at the same position as in the enum, before COUNT.
static_assert(std::size(words) == size_t(MENDED_VALUE::COUNT), "words for every mended value");

} // namespace

// Sets every kind's count back to zero, after which describe() gives an empty list until something
// is counted again. Counts left standing from one load would otherwise be told again with those of
// the next.
void MENDED_VALUES::clear()
{
    // The fill runs over the whole array by its own bounds, so it needs no change when a kind is
    // added.
    std::fill(std::begin(counts), std::end(counts), 0u);
}

// Builds one sentence for each kind with a count above zero, in the order of the table and not in
// the order the values were met. The argument is the name put before sentences whose row names no
// file, and it must not be null when such a row has a count, as a std::string is built from it.
// The counts stay as they are, so a second call gives the same list.
std::vector<std::string> MENDED_VALUES::describe(const char* main_file) const
{
    // Stays empty when nothing was counted, so a caller can take an empty list to mean there is
    // nothing to tell.
    std::vector<std::string> sentences;
    // The bound is the table's size, which the assertion above holds equal to MENDED_VALUE::COUNT,
    // so the same index serves the row and its count.
    for (size_t i = 0; i < std::size(words); ++i) {
        // A kind that never came up is left out; without this skip it would be told in the plural
        // wording with the number 0.
        if (counts[i] == 0)
            continue;
        // Room for the longest wording, a little over 300 characters, with a count of up to ten
        // digits. A longer wording would be cut off without an error, as snprintf stops at the
        // buffer's size and its result is not looked at, so the buffer has to grow with the texts.
        char sentence[400];
        // The count is passed for both wordings: the singular has no %u, and printf functions
        // ignore arguments left over. The cast makes the argument the unsigned int that %u asks
        // for, whatever integer type the counts have.
        std::snprintf(sentence, sizeof sentence, counts[i] == 1 ? words[i].one : words[i].many, unsigned(counts[i]));
        // The file's name is joined on outside the buffer, so its length takes nothing from the
        // 400 characters. With "server_db.dat" as the argument and a count of 3 for the finance
        // row, whose file is null, the result starts "server_db.dat: 3 clubs' finances are of a
        // kind other than"; a row with its own file starts "people_db.dat: " whatever the argument
        // is.
        sentences.push_back(std::string(words[i].file ? words[i].file : main_file) + ": " + sentence);
    }
    return sentences;
}
