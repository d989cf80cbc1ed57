// The person set-up page on the sample database, laid out by the skin: the
// six starting records added, removed and cleared as undoable steps, the
// sections' defaults, the loan's fee, recall bit and club, typed numbers
// held to their fields, the ban's type and the retirement found by the
// person's unique id; and the page drawn in the editor's window.
#include "database/code/data_item_list.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/people/person_configuration_panel.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using KIND = PERSON_CONFIGURATION_PANEL::KIND;

// Each lookup gives a negative index when the person has no record of that kind, so all six must
// be negative.
bool has_no_starting_record(DATABASE_EDITOR& editor, PERSON& person)
{
    return editor.find_starting_injury_index(&person) < 0 && editor.find_starting_confidence_index(&person) < 0
        && editor.find_starting_future_transfer_index(&person) < 0 && editor.find_starting_loan_index(&person) < 0
        && editor.find_starting_ban_index(&person) < 0 && editor.find_starting_retirement_index(&person) < 0;
}

// Every test starts with a shown person who has none of the six records, so any section, menu
// entry or undo step it sees comes from its own actions. The tests drive the page by messages,
// then compare the page, the stored records and the undo history.
class SET_UP_PAGE : public SAMPLE_PAGE_TEST<PERSON_CONFIGURATION_PANEL> {
protected:
    // The base fixture is set up first because the search reads the database and the editor. The
    // person is checked before being shown, as the search gives null when nobody qualifies.
    void SetUp() override
    {
        SAMPLE_PAGE_TEST::SetUp();
        person = without_records();
        ASSERT_NE(person, nullptr);
        show(person);
    }

    // The first stored person with no starting record at all.
    PERSON* without_records(const PERSON* besides = nullptr)
    {
        const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
        DATABASE_EDITOR& editor = world.editor;
        for (int32_t i = 0; i < people->get_count(); ++i) {
            auto* candidate = dynamic_cast<PERSON*>(people->get_record(i));
            // The exclusion lets a test ask for a second person, different from the one on the
            // page. Records that are not actual people are skipped as well.
            if (!candidate || candidate == besides || !candidate->as_actual_person())
                continue;
            if (has_no_starting_record(editor, *candidate))
                return candidate;
        }
        return nullptr;
    }

    // The kind travels as the message's selection. Codes are four characters long, so "ban " and
    // "add " keep their trailing space.
    void add(const char* kind) { tell("add ", TYPED_VALUE(code_of(kind)), four_char_code("slct")); }
    // The message is 'remv', while the pop-up whose entries the tests read for removal has the id
    // 'delt'.
    void remove(const char* kind) { tell("remv", TYPED_VALUE(code_of(kind)), four_char_code("slct")); }
    // The kinds the pop-up's menu offers, by id, in menu order.
    std::string offered(const char* popup)
    {
        std::string out;
        const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(child(popup))->get_items();
        // A pop-up without a menu gives an empty string, the same as a menu whose entries are all
        // disabled.
        for (int32_t i = 0; items && i < items->item_count(); ++i) {
            const MENU_ITEM* item = items->get_item(i);
            if (!item->is_enabled())
                continue;
            const uint32_t id = item->get_item_id();
            // Ids are joined by one space and keep their own padding, so "ban " followed by "reti"
            // reads "ban  reti" with two spaces.
            out += std::string(out.empty() ? "" : " ") + char(id >> 24) + char(id >> 16) + char(id >> 8) + char(id);
        }
        return out;
    }
    // Lists the visible sections in a fixed order, joined as the menu entries are, so the two
    // strings can be compared by eye. Only the section's own visibility is asked, not that of its
    // parents.
    std::string shown_sections()
    {
        std::string out;
        for (const char* id : { "injy", "cnfd", "trnf", "loan", "ban ", "reti" })
            if (child(id)->is_visible())
                out += std::string(out.empty() ? "" : " ") + id;
        return out;
    }
    template <typename RECORD>
    RECORD* record(KIND kind)
    {
        // Gives null when the page has no record of the kind or when RECORD is not the class that
        // belongs to it. Tests use the result at once, so the kind must have been added first.
        return dynamic_cast<RECORD*>(page->get_record(kind));
    }

