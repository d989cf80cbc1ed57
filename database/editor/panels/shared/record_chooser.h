#pragma once
#include "database/editor/panels/shared/record_page.h"
#include "tqos/properties/four_char_code.h"

#include <cstdint>
#include <vector>

class DATA_ITEM_LIST;
class DATABASE_RECORD;

// A page's linked record: a check box (whether the link is set), a
// clickable label (the record, or "Not Set") and a chooser button, hidden
// while the box is unticked, that opens the page's one record list 'dtip'
// on a choice list. The list's select event names the field; its double
// click opens the record on its own page.
//
// The list stores a record only for a row the user picks: closing the
// chooser, or unticking the box, clears the list's select and double-click
// events, so that no later refresh of the list (a rename, a save, an undo)
// sends the old pick again.
//
// The list opens on the record the group's field holds, its row
// highlighted (none for a field that holds none), with the keys in its
// search box and the list's last search selected; shown again for another
// record it leaves the keys where they are. A tick shows what the
// record holds: ticked alone, with nothing linked, it only offers the
// Choose button, and once a chooser closes without a pick (Choose clicked
// again, Escape, another group's chooser opened) it is cleared as the user
// clears it, which stores nothing where nothing is held.
struct LINKED_RECORD_IDS {
    uint32_t box;
    uint32_t label;
    uint32_t button;
    uint32_t select_event;
    // The class tag of the page a double click opens; 0 for none.
    uint32_t target_page;
};

class RECORD_CHOOSER {
public:
    static constexpr uint32_t CHOOSER_LIST = four_char_code("dtip");
    static constexpr uint32_t CLOSE_CHOOSER = four_char_code("dilc");

    // The record list 'dtip' of the page.
    WIDGET* get_list(CONTAINER& page);
    // Shows the choice list in 'dtip' aimed at the group's events, opened
    // on the record the group links (none for null): the list panel, and
    // often the choice list, serve several groups, and the row it
    // highlights is the opening group's record. The other groups' offers
    // are withdrawn first.
    void open(CONTAINER& page, DATA_ITEM_LIST* list, const LINKED_RECORD_IDS& group, const DATABASE_RECORD* linked);
    // Clears the list's events and hides it; the button pops out, and the
    // ticks that only offered a chooser are withdrawn.
    void close(CONTAINER& page, WIDGET* button);
    // Clears the list's select and double-click events.
    void forget_pick(CONTAINER& page);
    // Hides the list, its pick forgotten; the buttons and the ticks stay as
    // they are (a record shown again keeps a tick the user gave).
    void hide(CONTAINER& page);
    // Pops out every button of the page's choosers but the one of the id:
    // one chooser at a time, whatever groups the layout gives them.
    static void pop_out_others(WIDGET* const* buttons, int32_t count, uint32_t pressed);

    // Whether the group's box stands ticked with nothing linked, only
    // offering its Choose button (refresh_linked_record tells it).
    void note_offer(const LINKED_RECORD_IDS& group, bool offered);

private:
    // Every offered box but the kept one unticked, as the user unticks it:
    // its page takes the link away (none is held) and shows the group as
    // the record holds it.
    void withdraw_offers(CONTAINER& page, uint32_t kept_box);
    void note_offer(uint32_t box, bool offered);

    CACHED_CHILD list_panel;
    // The boxes ticked with nothing linked, by id.
    std::vector<uint32_t> offered_boxes;
    bool withdrawing = false;
};

// The one record chooser of a page with several linked groups, each with a
// chooser button of its own: one group's list at a time, the other buttons
// popped out.
class GROUP_RECORD_CHOOSER : public RECORD_CHOOSER {
public:
    // What the page answers per group: the choice list the chooser offers
    // for it and the record it links (null for none).
    class ANSWERS {
    public:
        virtual DATA_ITEM_LIST* group_list(int32_t group) = 0;
        virtual const DATABASE_RECORD* group_record(int32_t group) = 0;

    protected:
        ~ANSWERS() = default;
    };

    // `groups` outlives the chooser (a table of the page's file); at most
    // three.
    GROUP_RECORD_CHOOSER(const LINKED_RECORD_IDS* const* groups, int32_t group_count);

    // Pressed: the other buttons pop out and the list shows the choices of
    // the button's group; released: the list hides, the buttons as they are.
    void toggle(CONTAINER& page, ANSWERS& answers, uint32_t button, bool pressed);
    // Every button pops out, whatever groups the layout gives them.
    void close_all(CONTAINER& page);
    // A record was shown: the pick is forgotten, and the list shown again
    // for the last group whose button stayed pressed in.
    void reopen(CONTAINER& page, ANSWERS& answers);

private:
    static constexpr int32_t MOST_GROUPS = 3;
    WIDGET* button_of(CONTAINER& page, int32_t group);

    const LINKED_RECORD_IDS* const* groups;
    const int32_t group_count;
    CACHED_CHILD buttons[MOST_GROUPS];
};

// A page's choice list of one record type, fetched once into `list`, with
// the record as its current entry (none for null); null while the editor
// has no such list.
DATA_ITEM_LIST* choice_list_at(
    DATA_ITEM_LIST*& list, uint32_t record_type, uint32_t list_tag, const DATABASE_RECORD* current);

// The group's box, label and button for the flag; with the flag the label
// links the record (through `show_link`, which takes a null record),
// without it reads `not_set` (a literal, translated) and an open chooser
// closes. A flag set while the record holds nothing for the group (by
// default: while no record is linked) only offers the chooser, until a
// chooser closes. False when the page lacks one of the three.
bool refresh_linked_record(CONTAINER& page, RECORD_CHOOSER& chooser, CACHED_CHILD* children,
    const LINKED_RECORD_IDS& group, bool is_set, const DATABASE_RECORD* record,
    bool (*show_link)(WIDGET*, const DATABASE_RECORD*, const char*), const char* not_set = "Not Set");
// The same for a group whose record may hold it without a record linked
// (a planned move, its new ground not yet picked).
bool refresh_linked_record(CONTAINER& page, RECORD_CHOOSER& chooser, CACHED_CHILD* children,
    const LINKED_RECORD_IDS& group, bool is_set, bool is_held, const DATABASE_RECORD* record,
    bool (*show_link)(WIDGET*, const DATABASE_RECORD*, const char*), const char* not_set = "Not Set");
