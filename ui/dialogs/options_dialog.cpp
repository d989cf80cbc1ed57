/*
 * Shows the items of a menu item source as options to tick, in a dialog or in a panel inside a
 * screen. The source holds the truth: a click first changes the ticks there, then the widgets are
 * refreshed from it, then the base class handles the marked event. Each option widget carries a
 * pointer to its item in its click event, which links the click and the refresh to the item. The
 * items must therefore outlive the widgets made for them. The dialog builds its widgets whenever
 * it is given a source, the panel when it gets 'init'.
 */
#include "ui/dialogs/options_dialog.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/fit_children_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/controls/check_box.h"
#include "ui/controls/radio_button.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/screens/screen.h"
#include "ui/widgets/container.h"
#include "ui/widgets/titled_box.h"

#include <functional>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE ITEM = four_char_code("item");
static constexpr PROPERTY_CODE TICK = four_char_code("tick");
static constexpr PROPERTY_CODE EXCLUSIVE = four_char_code("tkex");
// Codes are four characters long, so short names are padded with spaces; the spaces count when
// codes are compared.
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE EVENT_ID = four_char_code("evid");
static constexpr uint32_t NONE_EVENT = four_char_code("NONE");

// Starts with an empty source of its own, so item_source can be used before a caller gives one.
OPTIONS_DIALOG::OPTIONS_DIALOG() : DIALOG(5), item_source(new MENU_ITEM_SOURCE)
{
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("options"));
    set_centre(true);
}

OPTIONS_DIALOG::~OPTIONS_DIALOG() = default;

const PERSISTENT_CLASS_INFO& OPTIONS_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<OPTIONS_DIALOG>::instance(four_char_code("opdl"), four_char_code("widg"),
        "OPTIONS_DIALOG");
}

// [SECTION] The options

void apply_option_click(MENU_ITEM_SOURCE& source, MENU_ITEM* item, EVENT& event)
{
    // A click without an item changes neither the source nor the event.
    if (!item)
        return;
    // Read before the unticking below, which clears the clicked item as well.
    const bool ticked = item->get(TICK).as_bool();
    const bool exclusive = source.get(EXCLUSIVE).as_bool();
    // With A ticked and B clicked in an exclusive source, both are cleared and then B is ticked.
    // Without 'tkex', B's tick is just inverted and A keeps its own.
    if (exclusive) {
        // Every option of the source, groups included.
        std::function<void(MENU_ITEM_SOURCE&)> untick = [&](MENU_ITEM_SOURCE& items) {
            for (int32_t i = 0; i < items.item_count(); ++i) {
                MENU_ITEM* each = items.get_item(i);
                if (each && each->has_submenu())
                    untick(*static_cast<MENU_ITEM_SOURCE*>(each));
                else if (each)
                    each->set(TICK, TYPED_VALUE(false));
            }
        };
        // Starts from the whole source and not from the clicked item's group, so a choice in one
        // group also clears the options of the others.
        untick(source);
    }
    // One of an exclusive set is always chosen: a click on the chosen
    // option leaves it chosen, as a radio button does.
    item->set(TICK, TYPED_VALUE(exclusive || !ticked));
    // The event holds a bare pointer, good only while the item lives.
    event.set(ITEM, TYPED_VALUE(static_cast<const void*>(item)));
    event.set(four_char_code("slct"), item->get(ID));
}

