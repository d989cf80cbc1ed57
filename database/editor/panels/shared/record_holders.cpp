/*
 * Shows and edits the two holder groups, appearances and goals, through one set of code indexed by
 * kind. on_message finds the kind an id belongs to, stores the change through that kind's setters
 * and then refreshes the group from records looked up again. The `linked` flags are kept apart
 * from the record, because a box may be ticked before a person is picked. take_flags sets them
 * from the record, so it has to run when another record is shown, before refresh.
 */
#include "database/editor/panels/shared/record_holders.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/record_types.h"
#include "database/code/database_table.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"


using namespace widget_property;

namespace {

// Places of the three text boxes in each row of TEXT_IDS and `texts`.
constexpr int32_t FIRST_NAME = 0;
constexpr int32_t SECOND_NAME = 1;
constexpr int32_t COUNT = 2;

} // namespace

// Rows follow the order of KIND. The fourth id, the select event, repeats the label's, and the
// last field 0 leaves a double click in the list without a page to open.
const LINKED_RECORD_IDS RECORD_HOLDERS::GROUPS[KIND_COUNT] = {
    { four_char_code("mapv"), four_char_code("mapp"), four_char_code("maob"), four_char_code("mapp"), 0 },
    { four_char_code("mgov"), four_char_code("mgop"), four_char_code("moob"), four_char_code("mgop"), 0 },
};

const uint32_t RECORD_HOLDERS::TEXT_IDS[KIND_COUNT][3] = {
    { four_char_code("mafn"), four_char_code("masn"), four_char_code("maap") },
    { four_char_code("mgfn"), four_char_code("mgsn"), four_char_code("mggo") },
};

// Both tables are kept by reference, so they must outlive this object.
RECORD_HOLDERS::RECORD_HOLDERS(const SETTERS (&setters)[KIND_COUNT], const uint32_t (&list_tags)[KIND_COUNT])
    : setters(setters), list_tags(list_tags)
{
}

// Label ids are covered too, being the select events. The chooser buttons count as own events here
// although on_message answers false for them, so a caller has to handle them itself.
bool RECORD_HOLDERS::is_own_event(uint32_t id)
{
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
        if (id == GROUPS[kind].box || id == GROUPS[kind].button || id == GROUPS[kind].select_event)
            return true;
        for (const uint32_t text : TEXT_IDS[kind])
            if (id == text)
                return true;
    }
    return false;
}

STARTING_PLAYER_RECORD_INFO* RECORD_HOLDERS::records_of(DATABASE_RECORD& record)
{
    // Stays null for a record that is neither club nor nation, and the cast at the end turns null
    // into null. With create false, merely looking adds nothing to the record.
    TRANSFER_INFO* info = nullptr;
    if (auto* club = dynamic_cast<CLUB*>(&record))
        info = club->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/false, -1);
    else if (auto* nation = dynamic_cast<NATION*>(&record))
        info = nation->find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/false, -1);
    return dynamic_cast<STARTING_PLAYER_RECORD_INFO*>(info);
}

PERSON* RECORD_HOLDERS::find_holder(const STARTING_PLAYER_RECORD_INFO* records, KIND kind)
{
    const DATABASE_TABLE_BASE* people = find_table(RECORD_TYPE_PERSON);
    if (!records || !people)
        return nullptr;
    // The field holds a person's unique id, not a place in the table; a negative one means no
    // holder. An id the table does not know gives null as well.
    const int32_t id = kind == APPEARANCES ? records->appearances_holder_id : records->goals_holder_id;
    return id < 0 ? nullptr : dynamic_cast<PERSON*>(people->find_record_by_id(id));
}

void RECORD_HOLDERS::take_flags(const STARTING_PLAYER_RECORD_INFO* records)
{
    // Only a person who is really found sets the flag, so a stored id without a record shows as
    // not linked.
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind)
        linked[kind] = find_holder(records, KIND(kind)) != nullptr;
}

DATA_ITEM_LIST* RECORD_HOLDERS::get_list(KIND kind)
{
    // A null answer is not final: the next call asks the editor again.
    if (!lists[kind])
        lists[kind] = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, list_tags[kind]);
    return lists[kind];
}

