#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/name_fields.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_holders.h"
#include "database/editor/panels/shared/record_page.h"

#include <iterator>
#include <memory>
#include <vector>

class DATA_ITEM_LIST;
class STARTING_PLAYER_RECORD_INFO;

// What a linked record page with fields of its own declares in its
// protected part: which ids are its own, what each does once a record is
// shown, and how the fields show the record.
#define TQ_LINKED_PAGE_OWN_FIELDS                                                                                       \
    bool is_own_event(uint32_t id) const override;                                                                      \
    bool on_own_message(uint32_t widget_id, EVENT& event) override;                                                     \
    void refresh_fields() override;

// The same for a page whose own widgets are its table of field ids (given
// to own_fields_are): a field's message once a record is shown, and how
// the fields show the record.
#define TQ_LINKED_PAGE_FIELD_TABLE                                                                                      \
    bool on_own_field(int32_t field, EVENT& event) override;                                                            \
    void refresh_fields() override;

// The person-type rule's levels: "Non Player" and "Player".
inline constexpr int32_t PERSON_TYPE_NON_PLAYER = 1;
inline constexpr int32_t PERSON_TYPE_PLAYER = 2;
// A choice list of persons keeps only the persons of the type: a list
// whose filter holds no person-type rule takes one and is filled again.
void keep_person_type(DATA_ITEM_LIST* list, int32_t level);

// Which records a chooser's list offers: a manager is picked among the
// non-players only.
enum class LIST_LIMIT : uint8_t { EVERY_RECORD, NON_PLAYERS };

// A linked record of a detail page: its widgets and events, the choice
// list its chooser offers, how its label links the record and the setter
// that stores a pick into the record shown (a table index, -1 for none;
// null where the page stores the link itself).
struct LINKED_GROUP_ROW {
    LINKED_RECORD_IDS ids;
    int32_t record_type;
    uint32_t list_tag;
    bool (*show_link)(WIDGET* label, const DATABASE_RECORD* record, const char* option);
    FIELD_SETTER setter = nullptr;
    LIST_LIMIT limit = LIST_LIMIT::EVERY_RECORD;
};

// The record a group links, read from the record shown through the group's
// getter, the getters given in the order of the page's groups; null while
// no record is shown.
template <typename RECORD, typename... GETTERS>
const DATABASE_RECORD* record_linked_by(const RECORD* shown, int32_t group, GETTERS... getters)
{
    if (!shown)
        return nullptr;
    const DATABASE_RECORD* found = nullptr;
    int32_t index = 0;
    ((index++ == group && (found = (shown->*getters)(), true)) || ...);
    return found;
}

// What the detail pages of clubs, nations and competitions share: the
// record shown, its name fields (each also in every language), its linked
// records with the one record chooser 'dtip' serving them all, and, where
// the record has them, its two player records.
//
// A page names its rows and answers, per linked group, the record linked
// (and, where its row has no setter, what unticking the box does and how a
// pick is stored); the rest is here:
//
//   set_record -> the link flags from the record -> the names, the page's
//   own fields (refresh_fields), every group and the player records; the
//   chooser, when it was open, reopened on the new record's lists
//   handle_message -> 'init': page_initialised -> the shared events and the
//   page's own (is_own_event)
//   -> on_widget_message -> nothing without a record -> on_shared_message
//   (names, language replies, boxes, picks, chooser buttons and its close)
//   -> the page's own fields (on_own_message)
class LINKED_RECORD_PAGE : public EDITOR_DATA_PANEL {
public:
    struct NAMES {
        const NAME_FIELD_ROW* rows;
        int32_t count;
        const LANGUAGE_NAME_KIND& kind;
        FIELD_SETTER language_setter;
        NAME_FIELDS::LOCK_TEST is_locked;
        // The name that titles the record in the title and the record
        // lists: a field, EVERY_NAME_TITLES or NO_NAME_TITLES.
        int32_t title_field = NO_NAME_TITLES;
    };
    static constexpr int32_t NO_NAME_TITLES = -1;
    static constexpr int32_t EVERY_NAME_TITLES = -2;
    struct HOLDERS {
        const RECORD_HOLDERS::SETTERS (&setters)[RECORD_HOLDERS::KIND_COUNT];
        const uint32_t (&list_tags)[RECORD_HOLDERS::KIND_COUNT];
        STARTING_PLAYER_RECORD_INFO* (*find_records)(DATABASE_RECORD& record);
    };

    ~LINKED_RECORD_PAGE() override;

    // The shared events and the page's own go to on_widget_message.
    bool handle_message(uint32_t id, EVENT& event) override;
    // Nothing is stored without a record; then the shared events, then the
    // page's own.
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;
    // Null keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;
    // The keyboard focus to the first name.
    bool set_initial_focus() override;

