#include "ui/controls/multi_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/attachments/arrange_attachment.h"
#include "ui/attachments/stick_to_sides_attachment.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/titled_box.h"

static constexpr PROPERTY_CODE TOP_KIND = four_char_code("tknd");
static constexpr PROPERTY_CODE TOP_LAYOUT = four_char_code("tlyo");
static constexpr PROPERTY_CODE TOP_PROPERTIES = four_char_code("tprp");
static constexpr PROPERTY_CODE BOTTOM_KIND = four_char_code("bknd");
static constexpr PROPERTY_CODE BOTTOM_LAYOUT = four_char_code("blyo");
static constexpr PROPERTY_CODE BOTTOM_PROPERTIES = four_char_code("bprp");
static constexpr PROPERTY_CODE DEFAULT_ITEM = four_char_code("dflt");
static constexpr PROPERTY_CODE CONTENTS_KIND = four_char_code("cknd");
static constexpr PROPERTY_CODE ITEM_DISABLED = four_char_code("itds");
static constexpr PROPERTY_CODE ITEM_ENABLED = four_char_code("iten");
static constexpr PROPERTY_CODE ITEM_HIDDEN = four_char_code("ithd");
static constexpr PROPERTY_CODE ITEM_VISIBLE = four_char_code("itvs");
static constexpr PROPERTY_CODE RIGHT_EMBED_INSET = four_char_code("lein");
static constexpr PROPERTY_CODE TOP_EMBED_INSET = four_char_code("tein");
static constexpr PROPERTY_CODE VIEW_KIND = four_char_code("vknd");
static constexpr PROPERTY_CODE VIEW_ITEMS = four_char_code("vits");
// Not SELECTED: inside a widget that names the widget flag.
static constexpr PROPERTY_CODE SELECTED_PAGE = four_char_code("sltd");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE EMBED = four_char_code("einf");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");

MULTI_BOX::MULTI_BOX()
    : contents_kind(&TITLED_BOX::class_info()),
      view_kind(find_class_info(TYPED_VALUE("embedded_popup_button"), four_char_code("widg")))
{
}

MULTI_BOX::~MULTI_BOX() = default;

const PERSISTENT_CLASS_INFO& MULTI_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<MULTI_BOX>::instance(four_char_code("mbox"), four_char_code("widg"), "MULTI_BOX");
}

void MULTI_BOX::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "top_kind", TOP_KIND },
        { "top_layout", TOP_LAYOUT },
        { "top_properties", TOP_PROPERTIES },
        { "bottom_kind", BOTTOM_KIND },
        { "bottom_layout", BOTTOM_LAYOUT },
        { "bottom_properties", BOTTOM_PROPERTIES },
        { "default_item", DEFAULT_ITEM },
        { "contents_kind", CONTENTS_KIND },
        { "item_disabled", ITEM_DISABLED },
        { "item_enabled", ITEM_ENABLED },
        { "item_hidden", ITEM_HIDDEN },
        { "item_visible", ITEM_VISIBLE },
        { "right_embed_inset", RIGHT_EMBED_INSET },
        { "top_embed_inset", TOP_EMBED_INSET },
        { "view_kind", VIEW_KIND },
        { "view_items", VIEW_ITEMS },
    };
    register_property_words(words);
}

CONTAINER* MULTI_BOX::contents() const { return dynamic_cast<CONTAINER*>(contents_container); }

static void stick(WIDGET& widget, uint32_t sides, int16_t inset, bool children, const TYPED_VALUE* embed)
{
    STICK_TO_SIDES_ATTACHMENT* rule = new STICK_TO_SIDES_ATTACHMENT;
    rule->set_property(four_char_code("algn"), TYPED_VALUE(sides));
    rule->set_property(four_char_code("inse"), TYPED_VALUE(int32_t(inset)));
    if (children)
        rule->set_property(four_char_code("laye"), TYPED_VALUE(true));
    if (embed)
        rule->set_property(EMBED, *embed);
    widget.add_attachment(rule, /*before=*/false);
}

static TYPED_VALUE chooser_event()
{
    PROPERTY_VALUE_LIST event;
    event.set(EVENT::CODE_ID, TYPED_VALUE(four_char_code("mbse")));
    event.set(EVENT::CODE_FLAGS, TYPED_VALUE(uint32_t(0)));
    event.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_PARENT));
    return TYPED_VALUE(event);
}