    PERSON* person = nullptr;
};

} // namespace

TEST_F(SET_UP_PAGE, a_person_without_records_can_add_every_kind_and_remove_none)
{
    EXPECT_EQ(shown_sections(), "");
    // With no records all six kinds can be added and none removed. Each addition below moves its
    // kind from the first list to the second.
    EXPECT_EQ(offered("add "), "injy cnfd trnf loan ban  reti");
    EXPECT_EQ(offered("delt"), "");

    add("loan");
    add("ban ");
    EXPECT_EQ(shown_sections(), "loan ban ");
    EXPECT_EQ(offered("add "), "injy cnfd trnf reti");
    EXPECT_EQ(offered("delt"), "loan ban ");
    EXPECT_EQ(steps(), 2) << "each addition is a step";
    EXPECT_TRUE(world.editor.is_modified());

    // An undo takes the last one out again.
    ASSERT_TRUE(world.editor.undo());
    // Only the ban, the later of the two steps, is undone. The undo goes to the editor directly,
    // so the person is shown again before the page's sections are read.
    EXPECT_EQ(world.editor.find_starting_ban_index(person), -1);
    show(person);
    EXPECT_EQ(shown_sections(), "loan");
}

TEST_F(SET_UP_PAGE, each_kind_added_shows_its_defaults)
{
    // The injury's default end date is measured from the database's first header date: its year
    // must be one later, so a header date in 2001 would give 2002.
    const TQ_DATE reference(world.database.get_first_header_date());
    add("injy");
    EXPECT_EQ(text_of("injt"), "Not Set");
    EXPECT_FALSE(child("itob")->is_visible());
    EXPECT_TRUE(flag_of("ijsv"));
    EXPECT_TRUE(flag_of("ijev"));
    EXPECT_FALSE(flag_of("injf"));
    EXPECT_FALSE(flag_of("injp"));
    EXPECT_EQ(text_of("injv"), "0");
    EXPECT_EQ(record<STARTING_INJURY>(KIND::INJURY)->end_date.get_year(), reference.get_year() + 1);

    add("cnfd");
    EXPECT_EQ(text_of("brdc"), "0");
    EXPECT_EQ(text_of("fanc"), "0");

    add("trnf");
    EXPECT_TRUE(flag_of("tfdv"));
    EXPECT_FALSE(flag_of("tedv"));
    EXPECT_EQ(text_of("tred"), "Not Set");
    // The literal is split because a hex escape takes in every hex digit after it: "\xA30" would
    // be read as one escape, not as the pound sign followed by a zero.
    EXPECT_EQ(text_of("trff"), "\xA3" "0");
    EXPECT_EQ(text_of("trfs"), "\xA3" "0");

    add("loan");
    EXPECT_FALSE(flag_of("lffv"));
    // A loan starts with its fee switched off, and the fee box stays disabled until the flag is
    // set.
    EXPECT_FALSE(child("loff")->is_enabled());
    EXPECT_FALSE(flag_of("locr"));

    add("ban ");
    EXPECT_EQ(child("bnty")->get_property_value(code_of("slct")).as_long(), 0);
    EXPECT_EQ(text_of("bned"), "Not Set");
    EXPECT_FALSE(child("bned")->is_enabled());
    EXPECT_EQ(text_of("bnmb"), "0");

    add("reti");
    EXPECT_EQ(text_of("rtda"), "Not Set");
    // The retirement refers to its person by unique id rather than by pointer, and the id must be
    // filled in on adding for the page to find the record again.
    EXPECT_EQ(record<STARTING_RETIREMENT>(KIND::RETIREMENT)->person_id, person->get_unique_id());
    EXPECT_EQ(shown_sections(), "injy cnfd trnf loan ban  reti");
    // With all six kinds present, no entry of the add menu is left enabled.
    EXPECT_EQ(offered("add "), "");
}

