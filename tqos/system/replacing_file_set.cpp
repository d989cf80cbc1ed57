#include "tqos/system/replacing_file_set.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/text/characters.h"

#include <cstring>
#include <string>

// Index:
//   [SECTION] Names
//   [SECTION] The commit file
//   [SECTION] REPLACING_FILE_SET
//   [SECTION] Finishing an interrupted save

namespace {

constexpr uint32_t COMMIT_SIGNATURE = 0x50495653; // "SVIP"
constexpr const char* OLD_FILE_SUFFIX = ".old";
// A new file's name is the file's own after a dot, then ".new-" and the six
// letters or digits the system chose (PLATFORM_FILE::create_beside).
constexpr std::u16string_view NEW_FILE_MARK = u".new-";
constexpr size_t NEW_FILE_CHOSEN_LENGTH = 6;
// More than a commit file of MOST_FILES entries of long names can hold.
constexpr int64_t LARGEST_COMMIT_FILE = 1 << 20;

// [SECTION] Names

std::u16string name_of(std::u16string_view path)
{
    const size_t slash = path.rfind(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

// Names compare without regard to case, as the folders compare them.
bool same_name(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && to_lower_char(a[i]) != to_lower_char(b[i]))
            return false;
    return true;
}

std::u16string old_name_for(std::u16string_view name)
{
    std::u16string old_name(1, u'.');
    old_name.append(name);
    old_name += utf8_to_utf16(OLD_FILE_SUFFIX);
    return old_name;
}

// Whether `entry` is a new file made beside `name` (".name.new-" and six
// letters or digits) or its old file (".name.old").
bool is_leftover_of(std::u16string_view entry, std::u16string_view name)
{
    if (same_name(entry, old_name_for(name)))
        return true;
    const size_t stem = 1 + name.size() + NEW_FILE_MARK.size();
    if (entry.size() != stem + NEW_FILE_CHOSEN_LENGTH || entry[0] != u'.'
        || !same_name(entry.substr(1, name.size()), name) || entry.substr(1 + name.size(), NEW_FILE_MARK.size()) != NEW_FILE_MARK)
        return false;
    for (size_t i = stem; i < entry.size(); ++i) {
        const char16_t unit = entry[i];
        const bool letter_or_digit = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')
            || (unit >= u'0' && unit <= u'9');
        if (!letter_or_digit)
            return false;
    }
    return true;
}

// A name of the folder itself: not empty, no separator, not "." or "..".
bool is_plain_name(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find(u'/') == std::u16string_view::npos
        && name.find(u'\0') == std::u16string_view::npos;
}

// [SECTION] The commit file

struct COMMIT_ENTRY {
    std::u16string name;
    std::u16string new_name;
    std::u16string old_name;
    bool had_old_file = false;
};

void put_u32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int32_t shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(value >> shift));
}