// [SECTION] Building

bool MULTI_BOX::has_view_items(int32_t count)
{
    for (int32_t i = 0; i < count && i < child_count(); ++i)
        if (WIDGET* page = child_at(i); page && page->get_property_value(VIEW_ITEMS).type_id() != TYPED_VALUE::TYPE_NULL)
            return true;
    return false;
}

void MULTI_BOX::build()
{
    if (built)
        return;
    const int32_t pages = child_count();
    const PROPERTY_VALUE_LIST none;
    if (contents_kind && contents_kind != &GROUP_BOX::class_info()) {
        contents_container = create_child(contents_kind, none);
        if (!contents_container)
            return;
        contents_container->set_id(four_char_code("CONT"));
        stick(*this, LAYOUT_FLAGS::ALL, 0, /*children=*/true, nullptr);
    } else {
        contents_container = this;
    }
    CONTAINER* holder_parent = contents();
    if (!holder_parent)
        return;
    built = true;
    if (!top_kind && !bottom_kind) {
        bottom_kind = &POPUP_BUTTON::class_info();
        bottom_properties.set(four_char_code("asiz"), TYPED_VALUE(int32_t(3)));
    }
    uint32_t stacking = 0;
    if (top_kind && bottom_kind)
        stacking = LAYOUT_FLAGS::MIDDLE;
    else if (top_kind)
        stacking = LAYOUT_FLAGS::TOP;
    else if (bottom_kind)
        stacking = LAYOUT_FLAGS::BOTTOM;
    ARRANGE_VERTICAL_ATTACHMENT* stack = new ARRANGE_VERTICAL_ATTACHMENT;
    stack->set_property(four_char_code("algn"), TYPED_VALUE(stacking | LAYOUT_FLAGS::EXTEND));
    stack->set_property(GAP, TYPED_VALUE(int32_t(top_properties.get(GAP).as_short())));
    stack->set_property(four_char_code("offs"), TYPED_VALUE(int32_t(0)));
    contents_container->add_attachment(stack, /*before=*/false);

    if (top_kind && pages >= 2) {
        const bool has_view = has_view_items(pages);
        top_properties.set(ID, TYPED_VALUE(four_char_code("TOPC")));
        top_widget = holder_parent->create_child(top_kind, top_properties);
        if (top_widget) {
            TYPED_VALUE right_inset;
            TYPED_VALUE top_inset;
            if (get_property(RIGHT_EMBED_INSET, right_inset) && get_property(TOP_EMBED_INSET, top_inset)) {
                const TYPED_VALUE embedded(true);
                top_widget->set_property(EMBED, embedded);
                stick(*top_widget, LAYOUT_FLAGS::TOP, top_inset.as_short(), /*children=*/false, &embedded);
                stick(*top_widget, has_view ? LAYOUT_FLAGS::LEFT : LAYOUT_FLAGS::RIGHT, right_inset.as_short(),
                    /*children=*/false,
                    &embedded);
                if (has_view && view_kind) {
                    view_widget = holder_parent->create_child(view_kind, none);
                    if (view_widget) {
                        view_widget->set_property(EMBED, embedded);
                        stick(*view_widget, LAYOUT_FLAGS::RIGHT, right_inset.as_short(), /*children=*/false, &embedded);
                        stick(*view_widget, LAYOUT_FLAGS::TOP, top_inset.as_short(), /*children=*/false, &embedded);
                    }
                }
            } else {
                stick(*top_widget, top_layout, 0, /*children=*/false, nullptr);
            }
            top_widget->set_property(four_char_code("sele"), chooser_event());
        }
    }
    items_holder = dynamic_cast<CONTAINER*>(holder_parent->create_child(&GROUP_BOX::class_info(), none));
    if (items_holder) {
        items_holder->set_id(four_char_code("ITMS"));
        stick(*items_holder, LAYOUT_FLAGS::ALL, 0, /*children=*/true, nullptr);
        stick(*items_holder, LAYOUT_FLAGS::HORIZONTAL, 0, /*children=*/false, nullptr);
    }
    if (bottom_kind && pages >= 2) {
        bottom_properties.set(ID, TYPED_VALUE(four_char_code("BOTC")));
        bottom_widget = holder_parent->create_child(bottom_kind, bottom_properties);
        if (bottom_widget) {
            const TYPED_VALUE embed = bottom_properties.get(EMBED);
            stick(*bottom_widget, bottom_layout, 0, /*children=*/false, &embed);
            bottom_widget->set_property(four_char_code("sele"), chooser_event());
        }
    }
    if (pages > 0 && items_holder && (top_widget || bottom_widget)) {
        int32_t index = 0;
        for (int32_t visited = 0; visited < pages && index < child_count(); ++visited) {
            WIDGET* page = child_at(index);
            if (page == items_holder || page == contents_container || page == top_widget || page == bottom_widget) {
                ++index;
                continue;
            }
            remove_child(index, /*destroy=*/false);
            items_holder->add_child(page, /*initialise=*/true, -1);
            page->hide();
        }
    }
    rebuild_item_list();
    if (selected != NO_ID)
        select_by_id(selected);
    else if (default_item != NO_ID)
        select_by_id(default_item);
    else
        select_nth(0);
}

