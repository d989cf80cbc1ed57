#pragma once
#include "tqos/properties/property_value_list.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// CONTAINER: a widget that owns children, kept in drawing order (index 0
// is drawn first and lies at the bottom; the last child lies on top). It
// hands events down to its children (DOWN, CHILDREN_FIRST), loads children
// from a layout file of the skin ('file', once), merges its default
// properties ('defp') into the children it creates, finds children by id,
// by index ('#002' is the third child), by point and through iterators,
// saves and restores the state of the widgets inside it, and disables its
// children with itself.
//
// Children may be added or removed while an event is offered to them: the
// loop notices the change and skips no sibling.
class CONTAINER : public WIDGET {
public:
    CONTAINER();
    // Deletes the children (without 'kill') and the default properties.
    ~CONTAINER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    // [SECTION] Overrides of WIDGET
    bool dispatch_event(EVENT& event) override;
    bool handle_message(uint32_t id, EVENT& event) override;
    void move_by(COORDINATE delta) override;
    void draw_children(IMAGE_BASE& image) override;
    bool restore_state(const TYPED_VALUE& state) override;
    bool save_state(TYPED_VALUE& out, uint32_t kind) override;
    // The destination's id at `depth` names the child that takes the
    // message at depth + 1; past the path's end the container takes it
    // itself. A message for a child that does not exist is dropped.
    bool route_message(TQOS_MSG& message, int32_t depth) override;
    WIDGET* find_descendant(uint32_t wanted_id, bool containers_only) override;
    bool is_navigable() override;
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] Children
    virtual int32_t child_count() const;
    // Null outside 0 ... count - 1.
    virtual WIDGET* child_at(int32_t index) const;
    // '#nnn': the child at that index; any other id: find_descendant.
    virtual WIDGET* find_child(uint32_t wanted_id);
    // find_child here, then in the parent and so on up.
    virtual WIDGET* find_child_upwards(uint32_t wanted_id);
    // Index -1 appends. The child is disabled with a disabled container,
    // and initialised when `initialise` is set, this container is
    // initialised and the child is visible and not yet initialised.
    virtual void add_child(WIDGET* widget, bool initialise, int32_t index);
    // Loads "panels/" + name into this container.
    virtual void load_layout(const STRING& name);
    virtual bool save_embedded_state(TYPED_VALUE& out, uint32_t kind);
    virtual bool restore_embedded_state(const TYPED_VALUE& state);
    virtual bool has_navigation_target();
    virtual void add_default_properties(PROPERTY_VALUE_LIST& list) const;
    virtual bool find_visible_widget_backward(WIDGET_ITERATOR& iterator);
    virtual bool find_visible_widget_forward(WIDGET_ITERATOR& iterator);

    // A child of the class with the properties (the default properties
    // merged under them), placed at this container's corner, added at
    // 'posn' (appended without) with initialisation and invalidated.
    WIDGET* create_child(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties);
    // With `destroy` the child goes to deferred deletion (deleted at once
    // when there is no screen to take it); without, it is only detached.
    void remove_child(int32_t index, bool destroy);
    // With `kill` each child is handed to deferred deletion, or, without a
    // screen, told 'kill' and deleted at once.
    void remove_all_children(bool kill);
    // Offers the event to each child that passes the mask.
    bool send_to_children(EVENT& event);

    int32_t index_of_child(const WIDGET* widget) const;
    // Whether the widget stands in this container's tree, at any depth. It
    // is only compared, never used: a widget kept from before, which may
    // have gone since, is checked so before it is used.
    bool holds(const WIDGET* widget) const;
    CONTAINER* find_child_container(uint32_t wanted_id);
    CONTAINER* nth_ancestor_container(int32_t n) const;
    WIDGET_LIST& get_or_create_child_list();

    // [SECTION] Child helpers (nothing, or the default, without the child)
    void set_child_property(uint32_t child_id, PROPERTY_CODE code, const TYPED_VALUE& value);
    bool get_child_property(uint32_t child_id, PROPERTY_CODE code, TYPED_VALUE& out);
    int32_t get_child_long(uint32_t child_id, int32_t default_value);
    bool get_child_bool(uint32_t child_id, bool default_value);
    STRING get_child_string(uint32_t child_id, const STRING& default_value);
    STRING get_child_text(uint32_t child_id);
    void set_child_value(uint32_t child_id, const TYPED_VALUE& value);

    // [SECTION] Searches
    //
    // Mode bits: RECURSIVE, DEEPEST_FIRST, BACKWARD (last child first).
    static constexpr uint32_t BACKWARD = 1;
    static constexpr uint32_t DEEPEST_FIRST = 2;
    static constexpr uint32_t RECURSIVE = 4;
    bool find_widget(WIDGET_ITERATOR& iterator, uint32_t mode);
    // Direction 2 or 4 walks forward, any other backward.
    bool find_visible_widget(WIDGET_ITERATOR& iterator, int32_t direction);
    // The topmost widget at the point with every one of `required`; a
    // container is searched inside only when it has every one of
    // `to_search_inside`.
    WIDGET* find_widget_at_point(COORDINATE point, uint32_t required, uint32_t to_search_inside);

    // Loads the 'file' layout, once per container.
    void load_layout_from_property();

private:
    bool find_widget_inside(WIDGET_ITERATOR& iterator, uint32_t mode);

    WIDGET_LIST* children = nullptr;
    PROPERTY_VALUE_LIST* default_properties = nullptr;
    PROPERTY_VALUE_LIST navigation_properties;
};
