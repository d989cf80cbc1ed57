/*
 * Holds the user's filters in memory and mirrors them to a file. The methods that hand out or
 * change filters call load first, which fills the list once; changes are made to the list and then
 * passed to write. What load finds also decides whether write may touch the file: a non-empty
 * file_kept blocks it until forget clears both. Filters go in and out as copies made by
 * append_copy, except that get_list lends the list itself.
 */
#include "database/editor/filters/saved_filters.h"

#include "tqos/filters/filter.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/utf8.h"
#include "tqos/platform/files.h"
#include "tqos/properties/class_registry.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/result_code.h"
#include "tqos/system/standard_folders.h"

#include <memory>

namespace {

// Copies of filters, each made through its own class record: a plain copy
// keeps names as they are, unlike FILTER_LIST::add_copies.
void append_copy(FILTER_LIST& to, const FILTER& source)
{
    std::unique_ptr<PERSISTENT> object(source.get_class_info().create_instance());
    // Checked while the unique_ptr still owns the object, so one that is no FILTER is deleted on
    // return and nothing is added.
    auto* copy = dynamic_cast<FILTER*>(object.get());
    if (!copy)
        return;
    object.release();
    copy->copy_from(source);
    to.add(copy);
}

// The damaged file moves aside under the first name not taken (one that
// cannot be looked at may be); the name it got, empty when it could not be
// moved.
STRING set_damaged_file_aside(FOLDER& folder, const SYMBOL& type)
{
    const FILE_NAME original(SAVED_FILTERS::FILE_NAME_TEXT);
    // Tries the plain name, then " 2" up to " 999"; with all of them taken the result is empty, as
    // for a failed move.
    for (int32_t attempt = 1; attempt < 1000; ++attempt) {
        STRING name(SAVED_FILTERS::DAMAGED_NAME_TEXT);
        if (attempt > 1) {
            name.append_char(u' ');
            name += STRING(attempt);
        }
        // Anything but a clear NO counts as taken, so a failed look can't lead to a rename onto an
        // existing file.
        if (folder.look_for_file(FILE_NAME(name), type) != PLATFORM_LOOK::NO)
            continue;
        const STRING original_path = folder.get_file_path(original, type);
        const STRING damaged_path = folder.get_file_path(FILE_NAME(name), type);
        if (!platform_rename(original_path.view(), damaged_path.view()))
            return STRING();
        return name;
    }
    return STRING();
}

} // namespace

SAVED_FILTERS& SAVED_FILTERS::get()
{
    static SAVED_FILTERS saved;
    return saved;
}

SYMBOL SAVED_FILTERS::file_type()
{
    return SYMBOL(".flt");
}

FOLDER SAVED_FILTERS::folder()
{
    return FOLDER(SYMBOL("user_folder"));
}

SAVED_FILTERS::SAVED_FILTERS() = default;

// Defaulted here because destroying the unique_ptr needs the complete FILTER_LIST type.
SAVED_FILTERS::~SAVED_FILTERS() = default;

const FILTER_LIST& SAVED_FILTERS::get_list()
{
    load();
    return *list;
}

// Destroys the list, so a reference from get_list dangles afterwards, and filters that were never
// written are lost.
void SAVED_FILTERS::forget()
{
    list.reset();
    file_kept = STRING();
}

void SAVED_FILTERS::load()
{
    if (list)
        return;
    // Set before any reading: a failed load leaves an empty list, not a null one, and the next
    // call returns early without repeating the warning.
    list = std::make_unique<FILTER_LIST>();
    FOLDER user = folder();
    const SYMBOL type = file_type();
    STRING path;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK there = user.look_for_file(FILE_NAME(FILE_NAME_TEXT), type, path, info);
    if (there == PLATFORM_LOOK::NO)
        return;
    // A file that cannot be looked at is no missing one: it stays, and is
    // never written over.
    if (there == PLATFORM_LOOK::FAILED) {
        file_kept = STRING("the file could not be looked at (");
        file_kept += STRING(text_with_paths_from_native(info.failure_reason).c_str());
        file_kept += STRING(") and is kept as it is");
        STRING message("The saved filters could not be read: ");
        message += file_kept;
        report_error(/*warning=*/true, &message, NO_ERROR_CODE);
        return;
    }
    // Read into a separate list, so that filters from a file that fails partway never reach the
    // saved ones.
    FILTER_LIST read;
    STRING error;
    if (read_filter_file(user, STRING(FILE_NAME_TEXT), type, read, error)) {
        list->take_filters_of(read);
        return;
    }
    // Never written over: a later save makes a new file beside it.
    const STRING aside = set_damaged_file_aside(user, type);
    // With the file still under its own name, a save would replace it; the reason stored here
    // makes write refuse.
    if (aside.is_empty())
        file_kept = STRING("the damaged file could not be set aside and is kept as it is");
    STRING message("The saved filters could not be read");
    if (!aside.is_empty()) {
        message += STRING(" and were set aside as \"");
        message += aside;
        message += STRING("\"");
    }
    message += STRING(": ");
    message += error;
    report_error(/*warning=*/true, &message, NO_ERROR_CODE);
}

// Classes are compared by the address of their record, so a filter of a derived class with its own
// record is not included.
FILTER_LIST* SAVED_FILTERS::copy_filters_of(const PERSISTENT_CLASS_INFO& info)
{
    load();
    auto* copies = new FILTER_LIST;
    for (int32_t i = 0; i < list->get_count(); ++i)
        if (const FILTER* filter = list->get(i); filter && &filter->get_class_info() == &info)
            append_copy(*copies, *filter);
    return copies;
}

FILTER_LIST* SAVED_FILTERS::copy_all()
{
    load();
    auto* copies = new FILTER_LIST;
    for (int32_t i = 0; i < list->get_count(); ++i)
        if (const FILTER* filter = list->get(i))
            append_copy(*copies, *filter);
    return copies;
}

bool SAVED_FILTERS::keep(const FILTER& filter, const STRING& name, STRING& kept_name, STRING& error)
{
    load();
    append_copy(*list, filter);
    // The copy just added is the last in the list.
    FILTER* kept = list->get(list->get_count() - 1);
    if (!kept || kept == nullptr)
        return false;
    kept->set_name(name);
    kept->set_flags(uint8_t((kept->get_flags() | FILTER::EDITABLE) & ~FILTER::MODIFIED));
    // Runs after set_name, since it may change that name; kept_name is therefore read only
    // afterwards.
    list->make_name_unique(kept);
    kept_name = kept->get_name();
    return write(error);
}

bool SAVED_FILTERS::replace_with(const FILTER_LIST& contents, STRING& error)
{
    load();
    // Given its own list, clearing would destroy the source before it was copied, so the list is
    // only written.
    if (&contents == list.get())
        return write(error);
    list->clear(/*delete_elements=*/true, /*free=*/true);
    for (int32_t i = 0; i < contents.get_count(); ++i)
        if (const FILTER* filter = contents.get(i))
            append_copy(*list, *filter);
    return write(error);
}

bool SAVED_FILTERS::write(STRING& error)
{
    // The caller's change stays in memory even when refused here; the error reads "saved filters:
    // " followed by the reason.
    if (!file_kept.is_empty()) {
        error = STRING(FILE_NAME_TEXT);
        error += STRING(": ");
        error += file_kept;
        return false;
    }
    FOLDER user = folder();
    return write_filter_file(user, STRING(FILE_NAME_TEXT), file_type(), *list, error);
}
