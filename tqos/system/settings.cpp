#include "tqos/system/settings.h"

#include "tqos/platform/files.h"
#include "tqos/platform/settings_store.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_parser.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/kernel.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/memory.h"
#include "tqos/text/chunk_parser.h"
#include "tqos/text/string.h"

#include <string>

// Index:
//   [SECTION] Names and lists
//   [SECTION] Reading and writing
//   [SECTION] The command line
//   [SECTION] The store

static constexpr PROPERTY_CODE VALUE_CODE = four_char_code("valu");
static constexpr PROPERTY_CODE ID_CODE = four_char_code("id  ");

// [SECTION] Names and lists

struct REGISTERED_SETTING {
    const char* name;
    PROPERTY_CODE code;
};

static const REGISTERED_SETTING REGISTERED_SETTINGS[] = {
    { "reset_preferences", four_char_code("resp") },
    { "console_server", four_char_code("cons") },
    { "power_save", four_char_code("pwrs") },
    { "small_screen", four_char_code("smsc") },
    { "windowed", four_char_code("wndw") },
    { "fullscreen", four_char_code("flls") },
    { "fullscreen_width", four_char_code("fscw") },
    { "fullscreen_height", four_char_code("fsch") },
    { "skin", four_char_code("skin") },
    { "cache_skin", four_char_code("cask") },
    { "short date", four_char_code("sdfm") },
    { "recent_folders", four_char_code("refo") },
    { "recent_folders_show_full_path", four_char_code("resf") },
    { "user_data_location", four_char_code("cudl") },
};

// A name's id changes when its code is registered, so every entry point
// registers the names before it asks for an id: a command-line word made
// before the registration would otherwise be cached under an id no reader
// asks for. Asked of the symbol table each time rather than kept in a flag,
// since the table may be destroyed and made again.
static void register_setting_names()
{
    if (SYMBOL(REGISTERED_SETTINGS[0].name).has_property(ID_CODE))
        return;
    for (const REGISTERED_SETTING& setting : REGISTERED_SETTINGS)
        SYMBOL(setting.name, setting.code);
}

struct SETTINGS_LISTS {
    PROPERTY_VALUE_LIST cache;
    PROPERTY_VALUE_LIST command_line;
    PROPERTY_VALUE_LIST defaults;
};

// Made on first use and kept until release_settings: settings are read and
// written until the very end of the run.
static SETTINGS_LISTS* settings_lists = nullptr;

static SETTINGS_LISTS& get_lists()
{
    if (!settings_lists)
        settings_lists = new SETTINGS_LISTS;
    return *settings_lists;
}

static STRING* known_settings_key = nullptr;

void release_settings()
{
    delete settings_lists;
    settings_lists = nullptr;
    delete known_settings_key;
    known_settings_key = nullptr;
}

// [SECTION] Reading and writing

bool get_setting(const SYMBOL& name, TYPED_VALUE& out, const TYPED_VALUE& default_value, bool write_default,
    bool use_store)
{
    register_setting_names();
    const PROPERTY_CODE id = name.get_id();
    SETTINGS_LISTS& lists = get_lists();
    if (const TYPED_VALUE* cached = lists.cache.find(id)) {
        out = *cached;
        return true;
    }
    TYPED_VALUE stored;
    if (use_store && read_registry_setting(name, stored)) {
        lists.cache.set(id, stored);
        out = stored;
        return true;
    }
    if (const TYPED_VALUE* fallback = lists.defaults.find(id)) {
        // The skin's default is cached for the run but never stored: a later
        // skin may bring another.
        lists.cache.set(id, *fallback);
        out = *lists.cache.find(id);
        return true;
    }
    if (default_value.type_id() == TYPED_VALUE::TYPE_NULL)
        return false;
    // Not cached, so the next read asks the store again.
    out = default_value;
    if (write_default)
        write_registry_setting(name, default_value);
    return true;
}

STRING get_setting_string(const SYMBOL& name, const TYPED_VALUE& default_value, bool write_default, bool use_store)
{
    TYPED_VALUE value;
    if (!get_setting(name, value, default_value, write_default, use_store))
        return STRING();
    return value.as_string();
}

bool get_setting_bool(const SYMBOL& name, const TYPED_VALUE& default_value, bool write_default, bool use_store)
{
    TYPED_VALUE value;
    if (!get_setting(name, value, default_value, write_default, use_store))
        return false;
    return value.as_bool();
}

bool set_setting(const SYMBOL& name, const TYPED_VALUE& value)
{
    register_setting_names();
    get_lists().cache.set(name.get_id(), value);
    write_registry_setting(name, value);
    return true;
}

