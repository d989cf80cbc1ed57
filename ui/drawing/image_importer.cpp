/*
 * Loads a picture by offering the file to one format importer after another until one succeeds,
 * and falls back to a folder of alternatives. read_image and write_image open and close the file
 * around the virtual read_from and write_to, which do the work for each format. read_whole_stream
 * and is_loadable_size give the decoders common bounds on file size and picture size.
 */
#include "ui/drawing/image_importer.h"

#include "tqos/properties/property_value_list.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/system/memory.h"
#include "tqos/system/random.h"

#include <cstring>

// [SECTION] IMAGE_IMPORTER

IMAGE_IMPORTER::~IMAGE_IMPORTER() = default;
IMAGE_IMPORTER_PNG::~IMAGE_IMPORTER_PNG() = default;
IMAGE_IMPORTER_RGN::~IMAGE_IMPORTER_RGN() = default;
IMAGE_IMPORTER_JPEG::~IMAGE_IMPORTER_JPEG() = default;
IMAGE_IMPORTER_GIF::~IMAGE_IMPORTER_GIF() = default;
IMAGE_IMPORTER_PCX::~IMAGE_IMPORTER_PCX() = default;
IMAGE_IMPORTER_WBMP::~IMAGE_IMPORTER_WBMP() = default;

// The stream is closed whether or not decoding worked. A false result does not promise an
// untouched target: the GIF importer, for one, allocates the picture before it decodes the rows.
bool IMAGE_IMPORTER::read_image(
    FOLDER& folder, const FILE_NAME& name, IMAGE_BASE* target, uint32_t flags, const PROPERTY_VALUE_LIST& options)
{
    if (!target)
        return false;
    FILE_STREAM stream;
    if (!stream.open_raw(folder, name, SYMBOL(get_extension()), /*native_order=*/true, FILE_MODE::READ))
        return false;
    const bool read = read_from(stream, *target, flags, options);
    stream.close();
    return read;
}

bool IMAGE_IMPORTER::write_image(
    FOLDER& folder, const FILE_NAME& name, IMAGE_BASE* source, const PROPERTY_VALUE_LIST& options)
{
    // can_write is asked before the file is opened for writing, so a format that cannot write
    // leaves an existing file alone.
    if (!source || !can_write())
        return false;
    FILE_STREAM stream;
    if (!stream.open_raw(folder, name, SYMBOL(get_extension()), /*native_order=*/true, FILE_MODE::WRITE))
        return false;
    const bool written = write_to(stream, *source, options);
    // close_checked stands first so that the stream is closed even after a failed write; a failure
    // on closing also makes the result false.
    return stream.close_checked() && written;
}

// The defaults refuse, so a format overrides only the direction it supports.
bool IMAGE_IMPORTER::read_from(INPUT_STREAM&, IMAGE_BASE&, uint32_t, const PROPERTY_VALUE_LIST&)
{
    return false;
}

bool IMAGE_IMPORTER::write_to(OUTPUT_STREAM&, IMAGE_BASE&, const PROPERTY_VALUE_LIST&)
{
    return false;
}

// [SECTION] The importer list

int16_t get_image_importer_count()
{
    // Has to agree with the array and the bound in get_image_importer.
    return 6;
}

// The importers are shared objects, built on the first call and kept until the program ends. Their
// order in the array is the order in which load tries them. An index out of range gives the PNG
// importer.
IMAGE_IMPORTER& get_image_importer(int16_t index)
{
    static IMAGE_IMPORTER_PNG png;
    static IMAGE_IMPORTER_RGN rgn;
    static IMAGE_IMPORTER_JPEG jpeg;
    static IMAGE_IMPORTER_GIF gif;
    static IMAGE_IMPORTER_PCX pcx;
    static IMAGE_IMPORTER_WBMP wbmp;
    static IMAGE_IMPORTER* const importers[] = { &png, &rgn, &jpeg, &gif, &pcx, &wbmp };
    return *importers[index >= 0 && index < 6 ? index : 0];
}

