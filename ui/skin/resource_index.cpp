/*
 * Builds an index of skin and program files and answers lookups by name from it. Scanning a folder
 * hangs properties on the SYMBOL of each file's lower-case path below the registered root: a
 * proxy, the root and some flags. The first file registered under a name and kind wins, so the
 * order of registration sets which folder goes first. Lookups follow the name's mappings, then
 * proxy_of finds or makes the proxy. While an INDEX_SOURCES is recording, the scan also notes what
 * it looked at, so that a stored index can be checked later.
 */
#include "ui/skin/resource_index.h"

#include "tqos/platform/files.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_parser.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/random.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/text/font.h"

#include <optional>
#include <type_traits>
#include <vector>

// [SECTION] Codes

static constexpr PROPERTY_CODE PICTURE_PROXY_CODE = four_char_code(".img");
// Every kind of file has its own set of codes, so a picture and a description can share one name,
// as "graphics/button" does when it has both a .png and an .xml. The folder code marks the name as
// registered.
static constexpr PROPERTY_CODE PICTURE_FOLDER = four_char_code("imfl");
static constexpr PROPERTY_CODE PICTURE_CACHE = four_char_code("imsc");
static constexpr PROPERTY_CODE DESCRIPTION_PROXY_CODE = four_char_code(".xml");
static constexpr PROPERTY_CODE DESCRIPTION_FOLDER = four_char_code("xmfl");
static constexpr PROPERTY_CODE DESCRIPTION_CACHE = four_char_code("xmsc");
static constexpr PROPERTY_CODE DESCRIPTION_TRANSLATE = four_char_code("xmst");
static constexpr PROPERTY_CODE PAGE_PROXY_CODE = four_char_code(".htm");
static constexpr PROPERTY_CODE PAGE_FOLDER = four_char_code("htfl");
static constexpr PROPERTY_CODE PAGE_CACHE = four_char_code("htsc");
static constexpr PROPERTY_CODE PAGE_TRANSLATE = four_char_code("htst");
static constexpr PROPERTY_CODE FONT_PROXY_CODE = four_char_code("font");
static constexpr PROPERTY_CODE FONT_FOLDER = four_char_code("fnfl");
static constexpr PROPERTY_CODE FONT_CACHE = four_char_code("fnsc");
static constexpr PROPERTY_CODE FOLDER_CODE = four_char_code("fold");
static constexpr PROPERTY_CODE FOLDER_NAME = four_char_code("flnm");
static constexpr PROPERTY_CODE FOLDER_SETTINGS = four_char_code("conf");
static constexpr PROPERTY_CODE MAPPINGS = four_char_code("maps");
static constexpr PROPERTY_CODE PARSED = four_char_code("prop");
static constexpr PROPERTY_CODE WIDGET_DESCRIPTION = four_char_code("!xml");
static constexpr PROPERTY_CODE NAMED_COLOUR = four_char_code("colr");

// These are read from a folder's config file, and subfolders inherit them.
static constexpr PROPERTY_CODE DONT_SCAN = four_char_code("dscn");
static constexpr PROPERTY_CODE DONT_RECURSE = four_char_code("drec");
static constexpr PROPERTY_CODE DONT_TRANSLATE = four_char_code("ntra");
static constexpr PROPERTY_CODE CACHE = four_char_code("cach");
static constexpr PROPERTY_CODE PRELOAD = four_char_code("prel");
static constexpr PROPERTY_CODE AUTO_MAP = four_char_code("amap");
static constexpr PROPERTY_CODE SUBSTITUTIONS = four_char_code("subs");
static constexpr PROPERTY_CODE TO = four_char_code("to  ");
static constexpr PROPERTY_CODE FROM = four_char_code("from");

// A registered folder inside itself through a link must not scan forever.
static constexpr int32_t DEEPEST_SCAN = 32;

// Ties the written keywords to their codes, once per run. register_folder calls this before
// scanning, since the settings are looked up by code.
static void register_keywords()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    SYMBOL("dont_scan", DONT_SCAN);
    SYMBOL("dont_recurse", DONT_RECURSE);
    SYMBOL("dont_translate", DONT_TRANSLATE);
    SYMBOL("cache", CACHE);
    SYMBOL("preload", PRELOAD);
    SYMBOL("auto_map", AUTO_MAP);
    SYMBOL("mappings", MAPPINGS);
    SYMBOL("substitutions", SUBSTITUTIONS);
}

// [SECTION] Search folders

