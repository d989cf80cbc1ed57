#pragma once
#include "database/code/forward.h"
#include "database/code/records/listed_record.h"
#include "database/code/references/stored_reference.h"
#include "tqos/properties/colour.h"
#include "tqos/text/string.h"

#include <cstdint>

class TEAM;
class NATIONAL_TEAM;

// The team types. A team of a club or a nation is named by its container
// and its type: the main team, the reserves, lettered teams, the youth age
// groups and the rest. The file holds the type as one signed byte.
enum TEAM_TYPE : int32_t {
    TEAM_TYPE_MAIN = 0,
    TEAM_TYPE_RESERVES = 1,
    TEAM_TYPE_A = 2,
    TEAM_TYPE_B = 3,
    TEAM_TYPE_SUPERDRAFT_A = 4,
    TEAM_TYPE_SUPERDRAFT_B = 5,
    TEAM_TYPE_SUPERDRAFT_C = 6,
    TEAM_TYPE_SUPERDRAFT_D = 7,
    TEAM_TYPE_WAIVER = 8,
    TEAM_TYPE_UNDER_23 = 9,
    TEAM_TYPE_UNDER_21 = 10,
    TEAM_TYPE_UNDER_19 = 11,
    TEAM_TYPE_UNDER_18 = 12,
    TEAM_TYPE_C = 13,
    TEAM_TYPE_AMATEUR = 14,
    TEAM_TYPE_SECOND = 15,
    TEAM_TYPE_SECOND_NUMBERED = 16,
    TEAM_TYPE_THIRD = 17,
    TEAM_TYPE_UNDER_20 = 18,
};

// The container kinds a team names its container by.
inline constexpr uint8_t CONTAINER_KIND_CLUB = 0;
inline constexpr uint8_t CONTAINER_KIND_NATION = 1;

// The class bytes of the team table: the loader makes the record class the
// byte names.
inline constexpr uint8_t TEAM_BASE_CLASS_BYTE = 0;
inline constexpr uint8_t TEAM_CLASS_BYTE = 10;
inline constexpr uint8_t NATIONAL_TEAM_CLASS_BYTE = 11;

// The age limit of a team type: 100 for a type without one.
int32_t team_type_age_limit(int32_t type);
// The type's name ("Reserve Squad" ...), translated, into `out`; a type
// without a name leaves `out` as it was.
void get_team_type_name(int32_t type, STRING& out);
// The job titles' naming of a type: "Main Team" / "Main", the youth squads,
// the empty text for -1; every other type leaves `out` as it was.
void get_team_type_label(int32_t type, STRING& out, bool short_form);

// TEAM_BASE: the record of the team table (record type 24), and the base of
// TEAM and NATIONAL_TEAM, the table's other two classes. It names a team,
// links it to the club or nation that holds it and gives it a type.
//
// Body in the file, after the class byte and the parts of the derived
// classes: u8 team type, u8 container kind, u8 status flag, u32 container
// (table index in the club table for kind 0, the nation table otherwise;
// 0xFFFFFFFF none), name and its u8 gender, short name and its u8 gender,
// then the identity. The reader puts the record into the team table.
//
// The container reference: a container that links before its teams hands
// its index to every team that has none (adopt_container_index), so that
// the team's own link finds it.
class TEAM_BASE : public LISTED_RECORD<TEAM_BASE> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_TEAM;
    static constexpr const char* KIND_NAME = "team";
    static constexpr bool NAME_TEXT_RENDERED = true;
    static constexpr uint8_t CLASS_BYTE = TEAM_BASE_CLASS_BYTE;

    TEAM_BASE();
    // A team record the system makes for itself: the container's kind is
    // copied.
    TEAM_BASE(int32_t type, TEAM_CONTAINER* container, uint8_t status_flag);

    // [SECTION] The record interface
    //
    // Refuses a reader without a database; a team read in is not transient.
    bool start_reading(const RECORD_READER& reader);
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // A team has no breadcrumb of its own.
    bool collect_ancestor_entries(TYPED_VALUE& out) const override;
    // The container's; false without one.
    bool get_context_properties(TYPED_VALUE& out) const override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // Renders through team_name_text and answers its gender.
    int8_t render(STRING& out, const char* option) const override;

    // [SECTION] The team interface
    //
    // Appends the references of the team's players; answers how many. None
    // here.
    virtual int32_t add_player_references(TYPED_LIST& list) const;
    int32_t add_player_references_again(TYPED_LIST& list) const;
    // Types 3, 13, 14, 15, 16 and 17.
    virtual bool is_b_team() const;
    // Types 9, 10, 11, 12 and 18.
    bool is_youth_team() const;

    // [SECTION] Container
    TEAM_CONTAINER* get_container() const;
    // Points the team at a container (or none) and takes its kind.
    void set_container(TEAM_CONTAINER* new_container);
    // The container's table index from the container's own link: taken
    // only while the team holds no container index of its own.
    void adopt_container_index(uint32_t index, uint8_t kind);
    // The container when it is a club, else null.
    CLUB* get_club() const;
    // A national team's container; a club team's club's nation. Null when
    // there is none.
    NATION* get_nation() const;
    // A national team's container; the nation a club team's club plays in.
    NATION* get_competition_nation() const;

    // [SECTION] Kit colours
    //
    // From the container, except for a B team that shares its unique id with
    // a club that has colour sets: that club's.
    COLOUR get_kit_first_colour(COLOUR& out, int32_t kit_index, bool for_match) const;
    COLOUR get_kit_second_colour(COLOUR& out, int32_t kit_index, bool for_match) const;
    COLOUR get_kit_third_colour(COLOUR& out, int32_t kit_index, bool for_match) const;
    uint8_t get_kit_style(int32_t kit_index, bool for_match) const;

    // Container, type, kind and both flags 0.
    void clear_link_fields();

    STRING name;
    STRING short_name;
    uint8_t name_gender = 0;
    uint8_t short_name_gender = 0;
    int32_t team_type = 0;
    uint8_t container_kind = 0;
    // 1 for a team made at run time.
    uint8_t status_flag = 0;
    // Not stored.
    uint8_t transient_flag = 0;
    // The club (kind 0) or nation (other kinds) that holds the team: its
    // table index until linked, the record afterwards.
    STORED_REFERENCE container;

private:
    const TEAM_CONTAINER* get_colour_source() const;
};
extern template class LISTED_RECORD<TEAM_BASE>;

// The order of sorted team lists: by the containers' short names, then by
// the teams' short names, both without accents and compared unit by unit;
// a team without a container after every team with one.
int compare_teams(const TEAM_BASE* first, const TEAM_BASE* second);
