// The award panel drawn on the sample database: a team award without a
// formation, whose warning shows, and its history of three years, one
// place a typed name, against golden pictures.
#include "database/code/records/competitions/award.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/person.h"
#include "database/editor/panels/nations/award_panel.h"
#include "database/editor/panels/tests/page_picture_test_support.h"
#include "database/editor/record_creation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AWARD_PICTURES : public PANEL_PICTURE_TEST<AWARD_PANEL> {
protected:
    AWARD_PICTURES() : PANEL_PICTURE_TEST(TALL_PICTURE) {}

    // The first award of the type in the award table.
    AWARD* first_of_type(uint8_t type)
    {
        return first_record<AWARD>(RECORD_TYPE_AWARD, [type](AWARD& award) { return award.get_category() == type; });
    }
};

} // namespace

TEST_F(AWARD_PICTURES, a_team_award_without_a_formation_shows_its_warning)
{
    AWARD* award = first_of_type(1);
    ASSERT_NE(award, nullptr);
    ASSERT_EQ(award->get_formation(), 0);
    // Two more years beside the sample's one: people, and a name typed
    // for a winner the database does not hold.
    // Winners who show a name.
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    std::vector<DATABASE_RECORD*> named;
    for (int32_t i = 0; i < people->get_count(); ++i) {
        DATABASE_RECORD* person = people->get_record(i);
        STRING name;
        if (person)
            person->render(name, "");
        if (!name.is_empty())
            named.push_back(person);
    }
    ASSERT_GE(named.size(), 12u);
    for (uint16_t year = 2023; year <= 2024; ++year) {
        PERSON_AWARD_HISTORY* history = create_person_award_history(world.editor, award);
        ASSERT_NE(history, nullptr);
        history->year = year;
        for (int32_t place = 0; place < PERSON_AWARD_HISTORY::WINNER_COUNT; ++place) {
            AWARD_WINNER& winner = history->get_winner(place);
            winner.place = uint8_t(place + 1);
            if (year == 2023 && place == 2)
                winner.text = STRING("Jonas Eklund");
            else
                winner.person.set(named[size_t(year - 2020 + place * 4)]);
        }
    }
    for (const char* page : { "dtls", "hist" }) {
        SCOPED_TRACE(page);
        panel->set_property(AWARD_PANEL::SHOWN_PAGE, TYPED_VALUE(code_of(page)));
        ASSERT_TRUE(panel->select_record(award->get_table_index()));
        rig.root.relayout();
        rig.root.relayout();
        place_all_rows();
        expect_picture(std::string("award_team_") + page);
    }
}
