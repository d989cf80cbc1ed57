#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One fuzz input for the database folder reader: the three files a folder
// load reads, packed into one byte string.
//
//     u8  flags: bit 0 set for a client folder (client_db.dat), clear for a
//         server folder (server_db.dat)
//     then three times, for the main file, the people file and the language
//         file: u32 length (least significant byte first) and that many
//         bytes
//
// A length past the end of the input takes what is left; a file the input
// does not reach is empty. Every byte string is some folder, so the fuzzer
// never wastes an input on a packing it cannot split.
struct DATABASE_FOLDER_INPUT {
    bool server = true;
    std::vector<uint8_t> main_file;
    std::vector<uint8_t> people_file;
    std::vector<uint8_t> language_file;
};

inline DATABASE_FOLDER_INPUT split_database_folder_input(const uint8_t* data, size_t size)
{
    DATABASE_FOLDER_INPUT input;
    size_t position = 0;
    if (position < size)
        input.server = (data[position++] & 1) == 0;
    for (std::vector<uint8_t>* file : { &input.main_file, &input.people_file, &input.language_file }) {
        uint32_t length = 0;
        for (int shift = 0; shift < 32 && position < size; shift += 8)
            length |= uint32_t(data[position++]) << shift;
        const size_t taken = length < size - position ? size_t(length) : size - position;
        file->assign(data + position, data + position + taken);
        position += taken;
    }
    return input;
}

inline std::vector<uint8_t> pack_database_folder_input(const DATABASE_FOLDER_INPUT& input)
{
    std::vector<uint8_t> packed { uint8_t(input.server ? 0 : 1) };
    for (const std::vector<uint8_t>* file : { &input.main_file, &input.people_file, &input.language_file }) {
        const uint32_t length = uint32_t(file->size());
        for (int shift = 0; shift < 32; shift += 8)
            packed.push_back(uint8_t(length >> shift));
        packed.insert(packed.end(), file->begin(), file->end());
    }
    return packed;
}