// A name is kept as the system's bytes, so that the one read back names the
// same file.
void put_name(std::vector<uint8_t>& bytes, std::u16string_view name)
{
    const std::string text = text_with_paths_to_native(name);
    bytes.push_back(uint8_t(text.size()));
    bytes.push_back(uint8_t(text.size() >> 8));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

std::vector<uint8_t> commit_file_bytes(const std::vector<COMMIT_ENTRY>& entries)
{
    std::vector<uint8_t> bytes;
    put_u32(bytes, COMMIT_SIGNATURE);
    put_u32(bytes, uint32_t(entries.size()));
    for (const COMMIT_ENTRY& entry : entries) {
        bytes.push_back(entry.had_old_file ? 1 : 0);
        put_name(bytes, entry.name);
        put_name(bytes, entry.new_name);
        put_name(bytes, entry.old_name);
    }
    put_u32(bytes, COMMIT_SIGNATURE);
    return bytes;
}

class COMMIT_READER {
public:
    explicit COMMIT_READER(const std::vector<uint8_t>& bytes) : bytes(bytes) { }

    bool u32(uint32_t& value)
    {
        if (bytes.size() - position < 4)
            return false;
        value = 0;
        for (int32_t i = 0; i < 4; ++i)
            value |= uint32_t(bytes[position + size_t(i)]) << (8 * i);
        position += 4;
        return true;
    }
    bool u8(uint8_t& value)
    {
        if (position >= bytes.size())
            return false;
        value = bytes[position++];
        return true;
    }
    bool name(std::u16string& out)
    {
        if (bytes.size() - position < 2)
            return false;
        const size_t length = size_t(bytes[position]) | size_t(bytes[position + 1]) << 8;
        position += 2;
        if (bytes.size() - position < length)
            return false;
        out = path_from_native(std::string_view(reinterpret_cast<const char*>(bytes.data() + position), length));
        position += length;
        return is_plain_name(out);
    }
    bool is_at_end() const { return position == bytes.size(); }

private:
    const std::vector<uint8_t>& bytes;
    size_t position = 0;
};

// The entries of a commit file, each naming one of `file_names`, its own
// new file and its own old file: a commit file can only ever move the
// files of a save into place.
// `unreadable` says why when the system would not let it be read (no
// rights, a read error, a pipe in its place); empty for a damaged file.
bool read_commit_file(const std::u16string& path, const std::vector<STRING>& file_names,
    std::vector<COMMIT_ENTRY>& entries, std::string& unreadable)
{
    PLATFORM_FILE file;
    if (!file.open(path, PLATFORM_OPEN_MODE::READ)) {
        unreadable = file.get_failure_reason();
        return false;
    }
    const int64_t size = file.get_size();
    // A size the system would not give is no damaged record.
    if (size < 0)
        unreadable = file.get_failure_reason();
    if (size < 0 || size > LARGEST_COMMIT_FILE)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (file.read(bytes.data(), int32_t(size)) != int32_t(size)) {
        if (file.has_read_failed())
            unreadable = file.get_failure_reason();
        return false;
    }
    COMMIT_READER reader(bytes);
    uint32_t signature = 0;
    uint32_t count = 0;
    if (!reader.u32(signature) || signature != COMMIT_SIGNATURE || !reader.u32(count) || count == 0
        || count > uint32_t(REPLACING_FILE_SET::MOST_FILES))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        COMMIT_ENTRY entry;
        uint8_t had_old_file = 0;
        if (!reader.u8(had_old_file) || had_old_file > 1 || !reader.name(entry.name) || !reader.name(entry.new_name)
            || !reader.name(entry.old_name))
            return false;
        entry.had_old_file = had_old_file != 0;
        bool known = false;
        for (const STRING& file_name : file_names)
            known = known || same_name(entry.name, file_name.view());
        if (!known || !is_leftover_of(entry.new_name, entry.name) || entry.old_name != old_name_for(entry.name))
            return false;
        entries.push_back(entry);
    }
    return reader.u32(signature) && signature == COMMIT_SIGNATURE && reader.is_at_end();
}

std::u16string commit_file_path(const FOLDER& folder)
{
    return std::u16string(folder.get_path().view()) + utf8_to_utf16(REPLACING_FILE_SET::COMMIT_FILE_NAME);
}

} // namespace

// [SECTION] REPLACING_FILE_SET

REPLACING_FILE_SET::REPLACING_FILE_SET(const FOLDER& folder) : folder(folder) { }

REPLACING_FILE_SET::~REPLACING_FILE_SET()
{
    if (!keep_new_files)
        discard_new_files();
}

void REPLACING_FILE_SET::note_failure(const STRING& name, const std::string& reason, bool failed_at_folder)
{
    if (has_failed())
        return;
    failed_file = name;
    failure_reason = reason;
    folder_failed = failed_at_folder;
}

void REPLACING_FILE_SET::note_stream_failure(const MEMBER& member, const char* what)
{
    note_failure(member.name, with_failure_reason(what, *member.stream));
}

