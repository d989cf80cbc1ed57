// A person moved to another club in the program's window keeps the contract
// he held, of whatever kind the sample holds (full, loan, trial, league),
// by every road that moves him: his Contract page's Club list, a club's
// Squad page's Add Players, and the manager in place moved out to make
// room (a club's Details page's manager chooser, or his Contract page's
// Club list once he is a player-manager); and a national manager moved to
// another nation keeps his one contract with a nation. The page shows the
// terms the contract held, the saved people file gives him one contract
// with the club or nation he joined; Ctrl+Z and Ctrl+S give back every
// file of the folder as loaded, and Ctrl+Y the step's page with the move
// back. A trial contract moved left a contract of nothing with the club
// he left and took one of nothing to the club he joined.
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/job_codes.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/tests/contract_terms_test_support.h"
#include "database/editor/tests/folder_files_test_support.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "tqos/system/process.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr uint8_t PLAYER_MANAGER_JOB = 17;

// The folder's files the user loaded: the sample's database files and its
// playing-history index (it has no history pair, and a save must make
// none).
FOLDER_FILES sample_files()
{
    FOLDER_FILES files;
    for (const char* name : DATABASE_FILES)
        files[name] = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + name);
    files["pl_hist_index.dat"] = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + "pl_hist_index.dat");
    return files;
}

PERSON* person_named(DATABASE& database, const std::string& name)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i))) {
            STRING shown;
            person->get_display_name(shown);
            if (plain_text(shown) == name)
                return person;
        }
    return nullptr;
}

// What the person's Contract page shows of his club side.
std::string contract_page_seen(USER& user)
{
    std::string seen;
    for (const char* id : { "club", "clbj", "wage", "cljj", "cljs", "clje", "futi", "mire" }) {
        WIDGET* widget = user.child(code_of(id));
        seen += std::string(seen.empty() ? "" : " | ") + id + " ";
        if (!widget) {
            seen += "-";
            continue;
        }
        if (const auto* popup = dynamic_cast<const POPUP_BUTTON*>(widget))
            seen += std::to_string(popup->get_selected_id());
        else if (dynamic_cast<const CHECK_BOX*>(widget))
            seen += ticked(widget) ? "ticked" : "clear";
        else
            seen += text_in(widget);
    }
    return seen;
}

enum class ROAD { CONTRACT_PAGE, ADD_PLAYERS, MANAGER_CHOOSER, CONTRACT_PAGE_REPLACING_MANAGER };

const char* road_name(ROAD road)
{
    switch (road) {
    case ROAD::CONTRACT_PAGE: return "his Contract page's Club list";
    case ROAD::ADD_PLAYERS: return "the club's Squad page's Add Players";
    case ROAD::MANAGER_CHOOSER: return "the club's Details page's manager chooser, the manager in place moved out";
    case ROAD::CONTRACT_PAGE_REPLACING_MANAGER:
        return "his Contract page's Club list as player-manager, the manager in place moved out";
    }
    return "";
}

const char* kind_name(int8_t kind)
{
    switch (kind) {
    case CONTRACT::TYPE_FULL: return "full";
    case CONTRACT::TYPE_LOAN: return "loan";
    case CONTRACT::TYPE_TRIAL: return "trial";
    case CONTRACT::TYPE_LEAGUE: return "league";
    }
    return "?";
}

struct CASE {
    int8_t kind;
    const char* mover;
    ROAD road;
    // Typed into his Contract page's release clause first, when given: a
    // full contract's own term.
    const char* release_clause = nullptr;
};

// A case's user on the loaded editor: the steps before the move, the move
// by its road, and what the page the move was made on shows of it.
class MOVE_CASE {
public:
    MOVE_CASE(LOADED_EDITOR& world, const CASE& c) : world(world), user(world), c(c)
    {
        DATABASE& database = world.rig.world.database;
        mover = person_named(database, c.mover);
        joined = club_named(database, "Brevik Athletic");
        // A coach of another club, seated first as the joined club's
        // manager (no human manager: seated, one makes forms for the club's
        // players); and a club no step changes.
        sitting = person_named(database, "Kasimir Irvale");
        elsewhere = club_named(database, "Marlbury Rovers");
    }
    bool found() const { return mover && joined && sitting && !sitting->is_human_manager() && elsewhere; }