    bool is_linked(int32_t group) const { return linked[group]; }
    bool is_holder_linked(RECORD_HOLDERS::KIND kind) const { return holders && holders->is_linked(kind); }
    // The record's player records; null while it has none or the page has
    // no player records.
    STARTING_PLAYER_RECORD_INFO* get_player_records();

protected:
    // `groups` and `names` outlive the page (tables of the page's file);
    // `names` null for a record without names in every language,
    // `player_records` null for a record without them.
    LINKED_RECORD_PAGE(int32_t record_type, const LINKED_GROUP_ROW* groups, int32_t group_count, const NAMES* names,
        const HOLDERS* player_records);
    // A record is shown: its unique id titles the record page.
    virtual void record_shown(DATABASE_RECORD& shown);
    // On 'init', before it goes on: the page's pop-ups filled, and on most
    // pages the record shown again.
    virtual void page_initialised() { }

    DATABASE_RECORD* get_record() { return record.get(); }
    // Whether the id is a name, a language reply, a group's or the player
    // records' widget or event, or the chooser's close.
    bool is_shared_event(uint32_t id) const;
    // False for an id that is none of those.
    bool on_shared_message(uint32_t id, const EVENT& event);
    // Whether the id is one of the page's own widgets or events; by
    // default one of the ids given to own_fields_are.
    virtual bool is_own_event(uint32_t id) const;
    // One of the page's own widgets or events, once a record is shown;
    // false for an id that is none of them. By default the field of the
    // id given to own_fields_are goes to on_own_field.
    virtual bool on_own_message(uint32_t id, EVENT& event);
    // The page's own widgets are its fields, one id each in the order of
    // the fields.
    template <size_t COUNT>
    void own_fields_are(const uint32_t (&ids)[COUNT])
    {
        field_ids.assign(std::begin(ids), std::end(ids));
    }
    // The same for a table of a record's fields, by the widget of each row.
    template <typename RECORD, size_t COUNT>
    void own_fields_are(const RECORD_FIELD<RECORD> (&rows)[COUNT])
    {
        field_ids.clear();
        for (const RECORD_FIELD<RECORD>& row : rows)
            field_ids.push_back(row.id);
    }
    // The message of a field given to own_fields_are, once a record is
    // shown.
    virtual bool on_own_field(int32_t field, EVENT& event);
    // The record shown again, as after 'init' on a page that lost it.
    void show_record_again();

    // After the page's own name change: the name that titles the record
    // retitles it and names it in the record lists.
    virtual void name_stored(int32_t field, const STRING& text);
    // A text typed into a name box, before it is stored.
    virtual STRING name_typed(int32_t field, const STRING& text);

    // The page's own fields, shown after the names and before the links.
    virtual void refresh_fields() = 0;
    // The record the group links; by default none (a page without groups).
    virtual const DATABASE_RECORD* linked_record(int32_t group);
    // Whether the group's box is ticked for the record just shown: by
    // default while the record links one.
    virtual bool is_link_set(int32_t group);
    // Unticked: the link cleared (or, for a manager, his leaving); by
    // default -1 through the row's setter.
    virtual void clear_link(int32_t group);
    // By default the pick through the row's setter.
    virtual void store_pick(int32_t group, int32_t table_index);
    // After the group is shown: the page's own rules for its widgets.
    virtual void group_refreshed(int32_t group, WIDGET* box, WIDGET* button);
    // The table index (-1 for none) stored into the record shown through
    // the group row's setter as one undoable edit; a group outside the
    // page's groups, or one without a setter, stores nothing.
    void store_link(int32_t group, int32_t table_index);

    // The group's flag, for a page whose own widgets change it.
    void set_linked(int32_t group, bool on) { linked[group] = on; }

    void refresh_names();
    bool refresh_group(int32_t group);
    void refresh_links();
    WIDGET* get_group_child(int32_t group, int32_t part);

private:
    DATA_ITEM_LIST* get_list(int32_t group);
    bool toggle_record_chooser(uint32_t id, bool pressed);
    void restore_record_chooser();
    void refresh_holders();

    int32_t find_own_field(uint32_t id) const;

    PAGE_RECORD record;
    std::vector<uint32_t> field_ids;
    const LINKED_GROUP_ROW* groups;
    const int32_t group_count;
    std::unique_ptr<NAME_FIELDS> names;
    const int32_t title_field;
    const HOLDERS* holder_rows;
    std::unique_ptr<RECORD_HOLDERS> holders;
    RECORD_CHOOSER chooser;
    static constexpr int32_t MOST_GROUPS = 6;
    CACHED_CHILD group_widgets[MOST_GROUPS][3];
    DATA_ITEM_LIST* lists[MOST_GROUPS] = {};
    bool linked[MOST_GROUPS] = {};
};