template <typename OPEN>
REPLACING_FILE_OUTPUT_STREAM* REPLACING_FILE_SET::add_member(
    const STRING& name, const SYMBOL& extension, int32_t buffer_capacity, const OPEN& open_stream)
{
    STRING label = name;
    label += extension.name();
    if (!members.empty()) {
        // The disk takes the finished file while the next one is made.
        MEMBER& before = members.back();
        if (!before.stream->start_writing_out()) {
            note_stream_failure(before, "writing failed");
            return nullptr;
        }
    }
    if (int32_t(members.size()) >= MOST_FILES) {
        note_failure(label, "the file could not be created");
        return nullptr;
    }
    MEMBER member;
    member.name = label;
    member.stream = std::make_unique<REPLACING_FILE_OUTPUT_STREAM>();
    if (buffer_capacity > 0)
        (void)member.stream->set_buffer_capacity(buffer_capacity);
    if (!open_stream(*member.stream)) {
        // What stands in the file's place could not be looked at: nothing
        // was made, for nothing may be made over it.
        if (member.stream->get_open_fault() == FILE_OPEN_FAULT::NOT_LOOKED_AT)
            note_failure(label, describe_open_failure(*member.stream), member.stream->has_folder_failed());
        else
            note_stream_failure(member, "the file could not be created");
        return nullptr;
    }
    members.push_back(std::move(member));
    return members.back().stream.get();
}

REPLACING_FILE_OUTPUT_STREAM* REPLACING_FILE_SET::open(const STRING& name, const SYMBOL& extension, uint16_t version,
    int32_t buffer_capacity)
{
    return add_member(name, extension, buffer_capacity, [&](REPLACING_FILE_OUTPUT_STREAM& stream) {
        return stream.open(folder, name, extension, FILE_MODE::WRITE, version);
    });
}

REPLACING_FILE_OUTPUT_STREAM* REPLACING_FILE_SET::open_raw(const STRING& name, const SYMBOL& extension)
{
    return add_member(name, extension, 0, [&](REPLACING_FILE_OUTPUT_STREAM& stream) {
        return stream.open_raw(folder, name, extension, /*native_order=*/true, FILE_MODE::WRITE);
    });
}

bool REPLACING_FILE_SET::fail_file(const STRING& name, const std::string& reason, bool failed_at_folder)
{
    note_failure(name, reason, failed_at_folder);
    return false;
}

bool REPLACING_FILE_SET::fail_writing(const REPLACING_FILE_OUTPUT_STREAM& stream)
{
    for (const MEMBER& member : members)
        if (member.stream->has_write_failed() || member.stream.get() == &stream) {
            note_stream_failure(member, "writing failed");
            break;
        }
    return false;
}

bool REPLACING_FILE_SET::write_commit_file(std::string& reason)
{
    std::vector<COMMIT_ENTRY> entries;
    for (const MEMBER& member : members)
        entries.push_back(COMMIT_ENTRY { name_of(member.target_path), name_of(member.new_path),
            name_of(member.old_path), member.had_old_file });
    const std::vector<uint8_t> bytes = commit_file_bytes(entries);
    const std::u16string path = commit_file_path(folder);
    PLATFORM_FILE file;
    std::u16string made;
    if (!file.create_beside(path, made)) {
        reason = with_failure_reason("the file could not be created", file.get_failure_reason());
        return false;
    }
    // Each step named as the data files' failures name theirs, with the
    // reason of the first step that failed, not of those after it.
    bool written = true;
    const auto step = [&](bool done, const char* what) {
        if (!done && written)
            reason = with_failure_reason(what, file.get_failure_reason());
        written = written && done;
    };
    step(file.write(bytes.data(), int32_t(bytes.size())) == int32_t(bytes.size()), "writing failed");
    step(file.sync(), "the file could not be written out to the disk");
    step(file.close(), "the file could not be closed");
    if (written) {
        std::string why;
        if (platform_rename(made, path, why))
            return true;
        reason = with_failure_reason("the file could not be put in place", why);
    }
    platform_delete_file(made);
    return false;
}

bool REPLACING_FILE_SET::move_back(int32_t last, std::string& failure)
{
    std::string reason;
    const auto failed = [&](const MEMBER& member, const char* what) {
        failure = utf16_to_utf8(member.name.view()) + ": " + with_failure_reason(what, reason);
        return false;
    };
    for (int32_t i = last; i >= 0; --i) {
        MEMBER& member = members[size_t(i)];
        if (member.new_moved) {
            if (!platform_rename(member.target_path, member.new_path, reason))
                return failed(member, "the new file could not be moved out");
            member.new_moved = false;
        }
        if (member.old_moved) {
            if (!platform_rename(member.old_path, member.target_path, reason))
                return failed(member, "the old file could not be put back");
            member.old_moved = false;
        }
    }
    return true;
}