    // The steps before the move, each its own undo step: the release
    // clause typed; for the manager's roads a manager seated at the club
    // he joins, and for the Contract page's the mover made a
    // player-manager at his own club. Their count.
    int32_t prepare()
    {
        int32_t steps = 0;
        if (c.release_clause) {
            show_contract_page();
            type_into(user, "mire", c.release_clause);
            ++steps;
        }
        if (c.road != ROAD::MANAGER_CHOOSER && c.road != ROAD::CONTRACT_PAGE_REPLACING_MANAGER)
            return steps;
        EXPECT_TRUE(show_details(user, *joined, 0));
        pick_in_chooser(user, "mngv", "mgob", *sitting);
        EXPECT_EQ(joined->get_manager_checked(), sitting) << "a manager in place";
        ++steps;
        if (c.road == ROAD::MANAGER_CHOOSER)
            return steps;
        show_contract_page();
        choose_job(PLAYER_MANAGER_JOB);
        EXPECT_EQ(mover->get_club_job(), PLAYER_MANAGER_JOB);
        return steps + 1;
    }

    void show_contract_page()
    {
        user.open("prsp", "cont");
        pick_record(user, RECORD_TYPE_PERSON, mover->get_unique_id());
    }

    // A club's page that none of the steps changes.
    void go_elsewhere() { EXPECT_TRUE(show_details(user, *elsewhere, 0)); }

    void choose_job(uint8_t job)
    {
        WIDGET* popup = user.child(code_of("clbj"));
        ASSERT_NE(popup, nullptr);
        user.scroll_into_sight(popup);
        user.click(popup);
        MODAL_MENU* menu = top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); });
        ASSERT_NE(menu, nullptr) << "the job list opened";
        const int32_t index = menu->get_contents()->index_of_id(job);
        ASSERT_GE(index, 0) << "the job is offered";
        const RECTANGLE area = menu->item_screen_rectangle(*menu->get_contents()->get_item(index));
        user.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
        user.tick();
    }

    // The move by the case's road; what the page showed of it just before
    // is kept in seen_before.
    void move()
    {
        TEAM* team = joined->find_team_by_type(TEAM_TYPE_MAIN);
        switch (c.road) {
        case ROAD::CONTRACT_PAGE:
        case ROAD::CONTRACT_PAGE_REPLACING_MANAGER:
            show_contract_page();
            seen_before = step_page_seen();
            pick_in_chooser(user, "clbv", "clob", *team);
            if (c.road == ROAD::CONTRACT_PAGE_REPLACING_MANAGER) {
                ASSERT_NE(world.question_text().find("as manager"), std::string::npos) << "the replacement is asked";
                world.answer("yes ");
            }
            break;
        case ROAD::ADD_PLAYERS: {
            ASSERT_TRUE(show_club_page(user, *joined, 0, "Squad", "club squad"));
            seen_before = step_page_seen();
            user.click(user.child(code_of("adpd")));
            auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(world.rig.top_dialog());
            ASSERT_NE(picker, nullptr) << "the player picker opened";
            auto* list = dynamic_cast<DATA_ITEM_PANEL*>(picker->find_child(DATA_ITEM_DIALOG::PANEL));
            ASSERT_NE(list, nullptr);
            click_record_row(user, *list, *mover);
            user.click(picker->find_child(DATA_ITEM_DIALOG::CONFIRM));
            for (int frame = 0; frame < 5; ++frame) {
                user.rig.clock.advance(50);
                user.tick(1);
            }
            ASSERT_EQ(world.rig.top_dialog(), nullptr) << "Select closed the picker";
            break;
        }
        case ROAD::MANAGER_CHOOSER:
            ASSERT_TRUE(show_details(user, *joined, 0));
            seen_before = step_page_seen();
            pick_in_chooser(user, "mngv", "mgob", *mover);
            break;
        }
    }

    // What the page the move was made on shows of it.
    std::string step_page_seen()
    {
        const std::string shown = name_of(shown_record(user)) + ": ";
        switch (c.road) {
        case ROAD::CONTRACT_PAGE:
        case ROAD::CONTRACT_PAGE_REPLACING_MANAGER:
            return shown + contract_page_seen(user);
        case ROAD::ADD_PLAYERS: {
            auto* rows = dynamic_cast<TABLE*>(user.child(code_of("stft")));
            if (!rows)
                return shown + "no squad";
            return shown + (rows->find_row_by_id(uint32_t(mover->get_table_index())) >= 0 ? "squad lists him"
                                                                                         : "squad leaves him out");
        }
        case ROAD::MANAGER_CHOOSER:
            return shown + "manager " + text_in(user.child(code_of("mang")));
        }
        return "";
    }

    void press(char16_t letter, int32_t times = 1)
    {
        for (int32_t i = 0; i < times; ++i)
            user.chord(letter, INPUT_EVENT::CONTROL);
    }

    void save()
    {
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        EXPECT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
    }

    std::string shown(const char* id) { return text_in(user.child(code_of(id))); }

    LOADED_EDITOR& world;
    USER user;
    const CASE& c;
    PERSON* mover = nullptr;
    CLUB* joined = nullptr;
    PERSON* sitting = nullptr;
    CLUB* elsewhere = nullptr;
    std::string seen_before;
};

