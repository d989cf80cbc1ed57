// Every number and text box of every record page (each box of a page once
// in each part of the walk, on its first stop where what is typed there is
// stored),
// changed as the user changes it (a text other than the one shown typed
// over it, then Return) and undone with Ctrl+Z, then left as the user
// leaves a box: Tab, a click back into it, a click into another box; then
// clicked into again and Return pressed there. The box's text is then the
// one the program put back, not one the user typed, so neither leaving it
// nor Return records anything: Redo is still offered after each step, and
// Ctrl+Y redoes the typed value's step, shown again in the box and in the
// record shown again. A box that handed its unchanged text over once more
// when left or on Return made a record holder's goals, whose setter
// records every call, record a step that changed nothing, and Redo was
// gone; a latitude shown rounded was stored rounded.
#include "database/editor/database_edit_history.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Boxes no typed value reaches, by layout and id, with the reason.
struct NOT_TYPED {
    const char* layout;
    const char* ids; // blank-separated
    const char* why;
};
const NOT_TYPED NOT_TYPED_TABLE[] = {
    { "language detail", "name", "a language's name has no setter: what is typed there stores nothing to undo" },
};

// Boxes greyed until the user ticks the tick beside them: a team's own
// names, a record holder's names while the holder is a person of the
// database (unticked, the names are the user's to type).
struct TICKED_FIRST {
    const char* layout;
    const char* ids; // blank-separated
    const char* tick;
};
const TICKED_FIRST TICKED_FIRST_TABLE[] = {
    { "team detail", "name", "fnav" },
    { "team detail", "shna", "snav" },
    { "club detail", "mafn masn", "mapv" },
    { "club detail", "mgfn mgsn", "mgov" },
    { "nation detail", "mafn masn", "mapv" },
    { "nation detail", "mgfn mgsn", "mgov" },
};

bool names_id(const std::string& ids, const std::string& wanted)
{
    for (size_t at = 0; at + 4 <= ids.size(); at += 5)
        if (ids.substr(at, 4) == wanted)
            return true;
    return false;
}

const NOT_TYPED* not_typed(const std::string& layout, const std::string& id)
{
    for (const NOT_TYPED& row : NOT_TYPED_TABLE)
        if (layout == row.layout && names_id(row.ids, id))
            return &row;
    return nullptr;
}

const TICKED_FIRST* ticked_first(const std::string& layout, const std::string& id)
{
    for (const TICKED_FIRST& row : TICKED_FIRST_TABLE)
        if (layout == row.layout && names_id(row.ids, id))
            return &row;
    return nullptr;
}

int16_t step_position(USER& user)
{
    return user.world.rig.world.editor.get_history()->get_step_position();
}

// Redo as the user sees it offered: the editor can redo, and the Edit
// menu's Redo is not greyed.
bool redo_offered(USER& user)
{
    return user.world.rig.world.editor.can_redo() && !user.screen()->get_global(four_char_code("edre")).as_bool();
}

// A box of a stop, found again after every step by its page, id and place
// among the boxes of the same id on that page.
struct BOX_KEY {
    std::string layout;
    uint32_t id;
    int32_t ordinal;
};

std::vector<BOX_KEY> keys_of_boxes(USER& user)
{
    std::vector<BOX_KEY> keys;
    const std::vector<PAGE_BOX> boxes = boxes_of_page(user);
    for (size_t i = 0; i < boxes.size(); ++i) {
        int32_t ordinal = 0;
        for (size_t before = 0; before < i; ++before)
            ordinal += int32_t(
                boxes[before].layout == boxes[i].layout && boxes[before].box->get_id() == boxes[i].box->get_id());
        keys.push_back({ boxes[i].layout, boxes[i].box->get_id(), ordinal });
    }
    return keys;
}

EDIT_BOX* find_box(USER& user, const BOX_KEY& key)
{
    int32_t ordinal = 0;
    for (const PAGE_BOX& found : boxes_of_page(user))
        if (found.layout == key.layout && found.box->get_id() == key.id && ordinal++ == key.ordinal)
            return found.box;
    return nullptr;
}

// Another box of the stop the user can click into: on the same page if
// there is one.
EDIT_BOX* another_box(USER& user, const EDIT_BOX* box, const std::string& layout)
{
    EDIT_BOX* elsewhere = nullptr;
    for (const PAGE_BOX& found : boxes_of_page(user)) {
        if (found.box == box || !found.box->is_enabled())
            continue;
        if (found.layout == layout)
            return found.box;
        if (!elsewhere)
            elsewhere = found.box;
    }
    return elsewhere;
}

