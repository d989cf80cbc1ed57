/*
 * Loads a skin by name into the one SKIN object and the symbol index, either from a compiled cache
 * file or by walking the folders of the skin and its parents. A load settles the name, tries the
 * cache, falls back on the walk, hands the merged settings to the skin and, after a walk, writes a
 * new cache. The walk leaves its record of folders and files in walked_sources(), which the cache
 * writer stores, so a cache must be written from the walk that came just before it. The cache
 * reader and writer share one field order and must change together. Other functions list the
 * installed skins and word the messages for a missing one.
 */
#include "ui/skin/skin.h"

#include "tqos/platform/message_box.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_parser.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/version.h"
#include "tqos/text/system_language.h"
#include "ui/skin/appearance.h"
#include "ui/skin/box_style.h"
#include "ui/skin/resource_index.h"

#include <vector>

// load_skin puts this back before every load, so a skin without a 'date' setting does not keep the
// format of the skin before it.
static const char* const DEFAULT_DATE_FORMAT = "<%date#1-day>\n<%date#1-short>\n<%date#1-time>";
// Raise this whenever the layout written by write_skin_cache changes: read_skin_cache removes a
// file with any other number instead of misreading it.
static constexpr uint16_t SKIN_CACHE_VERSION = 4;
// Used in two places: in a skin's description it names the parent skin, and in a cached class
// definition it names the base class.
static constexpr PROPERTY_CODE PARENT = four_char_code("prnt");
static constexpr PROPERTY_CODE CLASS_NAME = four_char_code("clas");
static constexpr PROPERTY_CODE KIND = four_char_code("kind");

// [SECTION] SKIN

SKIN::SKIN() : date_format(DEFAULT_DATE_FORMAT) { }

SKIN::~SKIN() = default;

// The array is ordered small, normal, large. The small flag is tested first and wins when both
// flags are set; with neither, the middle entry is taken.
uint8_t SKIN::pick_size(const uint8_t sizes[3], uint32_t flags)
{
    if (flags & SMALL_SIZE_FLAG)
        return sizes[0];
    if (flags & LARGE_SIZE_FLAG)
        return sizes[2];
    return sizes[1];
}

// Classes run from 1 to 7 and are stored from index 0. Anything outside that range counts as class
// 3, so 9 gives html_sizes[2], the same as 3 does.
uint8_t SKIN::get_size_for_class(int32_t size_class) const
{
    if (size_class < 1 || size_class > 7)
        size_class = 3;
    return html_sizes[size_class - 1];
}

// Packs the first four characters with the first in the highest byte: "dcht" gives 0x64636874. The
// text must have at least four characters. The casts to uint8_t keep a character above 127 from
// spreading its sign bit over the other bytes.
static PROPERTY_CODE code_of(const char* text)
{
    return PROPERTY_CODE(uint8_t(text[0])) << 24 | PROPERTY_CODE(uint8_t(text[1])) << 16
        | PROPERTY_CODE(uint8_t(text[2])) << 8 | PROPERTY_CODE(uint8_t(text[3]));
}

static uint32_t style_from(const TYPED_VALUE& value)
{
    FONT_STYLE style;
    style.from_typed_value(value);
    return style.get_bits();
}

