#pragma once
#include "tqos/properties/symbol.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"

#include <cstdint>

// MATCH_NOTIFICATION_PANEL ('mntp'): one match event (a message, its type,
// a player, a team and a picture such as a card) shown in the children of
// the skin's "match notification" layout. The texts are kept as they are
// set and handed to the children when the panel is shown or hidden
// ('hdnl'); a child the layout lacks is skipped, and looked for once only.
class MATCH_NOTIFICATION_PANEL : public CONTAINER {
public:
    MATCH_NOTIFICATION_PANEL();
    ~MATCH_NOTIFICATION_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // How often the children were looked for: for tests of the cache.
    int32_t get_child_lookups() const { return child_lookups; }

private:
    enum CHILD { MESSAGE, EVENT_TYPE, PLAYER_NAME, TEAM_NAME, PICTURE, CHILD_COUNT };
    WIDGET* child(CHILD which);
    void fill_children();

    WIDGET* children[CHILD_COUNT] = {};
    bool looked_up[CHILD_COUNT] = {};
    STRING message;
    STRING event_type;
    STRING player_name;
    STRING team_name;
    SYMBOL picture_name;
    int32_t child_lookups = 0;
};

// MATCH_SCORE_TIME_PANEL ('mstp'): the panel of the skin's "match score
// time" layout, shown ('hidn' false) and hidden ('hidn' true) as a whole.
class MATCH_SCORE_TIME_PANEL : public CONTAINER {
public:
    MATCH_SCORE_TIME_PANEL();
    ~MATCH_SCORE_TIME_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
};
