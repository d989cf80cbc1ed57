/*
 * Turns a widget's 'init' message into at most one set-property call. handle_message takes the
 * widget from the event, and update checks the flags, reads the setting and passes the value on.
 * The properties have to be in place before 'init' arrives, because nothing here copies again when
 * one of them, or the setting, changes later.
 */
#include "ui/attachments/get_setting_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/settings.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget.h"

static constexpr PROPERTY_CODE SETTING = four_char_code("gets");
static constexpr PROPERTY_CODE TARGET_PROPERTY = four_char_code("setp");
static constexpr PROPERTY_CODE SKIP_IF_NULL = four_char_code("sknl");
static constexpr PROPERTY_CODE SKIP_IF_RESETTING = four_char_code("skrs");

GET_SETTING_ATTACHMENT::~GET_SETTING_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& GET_SETTING_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<GET_SETTING_ATTACHMENT>::instance(four_char_code("gstg"), four_char_code("atch"),
        "GET_SETTING_ATTACHMENT");
}

void GET_SETTING_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = { { "get_setting", SETTING } };
    register_property_words(words);
}

bool GET_SETTING_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    // A disabled attachment leaves even 'init' to the base class, so enabling it afterwards copies
    // nothing by itself.
    if (id != four_char_code("init") || !is_enabled())
        return ATTACHMENT::handle_message(id, event);
    // The widget comes from the event and is not kept; a handler that is no widget is passed over.
    if (WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler()))
        update(widget);
    return false;
}

void GET_SETTING_ATTACHMENT::update(WIDGET* widget)
{
    // Tested before the setting is read. With no current screen the copy goes ahead.
    if (skip_if_resetting) {
        const SCREEN* screen = get_current_screen();
        if (screen && (screen->get_screen_flags() & SCREEN::REBUILD) != 0)
            return;
    }
    TYPED_VALUE value;
    // A failed lookup ends here even when skip_if_null is off, so null reaches the widget only
    // from a setting that was found.
    if (!get_setting(setting, value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true))
        return;
    if (value.type_id() == TYPED_VALUE::TYPE_NULL && skip_if_null)
        return;
    widget->set_property(target_property, value);
}

bool GET_SETTING_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case SETTING: value = TYPED_VALUE(setting); return true;
    case TARGET_PROPERTY: value = TYPED_VALUE(target_property); return true;
    case SKIP_IF_NULL: value = TYPED_VALUE(skip_if_null); return true;
    case SKIP_IF_RESETTING: value = TYPED_VALUE(skip_if_resetting); return true;
    }
    return ATTACHMENT::get_property(code, value);
}

bool GET_SETTING_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case SETTING: setting = value.as_symbol(); return true;
    case TARGET_PROPERTY: target_property = value.as_unsigned_long(); return true;
    case SKIP_IF_NULL: skip_if_null = value.as_bool(); return true;
    case SKIP_IF_RESETTING: skip_if_resetting = value.as_bool(); return true;
    }
    return ATTACHMENT::set_property(code, value);
}
