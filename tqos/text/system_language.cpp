// The installed languages and the loading of their tables.
//
// Index:
//   [SECTION] Names and check bytes
//   [SECTION] Gender information
//   [SECTION] Folders and settings
//   [SECTION] Finding and selecting
//   [SECTION] Reading a compiled file
//   [SECTION] Loading
//   [SECTION] Queries and tables
//
// Loading, all or nothing:
//
//   load_language ── size of the text file
//     └ load_compiled_language
//         read_compiled_file     every byte after the header into memory
//         walk_records (check)   tags, lengths, check bytes; no table touched
//         GENDER_INFO_ARRAY_LIST::read into a list of its own
//         ── only when all of that passed ──
//         commit: symbol caches, clear the tables, walk_records (add), swap
//                 the gender lists
#include "tqos/text/system_language.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/memory.h"
#include "tqos/system/message.h"
#include "tqos/system/settings.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/translation.h"

// [SECTION] Names and check bytes

namespace {
struct LANGUAGE_NAME {
    const char* name;
    uint8_t id;
};

const LANGUAGE_NAME LANGUAGE_NAMES[] = {
    { "english", 0 }, { "spanish", 1 }, { "danish", 2 }, { "dutch", 3 }, { "french", 4 }, { "german", 5 },
    { "italian", 6 }, { "norwegian", 7 }, { "portuguese", 8 }, { "swedish", 9 }, { "korean", 10 },
    { "english (us)", 11 }, { "chinese (simplified)", 12 }, { "japanese", 13 }, { "russian", 14 },
    { "polish", 15 }, { "czech", 16 }, { "fake", 17 }, { "hacker", 18 },
};

constexpr char16_t NAME_LINE_START[] = u"LANGNAME:";
constexpr int32_t NAME_LINE_START_LENGTH = 9;

bool is_english(int32_t id)
{
    return id == SYSTEM_LANGUAGE::ENGLISH || id == SYSTEM_LANGUAGE::ENGLISH_US;
}
}

uint8_t SYSTEM_LANGUAGE::language_id_from_name(const STRING& name)
{
    STRING lower = name;
    lower.to_lower();
    for (const LANGUAGE_NAME& entry : LANGUAGE_NAMES) {
        if (lower.equals_c_string(entry.name))
            return entry.id;
    }
    return UNKNOWN_LANGUAGE;
}

static uint16_t language_table_check_value = DEFAULT_LANGUAGE_TABLE_CHECK_VALUE;

void set_language_table_check_value(uint16_t value)
{
    language_table_check_value = value;
}

uint16_t get_language_table_check_value()
{
    return language_table_check_value;
}

uint8_t SYSTEM_LANGUAGE::check_byte(const char16_t* text, int32_t length)
{
    const uint32_t product = (uint32_t(length) & 0xFF) * (uint32_t(text[0]) & 0xFF);
    return uint8_t(product ^ (language_table_check_value & 0xFF));
}

bool SYSTEM_LANGUAGE::parse_name_line(const STRING& line, STRING& name)
{
    if (line.get_length() < NAME_LINE_START_LENGTH)
        return false;
    for (int32_t i = 0; i < NAME_LINE_START_LENGTH; ++i) {
        if (line.char_at(i) != NAME_LINE_START[i])
            return false;
    }
    int32_t start = NAME_LINE_START_LENGTH + 1;
    while (line.char_at(start) == u' ' || line.char_at(start) == u'\t')
        ++start;
    line.substring(start, line.get_length() - 1, name);
    return true;
}

// [SECTION] Gender information

SYSTEM_LANGUAGE::GENDER_INFO::~GENDER_INFO() = default;

bool SYSTEM_LANGUAGE::GENDER_INFO::write(OUTPUT_STREAM& stream) const
{
    return word.write(stream) && prefix_form.write(stream) && suffix_form.write(stream);
}

bool SYSTEM_LANGUAGE::GENDER_INFO::read(INPUT_STREAM& stream)
{
    return word.read(stream) && prefix_form.read(stream) && suffix_form.read(stream);
}

SYSTEM_LANGUAGE::GENDER_INFO_ARRAY::~GENDER_INFO_ARRAY() = default;