// Walks the source and adds widgets in item order, calling itself for submenus with the new group
// as the container. The same option class is passed down to every level. It only adds: callers
// empty the container first, or the options would appear twice.
void fill_option_widgets(CONTAINER& container, const MENU_ITEM_SOURCE& source,
    const PERSISTENT_CLASS_INFO* option_class)
{
    if (!option_class)
        return;
    for (int32_t i = 0; i < source.item_count(); ++i) {
        MENU_ITEM* item = source.get_item(i);
        if (!item)
            continue;
        // A submenu gives a titled box and no option of its own, so it gets no click event and no
        // tick.
        if (item->has_submenu()) {
            WIDGET* made = container.create_child(&TITLED_BOX::class_info(), PROPERTY_VALUE_LIST());
            auto* group = dynamic_cast<CONTAINER*>(made);
            // If the box could not be made as a container, the whole submenu is left out and the
            // next item follows.
            if (!group)
                continue;
            group->set_property(four_char_code("titl"), item->get(four_char_code("text")));
            // The attachments are made with new and handed to the group; this function does not
            // delete them.
            auto* stack = new ARRANGE_VERTICAL_ATTACHMENT;
            stack->set_property(four_char_code("algn"), TYPED_VALUE(LAYOUT_FLAGS::TOP));
            stack->set_property(four_char_code("gap "), TYPED_VALUE(uint32_t(4)));
            stack->set_property(four_char_code("offs"), TYPED_VALUE(uint32_t(4)));
            group->add_attachment(stack, /*before=*/false);
            auto* fit = new FIT_CHILDREN_ATTACHMENT;
            fit->set_property(four_char_code("algn"),
                TYPED_VALUE(LAYOUT_FLAGS::TOP | LAYOUT_FLAGS::BOTTOM | LAYOUT_FLAGS::FILL));
            fit->set_property(four_char_code("gap "), TYPED_VALUE(uint32_t(0)));
            fit->set_property(four_char_code("offs"), TYPED_VALUE(uint32_t(4)));
            group->add_attachment(fit, /*before=*/false);
            auto* sides = new STICK_TO_SIDES_ATTACHMENT;
            sides->set_property(four_char_code("algn"), TYPED_VALUE(LAYOUT_FLAGS::LEFT | LAYOUT_FLAGS::RIGHT));
            sides->set_property(four_char_code("inse"), TYPED_VALUE(uint32_t(1)));
            group->add_attachment(sides, /*before=*/false);
            // The attachments are in place before the group's options are made. A submenu inside
            // this one becomes a box within the box.
            fill_option_widgets(*group, *static_cast<MENU_ITEM_SOURCE*>(item), option_class);
            continue;
        }
        WIDGET* option = container.create_child(option_class, PROPERTY_VALUE_LIST());
        if (!option)
            continue;
        option->set_property(four_char_code("heig"), TYPED_VALUE(int32_t(20)));
        auto* across = new STICK_TO_SIDES_ATTACHMENT;
        across->set_property(four_char_code("algn"), TYPED_VALUE(LAYOUT_FLAGS::LEFT | LAYOUT_FLAGS::RIGHT));
        across->set_property(four_char_code("inse"), TYPED_VALUE(uint32_t(0)));
        option->add_attachment(across, /*before=*/false);
        option->set_property(ID, item->get(ID));
        option->set_property(four_char_code("text"), item->get(four_char_code("text")));
        // The widget takes its state as a number: 1 for a ticked item, 0 for one without a tick.
        option->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(item->get(TICK).as_bool() ? 1 : 0)));
        // This event is both the message a click sends and the place where refresh_option_widgets
        // finds the item again, so changing what it holds affects both.
        EVENT click(OPTIONS_DIALOG::OPTION_CLICKED, 0);
        click.set(ITEM, TYPED_VALUE(static_cast<const void*>(item)));
        option->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(click)));
    }
}

void refresh_option_widgets(CONTAINER& container, const MENU_ITEM_SOURCE& source)
{
    for (int32_t i = 0; i < container.child_count(); ++i) {
        WIDGET* child = container.child_at(i);
        if (!child)
            continue;
        // Groups are entered, options are not: a CHECK_BOX counts as an option even where it is a
        // container too.
        if (auto* group = dynamic_cast<CONTAINER*>(child); group && !dynamic_cast<CHECK_BOX*>(child)) {
            refresh_option_widgets(*group, source);
            continue;
        }
        // A child whose 'clke' is not a property list was not made as an option here and is passed
        // over.
        const TYPED_VALUE click = child->get_property_value(four_char_code("clke"));
        if (click.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
            continue;
        const auto* item = static_cast<const MENU_ITEM*>(click.as_property_list().get(ITEM).as_pointer());
        // The tick is read from the item itself, so after an exclusive click the option that lost
        // its tick is redrawn along with the one that gained it.
        if (item)
            child->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(item->get(TICK).as_bool() ? 1 : 0)));
    }
}

