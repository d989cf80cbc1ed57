#pragma once
#include "database/code/forward.h"

#include <cstdint>
#include <vector>

// The state of one reduced read of the people file's person list. The
// persons of a nation follow each other in the file (those without a
// nation first), so the quota of a nation is counted while its group is
// being read.
//
// Life: made for one read; prepare before the first person; select once
// per person, right after he is read and linked to the main file.
class REDUCED_PEOPLE_SELECTION {
public:
    explicit REDUCED_PEOPLE_SELECTION(DATABASE& database) : database(database) { }

    // The always-keep list (the built-in ids when it is empty) sorted, and
    // the person-table indices of the persons of a starting loan or a
    // starting future transfer to a team of an active nation, ascending.
    void prepare();
    // Keeps the person, marking the data records he names as needed, or
    // removes him from the person table (deleting him). True when kept.
    bool select(PERSON* person);

    // The rules select goes by. A nation by nation quota of players and
    // staff (a very large one for an active nation), the persons of the
    // always-keep list and the persons the keep rules name are kept. The
    // size setting (DATABASE::get_database_size, 0-3) scales the quotas.
    // Every "1 in n" chance draws on the global generator, so a fixed seed
    // gives a fixed selection.
    //
    // The keep rules: true keeps the person.
    bool must_keep_person(PERSON* person) const;
    // The quota tests, given how many of the nation's players (staff) are
    // kept so far.
    bool is_player_wanted(const PLAYER* player, int32_t kept_players) const;
    bool is_staff_wanted(const NON_PLAYER* staff, int32_t kept_staff) const;

    // A nation's quota of players taken by the quota test: 100000 for an
    // active nation; else (500 x standing + reputation) / 20, divided by
    // 10 without a continent or by 2 when the continent is not active, and
    // scaled by the size setting (0: a quarter, 1: a half, 3: one and a
    // half). Every step truncates toward zero.
    static int32_t nation_quota(const NATION* nation, int8_t size);

private:
    // Appends the built-in ids to the always-keep list.
    void fill_always_keep_list();
    void start_group(NATION* nation);
    void keep_data_of(PERSON* person);

    DATABASE& database;
    std::vector<int32_t> loan_indices;
    NATION* group_nation = nullptr;
    int32_t kept_players = 0;
    int32_t kept_staff = 0;
    int32_t quota_players = 0;
    int32_t quota = 0;
};

// [SECTION] The world fields the selection reads
//
// A nation is active when its 'supd' byte is set; a continent when its
// kept byte is. The standing is the nation's league standard; bit 0 of its
// flags retains its players; its kept players and kept staff are counted
// into preserved_server_long_1 and staff_count.
bool nation_is_active(const NATION* nation);
bool continent_is_active(const CONTINENT* continent);
