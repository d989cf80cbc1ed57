#pragma once
#include "tqos/properties/symbol.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"
#include "ui/drawing/resource.h"

#include <cstdint>
#include <vector>

// The skin resource index: pictures, descriptions, pages and fonts found by
// name ("boxes/plain/paper", "settings/settings"), never by path.
//
// Registering a folder scans it recursively and enters every file of a
// known kind under its path below the folder, lower-cased and without
// extension. What the index knows about a name lives as properties of the
// name's symbol ('.img', '.xml', '.htm', 'font' proxies with their root
// folder and flags, 'maps', 'prop', 'conf'), so that the compiled skin
// cache can store it and a lookup costs a symbol lookup. The first
// registration of a name wins.
//
// A folder may hold "config.xml" (or "config windows.xml"), whose settings
// hold for it and its subfolders: "dont_scan", "dont_recurse",
// "dont_translate", "cache", "preload", "auto_map", "mappings",
// "substitutions".

// Every search folder's "skins"/skin/language (when it exists), then
// "skins"/skin.
void register_skin_folder(const STRING& skin_name, const STRING& language);
// Every search folder's "localised"/language (when it exists), then the
// search folder itself.
void register_common_folders(const STRING& language);
void register_folder(const FOLDER& folder);

// The picture "graphics/"+name at the size asked (PICTURE_PROXY::NO_SIZE
// for its own); an empty handle when nothing is registered or it cannot be
// loaded.
void find_picture(PICTURE_RESOURCE& out, const STRING& name, uint16_t width, uint16_t height, uint32_t flags);
// Whether "graphics/"+name names a registered picture; nothing is loaded.
bool picture_exists(const STRING& name);
// Whether the name (through its mappings) names a registered description;
// nothing is loaded.
bool description_exists(const STRING& name);
void find_description_text(TEXT_RESOURCE& out, const STRING& name);
void find_text_resource(TEXT_RESOURCE& out, const STRING& name);
void find_font(FONT_RESOURCE& out, const STRING& name);
// The parsed property list of a description, kept as the resolved name's
// 'prop' while "cache_xml" is on.
void load_property_list_resource(const STRING& name, PROPERTY_VALUE_LIST& out);
// Resolves the name through its mappings; true when any was followed. One
// of several mappings is picked by the program's random generator.
// Mappings that go round in a circle stop after MAXIMUM_MAPPING_STEPS.
static constexpr int32_t MAXIMUM_MAPPING_STEPS = 64;
bool follow_mappings(const STRING& name, STRING& out);

// Removes every resource property the index set and deletes its proxies:
// before a skin change and at shut-down.
void clear_resource_index();
// Drops the parsed descriptions ('prop', '!xml'): they hold translated
// texts, so a new language parses them again.
void clear_parsed_descriptions();

// For tests: the search folders are built on first use from the standard
// folders; forgetting them builds them again.
void forget_search_folders();

// "<search folder>skins/<skin>/", one a line: where a skin is looked for.
STRING list_skin_folders(const STRING& skin_name);

// [SECTION] What the index was made from
//
// The registrations made while a list records, so that a compiled cache can
// tell whether the folders still hold what it was made from: the search
// folders in order; every folder scanned, by a digest of the names in it
// that a scan looks at (its subfolders and its files of the kinds it
// registers); every file registered or read for a folder's settings, by
// its size and last write; every optional folder looked for and missing.
class INDEX_SOURCES {
public:
    INDEX_SOURCES() = default;
    INDEX_SOURCES(const INDEX_SOURCES&) = delete;
    INDEX_SOURCES& operator=(const INDEX_SOURCES&) = delete;
    ~INDEX_SOURCES();

    // From now until stop_recording every registration notes its sources
    // here, after the search folders; what was noted before is dropped.
    void start_recording();
    void stop_recording();
    // Every source is still what it was when it was noted, and the search
    // folders are the same.
    bool still_match() const;
    int32_t count() const { return int32_t(sources.size()); }

    // A 32-bit count, then per source its kind (u8), its path (STRING) and
    // its stamp (64-bit).
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    [[nodiscard]] bool read(INPUT_STREAM& stream);

    enum class KIND : uint8_t { SEARCH_FOLDER, FOLDER, FILE, MISSING };
    struct SOURCE {
        KIND kind = KIND::MISSING;
        STRING path;
        int64_t stamp = 0;
    };
    void add(KIND kind, const STRING& path, int64_t stamp);

private:
    std::vector<SOURCE> sources;
};