bool RECORD_HOLDERS::on_message(CONTAINER& page, RECORD_CHOOSER& chooser, DATABASE_RECORD& record,
    STARTING_PLAYER_RECORD_INFO* (*find_records)(DATABASE_RECORD&), uint32_t id, const EVENT& event)
{
    DATABASE_EDITOR* editor = get_database_editor();
    for (int32_t index = 0; index < KIND_COUNT; ++index) {
        const KIND kind = KIND(index);
        const SETTERS& store = setters[kind];
        if (id == GROUPS[kind].box) {
            // The flag follows the box at once. A tick stores nothing by itself; the refresh below
            // then shows the chooser button and notes the offer.
            linked[kind] = event.get(VALUE).as_bool();
            // -1 is the unlinked value, matching the negative test in find_holder.
            TYPED_VALUE none(int32_t(-1));
            // A tick that only offered its chooser takes nothing away: the
            // holder's setter records even an unchanged value.
            if (!linked[kind] && find_holder(find_records(record), kind))
                store.holder(*editor, &record, &none, true);
        } else if (id == GROUPS[kind].select_event) {
            // The event carries the row's record as a place in the person table. A negative or
            // unknown one stores nothing, and the group is only refreshed.
            const int32_t picked = event.get(SELECTION).as_long();
            auto* person = dynamic_cast<PERSON*>(picked >= 0 ? editor->find_record(RECORD_TYPE_PERSON, picked) : nullptr);
            if (person) {
                // The names first, then the id: one step for the user.
                EDIT_GROUP_MARKER step(editor->get_history(), /*record=*/true);
                if (const PERSON_NAME* first = person->get_first_name()) {
                    TYPED_VALUE text(first->get_name());
                    store.first_name(*editor, &record, &text, true);
                }
                if (const PERSON_NAME* second = person->get_second_name()) {
                    TYPED_VALUE text(second->get_name());
                    store.second_name(*editor, &record, &text, true);
                }
                // The pick came as a table place, but the record keeps the unique id, which
                // find_holder looks up.
                TYPED_VALUE unique_id(person->get_unique_id());
                store.holder(*editor, &record, &unique_id, true);
                // From here the refresh shows the person as the link and greys the name boxes.
                linked[kind] = true;
            }
        } else if (id == TEXT_IDS[kind][FIRST_NAME] || id == TEXT_IDS[kind][SECOND_NAME]) {
            TYPED_VALUE text(event.get(TEXT).as_string());
            (id == TEXT_IDS[kind][FIRST_NAME] ? store.first_name : store.second_name)(*editor, &record, &text, true);
        } else if (id == TEXT_IDS[kind][COUNT]) {
            // The setters read a count as a signed 16-bit number: one above
            // SHORT_HIGH would make no entry where there is none yet.
            store_typed_number(&record, store.count, event.get(TEXT).as_string(), 0, SHORT_HIGH);
        } else {
            // Not an id of this kind; the next kind is tried, and after the last the answer is
            // false.
            continue;
        }
        // Looked up after the setters ran, as a pointer taken before them could be null where the
        // change has just made the records. The answer is that of refresh, not a plain true.
        return refresh(page, chooser, kind, find_records(record));
    }
    return false;
}

bool RECORD_HOLDERS::refresh(
    CONTAINER& page, RECORD_CHOOSER& chooser, KIND kind, const STARTING_PLAYER_RECORD_INFO* records)
{
    // The flag and the person may disagree: ticked with nobody found is the offer state, which the
    // chooser is told of here. The answer is not used, so a page lacking one of these widgets
    // still gets its names and count.
    refresh_linked_record(page, chooser, widgets[kind], GROUPS[kind], linked[kind], find_holder(records, kind),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_PERSON>);
    const bool appearances = kind == APPEARANCES;
    // In the order of FIRST_NAME and SECOND_NAME, which index it below; both are empty when the
    // record has no player records.
    const STRING names[] = {
        records ? (appearances ? records->appearances_first_name : records->goals_first_name) : STRING(),
        records ? (appearances ? records->appearances_second_name : records->goals_second_name) : STRING(),
    };
    // A linked holder's names are his own.
    for (const int32_t part : { FIRST_NAME, SECOND_NAME }) {
        WIDGET* box = texts[kind][part].find(page, TEXT_IDS[kind][part]);
        if (!box)
            continue;
        // Follows the flag, not the person, so the boxes grey as soon as the tick is given, before
        // anyone is picked.
        box->set_property(DISABLED, TYPED_VALUE(linked[kind]));
        set_widget_text(box, names[part]);
    }
    // Only the count box decides the answer; an absent name box was simply passed over.
    WIDGET* count_box = texts[kind][COUNT].find(page, TEXT_IDS[kind][COUNT]);
    if (!count_box)
        return false;
    // A refused text gives way to the stored count, 0 included.
    return set_widget_text(count_box, STRING(int32_t(records ? (appearances ? records->appearances : records->goals) : 0)));
}
