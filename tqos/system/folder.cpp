#include "tqos/system/folder.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/system/file_stream.h"
#include "tqos/text/chunk_parser.h"

#include <string>

// Index:
//   [SECTION] Names and paths
//   [SECTION] Containers
//   [SECTION] BASE_FOLDER
//   [SECTION] FOLDER: identity and moving
//   [SECTION] FOLDER: files
//   [SECTION] FOLDER: listing
//   [SECTION] FOLDER: description and persistence
//   [SECTION] Clearing a folder
//   [SECTION] Standard folders

static constexpr PROPERTY_CODE FOLDER_LOCATION_PROPERTY = four_char_code("floc");

// [SECTION] Names and paths

static STRING string_of(const std::u16string& text)
{
    return STRING(text.data(), int32_t(text.size()));
}

static bool ends_with_separator(const STRING& text)
{
    return !text.is_empty() && text.char_at(text.get_length() - 1) == u'/';
}

static STRING without_trailing_separators(const STRING& text)
{
    int32_t length = text.get_length();
    while (length > 1 && text.char_at(length - 1) == u'/')
        --length;
    return text.left(length);
}

// The extensions that name a kind of entry rather than an ending.
static bool adds_no_extension(const SYMBOL& extension)
{
    const STRING& name = extension.name();
    return name == "*" || name == "fold" || name == "file";
}