TEST_F(SET_UP_PAGE, clear_all_removes_every_record_in_one_step_that_brings_them_back_whole)
{
    // With no records the yes changes nothing.
    page->get_question().remember(PERSON_CONFIGURATION_PANEL::CLEAR_CONFIRMED, *person, 0);
    // The test plays the dialog's part: remember notes whom the question is about, and 'clec' with
    // true is the yes. A clear that finds nothing must not leave an empty step in the history.
    tell("clec", TYPED_VALUE(true));
    EXPECT_EQ(steps(), 0);

    add("loan");
    add("ban ");
    // A value other than the default, so that the check after the undo can tell the old record
    // from a newly made one.
    type("bnmb", "12");
    // The loan's club chooser is open.
    tell("lncv", TYPED_VALUE(true));
    // The button's own state is set before its message is sent, as a click would leave it. The
    // chooser then appears as 'dtip'.
    child("lcob")->set_property(code_of("slct"), TYPED_VALUE(true));
    tell("lcob", TYPED_VALUE(true));
    EXPECT_TRUE(child("dtip")->is_visible());
    // The pointer is kept across the clear to compare it with the record that the undo puts back.
    auto* ban = record<STARTING_BAN>(KIND::BAN);
    // Counted here, after the additions and edits, so the check below measures the clear alone.
    const int32_t before = steps();

    // A yes for another person is dropped.
    PERSON* other = without_records(person);
    page->get_question().remember(PERSON_CONFIGURATION_PANEL::CLEAR_CONFIRMED, *other, 0);
    tell("clec", TYPED_VALUE(true));
    // The remembered person is not the one on the page, so the yes must leave both people's
    // records alone.
    EXPECT_EQ(shown_sections(), "loan ban ");

    page->get_question().remember(PERSON_CONFIGURATION_PANEL::CLEAR_CONFIRMED, *person, 0);
    tell("clec", TYPED_VALUE(true));
    EXPECT_EQ(shown_sections(), "");
    // The chooser belonged to the loan and must close with it, or a pick could arrive with no loan
    // to receive it.
    EXPECT_FALSE(child("dtip")->is_visible());
    EXPECT_EQ(world.editor.find_starting_loan_index(person), -1);
    EXPECT_EQ(world.editor.find_starting_ban_index(person), -1);
    // Two records go, but the history grows by one step, so a single undo restores both.
    EXPECT_EQ(steps(), before + 1);

    ASSERT_TRUE(world.editor.undo());
    const int32_t ban_index = world.editor.find_starting_ban_index(person);
    ASSERT_GE(ban_index, 0);
    // The index is looked up afresh after the undo, but the object must be the very same one, not
    // a copy. Pointers to it taken before the clear then still hold.
    EXPECT_EQ(world.database.get_table(RECORD_TYPE_STARTING_BAN)->get_record(ban_index), ban);
    EXPECT_EQ(ban->matches, 12) << "the record comes back whole";
    EXPECT_GE(world.editor.find_starting_loan_index(person), 0);
}

