#pragma once
#include "tqos/containers/reference.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/forward.h"
#include "ui/text/forward.h"

#include <cstdint>

class RESOURCE_PROXY;

// Shared resources: pictures, texts (description files and pages) and
// fonts, each loaded once by the proxy that knows where its file is and
// shared by every user through a counting handle.
//
// A proxy holds one reference to the resource it loaded. A resource that is
// not to be cached is freed when its last user lets go (the proxy drops its
// own reference first, see RESOURCE_IMP::about_to_release) and loaded again
// on the next request; a cached one stays until the proxy releases it.
// A resource whose proxy was released or destroyed lives on until its last
// handle lets go, with its back-pointer cleared.

// [SECTION] The loaded resources

class RESOURCE_IMP : public REFERENCE_COUNTED {
public:
    explicit RESOURCE_IMP(RESOURCE_PROXY* proxy) : proxy(proxy) { }
    ~RESOURCE_IMP() override;

    // When the last user is letting go of an uncached resource (the count
    // is 2: the proxy's reference and the one being released), the proxy
    // lets go first, so the release deletes the resource.
    void about_to_release() override;

    RESOURCE_PROXY* get_proxy() const { return proxy; }
    void clear_proxy() { proxy = nullptr; }

private:
    RESOURCE_PROXY* proxy = nullptr;
};

class PICTURE_RESOURCE_IMP : public RESOURCE_IMP {
public:
    // Takes the image.
    PICTURE_RESOURCE_IMP(RESOURCE_PROXY* proxy, IMAGE* image) : RESOURCE_IMP(proxy), image(image) { }
    ~PICTURE_RESOURCE_IMP() override;
    IMAGE* get_image() const { return image; }

private:
    IMAGE* image = nullptr;
};

class TEXT_RESOURCE_IMP : public RESOURCE_IMP {
public:
    // Takes the bytes (a buffer of allocate_memory, or null when empty).
    TEXT_RESOURCE_IMP(RESOURCE_PROXY* proxy, uint8_t* bytes, uint32_t length, bool translate)
        : RESOURCE_IMP(proxy), bytes(bytes), length(length), translate(translate)
    {
    }
    ~TEXT_RESOURCE_IMP() override;
    const uint8_t* get_bytes() const { return bytes; }
    uint32_t get_length() const { return length; }
    bool is_translated() const { return translate; }

private:
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    bool translate = false;
};

// A loaded font (ui/text/font.h), which it owns.
class FONT_RESOURCE_IMP : public RESOURCE_IMP {
public:
    // Takes the font.
    FONT_RESOURCE_IMP(RESOURCE_PROXY* proxy, FONT* font) : RESOURCE_IMP(proxy), font(font) { }
    ~FONT_RESOURCE_IMP() override;
    FONT* get_font() const { return font; }

private:
    FONT* font = nullptr;
};

using PICTURE_RESOURCE = REFERENCE_COUNTER<PICTURE_RESOURCE_IMP>;
using TEXT_RESOURCE = REFERENCE_COUNTER<TEXT_RESOURCE_IMP>;
using FONT_RESOURCE = REFERENCE_COUNTER<FONT_RESOURCE_IMP>;

// [SECTION] The proxies

class RESOURCE_PROXY {
public:
    // `name`: the resource name, the file's slash path below its root
    // folder, without extension. `folder`: the root folder's symbol, whose
    // 'fold' property holds the folder (or whose 'flnm' names the standard
    // folder to make it from).
    RESOURCE_PROXY(const SYMBOL& name, const SYMBOL& folder, bool cache);
    // Releases the loaded resource; users keep theirs.
    virtual ~RESOURCE_PROXY();
    RESOURCE_PROXY(const RESOURCE_PROXY&) = delete;
    RESOURCE_PROXY& operator=(const RESOURCE_PROXY&) = delete;

    // The loaded resource (not a new reference: wrap it in a handle), loaded
    // now when it is not; with `reload` a loaded one is loaded again. Null
    // when the file cannot be found or read.
    RESOURCE_IMP* get_resource(bool reload = false);
    // Only on a proxy that holds nothing.
    void load();
    void release();

    bool is_loaded() const { return resource != nullptr; }
    // The held resource without loading it.
    RESOURCE_IMP* get_resource_if_loaded() const { return resource; }
    bool is_cached() const { return cache; }
    const SYMBOL& get_name() const { return name; }

    FOLDER get_folder() const;
    // The folder holding the file (each part of the name but the last
    // entered) and the file name (the last part). False when a folder on
    // the way is missing.
    bool locate_file(FOLDER& folder, FILE_NAME& file_name) const;

protected:
    // A new resource without a reference taken, or null.
    virtual RESOURCE_IMP* create_resource(FOLDER& folder, const FILE_NAME& file_name);
    // A resource already loaded elsewhere to share; this system shares none.
    virtual RESOURCE_IMP* find_loaded_resource(const SYMBOL& resource_name);

private:
    RESOURCE_IMP* resource = nullptr;
    bool cache = false;
    SYMBOL name;
    SYMBOL folder_symbol;
};

class PICTURE_PROXY : public RESOURCE_PROXY {
public:
    static constexpr uint16_t NO_SIZE = 65535;

    using RESOURCE_PROXY::RESOURCE_PROXY;
    ~PICTURE_PROXY() override;

    // A width and height both of NO_SIZE or more load at the natural size
    // (flag bit 0 added). New values drop the loaded picture, so the next
    // request loads it with them.
    void set_request(uint16_t width, uint16_t height, uint32_t flags);
    PICTURE_RESOURCE get_picture() { return PICTURE_RESOURCE(static_cast<PICTURE_RESOURCE_IMP*>(get_resource())); }
    uint32_t get_load_flags() const { return load_flags; }

protected:
    RESOURCE_IMP* create_resource(FOLDER& folder, const FILE_NAME& file_name) override;

private:
    uint16_t requested_height = NO_SIZE;
    uint16_t requested_width = NO_SIZE;
    uint32_t load_flags = 1;
};

class TEXT_PROXY : public RESOURCE_PROXY {
public:
    TEXT_PROXY(const SYMBOL& name, const SYMBOL& folder, bool cache, bool translate)
        : RESOURCE_PROXY(name, folder, cache), translate(translate)
    {
    }
    ~TEXT_PROXY() override;

    // The loaded text's bytes and length (null and 0 when there are none).
    bool get_data(const uint8_t*& bytes, uint32_t& length);
    TEXT_RESOURCE get_text() { return TEXT_RESOURCE(static_cast<TEXT_RESOURCE_IMP*>(get_resource())); }

protected:
    // The file with ".xml", else with ".htm", read whole.
    RESOURCE_IMP* create_resource(FOLDER& folder, const FILE_NAME& file_name) override;

private:
    bool translate = false;
};

// Always cached.
class FONT_PROXY : public RESOURCE_PROXY {
public:
    FONT_PROXY(const SYMBOL& name, const SYMBOL& folder) : RESOURCE_PROXY(name, folder, /*cache=*/true) { }
    ~FONT_PROXY() override;
    FONT_RESOURCE get_font() { return FONT_RESOURCE(static_cast<FONT_RESOURCE_IMP*>(get_resource())); }

protected:
    RESOURCE_IMP* create_resource(FOLDER& folder, const FILE_NAME& file_name) override;
};
