#pragma once
#include "database/editor/panels/people/person_page.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class DATA_ITEM_LIST;
class PERSON;

// PERSON_DETAIL_PANEL ('pdtp', layout "person detail"): a person's names,
// sex, kind, date and place of birth, nation, caps and goals, the two
// international flags of a player and his squad number; his club and his
// spoken languages read-only, with hints naming the pages that change
// them. What does not apply to the person's kind is hidden or disabled.
//
// The road of one change: the child's event -> on_widget_message -> the
// field's handler reads the widget, calls the field's setter (recorded for
// undo) -> the field is shown again from the record. A typed number that
// is no number or does not fit its field stores nothing.
//
// Person type codes: 1 non-player, 2 player (a youth player too), 3 player
// and non-player, 4 official, 5 retired person.
class PERSON_DETAIL_PANEL : public PERSON_PAGE {
public:
    // The children but the two linked records' ('pobv' 'plac' 'plob' and
    // 'natv' 'natn' 'ntob') and the record list 'dtip'.
    enum CHILD : int32_t {
        FIRST_NAME, SECOND_NAME, COMMON_NAME, FEMALE, BIRTH_DATE, TYPE, CAPS, GOALS, U21_CAPS, U21_GOALS,
        SQUAD_NUMBER, CAPS_GROUP, GOALS_GROUP, U21_CAPS_GROUP, U21_GOALS_GROUP, SQUAD_GROUP, CLUB, CLUB_GROUP,
        LANGUAGES, RETIRED, RETIRED_GROUP, DECLARED, DECLARED_GROUP, CHILD_COUNT
    };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    static const LINKED_RECORD_IDS PLACE_OF_BIRTH;
    static const LINKED_RECORD_IDS NATIONALITY;

    static constexpr uint8_t TYPE_NON_PLAYER = 1;
    static constexpr uint8_t TYPE_PLAYER = 2;
    static constexpr uint8_t TYPE_BOTH = 3;
    static constexpr uint8_t TYPE_OFFICIAL = 4;
    static constexpr uint8_t TYPE_RETIRED = 5;
    static constexpr uint16_t LAST_BIRTH_YEAR = 2005;

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_DETAIL_PANEL)

    // The keyboard focus to the first name.
    bool set_initial_focus() override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    static uint8_t type_of(const PERSON& person);
    WIDGET* get_child(CHILD child);
    bool has_place_of_birth() const { return place_set; }
    // The date dialog the page has open, if any.
    DATE_CHOOSER& get_date_chooser() { return date_chooser; }
    bool has_nation() const { return nation_set; }

protected:
    // The ids of the page's widgets and events.
    bool is_own_event(uint32_t id) const override;
    // Fills the type pop-up.
    void page_initialised() override { fill_type(); }
    void show_person(PERSON& shown) override;

private:
    void refresh_all();
    bool refresh_name(CHILD child);
    bool refresh_female();
    bool refresh_birth_date();
    bool refresh_place();
    bool refresh_type();
    bool refresh_nation();
    bool refresh_caps(CHILD child);
    bool refresh_flag(CHILD box, CHILD group);
    bool refresh_squad_number();
    bool refresh_club();
    bool fill_languages();
    void restore_record_chooser();
    void fill_type();

    bool set_name(CHILD child, const STRING& text);
    bool set_caps(CHILD child, const STRING& text);
    bool set_squad_number(const STRING& text);
    bool set_type(int32_t type);
    bool set_birth_date(const EVENT& reply);
    bool set_place(bool is_set, int32_t index);
    bool set_nation(bool is_set, int32_t index);
    bool toggle_record_chooser(uint32_t id, bool pressed);
    void update_title();
    DATA_ITEM_LIST* get_city_list();
    DATA_ITEM_LIST* get_nation_list();

    CACHED_CHILD children[CHILD_COUNT];
    CACHED_CHILD place_widgets[3];
    CACHED_CHILD nation_widgets[3];
    RECORD_CHOOSER chooser;
    DATE_CHOOSER date_chooser;
    DATA_ITEM_LIST* cities = nullptr;
    DATA_ITEM_LIST* nations = nullptr;
    bool place_set = false;
    bool nation_set = false;
    bool type_filled = false;
};