TEST_F(SET_UP_PAGE, the_loans_fee_recall_bit_and_club)
{
    add("loan");
    auto* loan = record<STARTING_LOAN>(KIND::LOAN);
    // A fee of 0 and no fee are different: switching the fee on stores 0, switching it off stores
    // -1. The 75000 typed in between is not kept.
    tell("lffv", TYPED_VALUE(true));
    EXPECT_EQ(loan->loan_fee, 0);
    EXPECT_TRUE(child("loff")->is_enabled());
    type("loff", "75000");
    EXPECT_EQ(loan->loan_fee, 75000);
    tell("lffv", TYPED_VALUE(false));
    EXPECT_EQ(loan->loan_fee, -1);
    EXPECT_FALSE(child("loff")->is_enabled());

    // In binary 0x13 is 0001 0011 and 0x17 is 0001 0111, so the box sets and clears bit 0x04
    // alone. Starting with other bits set shows that they survive both changes.
    loan->recall_option = 0x13;
    tell("locr", TYPED_VALUE(true));
    EXPECT_EQ(loan->recall_option, 0x17);
    tell("locr", TYPED_VALUE(false));
    EXPECT_EQ(loan->recall_option, 0x13);

    // A club picked in the list links its first team.
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    int32_t index = -1;
    // Stops at the first club with a team, since the check below needs team 0 to exist.
    for (int32_t i = 0; i < clubs->get_count() && index < 0; ++i)
        if (auto* club = dynamic_cast<CLUB*>(clubs->get_record(i)); club && club->get_team_count() > 0)
            index = i;
    ASSERT_GE(index, 0);
    auto* club = dynamic_cast<CLUB*>(clubs->get_record(index));
    tell("lncv", TYPED_VALUE(true));
    // The pick carries the club's index in its table. The club switch is turned on first, as it is
    // on the page before a club can be chosen.
    tell("stlc", TYPED_VALUE(index), four_char_code("slct"));
    // The loan stores a team, not a club, while the box shows the club's name. Switching the club
    // off must clear both the link and the text.
    EXPECT_EQ(loan->loan_team.get(), club->get_team(0));
    STRING name;
    club->render(name, "");
    EXPECT_EQ(text_of("lonc"), plain_text(name));
    tell("lncv", TYPED_VALUE(false));
    EXPECT_EQ(loan->loan_team.get(), nullptr);
    EXPECT_EQ(text_of("lonc"), "Not Set");
}

TEST_F(SET_UP_PAGE, typed_numbers_are_held_to_their_fields)
{
    // The three records must exist before the table runs, as its readers use what get_record
    // returns without a null check.
    add("injy");
    add("cnfd");
    add("ban ");
    struct CASE {
        const char* id;
        const char* text;
        // A plain function pointer is enough because the lambdas below capture nothing and convert
        // to it.
        int32_t (*read)(PERSON_CONFIGURATION_PANEL&);
        int32_t stored;
    };
    const auto severity = [](PERSON_CONFIGURATION_PANEL& p) -> int32_t {
        return dynamic_cast<STARTING_INJURY*>(p.get_record(KIND::INJURY))->severity;
    };
    const auto board = [](PERSON_CONFIGURATION_PANEL& p) -> int32_t {
        return dynamic_cast<STARTING_CONFIDENCE*>(p.get_record(KIND::CONFIDENCE))->board_confidence;
    };
    const auto matches = [](PERSON_CONFIGURATION_PANEL& p) -> int32_t {
        return dynamic_cast<STARTING_BAN*>(p.get_record(KIND::BAN))->matches;
    };
    // The cases run in order on the same records, and a refused text expects the value left by the
    // case before it, so reordering them changes the expected numbers. Cut to its field, 70000
    // would be 70000 - 65536 = 4464 and 200 would be 200 - 256 = -56; neither may be stored.
    const CASE cases[] = {
        { "injv", "-3", severity, -3 },
        { "injv", "200", severity, -3 },   // outside a signed byte: refused
        { "brdc", "70000", board, 0 },     // outside 16 bits: refused
        { "brdc", "-1200", board, -1200 },
        { "brdc", "12a", board, -1200 },   // no number: refused
        { "bnmb", "12", matches, 12 },
        { "bnmb", "200", matches, 12 },    // refused, not -56
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.text);
        type(c.id, c.text);
        EXPECT_EQ(c.read(*page), c.stored);
        // After a refusal the box must drop the typed text as well: "12a" gives way to "-1200".
        EXPECT_EQ(text_of(c.id), std::to_string(c.stored)) << "the box shows what is stored";
    }
    // The last ban type.
    tell("bnty", TYPED_VALUE(int32_t(5)), four_char_code("slct"));
    EXPECT_EQ(record<STARTING_BAN>(KIND::BAN)->ban_kind, 5);
}