// The contracts of the person the saved folder holds, read back as a new
// load reads them.
std::vector<std::string> saved_contract_terms(LOADED_EDITOR& world, const PERSON& person, int32_t& club_contracts)
{
    DATABASE saved;
    const bool read = read_the_saved_folder(world, saved);
    register_process(&world.rig.world.database);
    EXPECT_TRUE(read) << "the saved folder reads";
    const auto* read_back = read ? dynamic_cast<const PERSON*>(
                                       saved.get_table(RECORD_TYPE_PERSON)->find_record_by_id(person.get_unique_id()))
                                 : nullptr;
    club_contracts = read_back ? club_contract_count(*read_back) : -1;
    return read_back ? contract_terms(*read_back) : std::vector<std::string> { "no such person" };
}

// One case: the steps before, the move, the Contract page read, Ctrl+S,
// Ctrl+Z, Ctrl+Y, Ctrl+Z, Ctrl+S, Ctrl+Y, Ctrl+Z, Ctrl+S, each step read
// on the page and in the files.
void play(LOADED_EDITOR& world, const CASE& c, const FOLDER_FILES& loaded)
{
    const auto hearing = world.hear_the_editor();
    MOVE_CASE steps(world, c);
    ASSERT_TRUE(steps.found());
    DATABASE& database = world.rig.world.database;
    PERSON& mover = *steps.mover;
    ASSERT_NE(mover.get_club(), steps.joined);

    const int32_t preparations = steps.prepare();
    const CONTRACT* held = mover.get_contract_with(mover.get_club_team());
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(held->get_contract_type(), c.kind);
    ASSERT_EQ(club_contract_count(mover), 1) << "a new job keeps the contract he holds, and no other";
    steps.show_contract_page();
    const std::string held_wage = steps.shown("wage");
    const std::string held_start = steps.shown("cljs");
    const std::string held_end = steps.shown("clje");
    const std::string held_clause = steps.shown("mire");
    ASSERT_NE(held_wage, "\xA3" "0");
    ASSERT_NE(held_end, "Not Set");
    // Made a club's manager through its chooser, a member of staff keeps
    // his contract's start; anyone else's contract starts on the day he
    // joins.
    const bool keeps_start = c.road == ROAD::MANAGER_CHOOSER;
    const TQ_DATE now = database.get_current_date();
    const TQ_SHORT_DATE today(now.get_day_of_year(), now.get_year());
    const MOVED_TO moved { steps.joined, uint8_t(keeps_start ? JOB_MANAGER : mover.get_club_job()),
        keeps_start ? nullptr : &today };
    const std::vector<std::string> expected = contracts_once_moved(mover, *held, moved);

    steps.move();
    ASSERT_EQ(mover.get_club(), steps.joined) << "moved";
    const std::string step_page_moved = steps.step_page_seen();
    ASSERT_NE(step_page_moved, steps.seen_before);
    steps.show_contract_page();
    EXPECT_NE(steps.shown("club").find(name_of(steps.joined)), std::string::npos) << steps.shown("club");
    EXPECT_EQ(steps.shown("wage"), held_wage) << "the wage he held";
    EXPECT_EQ(steps.shown("clje"), held_end) << "the end he held";
    EXPECT_EQ(steps.shown("cljs"), keeps_start ? held_start : steps.shown("cljj"))
        << "the start he held, or the day he joined";
    EXPECT_EQ(steps.shown("mire"), held_clause) << "the release clause he held";
    const std::string contract_page_moved = contract_page_seen(steps.user);
    EXPECT_EQ(contract_terms(mover), expected) << "his contracts";

    // Saved, the people file gives him the one club contract the page
    // showed.
    steps.save();
    const FOLDER_FILES saved_files = files_of_folder(world.scratch.path);
    int32_t club_contracts = 0;
    EXPECT_EQ(saved_contract_terms(world, mover, club_contracts), expected) << "the saved people file";
    EXPECT_EQ(club_contracts, 1) << "one club contract in the saved people file";

    steps.go_elsewhere();
    steps.press(u'z');
    EXPECT_NE(mover.get_club(), steps.joined) << "Ctrl+Z";
    EXPECT_EQ(steps.step_page_seen(), steps.seen_before) << "Ctrl+Z shows the step's page as before the move";
    steps.go_elsewhere();
    steps.press(u'y');
    EXPECT_EQ(steps.step_page_seen(), step_page_moved) << "Ctrl+Y shows the step's page with the move back";
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), saved_files)) << "the files as the user last saved them";

    steps.press(u'z', 1 + preparations);
    steps.save();
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded))
        << "undone and saved: every file of the folder as loaded";

    // The steps before redone first: a redo stays on the record shown
    // when it is one the step changed.
    steps.press(u'y', preparations);
    steps.go_elsewhere();
    steps.press(u'y');
    EXPECT_EQ(steps.step_page_seen(), step_page_moved) << "Ctrl+Y after the save";
    steps.show_contract_page();
    EXPECT_EQ(contract_page_seen(steps.user), contract_page_moved) << "redone, his Contract page as moved";
    EXPECT_EQ(contract_terms(mover), expected) << "redone, his contracts as moved";
    steps.press(u'z', 1 + preparations);
    steps.save();
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded)) << "undone again and saved: every file as loaded";
}

} // namespace