// The user's text typed over the box's, then Return; whether that left an
// undo step.
bool type_and_return(USER& user, EDIT_BOX& box, const std::string& text)
{
    const int16_t before = step_position(user);
    user.scroll_into_sight(&box);
    user.click(&box);
    if (user.screen()->get_focus_widget() != &box)
        return false;
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(text.c_str());
    user.key(INPUT_EVENT::KEY_RETURN);
    dismiss_dialogs(user.world);
    return step_position(user) != before;
}

std::string focus_name(USER& user)
{
    WIDGET* focus = user.screen()->get_focus_widget();
    if (!focus)
        return "nothing";
    return std::string(dynamic_cast<EDIT_BOX*>(focus) ? "the box '" : "'") + id_text(focus->get_id()) + "'";
}

// What the walk found.
struct FINDINGS {
    std::set<std::string> checked; // layout + id
    // Boxes not typed into yet, layout + id, with why: greyed, or nothing
    // typed stored for the stop's record.
    std::map<std::string, std::string> not_yet;
    std::vector<std::string> faults;
};

// The box typed into, undone, left three ways and redone; each step that
// lost Redo or showed the wrong text is a fault of the box. False when
// nothing typed there left an undo step, `why` then telling.
bool check_box(USER& user, const PAGE_STOP& stop, const BOX_KEY& key, FINDINGS& findings, std::string& why)
{
    const std::string id = id_text(key.id);
    const std::string named = key.layout + " '" + id + "' (" + stop.name + ")";
    const auto fault = [&](const std::string& what) {
        findings.faults.push_back(named + ": " + what);
        return true;
    };
    EDIT_BOX* box = find_box(user, key);
    if (!box)
        return fault("the box is gone");
    const std::string before = text_in(box);
    std::string typed;
    for (const std::string& text : texts_a_user_types(before)) {
        box = find_box(user, key);
        if (box && type_and_return(user, *box, text)) {
            typed = text;
            break;
        }
    }
    if (typed.empty()) {
        why = "no text typed over '" + before + "' and Return left an undo step (" + stop.name + ")";
        return false;
    }
    user.world.draw_window();
    box = find_box(user, key);
    if (!box)
        return fault("the box is gone once '" + typed + "' was stored");
    const std::string kept = text_in(box);
    const int16_t stored_at = step_position(user);
    const auto shown = [](const EDIT_BOX* widget) {
        return widget ? "'" + text_in(widget) + "'" : std::string("no box");
    };

    user.chord(u'z', INPUT_EVENT::CONTROL);
    box = find_box(user, key);
    if (!box || text_in(box) != before)
        return fault("Ctrl+Z after '" + typed + "' shows " + shown(box) + ", not '" + before + "'");
    if (!redo_offered(user))
        return fault("Ctrl+Z after '" + typed + "' offers no Redo");

    // Tab, from the box the undo left the keys in.
    if (user.screen()->get_focus_widget() != box)
        return fault("the keys left the box on Ctrl+Z, for " + focus_name(user));
    user.key(INPUT_EVENT::KEY_TAB);
    if (!redo_offered(user))
        return fault("Redo is gone once the box is left with Tab (for " + focus_name(user) + ")");
    // A click back into it, then one into another box.
    const std::string tabbed_to = focus_name(user);
    user.scroll_into_sight(box);
    user.click(box);
    if (!redo_offered(user))
        return fault("Redo is gone once " + tabbed_to + ", which Tab reached, is left with a click back into the box");
    if (EDIT_BOX* other = another_box(user, box, key.layout)) {
        const std::string other_id = id_text(other->get_id());
        user.scroll_into_sight(other);
        user.click(other);
        if (!redo_offered(user))
            return fault("Redo is gone once the box is left with a click into the box '" + other_id + "'");
    }

    // Return in the box, its text still the one the undo put back.
    box = find_box(user, key);
    if (!box)
        return fault("the box is gone once it was left");
    user.scroll_into_sight(box);
    user.click(box);
    if (user.screen()->get_focus_widget() != box)
        return fault("a click into the box gives the keys to " + focus_name(user));
    const int16_t undone_at = step_position(user);
    user.key(INPUT_EVENT::KEY_RETURN);
    if (user.world.rig.top_dialog())
        return fault("Return in the box, unchanged since Ctrl+Z, brings up \"" + user.world.question_title() + "\"");
    if (step_position(user) != undone_at || !redo_offered(user))
        return fault("Return in the box, unchanged since Ctrl+Z, records a step and Redo is gone");
    box = find_box(user, key);
    if (!box || text_in(box) != before)
        return fault("Return in the box, unchanged since Ctrl+Z, shows " + shown(box) + ", not '" + before + "'");

    user.chord(u'y', INPUT_EVENT::CONTROL);
    if (step_position(user) != stored_at)
        return fault("Ctrl+Y does not redo the step that stored '" + typed + "'");
    box = find_box(user, key);
    if (!box || text_in(box) != kept)
        return fault("Ctrl+Y shows " + shown(box) + ", not '" + kept + "'");
    // The record holds it: the record handed to the pages again shows it.
    const DATABASE_RECORD* record = shown_record(user);
    user.screen()->get_current_panel()->set_record(TYPED_VALUE(const_cast<DATABASE_RECORD*>(record)));
    user.tick();
    box = find_box(user, key);
    if (!box || text_in(box) != kept)
        fault("after Ctrl+Y the record shown again shows " + shown(box) + ", not '" + kept + "'");
    return true;
}