bool remove_setting(const SYMBOL& name)
{
    register_setting_names();
    get_lists().cache.remove(name.get_id());
    return true;
}

void set_setting_defaults(const PROPERTY_VALUE_LIST& defaults)
{
    SETTINGS_LISTS& lists = get_lists();
    lists.defaults = defaults;
    lists.cache.clear();
    lists.cache.merge(lists.command_line);
}

// [SECTION] The command line

// One setting word: "-name", "--name", "-name=value" or "--name=value".
static void read_setting_word(const STRING& word, PROPERTY_VALUE_LIST& values)
{
    const int32_t length = word.get_length();
    const int32_t start = length > 1 && word.char_at(1) == u'-' ? 2 : 1;
    const int32_t equals = word.find_char(start, u'=');
    const STRING name = word.substring(start, equals - 1);
    // "-" or "-=x" names nothing; the null symbol must not collect values.
    if (name.is_empty())
        return;
    STRING value = equals < length ? word.mid(equals + 1) : STRING();
    const int32_t value_length = value.get_length();
    if (value_length > 2 && value.char_at(0) == u'"' && value.char_at(value_length - 1) == u'"')
        value = value.substring(1, value_length - 2);
    values.set(SYMBOL(name).get_id(), value.is_empty() ? TYPED_VALUE(true) : TYPED_VALUE(value));
}

void parse_command_line(const STRING& command_line, const PROPERTY_VALUE_LIST& start_values)
{
    register_setting_names();
    SETTINGS_LISTS& lists = get_lists();
    lists.command_line = start_values;
    QUOTED_WORD_PARSER parser;
    while (command_line.parse_with(parser)) {
        const STRING& word = parser.get_chunk();
        if (word.char_at(0) == u'-')
            read_setting_word(word, lists.command_line);
    }
    lists.cache.merge(lists.command_line);
}

void parse_program_command_line()
{
    const int32_t arguments = get_program_argument_count();
    if (arguments == 0) {
        parse_command_line(get_program_command_line(), PROPERTY_VALUE_LIST());
        return;
    }
    // The system has cut the words already and taken the user's quotes
    // away: each argument is one word as it stands, whatever quotes it
    // holds.
    register_setting_names();
    SETTINGS_LISTS& lists = get_lists();
    lists.command_line = PROPERTY_VALUE_LIST();
    for (int32_t i = 0; i < arguments; ++i) {
        const STRING word = get_program_argument(i);
        if (word.char_at(0) == u'-')
            read_setting_word(word, lists.command_line);
    }
    lists.cache.merge(lists.command_line);
}

// [SECTION] The store

static const char* const MAKER_FOLDER = "Corvane Ltd";

// Larger than any document the writer makes (a STRING holds at most 65535
// units); anything bigger is not ours and is not read.
static constexpr int32_t LARGEST_SETTING_FILE = 1 << 20;

// The store folder below the configuration folder: "Corvane Ltd/Corvane
// Data Editor/Version 1".
static STRING store_subpath(const CONTROL& control)
{
    STRING version;
    version.format("Version %u", unsigned(control.get_version_number()));
    return STRING(MAKER_FOLDER) + "/" + as_single_folder_name(control.get_name()) + "/" + version;
}

// The last store folder known (known_settings_key, above) is kept, so that
// values written late in the shut-down, after the control has gone, are
// still stored.
STRING settings_key()
{
    const CONTROL* control = get_control();
    if (control && !control->get_name().is_empty()) {
        const std::u16string home = platform_settings_home(/*create=*/false);
        if (!home.empty()) {
            const STRING key = STRING(home.c_str()) + store_subpath(*control) + "/";
            if (!known_settings_key)
                known_settings_key = new STRING;
            *known_settings_key = key;
        }
    }
    return known_settings_key ? *known_settings_key : STRING();
}

// A setting's file: the name itself, which must stay one plain entry of
// the store folder.
static bool is_storable_name(const STRING& name)
{
    if (name.is_empty() || name == "." || name == "..")
        return false;
    if (name.find_char(0, u'/') < name.get_length() || name.find_char(0, u'\0') < name.get_length())
        return false;
    return utf16_to_utf8(name.view()).size() <= 255;
}

// Makes the store folder when it is missing; false when it cannot be.
static bool make_store_folder(FOLDER& folder)
{
    const STRING key = settings_key();
    // The configuration folder itself is made for this user alone.
    if (key.is_empty() || platform_settings_home(/*create=*/true).empty())
        return false;
    folder = FOLDER(STRING("/"));
    return folder.follow_relative_path(key, /*create=*/true);
}