void MULTI_BOX::rebuild_item_list()
{
    int32_t count = 0;
    if (items_holder && (top_widget || bottom_widget)) {
        count = items_holder->child_count();
        item_source = new MENU_ITEM_SOURCE(false, NO_ID);
        for (int32_t i = 0; i < count; ++i) {
            WIDGET* page = items_holder->child_at(i);
            if (!page || page->get_property_value(ITEM_HIDDEN).as_bool())
                continue;
            MENU_ITEM* entry = item_source->add_item(page->get_property_value(TITLE).as_string(), page->get_id(),
                four_char_code("NULL"), four_char_code("NONE"));
            if (entry && page->get_property_value(ITEM_DISABLED).as_bool())
                entry->set(four_char_code("disa"), TYPED_VALUE(true));
        }
        for (WIDGET* chooser : { top_widget, bottom_widget })
            if (chooser) {
                chooser->set_property(SELECTION, TYPED_VALUE(uint32_t(NO_ID)));
                chooser->set_property(ITEMS, item_source->as_value());
            }
    }
    if (count == 0)
        for (WIDGET* chooser : { bottom_widget, top_widget })
            if (chooser)
                chooser->disable();
}

// [SECTION] Pages

void MULTI_BOX::update_view(WIDGET* page)
{
    if (!view_widget || !page)
        return;
    const TYPED_VALUE items = page->get_property_value(VIEW_ITEMS);
    if (items.type_id() != TYPED_VALUE::TYPE_NULL) {
        view_widget->show();
        view_widget->set_property(ITEMS, items);
    } else {
        view_widget->hide();
    }
}

void MULTI_BOX::show_page(WIDGET* page)
{
    if (!page)
        return;
    selected = page->get_id();
    const TYPED_VALUE title = page->get_property_value(TITLE);
    if (contents_container)
        contents_container->set_property(TITLE, title);
    update_view(page);
    page->show_exclusively();
    for (WIDGET* chooser : { top_widget, bottom_widget })
        if (chooser)
            chooser->set_property(SELECTION, TYPED_VALUE(selected));
    if (const EVENT* held = changed_link.get_event()) {
        PROPERTY_VALUE_LIST merged;
        merged.merge(*held);
        merged.set(SELECTION, TYPED_VALUE(selected));
        merged.set(ID, TYPED_VALUE(selected));
        merged.set(TITLE, title);
        EVENT event(merged, 0);
        send_event_to_target(event);
    }
}

void MULTI_BOX::select_by_id(uint32_t page_id)
{
    if (!contents_container || !items_holder)
        return;
    WIDGET* page = items_holder->find_child(page_id);
    if (!page)
        return;
    if (page->get_property_value(ITEM_DISABLED).as_bool())
        select_nth(0);
    else
        show_page(page);
}