static void build_search_folders(std::vector<FOLDER>& folders)
{
    // The order is a ranking: the registering functions walk this list from the front, and an
    // earlier folder's file keeps the name. The path comparisons leave out folders that would
    // otherwise be scanned twice.
    folders.clear();
    const FOLDER application(SYMBOL("app_folder"));
    folders.push_back(application);
    FOLDER user_data(SYMBOL("user_folder"));
    // Without a "data" subfolder that can be entered, the user's folder takes no part at all.
    if (succeeded(user_data.enter_folder(FILE_NAME("data"))))
        folders.push_back(user_data);
    const FOLDER tqos(SYMBOL("tqos_folder"));
    if (!tqos.same_path(application))
        folders.push_back(tqos);
    const FOLDER system_fonts(SYMBOL("system_fonts_folder"));
    folders.push_back(system_fonts);
    const FOLDER shared_fonts(SYMBOL("shared_fonts_folder"));
    if (!shared_fonts.same_path(system_fonts))
        folders.push_back(shared_fonts);
    const FOLDER user_fonts(SYMBOL("user_fonts_folder"));
    if (!user_fonts.same_path(system_fonts))
        folders.push_back(user_fonts);
}

// Built on first use and kept for the run.
static bool search_folders_built = false;

// The same vector is refilled after forget_search_folders, so a reference kept from before then
// sees the new list.
static std::vector<FOLDER>& current_search_folders()
{
    static std::vector<FOLDER> folders;
    if (!search_folders_built) {
        build_search_folders(folders);
        search_folders_built = true;
    }
    return folders;
}

void forget_search_folders()
{
    // Only the mark is cleared; the list is built again at the next call that needs it.
    search_folders_built = false;
}

// [SECTION] Registration

namespace {
// The settings in force for the files directly inside one folder; scan_folder fills them anew for
// each folder it scans.
struct SCAN_FLAGS {
    bool recurse = true;
    bool preload = false;
    bool auto_map = false;
    bool cache = false;
    bool translate = true;
};
}

// Proxies are held as pointers to their base, so that clearing can delete
// any of them.
static TYPED_VALUE held_proxy(RESOURCE_PROXY* proxy)
{
    return TYPED_VALUE(static_cast<const void*>(proxy));
}

// An empty prefix adds no slash, so files in the root are named "ok" and those in a subfolder
// "graphics/ok".
static STRING joined(const STRING& prefix, const STRING& name)
{
    STRING result = prefix;
    if (!result.is_empty())
        result += u'/';
    result += name;
    return result;
}

