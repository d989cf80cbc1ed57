#pragma once
#include "tqos/containers/reference.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/text/string.h"
#include "ui/controls/forward.h"
#include "ui/widgets/forward.h"

#include <cstdint>
#include <vector>

// MENU_ITEM: one entry of a menu, a reference-counted property list that
// holds at least its id ('id  '). The menu widgets lay items out into
// `layout_rectangle` and mark a divider under an item with `line_below`.
//
// Item properties: 'text', 'stxt' (sort text), 'togt' (toggle text), 'disa',
// 'hidn', 'tick', 'atck' (auto tick), 'tkex' (exclusive tick), 'grup',
// 'icon', 'mmrk', 'mkey', 'hint', 'hnta', 'evid', 'sect'; anything else is
// carried into the select event of the menu that chooses the item.
class MENU_ITEM : public PROPERTY_VALUE_LIST, public REFERENCE_COUNTED {
public:
    static constexpr uint32_t SEPARATOR_ID = four_char_code("----");
    static constexpr uint32_t NO_ID = four_char_code("NULL");

    explicit MENU_ITEM(uint32_t id);
    ~MENU_ITEM() override;

    // Only a menu contents object opens and closes a menu of its own.
    virtual void open_submenu(MODAL_MENU* from);
    virtual void close_submenu(MODAL_MENU* from);
    virtual MODAL_MENU* get_open_submenu() const;
    virtual bool is_enabled() const;
    virtual bool is_visible() const;
    virtual bool has_submenu() const;
    virtual bool is_separator() const;
    // Negative when this item sorts first: by 'stxt' (else 'text'), compared
    // ordinally unit by unit, then by id. Answers -1, 0 or 1.
    virtual int32_t compare(const MENU_ITEM& other) const;

    // The state change of a chosen item: the toggle text, then the auto
    // tick, then (only without auto tick) the exclusive tick in `owner`.
    void apply_choice(MENU_ITEM_SOURCE& owner);

    uint32_t get_item_id() const;
    STRING get_text() const;
    // 'grup', 0 when absent.
    int32_t get_group() const;

    // How an item travels as a typed value, and back (null for anything
    // else than such a pointer).
    TYPED_VALUE as_value() const;
    static MENU_ITEM* from_pointer_value(const TYPED_VALUE& value);

    RECTANGLE layout_rectangle;
    bool line_below = false;
};

class MENU_ITEM_BASIC : public MENU_ITEM {
public:
    MENU_ITEM_BASIC(const STRING& text, uint32_t id);
    ~MENU_ITEM_BASIC() override;
};

class MENU_ITEM_SEPARATOR : public MENU_ITEM {
public:
    MENU_ITEM_SEPARATOR();
    ~MENU_ITEM_SEPARATOR() override;
    bool is_enabled() const override { return false; }
    bool is_separator() const override { return true; }
};

using MENU_ITEM_REF = REFERENCE_COUNTER<MENU_ITEM>;
using MENU_ITEM_SOURCE_REF = REFERENCE_COUNTER<MENU_ITEM_SOURCE>;

// MENU_ITEM_SOURCE: the contents of a menu, an ordered list of items that
// it holds one reference each; being an item itself, a source inside a
// source is a submenu. It also opens its menu on screen and remembers it.
class MENU_ITEM_SOURCE : public MENU_ITEM_BASIC {
public:
    static constexpr uint32_t NO_EVENT = four_char_code("NONE");
    static constexpr uint32_t ADD_AT_FRONT = four_char_code("ADDB");

    explicit MENU_ITEM_SOURCE(bool flag = false, uint32_t id = NO_ID);
    ~MENU_ITEM_SOURCE() override;

    // [SECTION] The item interface
    void open_submenu(MODAL_MENU* from) override;
    void close_submenu(MODAL_MENU* from) override;
    MODAL_MENU* get_open_submenu() const override { return open_menu_widget; }
    bool is_enabled() const override;
    bool has_submenu() const override { return true; }

    // [SECTION] Building
    // A section other than 'NULL' is stored as 'sect', an event other than
    // 'NONE' and 'ADDB' as 'evid'; 'ADDB' puts the item first.
    MENU_ITEM* add_item(const STRING& text, uint32_t id, uint32_t event = NO_EVENT, uint32_t section = NO_ID);
    // The id is 'id  ', else 'evid', else 'NULL'; '----' makes a separator.
    static MENU_ITEM* create_item(const PROPERTY_VALUE_LIST& properties);
    MENU_ITEM* add_item_from_properties(const PROPERTY_VALUE_LIST& properties);
    // Never two in a row, and never first unless forced.
    void add_separator(bool force = false);
    MENU_ITEM_SOURCE* add_submenu(const STRING& text, uint32_t id);
    void append_item(MENU_ITEM* item);
    void insert_item(int32_t index, MENU_ITEM* item);

    // [SECTION] Queries
    int32_t item_count() const { return int32_t(items.size()); }
    MENU_ITEM* get_item(int32_t index) const;
    int32_t index_of_id(uint32_t id) const;
    int32_t index_of_item(const MENU_ITEM* item) const;
    bool remove_item(int32_t index);
    void remove_all_items();
    MENU_ITEM* find_item_by_text(PROPERTY_CODE tag, const TYPED_VALUE& value, int32_t group, bool recursive,
        bool ignore_case, int32_t start, bool visible_only) const;
    MENU_ITEM_SOURCE* find_parent(const MENU_ITEM* item);
    bool is_sorted() const { return sorted; }

    // [SECTION] Item state
    void tick_exclusively(MENU_ITEM* item);
    void collect_path_properties(const MENU_ITEM* item, PROPERTY_VALUE_LIST& out) const;
    void set_items_property(PROPERTY_CODE tag, const PROPERTY_VALUE_LIST& values);
    void get_items_property(PROPERTY_CODE tag, PROPERTY_VALUE_LIST& out) const;
    void copy_items_from(const MENU_ITEM_SOURCE& source);
    // By runs: each run of more than one item between separators and
    // submenus is sorted by itself. Otherwise first..last (-1: the whole
    // list). The sort is not stable.
    void sort_items(int32_t first, int32_t last, bool by_runs);

    // [SECTION] From values
    static MENU_ITEM_SOURCE* combine(const TYPED_LIST& list);
    // An item with one reference held for the caller, or null.
    static MENU_ITEM* from_value(const TYPED_VALUE& value);

    // [SECTION] The open menu
    // A MODAL_MENU for `owner` beside it (a child of its parent), unless
    // one is open already.
    void open_menu(WIDGET* owner);
    void close_menu();
    void set_open_menu(MODAL_MENU* menu) { open_menu_widget = menu; }

    bool get_construction_flag() const { return construction_flag; }

private:
    bool collect_path(const MENU_ITEM* item, std::vector<const MENU_ITEM*>& path) const;
    void clear_ticks_in_group(int32_t group);

    std::vector<MENU_ITEM_REF> items;
    MODAL_MENU* open_menu_widget = nullptr;
    bool sorted = true;
    bool construction_flag = false;
};