void MULTI_BOX::select_nth(int32_t n)
{
    // A box built without a list (fewer than two pages, or no chooser)
    // has nothing to count.
    if (!contents_container || !items_holder || item_source.is_empty())
        return;
    int32_t remaining = n;
    for (int32_t i = 0; i < item_source->item_count(); ++i) {
        MENU_ITEM* entry = item_source->get_item(i);
        if (!entry || entry->get_bool(four_char_code("disa")) || entry->get_bool(four_char_code("hidn")))
            continue;
        if (remaining-- == 0) {
            show_page(items_holder->find_child(entry->get_item_id()));
            return;
        }
    }
}

void MULTI_BOX::set_page_flag(uint32_t page_id, PROPERTY_CODE code, bool value)
{
    if (contents_container && items_holder) {
        for (int32_t i = 0; i < items_holder->child_count(); ++i)
            if (WIDGET* page = items_holder->child_at(i); page && page->get_id() == page_id)
                page->set_property(code, TYPED_VALUE(value));
        rebuild_item_list();
        if (selected != NO_ID)
            select_by_id(selected);
        else
            select_nth(0);
        return;
    }
    if (WIDGET* page = find_child(page_id))
        page->set_property(code, TYPED_VALUE(value));
}

void MULTI_BOX::on_chooser_select(EVENT& message)
{
    EVENT changed(four_char_code("mbch"), 0);
    changed.add(four_char_code("info"), TYPED_VALUE(get_id()));
    changed.add(four_char_code("oldS"), TYPED_VALUE(selected));
    select_by_id(message.get(SELECTION).as_unsigned_long());
    changed.add(SELECTION, TYPED_VALUE(selected));
    handle_event(changed);
}

// [SECTION] Messages and properties

bool MULTI_BOX::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        build();
        break;
    case four_char_code("mbse"): on_chooser_select(event); return true;
    case four_char_code("mbrv"):
        if (CONTAINER* holder = contents())
            update_view(holder->find_child(selected));
        return true;
    }
    return GROUP_BOX::handle_message(id, event);
}

bool MULTI_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ITEMS:
        if (item_source.is_empty())
            return false;
        value = item_source->as_value();
        return true;
    case four_char_code("chev"): return changed_link.get_property(code, value);
    case SELECTED_PAGE:
    case STATE: value = TYPED_VALUE(selected); return true;
    }
    return GROUP_BOX::get_property(code, value);
}

bool MULTI_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (changed_link.set_property(code, value))
        return true;
    auto class_of = [&](const TYPED_VALUE& given) { return find_class_info(given, four_char_code("widg")); };
    switch (code) {
    case TOP_KIND: top_kind = class_of(value); return true;
    case TOP_LAYOUT: {
        LAYOUT_FLAGS flags;
        flags.from_typed_value(value);
        top_layout = flags.get_bits();
        return true;
    }
    case TOP_PROPERTIES: top_properties = value.as_property_list(); return true;
    case BOTTOM_KIND: bottom_kind = class_of(value); return true;
    case BOTTOM_LAYOUT: {
        LAYOUT_FLAGS flags;
        flags.from_typed_value(value);
        bottom_layout = flags.get_bits();
        return true;
    }
    case BOTTOM_PROPERTIES: bottom_properties = value.as_property_list(); return true;
    case CONTENTS_KIND: contents_kind = class_of(value); return true;
    case VIEW_KIND: view_kind = class_of(value); return true;
    case DEFAULT_ITEM: default_item = value.as_unsigned_long(); return true;
    case SELECTED_PAGE:
    case STATE:
        // Once built, only a page found is selected: an unknown id leaves
        // the shown page and its id alone.
        if (!items_holder)
            selected = value.as_unsigned_long();
        else
            select_by_id(value.as_unsigned_long());
        return true;
    case ITEM_DISABLED: set_page_flag(value.as_unsigned_long(), ITEM_DISABLED, true); return true;
    case ITEM_ENABLED: set_page_flag(value.as_unsigned_long(), ITEM_DISABLED, false); return true;
    case ITEM_HIDDEN: set_page_flag(value.as_unsigned_long(), ITEM_HIDDEN, true); return true;
    case ITEM_VISIBLE: set_page_flag(value.as_unsigned_long(), ITEM_HIDDEN, false); return true;
    case TITLE:
        if (contents_container && contents_container != this)
            return contents_container->set_property(code, value);
        break;
    }
    return GROUP_BOX::set_property(code, value);
}