bool SYSTEM_LANGUAGE::GENDER_INFO_ARRAY::read(INPUT_STREAM& stream)
{
    clear(/*delete_elements=*/true, /*free_memory=*/true);
    uint16_t count = 0;
    if (!stream.read_unsigned_short(count) || count > largest_capacity<int16_t>())
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        GENDER_INFO* info = new GENDER_INFO;
        if (!info->read(stream)) {
            delete info;
            return false;
        }
        add(info);
    }
    return true;
}

SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST::~GENDER_INFO_ARRAY_LIST() = default;

bool SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST::read(INPUT_STREAM& stream)
{
    clear(/*delete_elements=*/true, /*free_memory=*/true);
    uint16_t count = 0;
    if (!stream.read_unsigned_short(count) || count > largest_capacity<int16_t>())
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        uint8_t present = 0;
        if (!stream.read_byte(present))
            return false;
        GENDER_INFO_ARRAY* words = nullptr;
        if (present != 0) {
            words = new GENDER_INFO_ARRAY;
            if (!words->read(stream)) {
                delete words;
                return false;
            }
        }
        add(words);
    }
    return true;
}


SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST& get_gender_info_list()
{
    static SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST list;
    return list;
}

// [SECTION] Folders and settings

// The standard folder "language_data_folder", made as "languages" inside
// "app_folder" and registered when the application has not named one.
static FOLDER language_data_folder()
{
    const SYMBOL name("language_data_folder");
    if (is_standard_folder(name))
        return FOLDER(name);
    FOLDER folder { SYMBOL("app_folder") };
    if (!succeeded(folder.create_folder(FILE_NAME("languages"), /*enter=*/true))) {
        // A folder that cannot be made holds no language: listing it finds
        // nothing, and the run is in English.
        return FOLDER(folder.get_path() + "languages/");
    }
    set_standard_folder_location(name, folder);
    return folder;
}

static const SYMBOL& language_setting_name()
{
    static const SYMBOL name("Language");
    return name;
}

// [SECTION] Finding and selecting

SYSTEM_LANGUAGE::SYSTEM_LANGUAGE() = default;

SYSTEM_LANGUAGE::~SYSTEM_LANGUAGE() = default;

void SYSTEM_LANGUAGE::get_preferred_language_name(STRING& out) const
{
    out.clear();
}

void SYSTEM_LANGUAGE::find_languages()
{
    find_languages(language_data_folder());
}

void SYSTEM_LANGUAGE::find_languages(const FOLDER& folder)
{
    languages_folder = folder;
    preferred = -1;
    while (entries.get_count() < LANGUAGE_COUNT)
        entries.add(nullptr);

    // Text files first, so that a language's compiled file, listed after
    // them, gives the entry that stays.
    FILE_DESC_LIST files;
    languages_folder.get_entries(SYMBOL(".ltf"), &files, /*append=*/false);
    languages_folder.get_entries(SYMBOL(".ltc"), &files, /*append=*/true);

    STRING preferred_name;
    get_preferred_language_name(preferred_name);
    preferred_name.to_lower();

    bool taken_any = false;
    for (int32_t i = 0; i < files.get_count(); ++i) {
        const FILE_NAME& file_name = files.get(i)->name;
        const uint8_t id = language_id_from_name(file_name);
        if (id == UNKNOWN_LANGUAGE)
            continue;
        ENTRY* entry = new ENTRY;
        entry->file_name = file_name;
        entry->display_name = read_language_name(languages_folder, file_name, /*try_compiled=*/true);
        entry->id = id;
        store_entry(entry);
        taken_any = true;
        if (preferred != -1 || preferred_name.is_empty())
            continue;
        STRING lower_name = file_name;
        lower_name.to_lower();
        if (lower_name == preferred_name)
            preferred = int8_t(id);
    }

    // English needs no file (its texts are the literals), so it is always
    // one of the languages offered, beside those the folder holds.
    if (!entries.get(ENGLISH)) {
        ENTRY* english = new ENTRY;
        english->file_name = "English";
        english->display_name = "English";
        english->id = ENGLISH;
        store_entry(english);
    }
    if (!taken_any)
        preferred = ENGLISH;
}

