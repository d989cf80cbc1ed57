// The currency record panel and the currency detail page: nothing made or
// removed, figures stored as 32-bit reals with 0, negatives and non-numbers
// refused, an unchanged figure recording nothing, and the title following
// the stored name alone.
#include "database/code/records/world/currency.h"
#include "database/editor/panels/world/currency_detail_panel.h"
#include "database/editor/panels/world/currency_panel.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "ui/controls/edit_box.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the currency panel with its page mounted inside it, over a table whose only currency sits
// at place 0. The base rig makes the page first, so the constructor can then add the edit boxes
// and fill the record directly. Selecting the record loads the boxes; typed text then goes through
// the page into the record, and the tests compare record, box text, title and undo steps.
struct CURRENCY_RIG : DETAIL_PAGE_RIG<CURRENCY_PANEL, CURRENCY_DETAIL_PANEL> {
    CURRENCY_RIG()
    {
        // The trailing space belongs to the id "tla ", which has four characters like the others.
        add_each<EDIT_BOX>({ "name", "shna", "tla ", "symb", "exra", "aexr", "vaer" });
        currency = world.add_record<CURRENCY_RECORD>(RECORD_TYPE_CURRENCY, 2);
        currency->set_name(STRING("Avalon Crown"));
        currency->set_exchange_rate(2.0f);
        currency->set_second_exchange_rate(3.0f);
        currency->set_third_exchange_rate(4.0f);
    }
    void show() { select(currency); }

    CURRENCY_RECORD* currency;
};

// Formats the expected text through the fraction substitution, so the tests do not fix how many
// decimals a box shows.
std::string fraction_of(double value)
{
    STRING text("<%fraction#1>");
    text.substitute_fraction(1, value);
    return plain_text(text);
}

} // namespace

TEST(CURRENCY_PANEL, makes_and_removes_nothing_even_when_asked)
{
    CURRENCY_RIG rig;
    rig.show();
    expect_no_creation_or_deletion(rig.panel);
    EXPECT_EQ(rig.panel.create_record(), -1);
    EXPECT_FALSE(rig.panel.delete_current_record());
    EXPECT_EQ(rig.world.database.get_table(RECORD_TYPE_CURRENCY)->get_record(0), rig.currency);
    EXPECT_FALSE(rig.world.editor.can_undo());
    // The one record is at place 0, so -1 and 1 are the nearest places outside the table.
    expect_places_refused(rig.panel, { -1, 1 });
    EXPECT_EQ(rig.title(), ": Avalon Crown");
}

TEST(CURRENCY_DETAIL_PANEL, stores_positive_figures_as_32_bit_reals_and_refuses_the_rest)
{
    CURRENCY_RIG rig;
    rig.show();
    EXPECT_EQ(rig.text_of("exra"), fraction_of(2.0));
    // The cases share one record and depend on their order: the second "1.5" is refused only
    // because the first stored it. "1e-60" is above 0 as a double but becomes 0 as a 32-bit real.
    const struct {
        const char* box;
        const char* typed;
        bool stored;
    } cases[] = {
        { "exra", "1.5", true },
        { "exra", "1.5", false },
        { "exra", "0", false },
        { "exra", "-2", false },
        { "exra", "much", false },
        { "exra", "1e-60", false },
        { "aexr", "0.25", true },
        { "vaer", "0", false },
        { "vaer", "10", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.typed + "'");
        // Cleared for each case, since a stored figure leaves the flag set and the next refused
        // one would seem to have modified the database.
        rig.world.editor.set_modified(false);
        const std::string before = rig.text_of(c.box);
        const int32_t steps = rig.steps();
        rig.type(c.box, c.typed);
        EXPECT_EQ(rig.steps(), steps + (c.stored ? 1 : 0));
        EXPECT_EQ(rig.world.editor.is_modified(), c.stored);
        if (!c.stored) {
            // A refused entry must also leave the box reading as it did before the typing.
            EXPECT_EQ(rig.text_of(c.box), before);
        }
    }
    // 1.5, 0.25 and 10 are exact in binary, so they can be compared without a tolerance.
    EXPECT_EQ(rig.currency->get_exchange_rate(), 1.5f);
    EXPECT_EQ(rig.text_of("exra"), fraction_of(1.5));
    EXPECT_EQ(rig.currency->get_second_exchange_rate(), 0.25f);
    EXPECT_EQ(rig.currency->get_third_exchange_rate(), 10.0f);
}

TEST(CURRENCY_DETAIL_PANEL, only_the_name_reaches_the_title)
{
    CURRENCY_RIG rig;
    rig.show();
    rig.type("symb", "AC");
    rig.type("shna", "Crown");
    rig.type("tla ", "AVC");
    EXPECT_EQ(plain_text(rig.currency->get_symbol()), "AC");
    EXPECT_EQ(plain_text(rig.currency->get_three_letter_code()), "AVC");
    EXPECT_EQ(rig.title(), ": Avalon Crown");
    rig.type("name", "Avalon Pound");
    EXPECT_EQ(rig.title(), ": Avalon Pound");
    // 'init' shows every field from the record again.
    rig.currency->set_symbol(STRING("P"));
    EVENT init(four_char_code("init"), 0);
    rig.page->handle_message(init.get_id(), init);
    EXPECT_EQ(rig.text_of("symb"), "P");
}