// The tick that turns the box on clicked, as the user clicks it; the box
// then, greyed or not.
EDIT_BOX* tick_it_on(USER& user, const BOX_KEY& key, const TICKED_FIRST& row)
{
    EDIT_BOX* box = find_box(user, key);
    CONTAINER* page = box ? page_of(box) : nullptr;
    WIDGET* tick = page ? page->find_descendant(code_of(row.tick), false) : nullptr;
    if (!tick || !tick->is_enabled())
        return box;
    user.scroll_into_sight(tick);
    user.click(tick);
    dismiss_dialogs(user.world);
    return find_box(user, key);
}

// Every box of the stop no earlier stop typed into, each undone to the
// stop's state before the next.
void check_stop(USER& user, const PAGE_STOP& stop, FINDINGS& findings)
{
    LOADED_EDITOR& world = user.world;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    ASSERT_TRUE(show_stop(user, stop)) << stop.name;
    turn_on_fields(user);
    const int16_t base = step_position(user);
    for (const BOX_KEY& key : keys_of_boxes(user)) {
        const std::string id = id_text(key.id);
        const std::string box_name = key.layout + " '" + id + "'";
        if (findings.checked.count(box_name) || not_typed(key.layout, id))
            continue;
        EDIT_BOX* box = find_box(user, key);
        if (box && !box->is_enabled())
            if (const TICKED_FIRST* row = ticked_first(key.layout, id))
                box = tick_it_on(user, key, *row);
        std::string why = "greyed wherever it is shown";
        if (box && box->is_enabled() && check_box(user, stop, key, findings, why)) {
            findings.checked.insert(box_name);
            findings.not_yet.erase(box_name);
        } else {
            findings.not_yet[box_name] = why;
        }
        // The keys let go, and the stop's record as it was before the box.
        user.screen()->set_focus(nullptr);
        user.tick();
        while (step_position(user) > base && editor.undo()) {
        }
        world.rig.rig->settle();
        if (!shown_record(user) || shown_record(user)->get_unique_id() != stop.unique_id) {
            ASSERT_TRUE(show_stop(user, stop)) << stop.name;
        }
    }
}

// The walk in parts, each on an editor of its own: the people's pages,
// then every other record's. (The people's kinds share most of their
// pages, whose boxes are checked once, on the first kind that shows them.)
const std::vector<WALK_PART> PARTS = {
    { "a person's", { "People" } },
    { "every other record's", {} },
};

// Every box of the part's stops checked; the part reached at least the
// stops and boxes given (the whole walk at least 300 boxes).
void check_part(size_t part_index, size_t least_stops, size_t least_checked)
{
    const WALK_PART& part = PARTS[part_index];
    SCOPED_TRACE(std::string(part.name) + " pages");
    LOADED_EDITOR world(LOADED_EDITOR::walk_screen);
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    const std::vector<PAGE_STOP> stops = stops_of_part(user, PARTS, part);
    ASSERT_GE(stops.size(), least_stops);
    FINDINGS findings;
    for (const PAGE_STOP& stop : stops) {
        SCOPED_TRACE(stop.name);
        check_stop(user, stop, findings);
    }
    std::string faults;
    for (const std::string& line : findings.faults)
        faults += "\n  " + line;
    EXPECT_TRUE(findings.faults.empty()) << findings.faults.size() << " of " << findings.checked.size()
                                         << " boxes:" << faults;
    // A box no stop let the user type into is listed with its reason.
    std::string untyped;
    for (const auto& [box, why] : findings.not_yet)
        untyped += "\n  " + box + ": " + why;
    EXPECT_TRUE(findings.not_yet.empty()) << "boxes never typed into, and not listed:" << untyped;
    EXPECT_GE(findings.checked.size(), least_checked) << "boxes typed into";
}

} // namespace

TEST(BOX_REDO, every_box_of_a_persons_pages_left_or_returned_in_after_an_undo_keeps_redo)
{
    check_part(0, 65, 165);
}

TEST(BOX_REDO, every_box_of_every_other_records_pages_left_or_returned_in_after_an_undo_keeps_redo)
{
    check_part(1, 40, 135);
}