void SYSTEM_LANGUAGE::store_entry(ENTRY* entry)
{
    entries.set(entry, entry->id);
    if (found_count < 255)
        ++found_count;
}

int8_t SYSTEM_LANGUAGE::select_language(int8_t id)
{
    const ENTRY* entry = find_entry(id);
    if (!entry)
        entry = find_entry(preferred);
    if (!entry)
        return use_english_literals(ENGLISH);
    // English needs no file: without one its texts are the literals.
    if (is_english(entry->id) && !succeeded(languages_folder.find_file(entry->file_name, SYMBOL(".ltc"))))
        return use_english_literals(int8_t(entry->id));
    if (!load_language(languages_folder, entry->file_name)) {
        report_error_message(/*warning=*/true, load_error.view(), NO_ERROR_CODE);
        return current;
    }
    current = int8_t(entry->id);
    return current;
}

int8_t SYSTEM_LANGUAGE::use_english_literals(int8_t english_id)
{
    clear_symbol_caches();
    clear_language_tables();
    load_error.clear();
    current = english_id;
    return current;
}

int8_t SYSTEM_LANGUAGE::select_language_from_setting()
{
    const STRING name = get_setting_string(language_setting_name(), TYPED_VALUE(), /*write_default=*/false,
        /*use_store=*/true);
    const int8_t id = name.is_empty() ? preferred : find_language_by_file_name(name);
    return select_language(id);
}

void SYSTEM_LANGUAGE::store_language_setting() const
{
    const STRING name = get_current_entry();
    if (!name.is_empty())
        set_setting(language_setting_name(), TYPED_VALUE(name));
}

// [SECTION] Reading a compiled file

namespace {
// Files beyond this are not language files, whatever their header says;
// refusing them keeps a stray file from filling the memory.
constexpr uint32_t LARGEST_COMPILED_FILE = 64u * 1024u * 1024u;

enum class FAULT_KIND : uint8_t {
    NONE,
    CANNOT_OPEN,
    NOT_A_LANGUAGE_FILE,
    TOO_LARGE,
    TEXT_FILE_CHANGED,
    ENDS_EARLY,
    MISSING_END,
    TEXT_TOO_LONG,
    UNKNOWN_RECORD,
    FAILED_CHECK,
    BAD_GENDER_INFORMATION,
};

// What went wrong and where: `offset` counts from the start of the file.
struct LOAD_FAULT {
    FAULT_KIND kind = FAULT_KIND::NONE;
    int32_t offset = 0;
    int32_t first_number = 0;
    int32_t second_number = 0;

    bool set(FAULT_KIND new_kind, int32_t at, int32_t first = 0, int32_t second = 0)
    {
        kind = new_kind;
        offset = at;
        first_number = first;
        second_number = second;
        return false;
    }
};

// The units of one text of a record, copied out of the data (the data's
// bytes need not be aligned, and may be swapped).
class UNIT_BUFFER {
public:
    UNIT_BUFFER()
        : units(static_cast<char16_t*>(allocate_memory(sizeof(char16_t) * size_t(MAXIMUM_STRING_LENGTH + 1))))
    {
    }
    UNIT_BUFFER(const UNIT_BUFFER&) = delete;
    UNIT_BUFFER& operator=(const UNIT_BUFFER&) = delete;
    ~UNIT_BUFFER() { release_memory(units); }

    char16_t* units;
    int32_t length = 0;
};

// The compiled file read into memory, waiting to replace the tables.
struct COMPILED_LANGUAGE {
    // Every byte after the header, with the file's byte order.
    MESSAGE data;
    int32_t header_size = 0;
    bool has_check_bytes = false;
    int32_t records_start = 0;
    SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST genders;

