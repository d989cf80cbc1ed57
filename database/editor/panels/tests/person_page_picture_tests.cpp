// The person panel drawn on the sample database, page by page, for a
// player, a non-player, a player and non-player and an official, against
// golden pictures.
#include "database/code/person.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "ui/skin/skin.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int16_t PICTURE_WIDTH = 760;
constexpr int16_t PICTURE_HEIGHT = 680;

enum class KIND : uint8_t { PLAYER, NON_PLAYER, BOTH, OFFICIAL };

bool is_kind(const PERSON& person, KIND kind)
{
    if (!const_cast<PERSON&>(person).as_actual_person())
        return false;
    switch (kind) {
    case KIND::PLAYER: return person.is_player() && !person.is_non_player();
    case KIND::NON_PLAYER: return person.is_non_player() && !person.is_player();
    case KIND::BOTH: return person.is_player() && person.is_non_player();
    case KIND::OFFICIAL: return person.is_official();
    }
    return false;
}

class PERSON_PICTURES : public SAMPLE_DATABASE_TEST {
protected:
    void SetUp() override
    {
        SAMPLE_DATABASE_TEST::SetUp();
        ASSERT_TRUE(load_sample());
        world.editor.set_loaded(true);
        rig.root.set_rectangle(RECTANGLE(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT));
        panel = rig.make<PERSON_PANEL>();
        ASSERT_NE(panel, nullptr);
        panel->set_rectangle(RECTANGLE(0, 0, PICTURE_WIDTH, PICTURE_HEIGHT));
        rig.root.send_init();
    }

    // The first stored person of the kind in the people table, with a
    // club where the kind has one.
    PERSON* first_of(KIND kind)
    {
        const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
        PERSON* without_club = nullptr;
        for (int32_t i = 0; i < people->get_count(); ++i) {
            auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            if (!person || !is_kind(*person, kind))
                continue;
            if (person->get_club() || kind == KIND::OFFICIAL)
                return person;
            if (!without_club)
                without_club = person;
        }
        return without_club;
    }

    // The person on the page: 'dtls', or an attribute page by its tree id.
    void draw(PERSON* person, uint32_t page, const std::string& name)
    {
        ASSERT_NE(person, nullptr) << name;
        const uint32_t panel_page = page == PERSON_PANEL::DETAIL_PAGE ? page : four_char_code("attr");
        panel->set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(panel_page));
        if (panel_page != page)
            panel->find_child(panel_page)->set_property(PERSON_ATTRIBUTES_PANEL::SHOWN_PAGE, TYPED_VALUE(page));
        ASSERT_TRUE(panel->select_record(person->get_table_index()));
        rig.root.relayout();
        rig.root.relayout();
        IMAGE image;
        image.resize_and_fill(PICTURE_WIDTH, PICTURE_HEIGHT, COLOUR::from_named_colour(SYMBOL("background")));
        rig.root.draw(image);
        expect_golden_picture(name, image);
    }

    LAYOUT_RIG rig;
    PERSON_PANEL* panel = nullptr;
};

} // namespace

TEST_F(PERSON_PICTURES, every_page_that_fits_each_kind_of_person)
{
    struct CASE {
        KIND kind;
        const char* kind_name;
        std::initializer_list<const char*> pages;
    };
    const CASE cases[] = {
        { KIND::PLAYER, "player", { "dtls", "mntl", "rept", "posn", "tchp", "nonp" } },
        { KIND::NON_PLAYER, "non_player", { "dtls", "mntl", "rept", "coat" } },
        { KIND::BOTH, "player_and_non_player", { "dtls", "mntl", "rept", "posn", "tchp", "nonp", "coat" } },
        { KIND::OFFICIAL, "official", { "dtls", "offc" } },
    };
    for (const CASE& c : cases) {
        PERSON* person = first_of(c.kind);
        for (const char* page : c.pages) {
            const std::string name = std::string("person_") + c.kind_name + "_" + page;
            SCOPED_TRACE(name);
            draw(person, code_of(page), name);
        }
    }
}