// On success the caller owns `bytes` and frees it with release_memory; an empty stream also
// succeeds, with length 0. A stream longer than `limit` gives false, with null and 0.
bool read_whole_stream(INPUT_STREAM& stream, uint8_t*& bytes, int32_t& length, int32_t limit)
{
    bytes = nullptr;
    length = 0;
    int32_t capacity = 0;
    for (;;) {
        if (length == capacity) {
            if (capacity >= limit) {
                // One byte more tells a stream of exactly `limit` bytes
                // from a longer one.
                uint8_t extra = 0;
                int32_t count = 0;
                stream.read_some(&extra, 1, &count);
                if (count == 0)
                    return true;
                release_memory(bytes);
                bytes = nullptr;
                length = 0;
                return false;
            }
            // Doubles the buffer but stops at the limit, comparing with half of it so that the
            // doubling cannot overflow. With a limit of 100000, 65536 is followed by 100000, not
            // 131072.
            const int32_t grown = capacity == 0 ? 65536 : (capacity > limit / 2 ? limit : capacity * 2);
            uint8_t* larger = static_cast<uint8_t*>(allocate_memory(size_t(grown)));
            if (length > 0)
                memcpy(larger, bytes, size_t(length));
            release_memory(bytes);
            bytes = larger;
            capacity = grown;
        }
        int32_t count = 0;
        stream.read_some(bytes + length, capacity - length, &count);
        // Short reads are fine: the loop goes on until a read brings nothing.
        if (count <= 0)
            return true;
        length += count;
    }
}

// [SECTION] IMAGE_BASE::load

static bool read_with_any_importer(
    IMAGE_BASE& image, FOLDER& folder, const FILE_NAME& name, uint32_t flags, const PROPERTY_VALUE_LIST& options)
{
    for (int16_t i = 0; i < get_image_importer_count(); ++i)
        if (get_image_importer(i).read_image(folder, name, &image, flags, options))
            return true;
    return false;
}

bool IMAGE_BASE::load(FOLDER& folder, const FILE_NAME& name, uint32_t flags, const PROPERTY_VALUE_LIST& options)
{
    if (read_with_any_importer(*this, folder, name, flags, options))
        return true;
    // A folder of that name holds alternatives: one of its pictures, chosen
    // at random, each tried once at most.
    FOLDER alternatives(folder);
    // The folder is entered on a separate FOLDER object, not on the caller's.
    if (!succeeded(alternatives.enter_folder(name)))
        return false;
    FILE_DESC_LIST files;
    alternatives.list_entries(SYMBOL("file"), &files, /*include_hidden=*/false);
    const int32_t count = files.get_count();
    if (count == 0)
        return false;
    const int32_t start = get_global_random().random(count);
    for (int32_t k = 0; k < count; ++k) {
        // The index wraps round: with three files and a start of 2, the order is 2, 0, 1. The
        // files go to the importers directly, not back through load, so folders are not searched
        // in turn.
        const FILE_DESC* file = files.get((start + k) % count);
        if (file && read_with_any_importer(*this, alternatives, file->name, flags, options))
            return true;
    }
    return false;
}

bool IMAGE_BASE::load(FOLDER& folder, const STRING& name, uint32_t flags)
{
    const PROPERTY_VALUE_LIST no_options;
    return load(folder, FILE_NAME(name), flags, no_options);
}

// Each side must fit the int16_t dimensions that the GIF importer passes to allocate. The sides
// are checked before the product, which therefore stays small enough for int64_t whatever sizes a
// file claims.
bool is_loadable_size(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= 0x7FFF && height <= 0x7FFF
        && width * height <= IMAGE_BASE::MAXIMUM_LOADED_PIXELS;
}

// Accepts PNG only, without the other formats or the folder of alternatives that IMAGE_BASE::load
// would try.
bool read_pointer_picture(FOLDER& folder, const FILE_NAME& name, IMAGE& picture)
{
    const PROPERTY_VALUE_LIST no_options;
    IMAGE_IMPORTER_PNG importer;
    return importer.read_image(folder, name, &picture, IMAGE_BASE::LOAD_NATURAL_SIZE, no_options);
}