    int32_t file_offset() { return header_size + data.position(); }
    uint32_t bytes_left() { return data.length() - uint32_t(data.position()); }
};

bool read_compiled_file(const FOLDER& folder, const FILE_NAME& name, COMPILED_LANGUAGE& file, LOAD_FAULT& fault)
{
    FOLDER place = folder;
    FILE_STREAM stream;
    if (!stream.open(place, name, SYMBOL(".ltc"), FILE_MODE::READ, 0)) {
        const FILE_OPEN_FAULT open_fault = stream.get_open_fault();
        const bool not_opened = open_fault == FILE_OPEN_FAULT::MISSING || open_fault == FILE_OPEN_FAULT::UNREADABLE
            || open_fault == FILE_OPEN_FAULT::NOT_LOOKED_AT;
        return fault.set(not_opened ? FAULT_KIND::CANNOT_OPEN : FAULT_KIND::NOT_A_LANGUAGE_FILE, 0);
    }
    file.header_size = stream.get_data_start();
    file.has_check_bytes = stream.get_version() >= SYSTEM_LANGUAGE::FIRST_CHECKED_VERSION;
    file.data.set_swapped(stream.is_swapped());
    uint8_t block[FILE_STREAM::BUFFER_SIZE];
    for (;;) {
        int32_t got = 0;
        if (!stream.read_bytes(block, int32_t(sizeof block), &got) || got <= 0)
            break;
        if (file.data.length() + uint32_t(got) > LARGEST_COMPILED_FILE || !file.data.write(block, got))
            return fault.set(FAULT_KIND::TOO_LARGE, 0);
    }
    stream.close();
    file.data.rewind();
    return true;
}

// One text in the stream form of STRING, bounded by what the file holds.
// A fault names the record the text belongs to, which starts at `at`.
bool read_record_text(COMPILED_LANGUAGE& file, UNIT_BUFFER& text, int32_t at, LOAD_FAULT& fault)
{
    uint32_t count = 0;
    if (!file.data.read_unsigned_long(count))
        return fault.set(FAULT_KIND::ENDS_EARLY, at);
    text.length = 0;
    if (count == 0)
        return true;
    if (count > uint32_t(MAXIMUM_STRING_LENGTH))
        return fault.set(FAULT_KIND::TEXT_TOO_LONG, at);
    uint16_t terminator = 0;
    if (uint64_t(count) * 2 + 2 > file.bytes_left() || !file.data.read_wide_chars(text.units, int32_t(count))
        || !file.data.read_unsigned_short(terminator))
        return fault.set(FAULT_KIND::ENDS_EARLY, at);
    text.length = int32_t(count);
    return true;
}

// The size of the text file and the display name; leaves the data at the
// first record.
bool read_preamble(COMPILED_LANGUAGE& file, uint32_t expected_size, UNIT_BUFFER& text, LOAD_FAULT& fault)
{
    uint32_t text_size = 0;
    const int32_t at = file.file_offset();
    if (!file.data.read_unsigned_long(text_size))
        return fault.set(FAULT_KIND::ENDS_EARLY, at);
    if (expected_size != 0 && text_size != expected_size)
        return fault.set(FAULT_KIND::TEXT_FILE_CHANGED, 0, int32_t(text_size), int32_t(expected_size));
    if (!read_record_text(file, text, file.file_offset(), fault))
        return false;
    file.records_start = file.data.position();
    return true;
}

// The translation records from the first one to the end record. Without a
// table they are only checked; with one they are added, in file order, so
// that a key given twice keeps the translations after its second record.
// A translation before any key is read and dropped.
bool walk_records(COMPILED_LANGUAGE& file, COMMON_STRING_DICTIONARY<char16_t>* table, UNIT_BUFFER& text,
    LOAD_FAULT& fault)
{
    file.data.seek(file.records_start);
    COMMON_STRING_VARIANT_LIST* variants = nullptr;
    for (;;) {
        const int32_t at = file.file_offset();
        uint8_t tag = 0;
        if (!file.data.read_byte(tag))
            return fault.set(FAULT_KIND::MISSING_END, at);
        switch (tag) {
        case SYSTEM_LANGUAGE::KEY_RECORD:
            if (!read_record_text(file, text, at, fault))
                return false;
            if (table)
                variants = table->add_key(text.units, text.length);
            continue;
        case SYSTEM_LANGUAGE::TRANSLATION_RECORD: {
            if (!read_record_text(file, text, at, fault))
                return false;
            uint32_t string_id = 0;
            if (!file.data.read_unsigned_long(string_id))
                return fault.set(FAULT_KIND::ENDS_EARLY, at);
            if (table)
                table->add_variant(variants, text.units, text.length, int32_t(string_id));
            if (!file.has_check_bytes || text.length == 0)
                continue;
            uint8_t check = 0;
            if (!file.data.read_byte(check))
                return fault.set(FAULT_KIND::ENDS_EARLY, at);
            if (check != SYSTEM_LANGUAGE::check_byte(text.units, text.length))
                return fault.set(FAULT_KIND::FAILED_CHECK, at);
            continue;
        }
        case SYSTEM_LANGUAGE::END_RECORD:
            return true;
        default:
            return fault.set(FAULT_KIND::UNKNOWN_RECORD, at, tag);
        }
    }
}

// The user's explanation of a fault: which file, what, where.
STRING describe_fault(const FILE_NAME& name, const LOAD_FAULT& fault)
{
    const char* literal = "";
    switch (fault.kind) {
    case FAULT_KIND::NONE:
        return STRING();
    case FAULT_KIND::CANNOT_OPEN:
        literal = "The language file <%string#1> cannot be opened.";
        break;
    case FAULT_KIND::NOT_A_LANGUAGE_FILE:
        literal = "The file <%string#1> is not a compiled language file.";
        break;
    case FAULT_KIND::TOO_LARGE:
        literal = "The language file <%string#1> is too large to be a language file.";
        break;
    case FAULT_KIND::TEXT_FILE_CHANGED:
        literal = "The language file <%string#1> was compiled from a text file of <%number#1> bytes, but the text "
                  "file now has <%number#2> bytes: compile the language again.";
        break;
    case FAULT_KIND::ENDS_EARLY:
        literal = "The language file <%string#1> ends inside the record at byte <%number#3>.";
        break;
    case FAULT_KIND::MISSING_END:
        literal = "The language file <%string#1> ends at byte <%number#3> without its end record.";
        break;
    case FAULT_KIND::TEXT_TOO_LONG:
        literal = "The language file <%string#1> is damaged: the record at byte <%number#3> holds a text longer "
                  "than 65535 characters.";
        break;
    case FAULT_KIND::UNKNOWN_RECORD:
        literal = "The language file <%string#1> is damaged: unknown record kind <%number#1> at byte <%number#3>.";
        break;
    case FAULT_KIND::FAILED_CHECK:
        literal = "The language file <%string#1> is damaged: the translation at byte <%number#3> fails its check.";
        break;
    case FAULT_KIND::BAD_GENDER_INFORMATION:
        literal = "The language file <%string#1> is damaged: its gender information at byte <%number#3> cannot be "
                  "read.";
        break;
    }
    STRING shown = name;
    shown += ".ltc";
    STRING text;
    text.assign_translated(literal)
        .substitute_string(1, shown)
        .substitute_number(1, fault.first_number)
        .substitute_number(2, fault.second_number)
        .substitute_number(3, fault.offset);
    return text;
}
}

