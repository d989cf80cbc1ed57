// The person panel drawn on the sample database, page by page, for a
// player, a non-player, a player and non-player and an official, against
// golden pictures.
#include "database/code/records/clubs/club.h"
#include "database/code/files/histories.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/editor/panels/people/person_attribute_languages_panel.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/page_picture_test_support.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/playing_history_setter_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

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

class PERSON_PICTURES : public PANEL_PICTURE_TEST<PERSON_PANEL> {
protected:
    PERSON_PICTURES() : PANEL_PICTURE_TEST(TALL_PICTURE) {}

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

    // The page of the panel that holds the page of the id: the page
    // itself, or the preference or attribute tree it stands in.
    static uint32_t panel_page_of(uint32_t page)
    {
        static const uint32_t PANEL_PAGES[] = { PERSON_PANEL::DETAIL_PAGE, four_char_code("cont"), four_char_code("conf"),
            four_char_code("hist") };
        static const uint32_t PREFERENCE_PAGES[] = { four_char_code("ppfc"), four_char_code("ppdc"),
            four_char_code("ppfs"), four_char_code("ppds"), four_char_code("ppon") };
        if (std::find(std::begin(PANEL_PAGES), std::end(PANEL_PAGES), page) != std::end(PANEL_PAGES))
            return page;
        if (std::find(std::begin(PREFERENCE_PAGES), std::end(PREFERENCE_PAGES), page) != std::end(PREFERENCE_PAGES))
            return four_char_code("pref");
        return four_char_code("attr");
    }

    // Shows the person on a page of the panel by its id, or on a page of
    // the attribute or preference tree by its tree id; that page.
    WIDGET* show(PERSON* person, uint32_t page)
    {
        const uint32_t panel_page = panel_page_of(page);
        panel->set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(panel_page));
        if (panel_page != page)
            panel->find_child(panel_page)->set_property(PAGE_TREE_PANEL::SHOWN_PAGE, TYPED_VALUE(page));
        if (!panel->select_record(person->get_table_index()))
            return nullptr;
        return panel->find_descendant(page, false);
    }

    // The person on the page, drawn.
    void draw(PERSON* person, uint32_t page, const std::string& name)
    {
        ASSERT_NE(person, nullptr) << name;
        ASSERT_NE(show(person, page), nullptr) << name;
        rig.root.relayout();
        rig.root.relayout();
        place_rows();
        expect_picture(name);
    }
};

} // namespace

TEST_F(PERSON_PICTURES, a_non_player_with_a_national_contract)
{
    // A non-player not yet on a national staff made a coach of his nation,
    // with a contract from the database's date.
    PERSON* coach = first_record<PERSON>(RECORD_TYPE_PERSON, [](PERSON& person) {
        return is_kind(person, KIND::NON_PLAYER) && person.get_club() && !person.get_national_team();
    });
    ASSERT_NE(coach, nullptr);
    DATABASE_EDITOR& editor = world.editor;
    TYPED_VALUE job(int32_t(2));
    ASSERT_TRUE(set_person_nation_job(editor, coach, &job, true));
    TYPED_VALUE nation(coach->get_nation()->get_table_index());
    ASSERT_TRUE(set_person_employing_nation(editor, coach, &nation, true));
    TYPED_VALUE start(world.database.get_second_header_date());
    ASSERT_TRUE(set_person_nation_contract_start(editor, coach, &start, true));
    draw(coach, code_of("cont"), "person_national_non_player_cont");
}