// Targets are added, not replaced: a name may lead to several, and follow_mappings picks one. A
// target added twice is kept twice, which doubles its chance.
static void add_mapping(SYMBOL name, const STRING& target)
{
    TYPED_LIST list;
    if (name.get_property(MAPPINGS).type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
        list = name.get_property(MAPPINGS).as_typed_list();
    list.add_value(TYPED_VALUE(SYMBOL(target)));
    name.set_property(MAPPINGS, TYPED_VALUE(list));
}

// A name with a ".." part could reach outside the folders it was mapped in.
static bool is_safe_name(const STRING& name)
{
    // This looks for two dots anywhere, so a name such as "a..b" is refused too.
    return name.find(STRING("..")) < 0;
}

// The kinds of file the index registers.
static const char* const PICTURES[] = { ".bmp", ".gif", ".png", ".jpg", ".pcx", ".rgn" };
static const char* const FONTS[] = { ".ttf", ".t2k", ".2kt" };
static const char* const TEXTS[] = { ".xml", ".htm" };

template <size_t COUNT>
static bool is_one_of(const SYMBOL& kind, const char* const (&extensions)[COUNT])
{
    for (const char* extension : extensions)
        if (kind == SYMBOL(extension))
            return true;
    return false;
}

// listing_digest uses this test as well, so a new kind of file changes the digests of folders that
// hold such files. register_file needs a branch for it too.
static bool is_registered_kind(const SYMBOL& kind)
{
    return is_one_of(kind, PICTURES) || is_one_of(kind, FONTS) || is_one_of(kind, TEXTS);
}

// [SECTION] Noting the sources

static INDEX_SOURCES* recording = nullptr;

static void note_source(INDEX_SOURCES::KIND kind, const STRING& path, int64_t stamp)
{
    if (recording)
        recording->add(kind, path, stamp);
}

// A file's size and last write as one number, from one look: 0 for a
// folder; none when nothing stands at the path or it could not be looked
// at.
static std::optional<int64_t> file_stamp(const STRING& path)
{
    PLATFORM_FILE_INFO info;
    if (platform_look_at(path.view(), info) != PLATFORM_LOOK::YES || !info.exists)
        return std::nullopt;
    if (info.is_folder)
        return 0;
    const PLATFORM_FILE_TIME& time = info.last_write;
    // Counting every month as 31 days keeps different times apart without calendar rules. One
    // second more adds 1000003 to the number before the size is mixed in.
    const int64_t seconds = ((((int64_t(time.year) * 12 + time.month) * 31 + time.day) * 24 + time.hour) * 60
                                + time.minute) * 60 + time.second;
    return seconds * 1000003 ^ info.size;
}

static void note_file(const FOLDER& folder, const FILE_NAME& name, const SYMBOL& kind)
{
    // Leaving early spares a look at the disk for each file when nothing is recording.
    if (!recording)
        return;
    const STRING path = folder.get_file_path(name, kind);
    // A file that could not be looked at is noted as 0. If the look fails again later there is no
    // stamp at all, which does not equal 0, so still_match reports a change.
    note_source(INDEX_SOURCES::KIND::FILE, path, file_stamp(path).value_or(0));
}

// The names of the subfolders and registered files of a listing, in its
// order, by FNV-1a.
static int64_t listing_digest(const FILE_DESC_LIST& entries)
{
    uint64_t digest = 14695981039346656037u;
    const auto add = [&](std::u16string_view text) {
        for (char16_t unit : text) {
            digest = (digest ^ (unit & 0xFF)) * 1099511628211u;
            digest = (digest ^ (unit >> 8)) * 1099511628211u;
        }
        // The extra byte after each text keeps neighbours apart: "ab" then "c" gives another
        // digest than "a" then "bc".
        digest = (digest ^ 0x2F) * 1099511628211u;
    };
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const FILE_DESC& entry = *entries.get(i);
        // Other files cannot affect the index, so adding a .txt file does not change the digest.
        if (!(entry.kind == SYMBOL("fold")) && !is_registered_kind(entry.kind))
            continue;
        add(entry.name.view());
        add(entry.kind.name().view());
    }
    return int64_t(digest);
}

static int64_t folder_digest(FOLDER& folder)
{
    // The result of the listing is ignored, because scan_folder also takes the digest of whatever
    // a failed listing left in the list.
    FILE_DESC_LIST entries;
    (void)folder.get_entries(SYMBOL("*"), &entries);
    return listing_digest(entries);
}

// [SECTION] Registering a file