// [SECTION] Loading

// The size of the language text file, 0 when it does not open (which takes
// the size check away).
static uint32_t text_file_size(const FOLDER& folder, const FILE_NAME& name)
{
    FOLDER place = folder;
    FILE_STREAM text;
    if (!text.open(place, name, SYMBOL(".ltf"), FILE_MODE::TEXT_READ, 0))
        return 0;
    const int64_t size = text.get_size();
    return size > 0 && size <= int64_t(UINT32_MAX) ? uint32_t(size) : 0;
}

bool SYSTEM_LANGUAGE::load_language(const FOLDER& folder, const FILE_NAME& name)
{
    return load_compiled_language(folder, name, text_file_size(folder, name));
}

bool SYSTEM_LANGUAGE::load_compiled_language(const FOLDER& folder, const FILE_NAME& name, uint32_t expected_size)
{
    COMPILED_LANGUAGE file;
    UNIT_BUFFER text;
    LOAD_FAULT fault;
    const bool checked = read_compiled_file(folder, name, file, fault)
        && read_preamble(file, expected_size, text, fault) && walk_records(file, nullptr, text, fault);
    if (checked) {
        const int32_t at = file.file_offset();
        if (!file.genders.read(file.data))
            fault.set(FAULT_KIND::BAD_GENDER_INFORMATION, at);
    }
    if (fault.kind != FAULT_KIND::NONE) {
        load_error = describe_fault(name, fault);
        return false;
    }

    // Everything is known to be readable: the tables change now, in one go,
    // and layouts parsed with the old texts are parsed again. The walk goes
    // over the bytes that were just checked, so it cannot fail.
    clear_symbol_caches();
    clear_language_tables();
    LOAD_FAULT unexpected;
    walk_records(file, &get_translation_table(), text, unexpected);
    get_gender_info_list().swap_contents(file.genders);
    load_error.clear();
    return true;
}