TEST_F(SET_UP_PAGE, dates_and_the_retirement_found_again_by_unique_id)
{
    add("reti");
    tell("rtda", TYPED_VALUE(true));
    EXPECT_FALSE(page->get_date_chooser().is_pending()) << "a date not set opens nothing";
    // Switching the date on gives it the year of the second header date, where the injury's
    // default uses the first, and enables the date button.
    tell("rtdv", TYPED_VALUE(true));
    const TQ_DATE reference = world.database.get_second_header_date();
    auto* retirement = record<STARTING_RETIREMENT>(KIND::RETIREMENT);
    EXPECT_EQ(retirement->date.get_year(), reference.get_year());
    EXPECT_TRUE(child("rtda")->is_enabled());

    // Shown again, the page finds the record by the person's unique id.
    show(without_records(person));
    // The other person has no records, so the retirement's section must disappear rather than
    // linger from the person shown before.
    EXPECT_EQ(shown_sections(), "");
    show(person);
    EXPECT_EQ(shown_sections(), "reti");
    // The same object is found again, so showing a person neither copies nor remakes the record.
    EXPECT_EQ(page->get_record(KIND::RETIREMENT), retirement);

    // A reply reaches only the record its dialog was opened for.
    page->get_date_chooser().remember(four_char_code("rtda"), *retirement);
    // The chooser is told which field and record it was opened for, then the reply brings the
    // date. Here the record is still present, so its year becomes 2010.
    tell("sldt", TYPED_VALUE(TQ_DATE(40, 2010, 0)), four_char_code("date"));
    EXPECT_EQ(retirement->date.get_year(), 2010);
    remove("reti");
    EXPECT_EQ(shown_sections(), "");
    page->get_date_chooser().remember(four_char_code("rtda"), *retirement);
    tell("sldt", TYPED_VALUE(TQ_DATE(40, 2012, 0)), four_char_code("date"));
    // The chooser remembered a record that had since been removed, so the 2012 reply is dropped
    // and the year stays 2010. The check reads the record after its removal and so needs the
    // object to outlive it.
    EXPECT_EQ(retirement->date.get_year(), 2010);
}

// The page as the program shows it: the sample opened on the editor
// screen, a person without starting records picked and the Set-up page
// chosen. Nothing on the page changes for such a person, so only the
// screen's own layout pass can have drawn it.
TEST(SET_UP_PAGE_ON_SCREEN, shows_its_add_remove_and_clear_buttons_for_a_person_without_records)
{
    SCRATCH_FOLDER scratch;
    // The screen opens a copy in a scratch folder, not the sample itself.
    copy_sample_into(scratch, "sample");
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
    EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch);
    ASSERT_NE(screen, nullptr);
    // The person is needed as an index because the page is opened by table position. A negative
    // result means nobody qualifies, and the test stops there.
    const int32_t person = first_index<PERSON>(rig.world.database, RECORD_TYPE_PERSON, [&](PERSON& candidate) {
        return candidate.as_actual_person() && has_no_starting_record(rig.world.editor, candidate);
    });
    ASSERT_GE(person, 0);
    CONTAINER* page = open_record_page(*screen, code_of("prsp"), person, code_of("conf"));
    ASSERT_NE(page, nullptr);
    // Only the client's ticks run the screen here. Calling relayout or draw from the test would
    // hide a page that the screen itself fails to draw.
    for (int tick = 0; tick < 3; ++tick)
        rig.rig->client->tick();
    for (const char* id : { "add ", "delt", "cler" }) {
        SCOPED_TRACE(id);
        const WIDGET* button = page->find_child(code_of(id));
        ASSERT_NE(button, nullptr);
        const RECTANGLE area = button->rectangle();
        // An empty area means the button was never laid out. Stopping here keeps that apart from a
        // button that has its place but was not drawn.
        ASSERT_FALSE(area.is_empty());
        // A button drawn has its frame, its face and its caption; an
        // undrawn place is the panel's one colour.
        std::set<uint32_t> colours;
        // The button's rectangle is used directly as window coordinates, and every pixel inside it
        // adds its colour to the set.
        for (int16_t y = area.top; y < area.top + area.height; ++y)
            for (int16_t x = area.left; x < area.left + area.width; ++x)
                colours.insert(pixel_at(*rig.rig->window, x, y));
        // At least four distinct colours are required, while an undrawn area would give just one.
        EXPECT_GT(colours.size(), 3u);
    }
}