void OPTIONS_DIALOG::fill_options()
{
    auto* options = dynamic_cast<CONTAINER*>(find_descendant(ITEMS, /*containers_only=*/true));
    // Without the container 'itms' no widgets are made, but the source stays held.
    if (!options)
        return;
    // The old options go first, since their click events point at items of the source held before.
    options->remove_all_children(/*kill=*/true);
    // Exclusive options are radio buttons, so that they read as one choice.
    const bool exclusive = item_source->get(EXCLUSIVE).as_bool();
    // The 'tkex' of the top source decides for all groups; one set on a submenu is not asked.
    fill_option_widgets(*options, *item_source, exclusive ? &RADIO_BUTTON::class_info() : &CHECK_BOX::class_info());
    request_layout();
}

// [SECTION] Messages and properties

bool OPTIONS_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    if (id == OPTION_CLICKED) {
        auto* item = static_cast<MENU_ITEM*>(event.get(ITEM).as_pointer());
        // The source must change before the widgets are refreshed below, and the event must be
        // marked before the base dialog gets it at the end.
        apply_option_click(*item_source, item, event);
        // An item with its own event id passes it on; otherwise the event's 'evid' is left as it
        // came.
        if (item && item->has(EVENT_ID))
            event.set(EVENT_ID, item->get(EVENT_ID));
        event.set(four_char_code("dcld"), TYPED_VALUE(true));
        if (auto* options = dynamic_cast<CONTAINER*>(find_descendant(ITEMS, /*containers_only=*/true)))
            refresh_option_widgets(*options, *item_source);
        // The option clicked keeps neither the focus nor the selection, so
        // that Return then answers the dialog (its OK) instead of clicking
        // the option again.
        if (SCREEN* screen = get_current_screen()) {
            screen->set_focus(nullptr);
            screen->select_widget(this);
        }
    }
    return DIALOG::handle_message(id, event);
}

bool OPTIONS_DIALOG::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Answered from the member and not from the base's properties, so a caller gets the source
    // whose ticks the clicks change.
    if (code == ITEMS) {
        value = item_source->as_value();
        return true;
    }
    return DIALOG::get_property(code, value);
}

bool OPTIONS_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != ITEMS)
        return DIALOG::set_property(code, value);
    MENU_ITEM* held = MENU_ITEM_SOURCE::from_value(value);
    // Only an item with a submenu is taken as a source. Any other value leaves the old source in
    // place, and the options are simply built again from it.
    if (held && held->has_submenu())
        item_source = static_cast<MENU_ITEM_SOURCE*>(held);
    // from_value gives a reference that has to be given back. That happens after the assignment,
    // so the source is not let go before item_source holds it.
    if (held)
        held->release();
    fill_options();
    return true;
}

// [SECTION] OPTIONS_PANEL

OPTIONS_PANEL::OPTIONS_PANEL() : item_source(new MENU_ITEM_SOURCE)
{
    CONTAINER::set_property(four_char_code("file"), TYPED_VALUE("options panel"));
}

OPTIONS_PANEL::~OPTIONS_PANEL() = default;

const PERSISTENT_CLASS_INFO& OPTIONS_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<OPTIONS_PANEL>::instance(four_char_code("optp"), four_char_code("widg"),
        "OPTIONS_PANEL");
}

