#pragma once
#include "database/editor/panels/people/person_number_page.h"

// PLAYING_ATTRIBUTE_PAGE: a page of entries of a player's playing
// attribute block (the technical, non-technical and position pages). A
// field shows the entry as the user reads it (1-20) and stores the byte
// that reads the chosen value (attribute_scale.h); pages of this kind need
// a stored player with playing data.
class PLAYING_ATTRIBUTE_PAGE : public PERSON_NUMBER_PAGE {
public:
    ~PLAYING_ATTRIBUTE_PAGE() override;

    // The scale of every entry of the block.
    static const FIELD_SCALE SCALE;

protected:
    using PERSON_NUMBER_PAGE::PERSON_NUMBER_PAGE;

    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
    bool make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown, TYPED_VALUE& value) override;
};
