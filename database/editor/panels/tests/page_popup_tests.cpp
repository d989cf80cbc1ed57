// Every pop-up of every record page shows one of its entries, for every
// record of the sample: a value the pop-up cannot show leaves it blank, as
// a stored value outside its list or a list the page never filled does.
#include "database/code/database_table.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/nations/award_panel.h"
#include "database/editor/panels/nations/competition_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/shared/paged_record_panel.h"
#include "database/editor/panels/world/city_panel.h"
#include "database/editor/panels/world/continent_panel.h"
#include "database/editor/panels/world/injury_panel.h"
#include "database/editor/panels/world/language_panel.h"
#include "database/editor/panels/world/media_panel.h"
#include "database/editor/panels/world/weather_panel.h"
#include "database/editor/panels/tests/page_picture_test_support.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/widget_iterator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string code_text(uint32_t code)
{
    std::string text { char(code >> 24), char(code >> 16), char(code >> 8), char(code) };
    for (char& c : text)
        if (c < ' ' || c > '~')
            c = '?';
    return text;
}

// Whether the widget and every container up to the panel are shown.
bool is_shown_below(const WIDGET* widget, const WIDGET* panel)
{
    // The walk begins at the widget itself and stops before the panel, so the panel's own
    // visibility plays no part. Running out of parents before the panel is met also counts as
    // shown.
    for (const WIDGET* at = widget; at && at != panel; at = at->get_parent())
        if (!at->is_visible())
            return false;
    return true;
}

// The pop-ups shown on the panel whose selection is none of their entries.
class BLANK_POPUPS : public WIDGET_ITERATOR {
public:
    explicit BLANK_POPUPS(const WIDGET& panel) : panel(panel) { }
    // Gathers its findings in blanks and returns false on every path, for a blank pop-up too. The
    // caller reads the list, not the result of the search.
    bool visit(WIDGET* widget) override
    {
        // A disabled pop-up stands for no value (no club, no job to show).
        auto* popup = dynamic_cast<POPUP_BUTTON*>(widget);
        if (!popup || !is_shown_below(popup, &panel) || !popup->is_enabled())
            return false;
        const MENU_ITEM_SOURCE* items = popup->get_items();
        // Blank is judged by the caption: a pop-up counts only if it has entries to offer and
        // still shows an empty text.
        if (!items || items->item_count() == 0 || !popup->get_property_value(four_char_code("text")).as_string().is_empty())
            return false;
        const uint32_t selected = popup->get_property_value(four_char_code("slct")).as_unsigned_long();
        blanks.push_back(code_text(popup->get_id()) + " is blank, its selection " + code_text(selected) + " ("
            + std::to_string(int32_t(selected)) + ")");
        return false;
    }

    // Held by reference, so the panel must outlive the visitor. The caller keeps the visitor for
    // one record only.
    const WIDGET& panel;
    std::vector<std::string> blanks;
};

// The base class depends on PANEL, so inherited members need "this->" or a qualified name here;
// without it the compiler would not look them up in the base.
template <typename PANEL>
class POPUP_ENTRIES : public PANEL_PICTURE_TEST<PANEL> {
protected:
    POPUP_ENTRIES() : PANEL_PICTURE_TEST<PANEL>(PAGE_PICTURE_TEST::TALL_PICTURE) { }

