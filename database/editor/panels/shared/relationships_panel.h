#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <vector>

class DATA_ITEM_LIST;
class TABLE;
class TYPED_LIST;

// RELATIONSHIP_DATA: one relationship entry as the relationship setters
// take it, a TYPED_LIST of five values: the position (-1 adds an entry, 0
// or more names the entry to remove), the target record (null when
// removing), the relation kind, the target kind and the level (100 for a
// new entry).
void make_relationship_data(
    TYPED_LIST& out, int32_t position, const DATABASE_RECORD* target, int8_t relation_kind, int8_t target_kind, int8_t level);

// RELATIONSHIPS_PANEL ('relp', layout "relationships"): the records one
// owner likes, dislikes or rivals, each with a rating from 0 to 100. The
// layout says whose list it is ('type': "person", "club" or "nation") and
// which kind of relationship ("relationship_type"):
//
//   relationship_type  relation kind  targets
//   favourite_club     3              clubs
//   disliked_club      4              clubs
//   favourite_staff    1              people
//   disliked_staff     2              people
//   rival_club         5              clubs
//   rival_nation       6              nations
//
// The list 'reta' shows the owner's entries of that kind; each row's id
// is the entry's position in the owner's whole list, whatever the kinds.
// 'add ' opens the record picker (several rows at once, added in one undo
// step), 'remv' removes the first selected entry, 'cler' asks before
// removing them all (the last row first, all in one undo step). The
// picker's and the
// question's replies reach only the owner they were opened for.
class RELATIONSHIPS_PANEL : public EDITOR_DATA_PANEL {
    // PERSON_PREFERENCE_NATION_PANEL is this page for a person's preferred
    // nations: its own list and selection event, and no ratings.
public:
    static constexpr PROPERTY_CODE RELATIONSHIP_TYPE = four_char_code("relt");
    static constexpr PROPERTY_CODE DATA_LIST_ID = four_char_code("dlid");
    static constexpr PROPERTY_CODE OWNER_TYPE = four_char_code("type");
    static constexpr uint32_t LIST = four_char_code("reta");
    static constexpr uint32_t RATING_CHANGED = four_char_code("stra");
    static constexpr uint8_t NEW_LEVEL = 100;

    TQ_PAGE_CLASS(RELATIONSHIPS_PANEL)
    // "relationship_type" and "data_list_id" for the layouts.
    static void register_property_names();
    void get_layout_name(TYPED_VALUE& out) const override;

    // 'init' titles the list; 'shwx' fills it; the page's ids go to
    // on_widget_message.
    bool handle_message(uint32_t id, EVENT& event) override;
    // Only replaces the owner: the list is filled when the page is shown.
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

protected:
    // The list's id, the event of its selection, whether it has a rating
    // column, and the owner's and the relationship's texts.
    enum class RATINGS : uint8_t { NO, YES };
    RELATIONSHIPS_PANEL(uint32_t list_id, uint32_t selection_event, RATINGS ratings, const char* owner, const char* kind,
        uint32_t choice_list);

public:
    int8_t get_relation_kind() const { return relation_kind; }
    int8_t get_target_kind() const { return target_kind; }
    int32_t get_owner_type() const { return owner_type; }
    const STRING& get_clear_question() const { return clear_question; }
    DATABASE_RECORD* get_owner();
    TABLE* get_list();

    bool fill_list();
    // Adds an entry for each table index of the target records (those
    // outside the table are skipped) for the owner the picker was opened
    // for.
    bool add_entries(const std::vector<int32_t>& indices);
    bool set_rating(int32_t position, const STRING& text);
    bool remove_selected();
    bool confirm_clear();
    bool clear_all();
    PAGE_QUESTION& get_pending_reply() { return pending; }

private:
    void set_relationship_type(const STRING& text);
    void set_owner_type(const STRING& text);
    void init_headings();
    void add_row(int32_t position, const DATABASE_RECORD* target, int8_t level);
    void update_buttons();
    bool open_record_chooser();
    bool store(const TYPED_LIST& data);
    bool remove_entry(int32_t position);

    const uint32_t list_id = LIST;
    const uint32_t selection_event = four_char_code("rets");
    const RATINGS ratings = RATINGS::YES;
    CACHED_CHILD title_box;
    CACHED_CHILD list;
    CACHED_CHILD remove_button;
    CACHED_CHILD clear_button;
    // The owner, kept by the table of its type.
    PAGE_RECORD owners[3];
    DATA_ITEM_LIST* choices = nullptr;
    uint32_t data_list_id = four_char_code("NULL");
    STRING owner_type_text;
    int32_t owner_type = -1;
    STRING relationship_type;
    int8_t relation_kind = 0;
    int8_t target_kind = 0;
    int32_t target_record_type = -1;
    STRING clear_question;
    // The picker's and the clear question's replies, kept with the owner
    // they were opened for.
    PAGE_QUESTION pending;
};

// PERSON_PREFERENCE_NATION_PANEL ('ppon', layout "person pref nation"): the
// nations a person prefers, entries of relation kind 9 at level 100,
// added several at once from the nation picker, removed, or cleared after
// "Are you sure you want to clear all nationalities?". Its list is 'pfta'
// and has no rating column.
class PERSON_PREFERENCE_NATION_PANEL : public RELATIONSHIPS_PANEL {
public:
    static constexpr int8_t PREFERRED_NATION = 9;

    PERSON_PREFERENCE_NATION_PANEL();
    ~PERSON_PREFERENCE_NATION_PANEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    void get_layout_name(TYPED_VALUE& out) const override;
};