// Overwrites just the fields whose code is in the list; an absent code leaves its field at the
// value it had. The three appearances are rebuilt on every call, whatever the list holds, so the
// index must already know the new skin's pictures when this is called.
void SKIN::set_properties(const PROPERTY_VALUE_LIST& list)
{
    // Each table pairs a property code with the field it fills, and the table's type decides how
    // the value is converted. A new setting of an existing type needs one more row and no new
    // code.
    struct U16_FIELD { const char* code; uint16_t* field; };
    struct U32_FIELD { const char* code; uint32_t* field; };
    struct U8_FIELD { const char* code; uint8_t* field; };
    struct FONT_FIELD { const char* code; SYMBOL* field; };
    struct STYLE_FIELD { const char* code; uint32_t* field; };
    const U16_FIELD shorts[] = { { "dcht", &default_control_height }, { "dcwd", &default_control_width } };
    const U32_FIELD periods[] = { { "mtcd", &double_click_time }, { "hvtm", &hover_time },
        { "sdin", &screen_repeat_delay }, { "sdiv", &screen_repeat_interval }, { "bltm", &caret_period },
        { "rptm", &button_repeat_delay }, { "rpin", &button_repeat_interval }, { "scin", &menu_timer_period } };
    const FONT_FIELD fonts[] = { { "txfn", &text_font }, { "cnfn", &control_font }, { "mnfn", &menu_font },
        { "tlfn", &title_font }, { "hnfn", &hint_font }, { "htmf", &html_font } };
    const STYLE_FIELD styles[] = { { "txst", &text_style }, { "cnst", &control_style }, { "mnst", &menu_style },
        { "tlst", &title_style }, { "dsst", &disabled_style }, { "hnst", &hint_style }, { "htms", &html_style } };
    // Within each group of three the order is small, normal, large, as pick_size expects. The hint
    // size is a single value, and the "htm" rows fill the seven sizes read by get_size_for_class.
    const U8_FIELD sizes[] = { { "txss", &text_sizes[0] }, { "txsn", &text_sizes[1] }, { "txsl", &text_sizes[2] },
        { "cnss", &control_sizes[0] }, { "cnsn", &control_sizes[1] }, { "cnsl", &control_sizes[2] },
        { "mnss", &menu_sizes[0] }, { "mnsn", &menu_sizes[1] }, { "mnsl", &menu_sizes[2] },
        { "tlss", &title_sizes[0] }, { "tlsn", &title_sizes[1] }, { "tlsl", &title_sizes[2] },
        { "hnss", &hint_size }, { "htm1", &html_sizes[0] }, { "htm2", &html_sizes[1] }, { "htm3", &html_sizes[2] },
        { "htm4", &html_sizes[3] }, { "htm5", &html_sizes[4] }, { "htm6", &html_sizes[5] },
        { "htm7", &html_sizes[6] } };
    for (const U16_FIELD& f : shorts)
        if (const TYPED_VALUE* value = list.find(code_of(f.code)))
            *f.field = value->as_unsigned_short();
    for (const U32_FIELD& f : periods)
        if (const TYPED_VALUE* value = list.find(code_of(f.code)))
            *f.field = value->as_unsigned_long();
    for (const FONT_FIELD& f : fonts)
        if (const TYPED_VALUE* value = list.find(code_of(f.code)))
            *f.field = value->as_symbol();
    for (const STYLE_FIELD& f : styles)
        if (const TYPED_VALUE* value = list.find(code_of(f.code)))
            *f.field = style_from(*value);
    for (const U8_FIELD& f : sizes)
        if (const TYPED_VALUE* value = list.find(code_of(f.code)))
            *f.field = value->as_unsigned_char();
    if (const TYPED_VALUE* value = list.find(four_char_code("bgop")))
        background_opacity = value->as_real();
    if (const TYPED_VALUE* value = list.find(four_char_code("mnop")))
        menu_opacity = value->as_real();
    if (const TYPED_VALUE* value = list.find(four_char_code("usep")))
        use_picture = value->as_bool();
    if (const TYPED_VALUE* value = list.find(four_char_code("date")))
        date_format = value->as_string();
    // All three old appearances are destroyed before the first new one is made. Plain assignment
    // would build each new one while the old one of the same name was still alive.
    default_appearance.reset();
    dialog_appearance.reset();
    hint_appearance.reset();
    default_appearance = std::make_unique<APPEARANCE>(
        STRING("boxes/plain/paper"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    default_appearance->load_images();
    dialog_appearance = std::make_unique<APPEARANCE>(
        STRING("boxes/dialog/paper"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    dialog_appearance->load_images();
    hint_appearance = std::make_unique<APPEARANCE>(
        STRING("hints/hint"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    hint_appearance->load_images();
}

// The holder is made on first use and stays when the skin in it is destroyed, so get_skin can fill
// it again.
static std::unique_ptr<SKIN>& skin_holder()
{
    static std::unique_ptr<SKIN> skin;
    return skin;
}

// Makes the skin on first use, and again after destroy_skin. The appearance link hooks are
// installed before the SKIN is constructed.
SKIN& get_skin()
{
    std::unique_ptr<SKIN>& skin = skin_holder();
    if (!skin) {
        install_appearance_link_hooks();
        skin = std::make_unique<SKIN>();
    }
    return *skin;
}

// References handed out by get_skin are dangling after this; the next get_skin starts with a new
// SKIN in which nothing has been loaded.
void destroy_skin()
{
    skin_holder().reset();
}

// [SECTION] Listing skins

static bool list_skin_folders(FILE_DESC_LIST& folders)
{
    // This overload fills a list with the entries of one "skins" folder; the one declared in
    // resource_index.h takes a skin name and returns text.
    FOLDER skins(SYMBOL("tqos_folder"));
    if (!succeeded(skins.enter_folder(FILE_NAME("skins"))))
        return false;
    return succeeded(skins.get_entries(SYMBOL("fold"), &folders));
}

// A "skins" folder that cannot be entered or listed counts as no skins, not as an error.
int32_t count_skins()
{
    FILE_DESC_LIST folders;
    if (!list_skin_folders(folders))
        return 0;
    return folders.get_count();
}

// Leaves `out` untouched on every failure, and an empty file is a failure too.
static bool parse_description_file(FOLDER& folder, const FILE_NAME& name, PROPERTY_VALUE_LIST& out)
{
    FILE_STREAM stream;
    if (!stream.open_raw(folder, name, SYMBOL(".xml"), /*native_order=*/true, FILE_MODE::READ))
        return false;
    // One read takes the whole file: a larger one is no description.
    const int64_t file_size = stream.get_size();
    if (file_size <= 0 || file_size > INT32_MAX)
        return false;
    // The check above keeps the size between 1 and INT32_MAX, so this narrowing loses nothing.
    const int32_t size = int32_t(file_size);
    std::vector<uint8_t> bytes;
    bytes.resize(size_t(size));
    if (!stream.read(bytes.data(), size))
        return false;
    PROPERTY_PARSER parser(/*translate=*/true);
    if (!parser.parse(bytes.data(), size))
        return false;
    out = parser.result();
    return true;
}

// A negative index stands for the default skin and sets nothing but folder_name. An index past the
// end also returns true, with folder_name left alone, so callers should stay below count_skins().
// False means that the folder could not be entered or its description not parsed; folder_name is
// already set by then.
bool list_skins(int32_t index, STRING& folder_name, STRING& display_name, STRING& author, STRING& description,
    STRING& version)
{
    if (index < 0) {
        folder_name = SKIN::DEFAULT_SKIN;
        return true;
    }
    author = STRING();
    // A skin that gives no version is version one, with two decimals.
    version = STRING().assign_double(1.0);
    FILE_DESC_LIST folders;
    if (!list_skin_folders(folders) || index >= folders.get_count())
        return true;
    const FILE_DESC& entry = *folders.get(index);
    folder_name = entry.name;
    display_name = STRING();
    // A skin's description bears the name of its folder: the folder "blue" is described by
    // "blue.xml" inside it.
    FOLDER skin(entry.folder);
    if (!succeeded(skin.enter_folder(entry.name)))
        return false;
    PROPERTY_VALUE_LIST properties;
    if (!parse_description_file(skin, entry.name, properties))
        return false;
    if (const TYPED_VALUE* value = properties.find(four_char_code("name")))
        display_name = value->as_string();
    if (const TYPED_VALUE* value = properties.find(four_char_code("auth")))
        author = value->as_string();
    if (const TYPED_VALUE* value = properties.find(four_char_code("desc")))
        description = value->as_string();
    if (const TYPED_VALUE* value = properties.find(four_char_code("vers")))
        version = value->as_string();
    return true;
}

// [SECTION] Loading

STRING skin_language_folder_name()
{
    // The result serves both as the language whose folders are registered and as the name of the
    // cache subfolder, so each language gets caches of its own.
    STRING entry = get_system_language().get_current_entry();
    entry.to_lower();
    if (entry.is_empty())
        return STRING("none");
    // The name becomes one folder name below the cache folder.
    FILE_NAME folder_name(entry);
    folder_name.make_legal();
    return folder_name;
}

// The name must match a folder exactly, case included: "Blue" does not find "blue" and gives the
// default skin. When the folders cannot be listed the request is kept, and the load itself finds
// out whether the skin exists.
static STRING resolved_skin_name(const STRING& requested)
{
    FILE_DESC_LIST folders;
    if (!list_skin_folders(folders))
        return requested;
    for (int32_t i = 0; i < folders.get_count(); ++i)
        if (folders.get(i)->name.compare(requested, /*case_sensitive=*/true) == 0)
            return requested;
    return STRING(SKIN::DEFAULT_SKIN);
}

void load_skin_from_settings(bool reload)
{
    // The default is not written here; load_skin stores the name once a skin has really been
    // loaded.
    STRING name = get_setting_string(SYMBOL("skin"), TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true);
    if (name.is_empty())
        name = SKIN::DEFAULT_SKIN;
    load_skin(name, reload);
}

// What the last walk over a skin's folders read, for the cache written
// from it.
static INDEX_SOURCES& walked_sources()
{
    // Filled by walk_skin_folders and stored by write_skin_cache. It describes the latest walk
    // only, as each walk starts the record afresh.
    static INDEX_SOURCES sources;
    return sources;
}

// The skin and its parents registered and their descriptions merged, then
// "settings/settings" under them. False when the skin itself has no
// description file: there is no such skin in any search folder.
static bool walk_skin_folders(const STRING& name, const STRING& language, PROPERTY_VALUE_LIST& merged)
{
    walked_sources().start_recording();
    merged = PROPERTY_VALUE_LIST();
    PROPERTY_VALUE_LIST accumulated;
    STRING current = name;
    bool found = false;
    // Parents that name each other must not walk for ever.
    for (int32_t depth = 0; !current.is_empty() && depth < 16; ++depth) {
        // The skin is registered before its parents because the first registration of a name wins:
        // a picture the skin has itself hides the parent's picture of the same name.
        register_skin_folder(current, language);
        PROPERTY_VALUE_LIST description;
        load_property_list_resource(current, description);
        // Only the skin asked for decides the result; a parent without a description does not make
        // the walk fail.
        if (depth == 0)
            found = description_exists(current);
        // The parent must be read before the merge below. The merge brings in the child's own
        // 'prnt', so reading it afterwards would lead from the last parent back to itself until
        // the depth limit.
        current = description.get(PARENT).as_string();
        // The values gathered so far are laid over the parent's: if the child sets a size of 12
        // and the parent 10, 12 stays, and settings found only in the parent are added.
        description.merge(accumulated);
        accumulated = description;
    }
    // Registered after every skin folder, so that the common files serve only names no skin has
    // taken.
    register_common_folders(language);
    load_property_list_resource(STRING("settings/settings"), merged);
    merged.merge(accumulated);
    walked_sources().stop_recording();
    return found;
}

// With `reload` the index and the box style pictures of the old skin are dropped first, and the
// existing appearances are reloaded last, when the new index is complete. On failure the skin is
// marked as not loaded and the function returns early.
void load_skin(const STRING& requested, bool reload)
{
    if (reload) {
        clear_resource_index();
        forget_box_style_pictures();
    }
    const STRING name = resolved_skin_name(requested);
    SKIN& skin = get_skin();
    skin.set_date_format(STRING(DEFAULT_DATE_FORMAT));
    const STRING language = skin_language_folder_name();
    const bool cache_on
        = get_setting_bool(SYMBOL("cache_skin"), TYPED_VALUE(true), /*write_default=*/true, /*use_store=*/true);
    PROPERTY_VALUE_LIST merged;
    // With "cache_skin" off the cache is not even opened for reading.
    bool from_cache = cache_on && read_skin_cache(name, language, merged);
    if (!from_cache) {
        // A failed read may have left part of the index behind.
        if (cache_on)
            clear_resource_index();
        if (!walk_skin_folders(name, language, merged)) {
            // Nothing of a skin that is not there is kept: a cache made from
            // it would stand for the skin at every later start.
            clear_resource_index();
            // The name is still set, so that callers can tell which skin failed, while the stored
            // "skin" setting keeps its old value.
            skin.set_loaded(false);
            skin.set_name(name);
            return;
        }
    }
    skin.set_loaded(true);
    skin.set_properties(merged);
    set_setting_defaults(merged);
    skin.set_name(name);
    // This stores the settled name: if the request was replaced by the default skin, the default
    // is what the next start asks for.
    set_setting(SYMBOL("skin"), TYPED_VALUE(name));
    // Skipped after a cache read, since no walk has then filled walked_sources(). The result is
    // ignored because a missing cache only means that the next load walks the folders again.
    if (!from_cache)
        write_skin_cache(name, language, merged);
    if (reload)
        reload_appearances();
}

// The name is put in after translation, because the translated text carries the placeholder. The
// folder list is added outside the translated texts.
STRING describe_skin_load_failure(const STRING& name)
{
    STRING text;
    text.assign_translated("Unable to load the skin \"<%string#1>\".[COMMENT: error at start when the skin the "
                           "program draws with is missing; string#1 is the skin's name]");
    text.substitute_string(1, name);
    STRING where;
    where.assign_translated("It was looked for in:<COMMENT: followed by the folders the program looked in, one a "
                            "line>");
    text += STRING("\n\n");
    text += where;
    text += STRING("\n");
    text += list_skin_folders(name);
    return text;
}

// Looks for the default skin's description at "skins"/skin/skin.xml without parsing it. `missing`
// is set only when the result is false.
bool data_folder_holds_default_skin(const FOLDER& data, STRING& missing)
{
    // Entering folders moves this copy, so the caller's folder stays where it was.
    FOLDER skin(data);
    const FILE_NAME name(SKIN::DEFAULT_SKIN);
    if (succeeded(skin.enter_folder(FILE_NAME("skins"))) && succeeded(skin.enter_folder(name))
        && succeeded(skin.find_file(name, SYMBOL(".xml"))))
        return true;
    missing.assign_translated("its \"data\" holds no skin \"<%string#1>\"[COMMENT: after a folder the program "
                              "looked in for its data; string#1 is the skin's name]");
    missing.substitute_string(1, STRING(SKIN::DEFAULT_SKIN));
    return false;
}

// [SECTION] The compiled cache

static VERSION running_version()
{
    // Without a kernel a default VERSION is both written and compared, so reader and writer still
    // agree.
    KERNEL* kernel = get_kernel();
    return kernel ? kernel->get_version() : VERSION();
}

// With `create` off a missing language folder is a failure and nothing is made on disk.
static bool enter_cache_language_folder(FOLDER& folder, const STRING& language, bool create)
{
    if (!succeeded(folder.go_to_skin_cache_folder()))
        return false;
    if (create)
        return succeeded(folder.create_folder(FILE_NAME(language), /*enter=*/true));
    return succeeded(folder.enter_folder(FILE_NAME(language)));
}

// A file named "clear" of either type, directly in the cache folder, asks for all caches to be
// emptied.
static bool has_clear_marker(FOLDER& cache)
{
    return succeeded(cache.find_file(FILE_NAME("clear"), SYMBOL("file")))
        || succeeded(cache.find_file(FILE_NAME("clear"), SYMBOL(".txt")));
}

// A cache file that cannot serve is removed, and the log says why: the
// load makes it again from the skin's folders.
static bool throw_away_cache(FILE_STREAM& stream, FOLDER& folder, const STRING& name, const char* reason)
{
    // The path is needed for the log line below.
    const STRING path = folder.get_file_path(FILE_NAME(name), SYMBOL(".dat"));
    // Closed before the removal, as some platforms refuse to delete a file that is open.
    stream.close();
    (void)folder.delete_file(FILE_NAME(name), SYMBOL(".dat"));
    STRING line("The skin cache ");
    line += path;
    line += STRING(" ");
    line += STRING(reason);
    line += STRING(": it was removed and is made again.");
    platform_write_log_line(line.view());
    // Always false, so the reader can return this call as its own result.
    return false;
}

// `settings` is filled only on success. Classes and symbol properties applied before a failure
// stay behind, which is why load_skin clears the index after a failed read. A missing file returns
// false without a log line; a file that is there but cannot be used is removed and logged.
bool read_skin_cache(const STRING& name, const STRING& language, PROPERTY_VALUE_LIST& settings)
{
    FOLDER cache;
    if (!succeeded(cache.go_to_skin_cache_folder()))
        return false;
    // The marker lies in the folder being emptied and goes with the rest, so one marker asks for
    // one clearing.
    if (has_clear_marker(cache)) {
        // Links inside are removed, never followed.
        clear_folder_contents(cache);
        return false;
    }
    FOLDER folder(cache);
    if (!succeeded(folder.enter_folder(FILE_NAME(language))))
        return false;
    if (!succeeded(folder.find_file(FILE_NAME(name), SYMBOL(".dat"))))
        return false;
    FILE_STREAM stream;
    if (!stream.open(folder, name, SYMBOL(".dat"), FILE_MODE::READ, SKIN_CACHE_VERSION)
        || stream.get_version() != SKIN_CACHE_VERSION)
        return throw_away_cache(stream, folder, name, "is not a skin cache of this program");
    VERSION stored;
    if (!stored.read(stream) || stored != running_version())
        return throw_away_cache(stream, folder, name, "was made by another version of the program");
    INDEX_SOURCES sources;
    if (!sources.read(stream))
        return throw_away_cache(stream, folder, name, "cannot be read");
    // Tested before any class or symbol is touched, so an outdated cache leaves nothing of itself
    // in the index.
    if (!sources.still_match())
        return throw_away_cache(stream, folder, name, "was made from other skin files than there are now");
    PROPERTY_VALUE_LIST read_settings;
    if (!read_settings.read(stream))
        return throw_away_cache(stream, folder, name, "cannot be read");
    for (;;) {
        PROPERTY_VALUE_LIST definition;
        if (!definition.read(stream))
            return throw_away_cache(stream, folder, name, "cannot be read");
        // An empty list ends the definitions. It cannot be mistaken for one, because the writer
        // puts a 'clas' entry into each definition.
        if (definition.get_count() == 0)
            break;
        define_subclass(definition);
    }
    // Symbol records up to the end marker, an empty name: a file cut short
    // or written by something else never loads half an index.
    for (;;) {
        STRING symbol_name;
        if (!symbol_name.read(stream))
            return throw_away_cache(stream, folder, name, "cannot be read");
        if (symbol_name.is_empty())
            break;
        PROPERTY_VALUE_LIST list;
        if (!list.read(stream))
            return throw_away_cache(stream, folder, name, "cannot be read");
        SYMBOL symbol(symbol_name);
        // What the symbol holds already (registered classes, colours of the
        // running program) wins over what was stored.
        for (int16_t i = 0; i < list.get_count(); ++i) {
            const PROPERTY_CODE code = list.id_at(i);
            if (symbol.has_property(code)) {
                const TYPED_VALUE& existing = symbol.get_property(code);
                // Two lists are combined instead of one being dropped: with {a:1, b:2} stored and
                // {b:3} already held, the symbol ends up with {a:1, b:3}.
                if (existing.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
                    && list.value_at(i).type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
                    PROPERTY_VALUE_LIST nested(list.value_at(i).as_property_list());
                    // `existing` refers to the value the symbol holds, so the merge must be
                    // finished before set_property replaces that value.
                    nested.deep_merge(existing.as_property_list());
                    symbol.set_property(code, TYPED_VALUE(nested));
                }
                continue;
            }
            symbol.set_property(code, list.value_at(i));
        }
    }
    settings = read_settings;
    return true;
}

namespace {
// Replaces a nested list's 'kind' (a widget class id) by the class's name,
// which stays the same across program versions and registrations.
class KIND_NAMER : public PROPERTY_LIST_VISITOR {
public:
    void visit(PROPERTY_VALUE_LIST& list) override
    {
        const TYPED_VALUE* kind = list.find(KIND);
        if (!kind)
            return;
        const PERSISTENT_CLASS_INFO* info = find_class_info(*kind, four_char_code("widg"));
        // A kind that names no known widget class is left as it is.
        if (info)
            list.set(KIND, TYPED_VALUE(info->get_name_symbol()));
    }
};

// The symbol visitor returns nothing, so a failed write is remembered here; later records are then
// skipped and write_skin_cache sees the failure at the end.
struct CACHE_WRITER {
    OUTPUT_STREAM* stream = nullptr;
    bool failed = false;
};
}

static void write_symbol_record(SYMBOL symbol, void* context)
{
    CACHE_WRITER& writer = *static_cast<CACHE_WRITER*>(context);
    if (writer.failed || symbol.is_null())
        return;
    // One of these codes is enough to have the symbol stored, and then its whole list goes in, not
    // only these codes. A symbol with 'maps', '.img' and some other property is written with
    // 'maps' and that other property.
    static const PROPERTY_CODE INDEX_CODES[] = { four_char_code("maps"), four_char_code("prop"), four_char_code(".xml"),
        four_char_code(".htm"), four_char_code("colr"), four_char_code("fnfl"), four_char_code("imfl"),
        four_char_code("xmfl"), four_char_code("fold"), four_char_code("flnm") };
    bool wanted = false;
    for (PROPERTY_CODE code : INDEX_CODES)
        wanted = wanted || symbol.has_property(code);
    if (!wanted)
        return;
    PROPERTY_VALUE_LIST list;
    // The symbol's list, without the live proxies.
    static const PROPERTY_CODE LIVE[] = { four_char_code(".xml"), four_char_code(".htm"), four_char_code(".img"),
        four_char_code("font") };
    // Works on a copy, so that the removals below do not take the proxies from the running symbol.
    if (const PROPERTY_VALUE_LIST* held = symbol.get_property_list())
        list = *held;
    // Repeats until the code is gone, so that no proxy is left even if the list holds a code more
    // than once.
    for (PROPERTY_CODE code : LIVE)
        while (list.has(code))
            list.remove(code);
    KIND_NAMER namer;
    list.visit_lists_containing(KIND, namer, /*recurse=*/true);
    // Name first, then list, as read_skin_cache expects. Null symbols were skipped above, and an
    // empty name is kept for the end marker.
    if (!symbol.name().write(*writer.stream) || !list.write(*writer.stream))
        writer.failed = true;
}

// Any return before the commit leaves the earlier cache file in place.
bool write_skin_cache(const STRING& name, const STRING& language, const PROPERTY_VALUE_LIST& settings)
{
    FOLDER folder;
    if (!enter_cache_language_folder(folder, language, /*create=*/true))
        return false;
    // Written beside the old file and renamed over it only when whole.
    REFERENCE_COUNTER<REPLACING_FILE_OUTPUT_STREAM> stream
        = folder.open_replacing_output_stream(FILE_NAME(name), SYMBOL(".dat"), FILE_MODE::WRITE, SKIN_CACHE_VERSION);
    if (stream.is_empty())
        return false;
    // The order must match read_skin_cache: program version, sources, settings, class definitions,
    // an empty list, symbol records, an empty name. Version and sources come first so that the
    // reader can reject a file before applying any of it.
    if (!running_version().write(*stream) || !walked_sources().write(*stream) || !settings.write(*stream))
        return false;
    for (int32_t i = 0; i < class_registry_count(); ++i) {
        // Only subclass infos are stored, as they are what the reader's define_subclass can make
        // again; other registered classes are skipped.
        const auto* subclass = dynamic_cast<const PERSISTENT_SUBCLASS_INFO*>(class_registry_get(i));
        if (!subclass)
            continue;
        // The class's name and its base are added to a copy of the defaults, so that one list
        // carries all that define_subclass is given.
        PROPERTY_VALUE_LIST definition(subclass->get_defaults());
        definition.set(CLASS_NAME, TYPED_VALUE(subclass->get_name_symbol()));
        if (subclass->get_base())
            definition.set(PARENT, TYPED_VALUE(subclass->get_base()->get_name_symbol()));
        if (!definition.write(*stream))
            return false;
    }
    if (!PROPERTY_VALUE_LIST().write(*stream))
        return false;
    CACHE_WRITER writer;
    writer.stream = stream.get();
    visit_symbols_with_properties(write_symbol_record, &writer);
    // The empty name tells the reader that the records are complete; a file without it is thrown
    // away.
    if (writer.failed || !STRING().write(*stream))
        return false;
    return stream->commit();
}
