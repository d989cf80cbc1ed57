#pragma once
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

// FIXME: a stand-in until folders and file names are built. It is only what
// a folder value (type 12) needs: a folder named by its path text, copied,
// compared and streamed. The default folder stands for the current working
// folder and has no path yet.
//
// Stream form: the folder's description as a typed list (a 16-bit count and
// typed values); here the description is one string value, the path.
class FOLDER : public STREAMABLE {
public:
    FOLDER() = default;
    explicit FOLDER(const STRING& path) : path(path) { }
    FOLDER(const FOLDER&) = default;
    FOLDER& operator=(const FOLDER&) = default;
    ~FOLDER() override;

    const STRING& get_path() const { return path; }

    // Equal only when both folders have a path and the paths are equal.
    bool operator==(const FOLDER& other) const;

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // True when the description read names a folder; a failed read leaves
    // the folder as it was.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;

private:
    STRING path;
};