TEST_F(PERSON_PICTURES, a_co_owned_player_with_every_starting_record)
{
    PERSON* player = first_of(KIND::PLAYER);
    ASSERT_NE(player, nullptr);
    DATABASE_EDITOR& editor = world.editor;
    // Co-owned by the last club of the table with a team of its own that is
    // not his own.
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    int32_t co_owner = clubs->get_count() - 1;
    while (co_owner > 0
        && (clubs->get_record(co_owner) == player->get_club()
            || dynamic_cast<CLUB*>(clubs->get_record(co_owner))->get_team_count() == 0))
        --co_owner;
    TYPED_VALUE club(co_owner);
    ASSERT_TRUE(set_person_co_owner_club(editor, player, &club, true));
    // Every starting record, added on the set-up page.
    panel->set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("conf")));
    ASSERT_TRUE(panel->select_record(player->get_table_index()));
    WIDGET* set_up = panel->find_child(four_char_code("conf"));
    ASSERT_NE(set_up, nullptr);
    for (const char* kind : { "injy", "cnfd", "trnf", "loan", "ban ", "reti" }) {
        EVENT add(four_char_code("add "), 0);
        add.set(four_char_code("slct"), TYPED_VALUE(code_of(kind)));
        set_up->handle_message(add.get_id(), add);
    }
    draw(player, code_of("cont"), "person_co_owned_player_cont");
    draw(player, code_of("conf"), "person_co_owned_player_conf");
}

// A player, a non-player and an official are pictured on every page as the
// program shows them by the editor's page tour; a person who is both is
// not among the sample's first.
TEST_F(PERSON_PICTURES, every_page_that_fits_a_player_and_non_player)
{
    struct CASE {
        KIND kind;
        const char* kind_name;
        std::initializer_list<const char*> pages;
    };
    const CASE cases[] = {
        { KIND::BOTH, "player_and_non_player",
            { "dtls", "cont", "mntl", "rept", "posn", "tchp", "nonp", "coat", "form" } },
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

TEST_F(PERSON_PICTURES, the_list_pages_of_a_player_and_a_non_player)
{
    DATABASE_EDITOR& editor = world.editor;
    // A player's seasons: the sample's own, and two more, one of them on
    // loan without a fee and without goals counted.
    PERSON* player = first_of(KIND::PLAYER);
    ASSERT_NE(player, nullptr);
    const DATABASE_TABLE_BASE* teams = world.database.get_table(RECORD_TYPE_TEAM);
    struct SEASON {
        int32_t year;
        int32_t team;
        int32_t fee;
        bool on_loan;
        int32_t appearances;
        int32_t goals;
    };
    const SEASON seasons[] = { { 2017, 2, 1250000, false, 31, 7 }, { 2018, 5, -1, true, 12, 255 } };
    for (const SEASON& season : seasons) {
        PLAYING_HISTORY* line = add_playing_history_line(editor, player);
        ASSERT_NE(line, nullptr);
        TYPED_VALUE year(season.year);
        TYPED_VALUE team(season.team % teams->get_count());
        TYPED_VALUE fee(season.fee);
        TYPED_VALUE on_loan(season.on_loan);
        TYPED_VALUE appearances(season.appearances);
        TYPED_VALUE goals(season.goals);
        set_playing_history_year(editor, line, &year, true);
        set_playing_history_team(editor, line, &team, true);
        set_playing_history_fee(editor, line, &fee, true);
        set_playing_history_on_loan(editor, line, &on_loan, true);
        set_playing_history_appearances(editor, line, &appearances, true);
        set_playing_history_goals(editor, line, &goals, true);
    }
    draw(player, code_of("hist"), "person_player_hist");
    draw(player, code_of("prmo"), "person_player_prmo");

    // A non-player's favourite clubs, preferred nations and languages.
    PERSON* coach = first_of(KIND::NON_PLAYER);
    ASSERT_NE(coach, nullptr);
    auto* clubs = dynamic_cast<RELATIONSHIPS_PANEL*>(show(coach, code_of("ppfc")));
    ASSERT_NE(clubs, nullptr);
    clubs->add_entries({ 1, 3 });
    draw(coach, code_of("ppfc"), "person_non_player_ppfc");
    auto* nations = dynamic_cast<RELATIONSHIPS_PANEL*>(show(coach, code_of("ppon")));
    ASSERT_NE(nations, nullptr);
    nations->add_entries({ 0, 2, 4 });
    draw(coach, code_of("ppon"), "person_non_player_ppon");
    auto* languages = dynamic_cast<PERSON_ATTRIBUTE_LANGUAGES_PANEL*>(show(coach, code_of("lang")));
    ASSERT_NE(languages, nullptr);
    languages->add_languages({ 1, 2 });
    draw(coach, code_of("lang"), "person_non_player_lang");
}