// A name, or a name with folders before it ("screens/editor"), that stays
// inside the folder: not empty, no null unit (it would end the name early at
// the system's edge) and no "." or ".." part.
static bool is_name_inside_folder(const STRING& relative)
{
    if (relative.is_empty() || relative.find_char(0, u'\0') < relative.get_length())
        return false;
    int32_t start = 0;
    while (start <= relative.get_length()) {
        int32_t end = relative.find_char(start, u'/');
        const STRING part = relative.substring(start, end - 1);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Looks for the relative name in the folder (the path with its trailing
// "/"), into `found` and `info`: where a part of the name does not exist
// exactly, the entry whose name differs from it only in case is taken. NO
// when an entry is missing; the parts from it on keep the name as given.
// FAILED when the system could not look at a part or at the names of the
// folder it stands in: the name as given, and the reason in `info`.
static PLATFORM_LOOK look_with_real_names(
    const STRING& folder_path, const STRING& relative, STRING& found, PLATFORM_FILE_INFO& info)
{
    found = folder_path + relative;
    const PLATFORM_LOOK exact = platform_look_at(found.view(), info);
    if (exact != PLATFORM_LOOK::NO)
        return exact;
    STRING resolved = folder_path;
    PLATFORM_LOOK look = PLATFORM_LOOK::YES;
    bool found_by_scan = false;
    int32_t start = 0;
    while (start < relative.get_length()) {
        const int32_t end = relative.find_char(start, u'/');
        const STRING part = relative.substring(start, end - 1);
        if (!part.is_empty()) {
            STRING candidate = resolved + part;
            // Below a part that is not there nothing is.
            if (look == PLATFORM_LOOK::YES) {
                found_by_scan = false;
                look = platform_look_at(candidate.view(), info);
                if (look == PLATFORM_LOOK::NO) {
                    // What failed then is the folder's look or listing, not
                    // the file's: the words name the folder.
                    std::u16string real;
                    std::string why;
                    look = platform_find_name_ignoring_case(resolved.view(), part.view(), real, why);
                    found_by_scan = look == PLATFORM_LOOK::YES;
                    if (found_by_scan)
                        candidate = resolved + string_of(real);
                    if (look == PLATFORM_LOOK::FAILED) {
                        const STRING typed = without_trailing_separators(resolved);
                        info.failure_reason = "the folder " + text_with_paths_to_native(typed.view()) + " " + why;
                        info.folder_failed = true;
                    }
                }
                if (look == PLATFORM_LOOK::FAILED)
                    return look;
            }
            resolved = candidate;
        }
        if (end < relative.get_length() && !ends_with_separator(resolved))
            resolved += u'/';
        start = end + 1;
    }
    found = resolved;
    if (look != PLATFORM_LOOK::YES)
        return PLATFORM_LOOK::NO;
    // What stands under the real name.
    return found_by_scan ? platform_look_at(found.view(), info) : look;
}

// [SECTION] Containers

BASE_FILE_CONTAINER::~BASE_FILE_CONTAINER() = default;
FILE_INPUT_CONTAINER::~FILE_INPUT_CONTAINER() = default;
FILE_OUTPUT_CONTAINER::~FILE_OUTPUT_CONTAINER() = default;
BASE_INPUT_FOLDER::~BASE_INPUT_FOLDER() = default;
BASE_OUTPUT_FOLDER::~BASE_OUTPUT_FOLDER() = default;
FILE_DESC_LIST::~FILE_DESC_LIST() = default;

REFERENCE_COUNTER<INPUT_STREAM> FILE_INPUT_CONTAINER::open_raw_input_stream(const FILE_NAME&, const SYMBOL&, bool,
    FILE_MODE)
{
    return {};
}

RESULT_CODE FILE_OUTPUT_CONTAINER::create_folder(const FILE_NAME&, bool)
{
    return RESULT_CODE::FAILURE;
}

REFERENCE_COUNTER<OUTPUT_STREAM> FILE_OUTPUT_CONTAINER::open_raw_output_stream(const FILE_NAME&, const SYMBOL&,
    bool, FILE_MODE)
{
    return {};
}

FILE_DESC::FILE_DESC() = default;
FILE_DESC::FILE_DESC(const FILE_DESC&) = default;
FILE_DESC& FILE_DESC::operator=(const FILE_DESC&) = default;
FILE_DESC::~FILE_DESC() = default;

// [SECTION] BASE_FOLDER

BASE_FOLDER::~BASE_FOLDER() = default;

// A stream that did not open is released here, and so deleted.
template <typename HANDLE_TYPE, typename STREAM_TYPE>
static REFERENCE_COUNTER<HANDLE_TYPE> handle_if_open(STREAM_TYPE* stream)
{
    const REFERENCE_COUNTER<STREAM_TYPE> own(stream);
    if (!stream->is_open())
        return {};
    return REFERENCE_COUNTER<HANDLE_TYPE>(own);
}

REFERENCE_COUNTER<INPUT_STREAM> BASE_FOLDER::open_input_stream(const FILE_NAME& name, const SYMBOL& extension,
    FILE_MODE mode, uint16_t version)
{
    return handle_if_open<INPUT_STREAM>(new FILE_INPUT_STREAM(*this, name, extension, mode, version));
}

REFERENCE_COUNTER<INPUT_STREAM> BASE_FOLDER::open_raw_input_stream(const FILE_NAME& name, const SYMBOL& extension,
    bool native_order, FILE_MODE mode)
{
    return handle_if_open<INPUT_STREAM>(new RAW_FILE_INPUT_STREAM(*this, name, extension, native_order, mode));
}

REFERENCE_COUNTER<OUTPUT_STREAM> BASE_FOLDER::open_output_stream(const FILE_NAME& name, const SYMBOL& extension,
    FILE_MODE mode, uint16_t version)
{
    return handle_if_open<OUTPUT_STREAM>(new FILE_OUTPUT_STREAM(*this, name, extension, mode, version));
}

REFERENCE_COUNTER<OUTPUT_STREAM> BASE_FOLDER::open_raw_output_stream(const FILE_NAME& name,
    const SYMBOL& extension, bool native_order, FILE_MODE mode)
{
    return handle_if_open<OUTPUT_STREAM>(new RAW_FILE_OUTPUT_STREAM(*this, name, extension, native_order, mode));
}

REFERENCE_COUNTER<REPLACING_FILE_OUTPUT_STREAM> BASE_FOLDER::open_replacing_output_stream(const FILE_NAME& name,
    const SYMBOL& extension, FILE_MODE mode, uint16_t version)
{
    return handle_if_open<REPLACING_FILE_OUTPUT_STREAM>(
        new REPLACING_FILE_OUTPUT_STREAM(*this, name, extension, mode, version));
}

class FILE_DESC_NAME_SORTER final : public SORTER<FILE_DESC*> {
public:
    int compare(FILE_DESC* const* a, FILE_DESC* const* b) override
    {
        return (*a)->name.compare((*b)->name, /*case_sensitive=*/false);
    }
};

RESULT_CODE BASE_FOLDER::get_entries(const SYMBOL& filter, FILE_DESC_LIST* list, bool append, bool include_hidden)
{
    if (!list)
        return RESULT_CODE::FAILURE;
    if (!append)
        list->clear(/*delete_elements=*/true, /*free_memory=*/true);
    const RESULT_CODE result = list_entries(filter, list, include_hidden);
    if (succeeded(result) && list->get_count() >= 2) {
        FILE_DESC_NAME_SORTER sorter;
        list->sort(sorter);
    }
    return result;
}

bool BASE_FOLDER::follow_relative_path(const STRING& relative_path, bool create)
{
    ITEM_PARSER parser(u'/');
    bool first = true;
    while (relative_path.parse_with(parser)) {
        const FILE_NAME part = parser.get_chunk();
        const bool is_first = first;
        first = false;
        if (part.is_empty()) {
            // A leading "/" starts at the top of the file system.
            if (is_first && !succeeded(set_path(STRING("/"))))
                return false;
            continue;
        }
        if (part.equals_c_string("."))
            continue;
        if (part.equals_c_string("..")) {
            if (!succeeded(go_to_parent()))
                return false;
            continue;
        }
        const RESULT_CODE result = create ? create_folder(part, /*enter=*/true) : enter_folder(part);
        if (!succeeded(result))
            return false;
    }
    return true;
}

// [SECTION] FOLDER: identity and moving

FOLDER::FOLDER()
{
    get_application_folder_path(path);
}

FOLDER::FOLDER(const SYMBOL& standard_folder)
{
    initialise_standard_folders();
    set_location(standard_folder);
}

FOLDER::FOLDER(const STRING& new_path)
{
    set_path(new_path);
}

FOLDER::FOLDER(const FOLDER& other) : path(other.path), location(other.location) { }

FOLDER& FOLDER::operator=(const FOLDER& other)
{
    copy_location(other);
    return *this;
}

FOLDER::~FOLDER() = default;

PLATFORM_LOOK FOLDER::is_same_folder(const FOLDER& other, std::string& reason) const
{
    if (same_path(other))
        return PLATFORM_LOOK::YES;
    PLATFORM_FILE_INFO infos[2];
    const FOLDER* const folders[2] = { this, &other };
    for (int32_t i = 0; i < 2; ++i) {
        const PLATFORM_LOOK look = platform_look_at(folders[i]->path.view(), infos[i]);
        if (look == PLATFORM_LOOK::FAILED) {
            const STRING typed = folders[i]->get_typed_path();
            reason = "the folder " + text_with_paths_to_native(typed.view()) + " could not be looked at: "
                + infos[i].failure_reason;
            return look;
        }
        if (look == PLATFORM_LOOK::NO || !infos[i].exists)
            return PLATFORM_LOOK::NO;
    }
    const bool same = infos[0].device == infos[1].device && infos[0].inode == infos[1].inode;
    return same ? PLATFORM_LOOK::YES : PLATFORM_LOOK::NO;
}

void FOLDER::copy_location(const FOLDER& other)
{
    location = other.location;
    path = other.path;
}

STRING FOLDER::get_name() const
{
    if (path.is_empty())
        return string_of(platform_computer_name());
    const STRING trimmed = without_trailing_separators(path);
    if (trimmed == "/")
        return trimmed;
    return trimmed.mid(trimmed.find_last_char(trimmed.get_length() - 1, u'/') + 1);
}

STRING FOLDER::get_path_from_root() const
{
    STRING text = string_of(platform_computer_name());
    if (path.is_empty())
        return text;
    const STRING trimmed = without_trailing_separators(path);
    if (!trimmed.view().starts_with(u"/"))
        text += u'/';
    text += trimmed;
    return text;
}

STRING FOLDER::get_typed_path() const
{
    return without_trailing_separators(path);
}

STRING FOLDER::child_path(const FILE_NAME& name) const
{
    // At the root the only entry is the top folder.
    if (path.is_empty())
        return name.equals_c_string("/") ? STRING("/") : STRING();
    if (!is_name_inside_folder(name))
        return STRING();
    // A look that fails keeps the name as given: what is done with the
    // path then meets the system's own answer.
    STRING found;
    PLATFORM_FILE_INFO info;
    (void)look_with_real_names(path, name, found, info);
    return found;
}

static STRING as_folder_path(const STRING& entry_path)
{
    return ends_with_separator(entry_path) ? entry_path : entry_path + u'/';
}

RESULT_CODE FOLDER::enter_folder(const FILE_NAME& name)
{
    const STRING candidate = child_path(name);
    if (candidate.is_empty() || !platform_is_folder(candidate.view()))
        return RESULT_CODE::FAILURE;
    path = as_folder_path(candidate);
    return RESULT_CODE::SUCCESS;
}

RESULT_CODE FOLDER::go_to_parent()
{
    if (path.is_empty())
        return RESULT_CODE::FAILURE;
    const STRING trimmed = without_trailing_separators(path);
    if (trimmed == "/") {
        path = STRING();
        return RESULT_CODE::SUCCESS;
    }
    const int32_t slash = trimmed.find_last_char(trimmed.get_length() - 1, u'/');
    if (slash < 0)
        return RESULT_CODE::FAILURE; // a relative path has no parent to go to
    const STRING candidate = trimmed.left(slash + 1);
    if (!platform_is_folder(candidate.view()))
        return RESULT_CODE::FAILURE;
    path = candidate;
    return RESULT_CODE::SUCCESS;
}

RESULT_CODE FOLDER::set_path(const STRING& new_path)
{
    path = new_path;
    if (path.is_empty())
        return RESULT_CODE::SUCCESS; // the root always exists
    if (!ends_with_separator(path))
        path += u'/';
    return result_of(platform_is_folder(path.view()));
}

RESULT_CODE FOLDER::create_folder(const FILE_NAME& name, bool enter)
{
    STRING unused;
    return create_folder(name, enter, unused);
}

// The words for a name that names no entry of the folder (one leaving it,
// or any name at the root of the computer, where nothing is made).
static const char* const NO_ENTRY_HERE = "the name cannot name an entry of this folder";

RESULT_CODE FOLDER::create_folder(const FILE_NAME& name, bool enter, STRING& reason)
{
    const STRING candidate = child_path(name);
    if (candidate.is_empty()) {
        reason = NO_ENTRY_HERE;
        return RESULT_CODE::FAILURE;
    }
    // A folder that cannot be looked at is not made over: whatever stands
    // there stays.
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK look = platform_look_at(candidate.view(), info);
    if (look == PLATFORM_LOOK::FAILED) {
        reason = STRING(text_with_paths_from_native(info.failure_reason).c_str());
        return RESULT_CODE::FAILURE;
    }
    std::string why;
    if (!info.is_folder && !platform_create_folder(candidate.view(), &why) && !platform_is_folder(candidate.view())) {
        reason = STRING(text_with_paths_from_native(why).c_str());
        return RESULT_CODE::FAILURE;
    }
    if (enter)
        path = as_folder_path(candidate);
    return RESULT_CODE::SUCCESS;
}

// [SECTION] FOLDER: files

STRING FOLDER::get_file_path(const FILE_NAME& name, const SYMBOL& extension) const
{
    STRING file_path;
    PLATFORM_FILE_INFO info;
    (void)look_for_file(name, extension, file_path, info);
    return file_path;
}

PLATFORM_LOOK FOLDER::look_for_file(
    const FILE_NAME& name, const SYMBOL& extension, STRING& file_path, PLATFORM_FILE_INFO& info) const
{
    info = PLATFORM_FILE_INFO();
    STRING relative = name;
    if (!adds_no_extension(extension))
        relative += extension.name();
    if (path.is_empty() || !is_name_inside_folder(relative)) {
        file_path = STRING();
        return PLATFORM_LOOK::NO;
    }
    return look_with_real_names(path, relative, file_path, info);
}

PLATFORM_LOOK FOLDER::look_for_file(const FILE_NAME& name, const SYMBOL& extension) const
{
    STRING file_path;
    PLATFORM_FILE_INFO info;
    return look_for_file(name, extension, file_path, info);
}

RESULT_CODE FOLDER::find_file(const FILE_NAME& name, const SYMBOL& extension) const
{
    return result_of(look_for_file(name, extension) == PLATFORM_LOOK::YES);
}

RESULT_CODE FOLDER::delete_file(const FILE_NAME& name, const SYMBOL& extension)
{
    STRING unused;
    return delete_file(name, extension, unused);
}

RESULT_CODE FOLDER::delete_file(const FILE_NAME& name, const SYMBOL& extension, STRING& reason)
{
    STRING file_path;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK look = look_for_file(name, extension, file_path, info);
    if (file_path.is_empty()) {
        reason = NO_ENTRY_HERE;
        return RESULT_CODE::FAILURE;
    }
    // What cannot be looked at is not removed: it might be a folder.
    if (look == PLATFORM_LOOK::FAILED) {
        reason = STRING(text_with_paths_from_native(info.failure_reason).c_str());
        return RESULT_CODE::FAILURE;
    }
    std::string why;
    const bool removed = info.is_folder && !info.is_link ? platform_remove_folder(file_path.view(), &why)
                                                         : platform_delete_file(file_path.view(), &why);
    if (!removed)
        reason = STRING(text_with_paths_from_native(why).c_str());
    return result_of(removed);
}

RESULT_CODE FOLDER::delete_folder(const FILE_NAME& name)
{
    const STRING folder_path = child_path(name);
    if (folder_path.is_empty() || folder_path == "/")
        return RESULT_CODE::FAILURE;
    return result_of(platform_remove_folder(folder_path.view()));
}

RESULT_CODE FOLDER::copy_file(const FILE_NAME& name, const SYMBOL& extension, const FILE_NAME& destination_name,
    const SYMBOL& destination_extension, const FOLDER& destination) const
{
    STRING ignored;
    return copy_file(name, extension, destination_name, destination_extension, destination, ignored);
}

RESULT_CODE FOLDER::copy_file(const FILE_NAME& name, const SYMBOL& extension, const FILE_NAME& destination_name,
    const SYMBOL& destination_extension, const FOLDER& destination, STRING& reason) const
{
    STRING from;
    STRING to;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK source = look_for_file(name, extension, from, info);
    std::string why;
    if (source == PLATFORM_LOOK::FAILED)
        why = describe_look_failure(info);
    else if (source == PLATFORM_LOOK::NO)
        why = from.is_empty() ? NO_ENTRY_HERE : describe_open_fault(FILE_OPEN_FAULT::MISSING);
    else if (destination.look_for_file(destination_name, destination_extension, to, info) == PLATFORM_LOOK::FAILED)
        why = describe_look_failure(info);
    else if (to.is_empty())
        why = NO_ENTRY_HERE;
    else if (platform_copy_file(from.view(), to.view(), &why))
        return RESULT_CODE::SUCCESS;
    reason = STRING(text_with_paths_from_native(why).c_str());
    return RESULT_CODE::FAILURE;
}

// [SECTION] FOLDER: listing

bool split_file_name(const STRING& name, STRING& base, SYMBOL& kind)
{
    const int32_t dot = name.find_last_char(name.get_length() - 1, u'.');
    if (dot < 0) {
        base = name;
        kind = SYMBOL("file");
        return false;
    }
    STRING extension = name.mid(dot);
    extension.to_lower();
    base = name.left(dot);
    kind = SYMBOL(extension);
    return true;
}

static TQ_DATE date_of(const PLATFORM_FILE_TIME& time)
{
    if (!time.is_valid)
        return TQ_DATE();
    return TQ_DATE(time.hour * 100 + time.minute, time.day, time.month - 1, time.year, 0);
}

class ENTRY_COLLECTOR final : public PLATFORM_FOLDER_VISITOR {
public:
    ENTRY_COLLECTOR(const FOLDER& folder, const SYMBOL& filter, FILE_DESC_LIST& list, bool include_hidden)
        : folder(folder), filter(filter), list(list), include_hidden(include_hidden),
          wants_all(filter.name() == "*"), wants_folders(wants_all || filter.name() == "fold"),
          wants_every_file(wants_all || filter.name() == "file")
    {
    }

    bool visit(const PLATFORM_FOLDER_ENTRY& entry) override
    {
        if (entry.is_hidden && !include_hidden)
            return true;
        SYMBOL kind;
        STRING name;
        if (entry.is_folder) {
            if (!wants_folders)
                return true;
            kind = SYMBOL("fold");
            name = string_of(entry.name);
        } else {
            split_file_name(string_of(entry.name), name, kind);
            if (!wants_every_file && !(kind == filter))
                return true;
        }
        auto* description = new FILE_DESC;
        description->kind = kind;
        description->name = name;
        description->folder = folder;
        description->date = date_of(entry.last_write);
        description->is_link = entry.is_link;
        list.add(description);
        return true;
    }

private:
    const FOLDER& folder;
    const SYMBOL& filter;
    FILE_DESC_LIST& list;
    bool include_hidden;
    bool wants_all;
    bool wants_folders;
    bool wants_every_file;
};

RESULT_CODE FOLDER::list_entries(const SYMBOL& filter, FILE_DESC_LIST* list, bool include_hidden)
{
    if (!list)
        return RESULT_CODE::FAILURE;
    if (path.is_empty()) {
        // The root holds one "drive": the top folder of the file system.
        if (filter.name() == "fold" || filter.name() == "*") {
            auto* top = new FILE_DESC;
            top->kind = SYMBOL("fold");
            top->name = STRING("/");
            top->folder = *this;
            list->add(top);
        }
        return RESULT_CODE::SUCCESS;
    }
    ENTRY_COLLECTOR collector(*this, filter, *list, include_hidden);
    platform_list_folder(path.view(), collector);
    return result_of(list->get_count() > 0);
}

RESULT_CODE FOLDER::get_every_entry(
    const SYMBOL& filter, FILE_DESC_LIST& list, std::string& reason, bool include_hidden)
{
    list.clear(/*delete_elements=*/true, /*free_memory=*/true);
    if (path.is_empty())
        return list_entries(filter, &list, include_hidden);
    ENTRY_COLLECTOR collector(*this, filter, list, include_hidden);
    std::string why;
    if (!platform_list_folder(path.view(), collector, &why)) {
        list.clear(/*delete_elements=*/true, /*free_memory=*/true);
        const STRING typed = get_typed_path();
        reason = "the folder " + text_with_paths_to_native(typed.view()) + " could not be listed: " + why;
        return RESULT_CODE::FAILURE;
    }
    if (list.get_count() >= 2) {
        FILE_DESC_NAME_SORTER sorter;
        list.sort(sorter);
    }
    return RESULT_CODE::SUCCESS;
}

// [SECTION] FOLDER: description and persistence

void FOLDER::describe(TYPED_LIST& out, bool use_location) const
{
    if (use_location && is_standard_folder(location)
        && location.get_property(FOLDER_LOCATION_PROPERTY).as_folder().same_path(*this)) {
        out.add_value(TYPED_VALUE(true));
        out.add_value(TYPED_VALUE(location.name()));
        return;
    }
    // The names are taken from the text of the path, so a folder that no
    // longer exists is still described in full.
    out.add_value(TYPED_VALUE(false));
    out.add_value(TYPED_VALUE(string_of(platform_computer_name())));
    if (path.is_empty())
        return;
    out.add_value(TYPED_VALUE("/"));
    int32_t start = 1;
    while (start < path.get_length()) {
        const int32_t end = path.find_char(start, u'/');
        if (end > start)
            out.add_value(TYPED_VALUE(path.substring(start, end - 1)));
        start = end + 1;
    }
}

RESULT_CODE FOLDER::resolve(const TYPED_LIST& description, bool create)
{
    const int16_t count = description.get_count();
    if (count < 2)
        return RESULT_CODE::FAILURE;
    FOLDER work;
    int16_t next = 2;
    if (description.value_at(0).as_bool()) {
        if (!succeeded(work.set_location(description.value_at(1).as_symbol())))
            return RESULT_CODE::FAILURE;
    } else if (count == 2) {
        // [false, computer]: the root itself.
        work.set_path(STRING());
    } else {
        // The computer's name is not used: a description names a folder of
        // this computer. The top must be the file system's own, or the
        // names after it would be taken relative to the working folder.
        const STRING top = description.value_at(2).as_string();
        if (!top.view().starts_with(u"/") || !succeeded(work.set_path(top)))
            return RESULT_CODE::FAILURE;
        next = 3;
    }
    for (int16_t i = next; i < count; ++i) {
        const FILE_NAME name = description.value_at(i).as_string();
        const RESULT_CODE result = create ? work.create_folder(name, /*enter=*/true) : work.enter_folder(name);
        if (!succeeded(result))
            return RESULT_CODE::FAILURE;
    }
    copy_path(work);
    return RESULT_CODE::SUCCESS;
}

bool FOLDER::write(OUTPUT_STREAM& stream) const
{
    TYPED_LIST description;
    describe(description, /*use_location=*/true);
    return description.write(stream);
}

bool FOLDER::read(INPUT_STREAM& stream)
{
    TYPED_LIST description;
    if (!description.read(stream))
        return false;
    return succeeded(resolve(description, /*create=*/false));
}

void FOLDER::write_xml(STRING& out, int32_t depth, uint32_t id) const
{
    TYPED_LIST description;
    describe(description, /*use_location=*/false);
    STRING list;
    write_typed_list_xml(list, description, depth == -1 ? -1 : depth + 1, four_char_code("NULL"));
    out = format_xml_element(STRING("folder"), format_xml_id_attribute(id), list, depth);
}

// [SECTION] Clearing a folder

RESULT_CODE clear_folder_contents(const FOLDER& folder)
{
    FOLDER work(folder);
    FILE_DESC_LIST entries;
    const SYMBOL folders("fold");
    work.get_entries(folders, &entries, /*append=*/false, /*include_hidden=*/true);
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const FILE_NAME& name = entries.get(i)->name;
        // A link is removed as itself: going through it could empty a
        // folder outside this one. Asked again just before entering, in
        // case the entry changed since the listing; what cannot be looked
        // at is never entered.
        STRING path;
        PLATFORM_FILE_INFO info;
        const PLATFORM_LOOK look = work.look_for_file(name, folders, path, info);
        if (look == PLATFORM_LOOK::FAILED)
            continue;
        if (entries.get(i)->is_link || info.is_link) {
            work.delete_file(name, folders);
            continue;
        }
        if (!succeeded(work.enter_folder(name)))
            continue;
        clear_folder_contents(work);
        work.go_to_parent();
        work.delete_folder(name);
    }
    work.get_entries(SYMBOL("file"), &entries, /*append=*/false, /*include_hidden=*/true);
    for (int32_t i = 0; i < entries.get_count(); ++i)
        work.delete_file(entries.get(i)->name, entries.get(i)->kind);
    return RESULT_CODE::SUCCESS;
}

// [SECTION] Standard folders

void set_standard_folder_location(const SYMBOL& name, FOLDER& folder)
{
    folder.location = name;
    SYMBOL symbol = name;
    symbol.set_property(FOLDER_LOCATION_PROPERTY, TYPED_VALUE(folder));
}

bool is_standard_folder(const SYMBOL& name)
{
    return name.has_property(FOLDER_LOCATION_PROPERTY);
}

RESULT_CODE FOLDER::set_location(const SYMBOL& standard_folder)
{
    initialise_standard_folders();
    if (!is_standard_folder(standard_folder))
        return RESULT_CODE::FAILURE;
    location = standard_folder;
    path = standard_folder.get_property(FOLDER_LOCATION_PROPERTY).as_folder().path;
    return RESULT_CODE::SUCCESS;
}