static void register_file(
    FOLDER& folder, const FILE_DESC& entry, const STRING& prefix, const SYMBOL& root, const SCAN_FLAGS& flags)
{
    // The extension is not part of the name: "Graphics/OK.png" below the root becomes
    // "graphics/ok". The prefix arrives in lower case already.
    STRING base = entry.name;
    base.to_lower();
    const STRING name_text = joined(prefix, base);
    SYMBOL name(name_text);
    for (const char* extension : PICTURES) {
        if (!(entry.kind == SYMBOL(extension)))
            continue;
        // An earlier file keeps the name. The folder code is tested instead of the proxy because a
        // restored index has the folder but not yet a proxy.
        if (name.has_property(PICTURE_FOLDER))
            return;
        note_file(folder, entry.name, entry.kind);
        // The symbol's property owns the proxy, and clear_symbol deletes it.
        PICTURE_PROXY* proxy = new PICTURE_PROXY(name, root, flags.cache);
        name.set_property(PICTURE_PROXY_CODE, held_proxy(proxy));
        name.set_property(PICTURE_FOLDER, TYPED_VALUE(root));
        name.set_property(PICTURE_CACHE, TYPED_VALUE(flags.cache));
        // Each picture becomes a target of its folder's name, so asking for "graphics/faces" gives
        // any one of the pictures in that folder.
        if (flags.auto_map)
            add_mapping(SYMBOL(prefix), name_text);
        if (flags.preload)
            proxy->load();
        return;
    }
    if (entry.kind == SYMBOL(".xml")) {
        if (name.has_property(DESCRIPTION_FOLDER))
            return;
        note_file(folder, entry.name, entry.kind);
        TEXT_PROXY* proxy = new TEXT_PROXY(name, root, flags.cache, flags.translate);
        name.set_property(DESCRIPTION_PROXY_CODE, held_proxy(proxy));
        name.set_property(DESCRIPTION_FOLDER, TYPED_VALUE(root));
        name.set_property(DESCRIPTION_CACHE, TYPED_VALUE(flags.cache));
        name.set_property(DESCRIPTION_TRANSLATE, TYPED_VALUE(flags.translate));
        // The text must be loaded before read_widget_description runs for this name. Without
        // caching it is let go straight afterwards.
        proxy->load();
        read_widget_description(name);
        if (!flags.cache)
            proxy->release();
        return;
    }
    for (const char* extension : FONTS) {
        if (!(entry.kind == SYMBOL(extension)))
            continue;
        if (name.has_property(FONT_FOLDER))
            return;
        note_file(folder, entry.name, entry.kind);
        FONT_PROXY* proxy = new FONT_PROXY(name, root);
        name.set_property(FONT_PROXY_CODE, held_proxy(proxy));
        name.set_property(FONT_FOLDER, TYPED_VALUE(root));
        // Fonts are marked as cached whatever the folder's settings say.
        name.set_property(FONT_CACHE, TYPED_VALUE(true));
        STRING family;
        // The font can then also be found by family, as "fonts/named/" and the family in lower
        // case. Several files of one family gather as targets of that name. If no family can be
        // read, only the file's own name works.
        if (FONT::get_family_name(*proxy, family)) {
            family.to_lower();
            STRING named("fonts/named/");
            named += family;
            add_mapping(SYMBOL(named), name_text);
        }
        if (flags.preload)
            proxy->load();
        return;
    }
    if (entry.kind == SYMBOL(".htm")) {
        if (name.has_property(PAGE_FOLDER))
            return;
        note_file(folder, entry.name, entry.kind);
        TEXT_PROXY* proxy = new TEXT_PROXY(name, root, flags.cache, flags.translate);
        name.set_property(PAGE_PROXY_CODE, held_proxy(proxy));
        name.set_property(PAGE_FOLDER, TYPED_VALUE(root));
        name.set_property(PAGE_CACHE, TYPED_VALUE(flags.cache));
        name.set_property(PAGE_TRANSLATE, TYPED_VALUE(flags.translate));
        proxy->load();
        if (!flags.cache)
            proxy->release();
    }
}

// Looks for the first config file in the listing and reads it into settings. The result is true
// only when it was read and parsed; after a failure settings is left as it was, and no second
// config file is tried.
static bool read_folder_settings(FOLDER& folder, FILE_DESC_LIST& entries, PROPERTY_VALUE_LIST& settings)
{
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const FILE_DESC* entry = entries.get(i);
        if (!(entry->kind == SYMBOL(".xml")))
            continue;
        if (!(entry->name == STRING("config")) && !(entry->name == STRING("config windows")))
            continue;
        // The name is copied because removing the entry ends its life. It is removed so that
        // scan_folder does not register the config file as a description, which holds even if
        // reading it fails.
        const FILE_NAME name = entry->name;
        entries.remove(i);
        note_file(folder, name, SYMBOL(".xml"));
        std::vector<uint8_t> bytes;
        FILE_STREAM stream;
        if (!stream.open_raw(folder, name, SYMBOL(".xml"), /*native_order=*/true, FILE_MODE::READ))
            return false;
        // One read takes the whole file: a larger one is no description.
        const int64_t size = stream.get_size();
        if (size > INT32_MAX)
            return false;
        if (size > 0) {
            bytes.resize(size_t(size));
            if (!stream.read(bytes.data(), int32_t(size)))
                return false;
        }
        stream.close();
        // An empty file counts as having no settings.
        if (bytes.empty())
            return false;
        PROPERTY_PARSER parser(/*translate=*/false);
        if (!parser.parse(bytes.data(), int32_t(bytes.size())))
            return false;
        settings.merge(parser.result());
        return true;
    }
    return false;
}

