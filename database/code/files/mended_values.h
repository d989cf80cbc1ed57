#pragma once
#include "database/code/forward.h"

#include <cstdint>
#include <string>
#include <vector>

// What a load took otherwise than its file held it, so that a save writes
// back what the load took and the next load takes it the same way: a byte
// the reader would take in one sense and the writer write in another is
// read as the writer will write it. The records note each change as they
// read; once the load has read everything it tells each kind of change
// that happened, once, with how many times, among its warnings.
enum class MENDED_VALUE : uint8_t {
    // A contract's employer kind that is neither 0 (a club) nor 1 (a
    // nation): the contract is linked to a nation, and a save writes the
    // nation's kind.
    CONTRACT_EMPLOYER_KIND,
    // A club's or a nation's own kind that is not its class's (0 for a
    // club, 1 for a nation): its contracts and teams take its kind for
    // theirs, which a save writes and the next load links by.
    CONTAINER_KIND,
    // A team's container kind that is neither 0 (a club) nor 1 (a
    // nation): the team is linked to a nation, and a save writes the
    // nation's kind.
    TEAM_CONTAINER_KIND,
    // A club's presence flag (its sponsor deal, its coefficient history)
    // other than 0 or 1: the part is read, and a save writes 1.
    CLUB_PRESENCE_FLAG,
    // A person's presence flag (the relationships, a player's career
    // totals and form, a form's parts, a contract offer's budget list)
    // other than 0 or 1: read as the flag's reader takes it (a part or
    // none), and a save writes 1 or 0.
    PERSON_PRESENCE_FLAG,
    // A club's finance kind other than 0, 1, 2 (none) or 3: read as no
    // finance, which a save writes as 2.
    CLUB_FINANCE_KIND,
    // A relationship whose target kind names no table but whose target
    // index is not none: the target is dropped, and a save writes none. A
    // club's or a nation's, then a person's.
    CONTAINER_RELATIONSHIP_TARGET,
    PERSON_RELATIONSHIP_TARGET,
    // A club's or a nation's relationship with a table's record that is
    // not there: dropped.
    CONTAINER_RELATIONSHIP,
    // A nation's transfer term whose body could not be read: dropped.
    TRANSFER_TERM,
    // A club's or a nation's transfer term that marks its list of values
    // as there with a byte other than 1: read, and a save writes 1.
    TRANSFER_TERM_FLAG,
    // A contract with a club or a nation that its holder's jobs do not
    // account for: dropped.
    CONTRACT_WITHOUT_JOB,
    // The position weightings' count or a presence byte of theirs that a
    // save writes otherwise: a count of 128 or more (no positions),
    // positions counted past the last block, a block marked by a byte
    // other than 1.
    POSITION_WEIGHTINGS,
    // A player's injuries and bans, a ban's fixture or a player's extra
    // data marked by a byte other than 0 or 1: read as the byte is taken
    // (there or not), and a save writes 1 or 0.
    INJURY_PRESENCE_FLAG,
    // A club's or a team's place for a person (the chairman, a director, a
    // scout, the marked player; a team's players, staff, physiotherapists)
    // that names no one in a list, or someone of another kind than the
    // place asks (a player on the board, a marked player who does not
    // play): he is dropped from it, and a save leaves him out.
    PERSON_IN_PLACE,
    // A competition's byte for whether it uses squad numbers other than 0
    // or 1: read as using them, and a save writes 1.
    COMP_SQUAD_NUMBERS_FLAG,
    // A player's attribute snapshot whose flag byte is not 0, the old
    // values an older writer put after it: they are dropped, and a save
    // writes 0.
    SNAPSHOT_OLD_VALUES,
    // The mask byte of an injury's fixture name that a save writes
    // otherwise: a bit that names no part, or a part marked as there that
    // names no record. Read as the records it names, and a save marks
    // those alone.
    FIXTURE_NAME_MASK,
    // A team reference in a person's record (an official's teams, a human
    // manager's team and media decisions, a player's form) of a kind other
    // than 0, the plain index a save writes: read as the team it names,
    // and a save writes its plain index.
    TEAM_REFERENCE_KIND,
    // A person reference in a human manager's media decision of a kind
    // other than 0, the plain index a save writes: read as the person it
    // names, and a save writes his plain index.
    MEDIA_DECISION_PERSON_KIND,
    // A human manager's control code other than -1 (controlled) or -2
    // (released), or -1 beside a text of his own, which releases him: a
    // save writes -2.
    HUMAN_MANAGER_CONTROL_CODE,
    // A fixture a human manager follows that was played before the
    // database's date: dropped, and a save leaves it out.
    PLAYED_FOLLOWED_FIXTURE,
    // A list of a club or a nation that keeps its latest entries (a club's
    // coefficient history, a nation's recent values and coefficients)
    // counting more than it keeps: the oldest are dropped, and a save
    // counts and writes those kept.
    CONTAINER_LIST_OVERFLOW,
    // A list of a person that keeps its latest entries (an official's past
    // matches, a human manager's media decisions, a player's match forms
    // and attribute snapshots) counting more than it keeps: the oldest are
    // dropped, and a save counts and writes those kept.
    PERSON_LIST_OVERFLOW,
    COUNT
};

class MENDED_VALUES {
public:
    void note(MENDED_VALUE what)
    {
        uint32_t& count = counts[uint8_t(what)];
        if (count < UINT32_MAX)
            ++count;
    }
    uint32_t count_of(MENDED_VALUE what) const { return counts[uint8_t(what)]; }
    void clear();
    // A sentence for each kind noted, in the order of the kinds, naming
    // the file it was read from (the main file by `main_file`).
    std::vector<std::string> describe(const char* main_file) const;

private:
    uint32_t counts[uint8_t(MENDED_VALUE::COUNT)] = {};
};

// Notes `what` in the database being read; nothing without one (a part
// read by itself).
void note_mended_value(const DATABASE* database, MENDED_VALUE what);
