#pragma once
#include "tqos/properties/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

class IMAGE_BASE;

// The readers and writers of picture files, one class per format. An
// importer is given a folder and a base name without extension, appends
// its own extension, and decodes the file into the target (allocating it to
// the file's size) or encodes the source into it. IMAGE_BASE::load asks
// them in the order of get_image_importers until one succeeds.
//
// The PCX and RGN extensions are crossed: a PCX-encoded picture is found
// under ".rgn", an RGN-encoded one under ".pcx".
//
// Every size, count and index read from a file is checked before it is
// used; a damaged file answers false (never a crash, never an allocation
// beyond IMAGE_BASE::MAXIMUM_LOADED_PIXELS). A decoder that fails after
// allocating leaves the target allocated with whatever it decoded: the
// caller discards it. No importer reports anything: a picture that does not
// load is simply not there.
//
// Options: 'widt', 'heig' (requested JPEG size), 'gmma' (PNG screen gamma,
// 2.2 when absent), 'qual' (JPEG quality, 100), 'prog' (progressive JPEG).
class IMAGE_IMPORTER {
public:
    virtual ~IMAGE_IMPORTER();

    // Opens folder + name + the extension raw and decodes it (read_from).
    virtual bool read_image(FOLDER& folder, const FILE_NAME& name, IMAGE_BASE* target, uint32_t flags,
        const PROPERTY_VALUE_LIST& options);
    // Creates folder + name + the extension and encodes into it
    // (write_to); false, without opening anything, for a format that is
    // only read.
    virtual bool write_image(
        FOLDER& folder, const FILE_NAME& name, IMAGE_BASE* source, const PROPERTY_VALUE_LIST& options);

    // The decoder and encoder on a stream positioned at the start of the
    // picture (little-endian). The base answers false.
    virtual bool read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options);
    virtual bool write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST& options);

    // With its dot: ".png".
    virtual const char* get_extension() const = 0;
    virtual bool can_write() const { return false; }
};

// libpng. Every colour type comes out as 32-bit pixels with the file's
// alpha (255 where it has none); 16-bit samples are cut to 8.
class IMAGE_IMPORTER_PNG : public IMAGE_IMPORTER {
public:
    ~IMAGE_IMPORTER_PNG() override;
    bool read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options) override;
    const char* get_extension() const override { return ".png"; }
};

// 16-bit pixels behind a 48-byte header; 5-6-5 when the header's green
// mask says so, else 5-5-5. Read only.
class IMAGE_IMPORTER_RGN : public IMAGE_IMPORTER {
public:
    ~IMAGE_IMPORTER_RGN() override;
    bool read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options) override;
    const char* get_extension() const override { return ".pcx"; }
};

// libjpeg, read (optionally scaled to 'widt' x 'heig' by nearest neighbour)
// and written (RGB, 'qual', 'prog').
class IMAGE_IMPORTER_JPEG : public IMAGE_IMPORTER {
public:
    ~IMAGE_IMPORTER_JPEG() override;
    bool read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options) override;
    bool write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST& options) override;
    const char* get_extension() const override { return ".jpg"; }
    bool can_write() const override { return true; }
};

// giflib: the first image of the file on its logical screen; a transparent
// index gives 0x00000000. Read only.
class IMAGE_IMPORTER_GIF : public IMAGE_IMPORTER {
public:
    ~IMAGE_IMPORTER_GIF() override;
    bool read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options) override;
    const char* get_extension() const override { return ".gif"; }
};

// 24-bit run-length PCX (three 8-bit planes), read and written. With
// LOAD_TWO_CHANNELS the pixel keeps plane 0 as green and plane 2 as blue,
// red and alpha 0 (the grey templates of tinted frames).
class IMAGE_IMPORTER_PCX : public IMAGE_IMPORTER {
public:
    ~IMAGE_IMPORTER_PCX() override;
    bool read_from(INPUT_STREAM& stream, IMAGE_BASE& target, uint32_t flags, const PROPERTY_VALUE_LIST& options) override;
    bool write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST& options) override;
    const char* get_extension() const override { return ".rgn"; }
    bool can_write() const override { return true; }
};

// Black and white WBMP, written only (at most 255 x 255); a ".wbm" file is
// never loaded.
class IMAGE_IMPORTER_WBMP : public IMAGE_IMPORTER {
public:
    ~IMAGE_IMPORTER_WBMP() override;
    bool write_to(OUTPUT_STREAM& stream, IMAGE_BASE& source, const PROPERTY_VALUE_LIST& options) override;
    const char* get_extension() const override { return ".wbm"; }
    bool can_write() const override { return true; }
};

// The importers in the order they are asked: PNG, RGN, JPEG, GIF, PCX,
// WBMP. Made on first use and shared by every surface: they hold no state.
int16_t get_image_importer_count();
IMAGE_IMPORTER& get_image_importer(int16_t index);

// The whole stream into a new buffer (release_memory), at most
// `limit` bytes; false for a longer stream or a failed read. For decoders
// that work on memory.
bool read_whole_stream(INPUT_STREAM& stream, uint8_t*& bytes, int32_t& length, int32_t limit);

// Whether a picture of that size may be allocated from a file: both sides
// 1 to 32767, at most IMAGE_BASE::MAXIMUM_LOADED_PIXELS pixels.
bool is_loadable_size(int64_t width, int64_t height);

// The mouse pointers' picture reader (set_pointer_picture_reader): the PNG
// file `name` of the folder, read with natural size and no options.
bool read_pointer_picture(FOLDER& folder, const FILE_NAME& name, IMAGE& picture);
