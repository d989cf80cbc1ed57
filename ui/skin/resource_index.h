#pragma once
#include "tqos/properties/symbol.h"
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"
#include "ui/drawing/resource.h"

#include <cstdint>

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
