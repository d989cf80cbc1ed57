#pragma once
#include "database/editor/panels/people/person_page.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <cstdint>
#include <vector>

class DATA_ITEM_LIST;
class PERSON;
class TABLE;
class TYPED_LIST;

// PERSON_ATTRIBUTE_LANGUAGES_PANEL ('palg', layout "person attrib
// languages"): the languages a person speaks, each with his level from 0
// to 10, in the list 'lgta'. The languages of his nation show "Native
// Language" with a hint naming the nation, and can neither stay selected
// nor be removed here. The languages travel as one list of pairs (table
// index, level), stored whole: adding several in one picker, removing
// one, or changing a level is one undo step. New languages start at 5.
class PERSON_ATTRIBUTE_LANGUAGES_PANEL : public PERSON_PAGE {
public:
    static constexpr uint32_t LIST = four_char_code("lgta");
    static constexpr uint32_t LEVEL_CHANGED = four_char_code("prof");
    static constexpr int8_t NEW_LEVEL = 5;
    static constexpr int8_t NATIVE = -1;

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTE_LANGUAGES_PANEL)

    // 'shwx' fills the list.
    bool handle_message(uint32_t id, EVENT& event) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    TABLE* get_list();
    bool fill_list();
    // Appends each language of the table indices (none below 0, none he
    // speaks already) at level 5, as one step.
    bool add_languages(const std::vector<int32_t>& indices);
    // The level of pair k.
    bool set_level(int32_t pair, const STRING& text);
    // The pair at the list position (2k); -1, a native row, removes none.
    bool remove_language(int32_t position);
    bool remove_selected();
    void update_delete_button();
    PAGE_QUESTION& get_pending_reply() { return pending; }

protected:
    bool is_own_event(uint32_t id) const override;
    // Only the person is replaced: the list is filled when the page is
    // shown.
    void show_person(PERSON&) override { }

private:
    bool store(const TYPED_LIST& pairs);
    void add_row(int32_t pair, const DATABASE_RECORD* language, int8_t level);

    CACHED_CHILD list;
    CACHED_CHILD remove_button;
    DATA_ITEM_LIST* languages = nullptr;
    // The picker's reply, kept with the person it was opened for.
    PAGE_QUESTION pending;
};