static void apply_mappings(const PROPERTY_VALUE_LIST& settings, const STRING& prefix)
{
    const TYPED_VALUE* mappings = settings.find(MAPPINGS);
    if (mappings && mappings->type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        const TYPED_LIST& list = mappings->as_typed_list();
        for (int16_t i = 0; i < list.get_count(); ++i) {
            const PROPERTY_VALUE_LIST& entry = list.value_at(i).as_property_list();
            const STRING to = entry.get(TO).as_string();
            // In a mapping, 'from' is relative to this folder and 'to' is a full name. In the
            // folder "graphics", 'to' "graphics/ok" with 'from' "tick" makes a request for
            // "graphics/ok" find "graphics/tick".
            const STRING from = joined(prefix, entry.get(FROM).as_string());
            if (to.is_empty() || !is_safe_name(to) || !is_safe_name(from))
                continue;
            add_mapping(SYMBOL(to), from);
        }
    }
    const TYPED_VALUE* substitutions = settings.find(SUBSTITUTIONS);
    if (substitutions && substitutions->type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        const TYPED_LIST& list = substitutions->as_typed_list();
        for (int16_t i = 0; i < list.get_count(); ++i) {
            const PROPERTY_VALUE_LIST& entry = list.value_at(i).as_property_list();
            const STRING to = entry.get(TO).as_string();
            // In a substitution both names are full, so it can point to files outside this folder.
            const STRING from = entry.get(FROM).as_string();
            if (to.is_empty() || from.is_empty() || !is_safe_name(to) || !is_safe_name(from))
                continue;
            add_mapping(SYMBOL(to), from);
        }
    }
}

// Registers one folder and then what lies below it, depth first. The one FOLDER object is moved
// down and up again on the way, so it must stand where it started when this returns.
static void scan_folder(FOLDER& folder, const SYMBOL& root, const PROPERTY_VALUE_LIST& inherited, const STRING& prefix,
    int32_t depth)
{
    FILE_DESC_LIST entries;
    const bool listed = succeeded(folder.get_entries(SYMBOL("*"), &entries));
    // The digest is taken before the config file is removed from the list, since still_match
    // compares it with a fresh listing that contains that file. A folder that cannot be listed is
    // noted as well.
    note_source(INDEX_SOURCES::KIND::FOLDER, folder.get_path(), listing_digest(entries));
    if (!listed)
        return;
    PROPERTY_VALUE_LIST settings(inherited);
    // The folder's own settings are kept apart from the merged ones because apply_mappings at the
    // end must not see the inherited ones.
    PROPERTY_VALUE_LIST own;
    if (read_folder_settings(folder, entries, own))
        settings.merge(own);
    SYMBOL(folder.get_path()).set_property(FOLDER_SETTINGS, TYPED_VALUE(settings));
    // This skips the files, the subfolders and the folder's own mappings.
    if (settings.get_bool(DONT_SCAN))
        return;
    SCAN_FLAGS flags;
    flags.recurse = !settings.get_bool(DONT_RECURSE);
    flags.preload = settings.get_bool(PRELOAD);
    flags.auto_map = settings.get_bool(AUTO_MAP);
    // Preloading implies caching; otherwise register_file would release a text right after loading
    // it.
    flags.cache = settings.get_bool(CACHE) || flags.preload;
    flags.translate = !settings.get_bool(DONT_TRANSLATE);
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const FILE_DESC& entry = *entries.get(i);
        if (!(entry.kind == SYMBOL("fold"))) {
            register_file(folder, entry, prefix, root, flags);
            continue;
        }
        // The root has depth 0, so folders down to depth 32 are scanned and deeper ones are passed
        // over.
        if (!flags.recurse || depth >= DEEPEST_SCAN)
            continue;
        if (!succeeded(folder.enter_folder(entry.name)))
            continue;
        STRING lower = entry.name;
        lower.to_lower();
        scan_folder(folder, root, settings, joined(prefix, lower), depth + 1);
        // Without the step back, the remaining entries of this list would be looked for inside the
        // subfolder.
        folder.go_to_parent();
    }
    // Only this folder's own settings map; inherited mappings were applied
    // where they were written.
    apply_mappings(own, prefix);
}

void register_folder(const FOLDER& folder)
{
    register_keywords();
    // Proxies and folder codes refer to this symbol, not to the folder itself, so it has to carry
    // the folder and its path.
    SYMBOL root(folder.get_path());
    root.set_property(FOLDER_CODE, TYPED_VALUE(folder));
    root.set_property(FOLDER_NAME, TYPED_VALUE(folder.get_path()));
    // The scan moves its folder about, so it works on a copy.
    FOLDER walker(folder);
    scan_folder(walker, root, PROPERTY_VALUE_LIST(), STRING(), 0);
}

// Enters the subfolder, or notes it as missing: a folder made later changes
// what a registration would find.
static bool enter_or_note_missing(FOLDER& folder, const STRING& name)
{
    // On success the folder now stands in the subfolder, which lets calls be chained with && to go
    // down several levels.
    if (succeeded(folder.enter_folder(FILE_NAME(name))))
        return true;
    note_source(INDEX_SOURCES::KIND::MISSING, folder.get_path() + name, 0);
    return false;
}

