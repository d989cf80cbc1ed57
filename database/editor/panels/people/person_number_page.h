#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/people/person_page.h"
#include "database/editor/panels/shared/record_page.h"

#include <cstdint>

class PERSON;

// The scale of a number field: what a user may type (lowest to highest;
// anything else is refused and the field shows its value again), where
// increase and decrease keep a value (step_lowest to step_highest), and
// what set all multiplies the chosen item's id by (0: the field is left
// out of increase, decrease and set all).
struct FIELD_SCALE {
    int32_t lowest;
    int32_t highest;
    int32_t step_lowest;
    int32_t step_highest;
    int32_t set_all_factor;
};

// One number field of a page: the widget's id, the setter that stores it,
// where the page reads it (an entry of an attribute array, or a page's own
// number) and its scale.
struct NUMBER_FIELD {
    uint32_t id;
    FIELD_SETTER setter;
    int32_t entry;
    const FIELD_SCALE* scale;
};

// PERSON_NUMBER_PAGE: a person page of number fields, driven by its field
// table. Each field shows its value through refresh_field and stores a
// typed text through set_field (the field's setter, recorded for undo,
// then the field again); 'incm' and 'decm' step every field by one from
// its own value, 'hndy' sets every field to the chosen item's id, each of
// the three one undo step for every field it changes; a field whose value
// does not change records nothing, and a field the user did not change
// keeps its stored value exactly.
//
// The road of one typed value:
//   field id with 'text' -> set_field -> read_typed_number (the scale)
//     -> unchanged? refresh : make_stored_value -> setter -> refresh
class PERSON_NUMBER_PAGE : public PERSON_PAGE {
public:
    static constexpr uint32_t INCREASE_ALL = four_char_code("incm");
    static constexpr uint32_t DECREASE_ALL = four_char_code("decm");
    static constexpr uint32_t SET_ALL = four_char_code("hndy");

    ~PERSON_NUMBER_PAGE() override;

    // The field ids, 'incm', 'decm', 'hndy' and is_own_event's ids go to
    // on_widget_message.
    bool handle_message(uint32_t id, EVENT& event) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    // False when the field shows nothing: no person, no widget, or a person
    // without the value, whose field is then empty and greyed.
    bool refresh_field(int32_t index);
    bool set_field(int32_t index, const STRING& text);
    bool increase_all() { return step_all(1); }
    bool decrease_all() { return step_all(-1); }
    bool set_all(const STRING& text);

    int32_t get_field_count() const { return field_count; }
    const NUMBER_FIELD& get_field(int32_t index) const { return fields[index]; }
    int32_t find_field(uint32_t id) const;
    WIDGET* get_field_widget(int32_t index);

protected:
    PERSON_NUMBER_PAGE(const NUMBER_FIELD* fields, int32_t field_count);

    // The value the user reads; false when the person has none.
    virtual bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) = 0;
    // The value handed to the setter for a value the user chose; false
    // refuses it. The default hands the number itself.
    virtual bool make_stored_value(PERSON& person, const NUMBER_FIELD& field, int32_t shown, TYPED_VALUE& value);
    // Further event ids the page takes (none by default).
    bool is_own_event(uint32_t id) const override;
    // Every field refreshed in table order, 'incm', 'decm' and 'hndy'
    // greyed while no field they step shows a value, then refresh_others.
    void show_person(PERSON& shown) override;
    // Runs after the fields were refreshed by set_record.
    virtual void refresh_others() { }

private:
    bool step_all(int32_t step);

    const NUMBER_FIELD* fields;
    const int32_t field_count;
    CACHED_CHILD* widgets;
    static constexpr int32_t COMMAND_COUNT = 3;
    static constexpr uint32_t COMMAND_IDS[COMMAND_COUNT] = { INCREASE_ALL, DECREASE_ALL, SET_ALL };
    CACHED_CHILD commands[COMMAND_COUNT];
};