static void put_units(const STRING& text, uint8_t*& cursor)
{
    for (int32_t i = 0; i < text.get_length(); ++i) {
        const char16_t unit = text.char_at(i);
        *cursor++ = uint8_t(unit & 0xFF);
        *cursor++ = uint8_t(unit >> 8);
    }
}

bool write_registry_setting(const SYMBOL& name, const TYPED_VALUE& value)
{
    if (!is_storable_name(name.name()))
        return false;
    // A document cut short would not read back: better nothing stored.
    STRING body;
    if (!write_property_list_xml(body, PROPERTY_VALUE_LIST(VALUE_CODE, value), 0, four_char_code("NULL"),
            STRING("record")))
        return false;
    FOLDER folder;
    if (!make_store_folder(folder))
        return false;

    const STRING declaration("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n");
    const int32_t byte_count = (declaration.get_length() + body.get_length() + 1) * 2;
    uint8_t* bytes = static_cast<uint8_t*>(allocate_memory(size_t(byte_count)));
    uint8_t* cursor = bytes;
    put_units(declaration, cursor);
    put_units(body, cursor);
    *cursor++ = 0; // the terminating 0 unit
    *cursor++ = 0;

    REPLACING_FILE_OUTPUT_STREAM stream;
    int32_t written = 0;
    bool stored = stream.open_raw(folder, name.name(), SYMBOL("file"), /*native_order=*/true, FILE_MODE::WRITE)
        && stream.write_bytes(bytes, byte_count, &written) && written == byte_count;
    stored = stored && stream.commit();
    release_memory(bytes);
    return stored;
}

namespace {
// A damaged settings file is a setting that is not stored: it must not
// raise the parser's box at every start.
class SETTING_DOCUMENT_PARSER final : public PROPERTY_PARSER {
public:
    // A stored list must come back with the entries it was stored with.
    SETTING_DOCUMENT_PARSER() { set_record_ids_kept(false); }
    void report_error(const STRING&, const STRING&, int32_t) override { }
};
} // namespace

// Reads the whole file into a block of the system's memory; false for a
// file that is missing, unreadable or too large to be a setting.
static bool read_setting_file(const STRING& name, uint8_t*& bytes, int32_t& size)
{
    const STRING key = settings_key();
    if (key.is_empty())
        return false;
    FOLDER folder(key);
    RAW_FILE_INPUT_STREAM stream(folder, name, SYMBOL("file"), /*native_order=*/true, FILE_MODE::READ);
    if (!stream.is_open())
        return false;
    const int64_t file_size = stream.get_size();
    if (file_size < 0 || file_size > LARGEST_SETTING_FILE)
        return false;
    size = int32_t(file_size);
    bytes = static_cast<uint8_t*>(allocate_memory(size_t(size) + 1));
    int32_t count = 0;
    if (!stream.read_bytes(bytes, size, &count) || count != size) {
        release_memory(bytes);
        return false;
    }
    return true;
}

bool read_registry_setting(const SYMBOL& name, TYPED_VALUE& out)
{
    if (!is_storable_name(name.name()))
        return false;
    uint8_t* bytes = nullptr;
    int32_t size = 0;
    if (!read_setting_file(name.name(), bytes, size))
        return false;
    // The parser takes the document alone, without the 0 unit that ends it.
    int32_t document_size = size;
    if (document_size >= 2 && bytes[document_size - 2] == 0 && bytes[document_size - 1] == 0)
        document_size -= 2;
    SETTING_DOCUMENT_PARSER parser;
    const bool parsed = parser.parse(bytes, document_size);
    release_memory(bytes);
    if (!parsed)
        return false;
    out = parser.result().get(VALUE_CODE);
    return true;
}

void reset_settings()
{
    const STRING key = settings_key();
    if (key.is_empty())
        return;
    FOLDER store;
    if (!succeeded(store.set_path(key)))
        return;
    const FILE_NAME name = store.get_name();
    FOLDER parent(store);
    if (!succeeded(parent.go_to_parent()))
        return;
    // A store that is a link to somewhere else loses the link, never what
    // it points to; one that cannot be looked at is left alone, as it might
    // be such a link.
    STRING path;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK look = parent.look_for_file(name, SYMBOL("fold"), path, info);
    if (look == PLATFORM_LOOK::FAILED)
        return;
    if (info.is_link) {
        parent.delete_file(name, SYMBOL("fold"));
        return;
    }
    clear_folder_contents(store);
    parent.delete_folder(name);
}