// A player moved by his Contract page's Club list or a club's Add Players
// keeps his contract, of every kind the sample's players hold, a full
// contract's release clause with it.
TEST(CONTRACT_MOVE, a_player_moved_to_another_club_keeps_the_contract_he_held_of_every_kind)
{
    const CASE cases[] = {
        // The player on a full contract, and one on a trial.
        { CONTRACT::TYPE_FULL, "Bram Garrow", ROAD::CONTRACT_PAGE, "250000" },
        { CONTRACT::TYPE_TRIAL, "Soren Brackley", ROAD::CONTRACT_PAGE },
        { CONTRACT::TYPE_LOAN, "Hale Corvell", ROAD::CONTRACT_PAGE },
        { CONTRACT::TYPE_LEAGUE, "Lorcan Hollins", ROAD::CONTRACT_PAGE },
        { CONTRACT::TYPE_FULL, "Bram Garrow", ROAD::ADD_PLAYERS, "250000" },
        { CONTRACT::TYPE_TRIAL, "Soren Brackley", ROAD::ADD_PLAYERS },
        { CONTRACT::TYPE_LOAN, "Hale Corvell", ROAD::ADD_PLAYERS },
        { CONTRACT::TYPE_LEAGUE, "Lorcan Hollins", ROAD::ADD_PLAYERS },
    };
    const FOLDER_FILES loaded = sample_files();
    LOADED_EDITOR_FOR_CASES editors([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(kind_name(c.kind)) + " contract, " + c.mover + ", " + road_name(c.road));
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        play(world, c, loaded);
    }
}