STRING SYSTEM_LANGUAGE::read_language_name(const FOLDER& folder, const FILE_NAME& name, bool try_compiled) const
{
    FOLDER place = folder;
    if (try_compiled) {
        FILE_STREAM compiled;
        if (compiled.open(place, name, SYMBOL(".ltc"), FILE_MODE::READ, 0)) {
            uint32_t text_size = 0;
            STRING display_name;
            if (!compiled.read_unsigned_long(text_size) || !display_name.read(compiled) || display_name.is_empty())
                return name;
            return display_name;
        }
    }
    FILE_STREAM text;
    if (!text.open(place, name, SYMBOL(".ltf"), FILE_MODE::TEXT_READ, 0))
        return name;
    STRING line;
    STRING display_name;
    for (int32_t i = 0; i < NAME_LINES; ++i) {
        if (!succeeded(text.read_line(line)))
            break;
        if (parse_name_line(line, display_name))
            return display_name;
        if (text.at_end())
            break;
    }
    return name;
}

// [SECTION] Queries and tables

const SYSTEM_LANGUAGE::ENTRY* SYSTEM_LANGUAGE::find_entry(int32_t id) const
{
    if (id < 0 || id >= int32_t(entries.get_count()))
        return nullptr;
    return entries.get(uint8_t(id));
}

STRING SYSTEM_LANGUAGE::get_entry(int32_t id) const
{
    const ENTRY* entry = find_entry(id);
    return entry ? entry->file_name : STRING();
}

int8_t SYSTEM_LANGUAGE::find_language_by_file_name(const STRING& file_name) const
{
    for (int32_t id = 0; id < int32_t(entries.get_count()); ++id) {
        const ENTRY* entry = entries.get(uint8_t(id));
        if (entry && entry->file_name.compare(file_name, /*case_sensitive=*/false) == 0)
            return int8_t(id);
    }
    return -1;
}

bool SYSTEM_LANGUAGE::get_language_list(TYPED_LIST& out) const
{
    const int16_t count_before = out.get_count();
    for (int32_t id = 0; id < int32_t(entries.get_count()); ++id) {
        const ENTRY* entry = entries.get(uint8_t(id));
        if (!entry)
            continue;
        PROPERTY_VALUE_LIST language;
        language.set(four_char_code("id  "), TYPED_VALUE(int32_t(id)));
        language.set(four_char_code("indx"), TYPED_VALUE(int32_t(id)));
        language.set(four_char_code("name"), TYPED_VALUE(entry->file_name));
        language.set(four_char_code("text"), TYPED_VALUE(entry->display_name));
        out.add_value(TYPED_VALUE(language));
    }
    return out.get_count() > count_before;
}

void SYSTEM_LANGUAGE::find_gender_info(
    int16_t class_number, const STRING& word, STRING& prefix_form, STRING& suffix_form)
{
    prefix_form.clear();
    suffix_form.clear();
    const GENDER_INFO_ARRAY_LIST& classes = get_gender_info_list();
    if (class_number < 0 || class_number >= classes.get_count() || word.is_empty())
        return;
    const GENDER_INFO_ARRAY* words = classes.get(class_number);
    if (!words)
        return;
    for (int16_t i = 0; i < words->get_count(); ++i) {
        const GENDER_INFO* info = words->get(i);
        if (info && info->word == word) {
            prefix_form = info->prefix_form;
            suffix_form = info->suffix_form;
            return;
        }
    }
}

void SYSTEM_LANGUAGE::clear_language_tables()
{
    get_translation_table().clear();
    get_gender_info_list().clear(/*delete_elements=*/true, /*free_memory=*/true);
}

void SYSTEM_LANGUAGE::reset()
{
    clear_language_tables();
    entries.clear(/*delete_elements=*/true, /*free_memory=*/true);
    found_count = 0;
    current = ENGLISH;
    preferred = -1;
    load_error.clear();
}
