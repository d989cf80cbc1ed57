#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/properties/typed_list.h"
#include "ui/attachments/attachment.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// GET_GLOBAL_ATTACHMENT ('gglb'): copies a global of the user interface
// ('getp') into a property of its widget ('setp') whenever the global
// changes. The widget watches the globals from 'init'; each 'updg' that
// names the global (or 'allg') updates it. An absent or null global is
// skipped while 'sknl' is set; with 'skrs' nothing happens while the
// screen is being rebuilt. The value travels in the action event 'acte'
// ('SETP' at first, 'id  ' = the property, 'valu' = the value), sent from
// the widget to its target.
class GET_GLOBAL_ATTACHMENT : public ATTACHMENT {
public:
    GET_GLOBAL_ATTACHMENT();
    ~GET_GLOBAL_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void apply_value(WIDGET* widget, const TYPED_VALUE& value);

protected:
    void update(WIDGET* widget);
    // Sends the action event with 'id  ' and 'valu'.
    void send_value(WIDGET* widget, const TYPED_VALUE& value);

    uint32_t global = four_char_code("NULL");
    uint32_t target_property = four_char_code("NULL");
    bool skip_if_null = true;
    bool skip_if_resetting = false;
    EVENT_LINK action_event;
};

// TEST_GLOBAL_ATTACHMENT ('tglb'): sets a boolean property from whether
// the global equals one of the test values 'valu' (with none, whether it
// is null); mode 1 negates. 'skfl' alone skips false results, 'sktr' alone
// true ones.
class TEST_GLOBAL_ATTACHMENT : public GET_GLOBAL_ATTACHMENT {
public:
    ~TEST_GLOBAL_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void apply_value(WIDGET* widget, const TYPED_VALUE& value) override;

private:
    TYPED_LIST test_values;
    uint32_t mode = 0;
    bool skip_if_false = false;
    bool skip_if_true = false;
};
