/*
 * Loads pictures, texts and fonts from files on first use and shares them by reference count. A
 * proxy knows the name and folder; get_resource looks for a loaded resource, then finds the file
 * and has the subclass's create_resource build one. The proxy holds one reference of its own and
 * the resource points back at the proxy, so release has to undo both links.
 */
#include "ui/drawing/resource.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/system/memory.h"
#include "ui/text/font.h"

static constexpr PROPERTY_CODE FOLDER_PROPERTY = four_char_code("fold");
static constexpr PROPERTY_CODE FOLDER_NAME_PROPERTY = four_char_code("flnm");

// [SECTION] Resources

RESOURCE_IMP::~RESOURCE_IMP() = default;

// A count of 2 means the proxy's own reference and one other. Unless the proxy caches, it gives up
// its share here, so that it does not keep alive a resource nobody else uses.
void RESOURCE_IMP::about_to_release()
{
    if (proxy && !proxy->is_cached() && proxy->get_resource_if_loaded() == this && get_reference_count() == 2)
        proxy->release();
}

PICTURE_RESOURCE_IMP::~PICTURE_RESOURCE_IMP()
{
    delete image;
}

TEXT_RESOURCE_IMP::~TEXT_RESOURCE_IMP()
{
    // The bytes come from allocate_memory in TEXT_PROXY::create_resource, so they go back through
    // release_memory, not delete.
    release_memory(bytes);
}

FONT_RESOURCE_IMP::~FONT_RESOURCE_IMP()
{
    delete font;
}

// [SECTION] RESOURCE_PROXY

RESOURCE_PROXY::RESOURCE_PROXY(const SYMBOL& name, const SYMBOL& folder, bool cache)
    : cache(cache), name(name), folder_symbol(folder)
{
}

RESOURCE_PROXY::~RESOURCE_PROXY()
{
    // Clears the back pointer too, as a resource still held elsewhere may outlive this proxy.
    release();
}

// The caller gets a plain pointer with no reference added. A failed load leaves resource null, so
// the next call tries the file again.
RESOURCE_IMP* RESOURCE_PROXY::get_resource(bool reload)
{
    if (resource && reload)
        release();
    if (!resource)
        load();
    return resource;
}

void RESOURCE_PROXY::load()
{
    if (resource)
        return;
    RESOURCE_IMP* found = find_loaded_resource(name);
    if (!found) {
        FOLDER folder;
        FILE_NAME file_name;
        if (locate_file(folder, file_name))
            found = create_resource(folder, file_name);
    }
    resource = found;
    // Matched by held->release() in release(), whether the resource was found or newly made.
    if (resource)
        resource->add_reference();
}

void RESOURCE_PROXY::release()
{
    if (!resource)
        return;
    RESOURCE_IMP* held = resource;
    // Cleared before the reference is dropped, so the proxy never points at an object that the
    // last release may destroy.
    resource = nullptr;
    held->clear_proxy();
    held->release();
}

FOLDER RESOURCE_PROXY::get_folder() const
{
    SYMBOL symbol = folder_symbol;
    const TYPED_VALUE& stored = symbol.get_property(FOLDER_PROPERTY);
    // A folder already stored on the symbol wins; otherwise one is built from the name property
    // and stored for later calls.
    if (stored.type_id() == TYPED_VALUE::TYPE_FOLDER)
        return stored.as_folder();
    const FOLDER standard(SYMBOL(symbol.get_property(FOLDER_NAME_PROPERTY).as_string()));
    symbol.set_property(FOLDER_PROPERTY, TYPED_VALUE(standard));
    return standard;
}

// Walks the name one "/" at a time: "a/b/c" enters a, then b, and leaves c as the file name. Empty
// parts, as in "a//c", are skipped, and a name ending in "/" fails. The folder may already have
// been moved when this returns false.
bool RESOURCE_PROXY::locate_file(FOLDER& folder, FILE_NAME& file_name) const
{
    folder = get_folder();
    const STRING& path = name.name();
    int32_t start = 0;
    for (;;) {
        // The text's length when there is no further "/".
        const int32_t slash = path.find_char(start, u'/');
        if (slash < 0 || slash >= path.get_length())
            break;
        const FILE_NAME part(path.substring(start, slash - 1));
        if (!part.is_empty() && !succeeded(folder.enter_folder(part)))
            return false;
        start = slash + 1;
    }
    file_name = path.mid(start);
    return !file_name.is_empty();
}