void OPTIONS_PANEL::fill_options()
{
    const bool exclusive = item_source->get(EXCLUSIVE).as_bool();
    // The skin's class is looked up by name on each fill, so the panel does not name a widget
    // class itself.
    const PERSISTENT_CLASS_INFO* option_class
        = find_class_info_by_name(SYMBOL(exclusive ? "exclusive_option" : "normal_option"));
    auto* options = dynamic_cast<CONTAINER*>(find_descendant(ITEMS, /*containers_only=*/true));
    // Checked before anything is removed: when the class or the container is missing, the children
    // already there stay.
    if (!option_class || !options)
        return;
    options->remove_all_children(/*kill=*/true);
    fill_option_widgets(*options, *item_source, option_class);
}

bool OPTIONS_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        // The options are built before the base container handles 'init', from whatever source the
        // panel holds by then.
        fill_options();
        // The title child is shown or hidden by whether 'titl' was given; a panel without such a
        // child skips this.
        if (WIDGET* title = find_descendant(four_char_code("text"), /*containers_only=*/false)) {
            const TYPED_VALUE given = get_property_value(four_char_code("titl"));
            if (given.type_id() != TYPED_VALUE::TYPE_NULL) {
                title->set_property(four_char_code("text"), given);
                title->show();
            } else {
                title->hide();
            }
        }
        if (WIDGET* ok = find_descendant(DIALOG::OK, /*containers_only=*/false)) {
            const TYPED_VALUE text = get_property_value(four_char_code("text"));
            // Without a 'text' the button keeps the label and visibility of its layout; it is not
            // hidden as the title is.
            if (text.type_id() != TYPED_VALUE::TYPE_NULL) {
                ok->set_property(four_char_code("text"), text);
                ok->show();
            }
            const TYPED_VALUE click = get_property_value(four_char_code("clke"));
            if (click.type_id() != TYPED_VALUE::TYPE_NULL)
                ok->set_property(four_char_code("clke"), click);
        }
    } else if (id == OPTIONS_DIALOG::OPTION_CLICKED) {
        auto* item = static_cast<MENU_ITEM*>(event.get(ITEM).as_pointer());
        apply_option_click(*item_source, item, event);
        // Merged after the click was applied, so the 'tick' it brings is the new one.
        if (item)
            event.merge(*item);
        if (auto* options = dynamic_cast<CONTAINER*>(find_descendant(ITEMS, /*containers_only=*/true)))
            refresh_option_widgets(*options, *item_source);
    }
    return CONTAINER::handle_message(id, event);
}

bool OPTIONS_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == ITEMS) {
        value = item_source->as_value();
        return true;
    }
    return CONTAINER::get_property(code, value);
}

bool OPTIONS_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != ITEMS)
        return CONTAINER::set_property(code, value);
    MENU_ITEM* held = MENU_ITEM_SOURCE::from_value(value);
    if (held && held->has_submenu())
        item_source = static_cast<MENU_ITEM_SOURCE*>(held);
    if (held)
        held->release();
    // Only the source is swapped here. The widgets are made on 'init', so a source set before that
    // is the one shown.
    return true;
}

OPTIONS_DIALOG* show_options_dialog(
    const STRING& title, const STRING& text, MENU_ITEM_SOURCE* items, uint32_t ok_event, uint32_t cancel_event)
{
    auto* dialog = dynamic_cast<OPTIONS_DIALOG*>(
        create_widget_from_class(&OPTIONS_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog)
        return nullptr;
    dialog->set_button_reply(DIALOG::OK, ok_event);
    dialog->set_button_reply(DIALOG::CANCEL, cancel_event);
    // OK becomes the default button only when it has an answer to send.
    if (ok_event != NONE_EVENT)
        dialog->set_property(four_char_code("dbtn"), TYPED_VALUE(DIALOG::OK));
    dialog->set_property(four_char_code("titl"), TYPED_VALUE(title));
    dialog->set_property(four_char_code("text"), TYPED_VALUE(text));
    // With null items the dialog keeps the empty source from its constructor and shows no options.
    if (items)
        dialog->set_property(ITEMS, items->as_value());
    // The dialog is returned while it is open, so the caller must wait for the answer event before
    // reading the ticks.
    if (dialog->show_modal())
        return dialog;
    delete dialog;
    return nullptr;
}