// A player who is a member of staff too, made a club's manager in place of
// the one there, who leaves: his contract, of every kind the sample's
// player-and-non-players hold, goes with him; undone, so does the staff
// job the seat gave him.
TEST(CONTRACT_MOVE, a_manager_joining_a_club_whose_manager_makes_room_keeps_the_contract_he_held_of_every_kind)
{
    const CASE cases[] = {
        { CONTRACT::TYPE_FULL, "Dario Corvell", ROAD::MANAGER_CHOOSER },
        { CONTRACT::TYPE_LOAN, "Jory Norwood", ROAD::MANAGER_CHOOSER },
        { CONTRACT::TYPE_LEAGUE, "Goran Corvell", ROAD::MANAGER_CHOOSER },
        { CONTRACT::TYPE_FULL, "Dario Corvell", ROAD::CONTRACT_PAGE_REPLACING_MANAGER },
        { CONTRACT::TYPE_LOAN, "Jory Norwood", ROAD::CONTRACT_PAGE_REPLACING_MANAGER },
        { CONTRACT::TYPE_LEAGUE, "Goran Corvell", ROAD::CONTRACT_PAGE_REPLACING_MANAGER },
    };
    const FOLDER_FILES loaded = sample_files();
    LOADED_EDITOR_FOR_CASES editors([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(kind_name(c.kind)) + " contract, " + c.mover + ", " + road_name(c.road));
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        play(world, c, loaded);
    }
}

// A national manager moved to another nation on his Contract page keeps
// his one contract with a nation, its terms with it, and his club's
// contract as it was; the move left his contract with the nation he left
// beside the one he took along.
TEST(CONTRACT_MOVE, a_national_manager_moved_to_another_nation_keeps_one_contract_with_a_nation)
{
    LOADED_EDITOR world([] { return new EDITOR_SCREEN; }, { "pl_hist_index.dat" });
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    DATABASE& database = world.rig.world.database;
    USER user(world);
    PERSON* manager = first_record<PERSON>(database, RECORD_TYPE_PERSON,
        [](PERSON& person) { return person.get_national_team() && person.get_national_job() == JOB_MANAGER; });
    ASSERT_NE(manager, nullptr) << "the sample's national manager";
    const NATION* left = manager->get_national_team()->get_nation();
    // A nation with a national side and no manager: nobody is asked to
    // make room.
    NATION* joined = first_record<NATION>(database, RECORD_TYPE_NATION, [left](NATION& nation) {
        return &nation != left && nation.get_team_count() > 0 && dynamic_cast<NATIONAL_TEAM*>(nation.get_team(0))
            && !nation.get_manager();
    });
    ASSERT_NE(joined, nullptr);
    const CONTRACT* held = manager->get_contract_with(manager->get_national_team());
    ASSERT_NE(held, nullptr);
    std::vector<std::string> expected;
    for (int32_t i = 0; i < manager->as_actual_person()->get_contract_count(); ++i)
        if (const CONTRACT* contract = manager->as_actual_person()->get_contract(i); contract != held)
            expected.push_back(terms_of(*contract));
    const std::string held_terms = terms_of(*held);
    const std::string employer = "employer " + unique_id_of(left) + " ";
    ASSERT_NE(held_terms.find(employer), std::string::npos);
    expected.push_back(std::string(held_terms).replace(
        held_terms.find(employer), employer.size(), "employer " + unique_id_of(joined) + " "));

    user.open("prsp", "cont");
    pick_record(user, RECORD_TYPE_PERSON, manager->get_unique_id());
    const auto seen = [&user] {
        std::string line;
        for (const char* id : { "natn", "natj", "natw", "ntjs", "ntje" })
            line += std::string(id) + " " + text_in(user.child(code_of(id))) + " | ";
        return line + contract_page_seen(user);
    };
    const std::string before = seen();
    pick_in_chooser(user, "natv", "ntob", *joined);
    ASSERT_EQ(manager->get_national_team()->get_nation(), joined) << "moved";
    const std::string moved = seen();
    EXPECT_NE(text_in(user.child(code_of("natn"))).find(name_of(joined)), std::string::npos);
    EXPECT_EQ(moved.substr(moved.find("natw")), before.substr(before.find("natw")))
        << "the wage and dates he held, and his club side as it was";
    EXPECT_EQ(contract_terms(*manager), expected) << "one contract with a nation, the joined one's";

    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    int32_t club_contracts = 0;
    EXPECT_EQ(saved_contract_terms(world, *manager, club_contracts), expected) << "the saved people file";

    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_EQ(seen(), before) << "Ctrl+Z";
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), sample_files()))
        << "undone and saved: every file of the folder as loaded";
    user.chord(u'y', INPUT_EVENT::CONTROL);
    EXPECT_EQ(seen(), moved) << "Ctrl+Y";
    EXPECT_EQ(contract_terms(*manager), expected) << "redone";
}
