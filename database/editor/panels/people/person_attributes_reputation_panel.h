#pragma once
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_REPUTATION_PANEL ('parp', layout "person attributes
// rept"): the current and potential ability (0 to 200) and the world,
// current and home reputation (1 to 10000) of a person's player part, in
// the group 'plyg', and of his non-player part, in the group 'nonp'; each
// group shows only for a person of its kind. A reputation is stored as the
// game's own setter would store it (a player's world reputation is held to
// his ability, his current reputation rises slowly past its cap), and a
// value that would end up below the one shown is refused.
class PERSON_ATTRIBUTES_REPUTATION_PANEL : public PERSON_NUMBER_PAGE {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_REPUTATION_PANEL)
    // The groups follow the person's kinds; without a person both hide and
    // the fields keep what they show.
    bool set_record(const TYPED_VALUE& record) override;

protected:
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
    bool make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown, TYPED_VALUE& value) override;

private:
    CACHED_CHILD playing_group;
    CACHED_CHILD non_playing_group;
};