void REPLACING_FILE_SET::discard_new_files()
{
    for (MEMBER& member : members) {
        if (!member.new_path.empty())
            platform_delete_file(member.new_path);
        member.new_path.clear();
        if (member.stream)
            member.stream->close();
    }
}

bool REPLACING_FILE_SET::commit()
{
    if (has_failed())
        return false;
    // 1. Every new file whole on the disk; the first that cannot be is the
    // file that failed. The last file's rest goes to the disk before the
    // first file waits for its own, so that the disk works on both.
    if (!members.empty() && !members.back().stream->start_writing_out()) {
        note_stream_failure(members.back(), "writing failed");
        discard_new_files();
        return false;
    }
    for (MEMBER& member : members) {
        if (!member.stream->write_out()) {
            note_stream_failure(member, "the file could not be written out to the disk");
            discard_new_files();
            return false;
        }
        member.target_path = std::u16string(member.stream->get_target_path().view());
        member.new_path = std::u16string(member.stream->get_new_file_path().view());
        member.old_path = std::u16string(folder.get_path().view()) + old_name_for(name_of(member.target_path));
        // An old file that cannot be looked at might be there: the new one
        // would go over it without the old one moved aside first.
        PLATFORM_FILE_INFO info;
        const PLATFORM_LOOK look = platform_look_at(member.target_path, info);
        if (look == PLATFORM_LOOK::FAILED) {
            note_failure(member.name,
                with_failure_reason(describe_open_fault(FILE_OPEN_FAULT::NOT_LOOKED_AT), info.failure_reason));
            discard_new_files();
            return false;
        }
        member.had_old_file = info.exists;
        member.stream->release_new_file();
    }
    if (members.empty())
        return true;
    // 2. The decision.
    std::string reason;
    if (!write_commit_file(reason)) {
        note_failure(STRING(REPLACING_FILE_SET::COMMIT_FILE_NAME),
            with_failure_reason("the save could not be recorded in the folder", reason));
        discard_new_files();
        return false;
    }
    // 3. The moves.
    for (int32_t i = 0; i < int32_t(members.size()); ++i) {
        MEMBER& member = members[size_t(i)];
        if (member.had_old_file) {
            member.old_moved = platform_rename(member.target_path, member.old_path, reason);
            if (!member.old_moved) {
                note_failure(member.name, with_failure_reason("the old file could not be moved aside", reason));
                break;
            }
        }
        member.new_moved = platform_rename(member.new_path, member.target_path, reason);
        if (!member.new_moved) {
            note_failure(member.name, with_failure_reason("the new file could not be put in place", reason));
            break;
        }
    }
    const std::u16string commit_path = commit_file_path(folder);
    if (has_failed()) {
        // Back as it was. When that fails too, the commit file stays with
        // the new files, and the next load or save puts them in place: the
        // folder then holds the new files, whole. The user is told so: the
        // save did not fail for good, it waits for that load.
        std::string second_fault;
        if (!move_back(int32_t(members.size()) - 1, second_fault)) {
            keep_new_files = true;
            failure_reason += ", and moving the files back failed too (" + second_fault + ")";
        } else if (!platform_delete_file(commit_path, &second_fault)) {
            keep_new_files = true;
            failure_reason += ", and with the old files back the record of the save ("
                + std::string(COMMIT_FILE_NAME) + ") could not be removed: " + second_fault;
        }
        if (!keep_new_files) {
            discard_new_files();
            return false;
        }
        failure_reason += "; the new files are kept, and the next load of the folder completes the save with them";
        return false;
    }
    // 4. Done: a crash from here on leaves only the old files to remove.
    keep_new_files = true;
    platform_delete_file(commit_path);
    for (const MEMBER& member : members)
        if (member.had_old_file)
            platform_delete_file(member.old_path);
    return true;
}

// [SECTION] Finishing an interrupted save

namespace {

class LEFTOVER_COLLECTOR : public PLATFORM_FOLDER_VISITOR {
public:
    explicit LEFTOVER_COLLECTOR(const std::vector<STRING>& file_names) : file_names(file_names) { }
    ~LEFTOVER_COLLECTOR() override = default;

