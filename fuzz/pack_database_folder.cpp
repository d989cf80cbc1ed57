// Packs a database folder's main file, people file and language file into
// one fuzz input (database_folder_input.h), for the seed corpus.
//
//     pack_database_folder FOLDER OUTPUT [client]
#include "fuzz/database_folder_input.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

// Gathers three files of a folder into one DATABASE_FOLDER_INPUT and writes its packed bytes out.
// The number of arguments alone decides between the server and the client main file, and read_file
// then fills each member through a pointer. The first file that cannot be read ends the run before
// the output is opened, so an output already there keeps its content. The exit status is 2 for
// wrong arguments, 1 for a failed read or write, and 0 otherwise.
static bool read_file(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "client")) {
        std::fprintf(stderr, "usage: pack_database_folder FOLDER OUTPUT [client]\n");
        return 2;
    }
    DATABASE_FOLDER_INPUT input;
    input.server = argc == 3;
    const std::string folder = std::string(argv[1]) + "/";
    const std::string main_name = input.server ? "server_db.dat" : "client_db.dat";
    for (const auto& [name, bytes] : { std::pair { main_name, &input.main_file },
             std::pair { std::string("people_db.dat"), &input.people_file },
             std::pair { std::string("lang_db.dat"), &input.language_file } }) {
        if (!read_file(folder + name, *bytes)) {
            std::fprintf(stderr, "pack_database_folder: cannot read %s%s\n", folder.c_str(), name.c_str());
            return 1;
        }
    }
    const std::vector<uint8_t> packed = pack_database_folder_input(input);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
    // Closing writes out what is still buffered, so a failure that shows only then is also caught
    // by the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "pack_database_folder: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