RESOURCE_IMP* RESOURCE_PROXY::create_resource(FOLDER&, const FILE_NAME&)
{
    return nullptr;
}

RESOURCE_IMP* RESOURCE_PROXY::find_loaded_resource(const SYMBOL&)
{
    return nullptr;
}

// [SECTION] PICTURE_PROXY

PICTURE_PROXY::~PICTURE_PROXY() = default;

void PICTURE_PROXY::set_request(uint16_t width, uint16_t height, uint32_t flags)
{
    // Must come before the comparison: load_flags holds the flag as added here, so a repeated
    // request would otherwise look new and drop the picture.
    if (width >= NO_SIZE && height >= NO_SIZE)
        flags |= IMAGE_BASE::LOAD_NATURAL_SIZE;
    if (width == requested_width && height == requested_height && flags == load_flags)
        return;
    release();
    requested_width = width;
    requested_height = height;
    load_flags = flags;
}

RESOURCE_IMP* PICTURE_PROXY::create_resource(FOLDER& folder, const FILE_NAME& file_name)
{
    PROPERTY_VALUE_LIST options;
    if (requested_height != NO_SIZE)
        options.set(four_char_code("heig"), TYPED_VALUE(int32_t(requested_height)));
    if (requested_width != NO_SIZE)
        options.set(four_char_code("widt"), TYPED_VALUE(int32_t(requested_width)));
    IMAGE* image = new IMAGE;
    if (!image->load(folder, file_name, load_flags, options)) {
        delete image;
        return nullptr;
    }
    // Done once per load, so that drawing can ask is_uniform and use a fill instead of a blend.
    image->compute_uniform_colour();
    return new PICTURE_RESOURCE_IMP(this, image);
}

// [SECTION] TEXT_PROXY

TEXT_PROXY::~TEXT_PROXY() = default;

// The bytes belong to the resource and last only as long as it does. On failure the caller gets
// null and 0; an empty file still counts as success.
bool TEXT_PROXY::get_data(const uint8_t*& bytes, uint32_t& length)
{
    bytes = nullptr;
    length = 0;
    TEXT_RESOURCE_IMP* text = static_cast<TEXT_RESOURCE_IMP*>(get_resource());
    if (!text)
        return false;
    bytes = text->get_bytes();
    length = text->get_length();
    return true;
}

RESOURCE_IMP* TEXT_PROXY::create_resource(FOLDER& folder, const FILE_NAME& file_name)
{
    FILE_STREAM stream;
    // The .xml file is preferred; .htm is tried only when that does not open.
    if (!stream.open_raw(folder, file_name, SYMBOL(".xml"), /*native_order=*/true, FILE_MODE::READ)
        && !stream.open_raw(folder, file_name, SYMBOL(".htm"), /*native_order=*/true, FILE_MODE::READ))
        return nullptr;
    // One read takes the whole file: a larger one is no description.
    const int64_t size = stream.get_size();
    if (size > INT32_MAX)
        return nullptr;
    const int32_t length = int32_t(size);
    uint8_t* bytes = nullptr;
    if (length > 0) {
        bytes = static_cast<uint8_t*>(allocate_memory(size_t(length)));
        // A file that shrinks under us is not half a description.
        if (!stream.read(bytes, length)) {
            release_memory(bytes);
            return nullptr;
        }
    }
    stream.close();
    // A size of zero or less gives a resource with null bytes and length 0, not a failure.
    return new TEXT_RESOURCE_IMP(this, bytes, uint32_t(length > 0 ? length : 0), translate);
}

// [SECTION] FONT_PROXY

FONT_PROXY::~FONT_PROXY() = default;

RESOURCE_IMP* FONT_PROXY::create_resource(FOLDER& folder, const FILE_NAME& file_name)
{
    FONT* font = new FONT;
    if (!font->load_font_file(folder, file_name)) {
        delete font;
        return nullptr;
    }
    // The resource takes over the font and deletes it in its destructor; only a failed load is
    // cleaned up here.
    return new FONT_RESOURCE_IMP(this, font);
}