    bool visit(const PLATFORM_FOLDER_ENTRY& entry) override
    {
        if (entry.is_folder || entry.name.empty() || entry.name[0] != u'.')
            return true;
        // The commit file's own new file is "." + its name (a dot already)
        // + ".new-" and the six characters.
        bool leftover = is_leftover_of(entry.name, utf8_to_utf16(REPLACING_FILE_SET::COMMIT_FILE_NAME));
        for (const STRING& name : file_names)
            leftover = leftover || is_leftover_of(entry.name, name.view());
        if (leftover)
            names.push_back(entry.name);
        return true;
    }

    const std::vector<STRING>& file_names;
    std::vector<std::u16string> names;
};

} // namespace

bool finish_interrupted_save(
    const FOLDER& folder, const std::vector<STRING>& file_names, STRING& error, bool* folder_failed)
{
    if (folder_failed)
        *folder_failed = false;
    const std::u16string folder_path(folder.get_path().view());
    if (folder_path.empty())
        return true;
    const std::u16string commit_path = commit_file_path(folder);
    // A record that cannot be looked at may be there: the folder may mix
    // old and new files.
    PLATFORM_FILE_INFO commit_info;
    const PLATFORM_LOOK commit_look = platform_look_at(commit_path, commit_info);
    if (commit_look == PLATFORM_LOOK::FAILED) {
        // In a folder whose names cannot be seen (one the user may neither
        // list nor search) the look failed for the folder's sake: the words
        // name the folder, as every later look there would, and no file.
        FOLDER listed = folder;
        FILE_DESC_LIST entries;
        std::string unlisted;
        if (!succeeded(listed.get_every_entry(SYMBOL("*"), entries, unlisted))) {
            error = STRING(text_with_paths_from_native(unlisted).c_str());
            if (folder_failed)
                *folder_failed = true;
            return false;
        }
        error = STRING("whether the folder holds an unfinished save could not be looked at (");
        error += REPLACING_FILE_SET::COMMIT_FILE_NAME;
        error += "): ";
        error += commit_info.failure_reason.c_str();
        return false;
    }
    if (commit_look == PLATFORM_LOOK::YES) {
        std::vector<COMMIT_ENTRY> entries;
        std::string unreadable;
        if (!read_commit_file(commit_path, file_names, entries, unreadable)) {
            error = STRING("the folder holds an unfinished save whose record (");
            error += REPLACING_FILE_SET::COMMIT_FILE_NAME;
            error += unreadable.empty() ? ") is damaged"
                                        : with_failure_reason(") cannot be read", unreadable).c_str();
            return false;
        }
        // Every new file there is whole: each one still waiting goes in.
        std::string reason;
        for (const COMMIT_ENTRY& entry : entries) {
            const std::u16string new_path = folder_path + entry.new_name;
            PLATFORM_FILE_INFO info;
            const PLATFORM_LOOK look = platform_look_at(new_path, info);
            if (look != PLATFORM_LOOK::FAILED
                && (!info.exists || platform_rename(new_path, folder_path + entry.name, reason)))
                continue;
            error = STRING("an unfinished save could not be completed: ");
            if (look == PLATFORM_LOOK::FAILED) {
                error += "the new file of ";
                error += STRING(entry.name.data(), int32_t(entry.name.size()));
                error += (" could not be looked at: " + info.failure_reason).c_str();
                return false;
            }
            error += STRING(entry.name.data(), int32_t(entry.name.size()));
            error += with_failure_reason(" could not be put in place", reason).c_str();
            return false;
        }
        if (!platform_delete_file(commit_path, &reason)) {
            error = STRING("an unfinished save could not be completed: its record (");
            error += REPLACING_FILE_SET::COMMIT_FILE_NAME;
            error += with_failure_reason(") could not be removed", reason).c_str();
            return false;
        }
    }
    // Whatever is left of a save that never got to its commit file, or of
    // one that finished: nothing refers to these any more.
    LEFTOVER_COLLECTOR collector(file_names);
    (void)platform_list_folder(folder_path, collector);
    for (const std::u16string& name : collector.names)
        (void)platform_delete_file(folder_path + name);
    return true;
}