void register_skin_folder(const STRING& skin_name, const STRING& language)
{
    // The name becomes part of a path, so one with ".." is turned away before any folder is
    // entered.
    if (skin_name.is_empty() || !is_safe_name(skin_name))
        return;
    for (const FOLDER& search : current_search_folders()) {
        FOLDER skin(search);
        if (!enter_or_note_missing(skin, STRING("skins")) || !enter_or_note_missing(skin, skin_name))
            continue;
        FOLDER localised(skin);
        // The language folder is registered first and as a root of its own, so its "graphics/ok"
        // is found before the skin's file of the same name.
        if (!language.is_empty() && is_safe_name(language) && enter_or_note_missing(localised, language))
            register_folder(localised);
        register_folder(skin);
    }
}

void register_common_folders(const STRING& language)
{
    for (const FOLDER& search : current_search_folders()) {
        // Works as in register_skin_folder, but the language lies below "localised" and the search
        // folder itself takes the place of the skin.
        FOLDER localised(search);
        if (!language.is_empty() && is_safe_name(language) && enter_or_note_missing(localised, STRING("localised"))
            && enter_or_note_missing(localised, language))
            register_folder(localised);
        register_folder(search);
    }
}

STRING list_skin_folders(const STRING& skin_name)
{
    STRING list;
    for (const FOLDER& search : current_search_folders()) {
        // Lists one path per line for every search folder, whether or not the skin exists there.
        if (!list.is_empty())
            list += STRING("\n");
        list += search.get_path() + STRING("skins/") + skin_name + STRING("/");
    }
    return list;
}

// [SECTION] INDEX_SOURCES

INDEX_SOURCES::~INDEX_SOURCES()
{
    // note_source writes through this pointer, so it must not outlive the object.
    if (recording == this)
        recording = nullptr;
}

void INDEX_SOURCES::start_recording()
{
    sources.clear();
    // The search folders come first and in order, because a change in their number or order
    // changes which files win. Starting here also takes over from any other object that was
    // recording.
    for (const FOLDER& search : current_search_folders())
        add(KIND::SEARCH_FOLDER, search.get_path(), 0);
    recording = this;
}

void INDEX_SOURCES::stop_recording()
{
    // Another object may have started since; its recording goes on.
    if (recording == this)
        recording = nullptr;
}

void INDEX_SOURCES::add(KIND kind, const STRING& path, int64_t stamp)
{
    sources.push_back({ kind, path, stamp });
}

bool INDEX_SOURCES::still_match() const
{
    // Compares the sources with the disk as it is now and stops at the first difference. Search
    // folders are matched one by one in their recorded order.
    const std::vector<FOLDER>& search_folders = current_search_folders();
    size_t search_folder = 0;
    for (const SOURCE& source : sources) {
        switch (source.kind) {
        case KIND::SEARCH_FOLDER:
            if (search_folder >= search_folders.size() || !(search_folders[search_folder++].get_path() == source.path))
                return false;
            break;
        case KIND::FOLDER: {
            FOLDER folder(source.path);
            // The folder test is needed because a folder that is gone could list as empty and so
            // match one that was empty when recorded.
            if (!platform_is_folder(source.path.view()) || folder_digest(folder) != source.stamp)
                return false;
            break;
        }
        case KIND::FILE:
            // A missing file has no stamp, and that differs from any recorded number.
            if (file_stamp(source.path) != source.stamp)
                return false;
            break;
        case KIND::MISSING: {
            // A look that fails counts as a change: the index is made anew.
            PLATFORM_FILE_INFO info;
            const PLATFORM_LOOK look = platform_look_at(source.path.view(), info);
            if (look == PLATFORM_LOOK::FAILED || info.exists)
                return false;
            break;
        }
        }
    }
    // Catches search folders added since: three recorded and four now leaves one unmatched.
    return search_folder == search_folders.size();
}

bool INDEX_SOURCES::write(OUTPUT_STREAM& stream) const
{
    // The count comes first, then kind, path and stamp for each source; read expects just this
    // order.
    if (!stream.write_unsigned_long(uint32_t(sources.size())))
        return false;
    for (const SOURCE& source : sources) {
        if (!stream.write_byte(uint8_t(source.kind)) || !source.path.write(stream) || !stream.write_large(source.stamp))
            return false;
    }
    return true;
}