    // Each page of the panel, and each page of its page trees, shown for
    // every record of the type; the pop-ups of the page looked at.
    void check_every_page(int32_t record_type)
    {
        PANEL& shown = *this->panel;
        // The count comes from the table of the given type while records are picked through the
        // panel, so the type must be the one this panel edits.
        const int32_t count = this->world.database.get_table(record_type)->get_count();
        auto* pages = dynamic_cast<CONTAINER*>(shown.find_child(four_char_code("pags")));
        ASSERT_NE(pages, nullptr);
        TYPED_VALUE position;
        for (int32_t p = 0; p < pages->child_count(); ++p) {
            WIDGET* page = pages->child_at(p);
            // The page is brought to the front before its records are checked, because pop-ups on
            // hidden pages are skipped by the visitor and would pass unseen.
            shown.set_property(PAGED_RECORD_PANEL::SHOWN_PAGE, TYPED_VALUE(page->get_id()));
            // A team page shows the further team its menu entry names.
            if (page->get_property(CLUB_PANEL::TEAM_POSITION, position)) {
                // Only whether the page has the property matters; the value read is unused.
                // Positions 1 and 2 are tried and reported as teams 2 and 3, the label adding one
                // to a position that counts from 0.
                for (int32_t team = 1; team < 3; ++team) {
                    page->set_property(CLUB_PANEL::TEAM_POSITION, TYPED_VALUE(int8_t(team)));
                    check_records(count, code_text(page->get_id()) + " of team " + std::to_string(team + 1));
                }
                continue;
            }
            auto* tree = dynamic_cast<PAGE_TREE_PANEL*>(page);
            // A page that is no page tree, or a tree without a container of pages, leaves this
            // null and is checked as one plain page.
            auto* tree_pages = tree ? dynamic_cast<CONTAINER*>(tree->find_child(four_char_code("pags"))) : nullptr;
            if (!tree_pages) {
                check_records(count, code_text(page->get_id()));
                continue;
            }
            for (int32_t t = 0; t < tree_pages->child_count(); ++t) {
                const uint32_t inner = tree_pages->child_at(t)->get_id();
                // Only the inner page changes here; the tree itself was already shown above. Both
                // must be visible for the pop-ups to count, and the label names them as
                // outer/inner.
                tree->set_property(PAGE_TREE_PANEL::SHOWN_PAGE, TYPED_VALUE(inner));
                check_records(count, code_text(page->get_id()) + "/" + code_text(inner));
            }
        }
    }

    void check_records(int32_t count, const std::string& page_name)
    {
        for (int32_t index = 0; index < count; ++index) {
            // A record the panel will not select is passed over without a failure.
            if (!this->panel->select_record(index))
                continue;
            this->rig.root.relayout();
            // A fresh visitor for each record keeps the blanks of one record from being reported
            // again under the next.
            BLANK_POPUPS blanks(*this->panel);
            this->panel->find_widget(blanks, /*mode=*/4);
            for (const std::string& blank : blanks.blanks)
                ADD_FAILURE() << page_name << ", record " << index << ": " << blank;
        }
    }
};

} // namespace

// TEST_F pastes the suite's name into new identifiers, which a name with template brackets cannot
// be part of, hence the alias. It also gives each panel a suite of its own in the results.
#define TQ_POPUP_ENTRY_TEST(SUITE, PANEL, RECORD_TYPE)                                                               \
    using SUITE = POPUP_ENTRIES<PANEL>;                                                                              \
    TEST_F(SUITE, every_popup_of_every_page_shows_one_of_its_entries)                                                \
    {                                                                                                                \
        check_every_page(RECORD_TYPE);                                                                               \
    }

// One line for each panel, pairing it with the record type whose table supplies the indices to
// select.
TQ_POPUP_ENTRY_TEST(PERSON_POPUP_ENTRIES, PERSON_PANEL, RECORD_TYPE_PERSON)
TQ_POPUP_ENTRY_TEST(CLUB_POPUP_ENTRIES, CLUB_PANEL, RECORD_TYPE_CLUB)
TQ_POPUP_ENTRY_TEST(NATION_POPUP_ENTRIES, NATION_PANEL, RECORD_TYPE_NATION)
TQ_POPUP_ENTRY_TEST(COMPETITION_POPUP_ENTRIES, COMPETITION_PANEL, RECORD_TYPE_COMP)
TQ_POPUP_ENTRY_TEST(AWARD_POPUP_ENTRIES, AWARD_PANEL, RECORD_TYPE_AWARD)
TQ_POPUP_ENTRY_TEST(CITY_POPUP_ENTRIES, CITY_PANEL, RECORD_TYPE_CITY)
TQ_POPUP_ENTRY_TEST(CONTINENT_POPUP_ENTRIES, CONTINENT_PANEL, RECORD_TYPE_CONTINENT)
TQ_POPUP_ENTRY_TEST(LANGUAGE_POPUP_ENTRIES, LANGUAGE_PANEL, RECORD_TYPE_LANGUAGE)
TQ_POPUP_ENTRY_TEST(INJURY_POPUP_ENTRIES, INJURY_PANEL, RECORD_TYPE_INJURY)
TQ_POPUP_ENTRY_TEST(MEDIA_POPUP_ENTRIES, MEDIA_PANEL, RECORD_TYPE_MEDIA_SOURCE)
TQ_POPUP_ENTRY_TEST(WEATHER_POPUP_ENTRIES, WEATHER_PANEL, RECORD_TYPE_WEATHER)
