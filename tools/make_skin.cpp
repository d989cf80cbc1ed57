// make_skin DATA_FOLDER: draws the default skin "metallic2006" and the
// common grass texture into the data folder.
#include "tools/skin_generator/skin_generator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_skin DATA_FOLDER\n");
        return 2;
    }
    std::vector<std::string> written;
    std::string error;
    if (!make_default_skin(argv[1], written, error)) {
        std::fprintf(stderr, "make_skin: %s\n", error.c_str());
        return 1;
    }
    std::printf("%zu files written\n", written.size());
    return 0;
}