bool INDEX_SOURCES::read(INPUT_STREAM& stream)
{
    sources.clear();
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count))
        return false;
    // Nothing is reserved for the count: a damaged one ends at the first
    // source the file does not hold.
    for (uint32_t i = 0; i < count; ++i) {
        SOURCE source;
        uint8_t kind = 0;
        // MISSING is taken as the highest KIND, so a kind numbered above it would be refused here.
        // After a failure the sources read so far remain, and the caller has to go by the result.
        if (!stream.read_byte(kind) || kind > uint8_t(KIND::MISSING) || !source.path.read(stream)
            || !stream.read_large(source.stamp))
            return false;
        source.kind = KIND(kind);
        sources.push_back(source);
    }
    return true;
}

// [SECTION] Lookups

bool follow_mappings(const STRING& name, STRING& out)
{
    // Goes from name to name until one has no mappings. The limit on steps ends a ring of names
    // that lead to each other. Without any mapping, out is the name itself and the result is
    // false.
    SYMBOL current(name);
    bool followed = false;
    for (int32_t step = 0; step < MAXIMUM_MAPPING_STEPS; ++step) {
        const TYPED_VALUE& mappings = current.get_property(MAPPINGS);
        if (mappings.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
            break;
        const TYPED_LIST& list = mappings.as_typed_list();
        if (list.get_count() <= 0)
            break;
        // With several targets one is drawn at random on each call, so two lookups of the same
        // name can differ. A single target does not use the generator.
        const int16_t pick = list.get_count() >= 2 ? int16_t(get_global_random().random(list.get_count())) : 0;
        const SYMBOL next = list.value_at(pick).as_symbol();
        followed = true;
        if (next == current)
            break;
        current = next;
    }
    out = current.name();
    return followed;
}

static SYMBOL resolved(const STRING& name)
{
    STRING out;
    follow_mappings(name, out);
    return SYMBOL(out);
}

template <typename PROXY>
static PROXY* proxy_of(SYMBOL name, PROPERTY_CODE proxy_code, PROPERTY_CODE folder_code, PROPERTY_CODE cache_code,
    PROPERTY_CODE translate_code)
{
    const TYPED_VALUE& held = name.get_property(proxy_code);
    // The pointer was stored as a RESOURCE_PROXY, so it must go back through that type before
    // becoming the derived one. PROXY has to match proxy_code, as nothing checks it here.
    if (held.type_id() == TYPED_VALUE::TYPE_POINTER && held.as_pointer())
        return static_cast<PROXY*>(static_cast<RESOURCE_PROXY*>(held.as_pointer()));
    // The name was not registered for this kind of file.
    if (!name.has_property(folder_code))
        return nullptr;
    // Restored from the compiled cache: the proxy is made again from the
    // stored folder and flags.
    const SYMBOL folder = name.get_property(folder_code).as_symbol();
    const bool cache = name.get_property(cache_code).as_bool();
    PROXY* proxy = nullptr;
    // Only texts have a translate flag, and FONT_PROXY takes no cache flag, so each type is built
    // in its own way.
    if constexpr (std::is_same_v<PROXY, TEXT_PROXY>)
        proxy = new TEXT_PROXY(name, folder, cache, translate_code ? name.get_property(translate_code).as_bool() : true);
    else if constexpr (std::is_same_v<PROXY, FONT_PROXY>)
        proxy = new FONT_PROXY(name, folder);
    else
        proxy = new PROXY(name, folder, cache);
    // Storing it lets later lookups share this proxy and clear_symbol delete it.
    name.set_property(proxy_code, held_proxy(proxy));
    return proxy;
}

// Callers of the picture functions leave out "graphics/". Mappings for pictures need it, since
// they are followed after it has been added.
static STRING graphics_name(const STRING& name)
{
    STRING full("graphics/");
    full += name;
    return full;
}

void find_picture(PICTURE_RESOURCE& out, const STRING& name, uint16_t width, uint16_t height, uint32_t flags)
{
    out = nullptr;
    PICTURE_PROXY* proxy = proxy_of<PICTURE_PROXY>(resolved(graphics_name(name)), PICTURE_PROXY_CODE, PICTURE_FOLDER,
        PICTURE_CACHE, 0);
    if (!proxy)
        return;
    // The proxy is shared by all who ask for this name, so size and flags are set anew before each
    // request.
    proxy->set_request(width, height, flags);
    out = proxy->get_picture();
}

bool picture_exists(const STRING& name)
{
    // True means that the picture is registered; it is not loaded here and may still fail to load.
    return proxy_of<PICTURE_PROXY>(resolved(graphics_name(name)), PICTURE_PROXY_CODE, PICTURE_FOLDER, PICTURE_CACHE, 0)
        != nullptr;
}

bool description_exists(const STRING& name)
{
    return resolved(name).has_property(DESCRIPTION_FOLDER);
}

void find_description_text(TEXT_RESOURCE& out, const STRING& name)
{
    out = nullptr;
    TEXT_PROXY* proxy = proxy_of<TEXT_PROXY>(resolved(name), DESCRIPTION_PROXY_CODE, DESCRIPTION_FOLDER,
        DESCRIPTION_CACHE, DESCRIPTION_TRANSLATE);
    if (!proxy)
        return;
    // With the description cache off, a reload is asked for on every lookup.
    out = TEXT_RESOURCE(static_cast<TEXT_RESOURCE_IMP*>(proxy->get_resource(/*reload=*/!is_xml_cache_enabled())));
}

void find_text_resource(TEXT_RESOURCE& out, const STRING& name)
{
    out = nullptr;
    TEXT_PROXY* proxy = proxy_of<TEXT_PROXY>(resolved(name), PAGE_PROXY_CODE, PAGE_FOLDER, PAGE_CACHE, PAGE_TRANSLATE);
    if (proxy)
        out = proxy->get_text();
}

void find_font(FONT_RESOURCE& out, const STRING& name)
{
    out = nullptr;
    SYMBOL target = resolved(name);
    const SYMBOL requested(name);
    // If the mappings lead to a font that is not registered while the requested name itself is,
    // the requested one is used.
    if (!target.has_property(FONT_FOLDER) && requested.has_property(FONT_FOLDER))
        target = requested;
    FONT_PROXY* proxy = proxy_of<FONT_PROXY>(target, FONT_PROXY_CODE, FONT_FOLDER, FONT_CACHE, 0);
    if (proxy)
        out = proxy->get_font();
}

void load_property_list_resource(const STRING& name, PROPERTY_VALUE_LIST& out)
{
    SYMBOL target = resolved(name);
    // The parsed list is kept on the name the mappings lead to, so names that share a target share
    // one parse. It is used only while the description cache is on.
    if (is_xml_cache_enabled() && target.get_property(PARSED).type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        out = target.get_property(PARSED).as_property_list();
        return;
    }
    TEXT_RESOURCE text;
    find_description_text(text, target.name());
    // out is left untouched when there is no text, so a caller who passes an empty list can test
    // whether it is still empty.
    if (text.is_empty() || !text->get_bytes() || text->get_length() == 0)
        return;
    PROPERTY_PARSER parser(text->is_translated());
    parser.parse(text->get_bytes(), int32_t(text->get_length()));
    out = parser.result();
    target.set_property(PARSED, TYPED_VALUE(parser.result()));
}

// [SECTION] Clearing

static void clear_symbol(SYMBOL symbol, void*)
{
    for (PROPERTY_CODE code : { PICTURE_PROXY_CODE, DESCRIPTION_PROXY_CODE, PAGE_PROXY_CODE, FONT_PROXY_CODE }) {
        const TYPED_VALUE& held = symbol.get_property(code);
        if (held.type_id() != TYPED_VALUE::TYPE_POINTER || !held.as_pointer())
            continue;
        // The pointer is copied out first because held refers to the property being removed.
        // Removing that before the delete leaves no symbol pointing to a dead proxy.
        RESOURCE_PROXY* proxy = static_cast<RESOURCE_PROXY*>(held.as_pointer());
        symbol.remove_property(code);
        delete proxy;
    }
    // Without its folder code a name counts as unregistered, so proxy_of makes no new proxy for
    // it. The cache and translate flags may stay, as they are read only after that code was found
    // and are set again on registration.
    for (PROPERTY_CODE code : { MAPPINGS, PARSED, WIDGET_DESCRIPTION, FOLDER_CODE, NAMED_COLOUR, FOLDER_NAME,
             PICTURE_FOLDER, DESCRIPTION_FOLDER, PAGE_FOLDER, FONT_FOLDER })
        symbol.remove_property(code);
}

void clear_resource_index()
{
    // Deletes the proxies of all names, so a proxy pointer obtained earlier must not be used after
    // this.
    visit_symbols_with_properties(clear_symbol, nullptr);
}

void clear_parsed_descriptions()
{
    clear_symbol_caches();
}
