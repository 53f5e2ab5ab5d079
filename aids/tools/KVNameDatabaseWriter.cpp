// Writes the names database the program ships (and the tests' databases) from a names list: one
// name a line, in the order the database keeps within each first letter; blank lines and lines
// starting with "#" are skipped.
// Usage: korvel_name_database NAMES_LIST DATABASE

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "aids/smarttype/KVNameDatabase.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: korvel_name_database NAMES_LIST DATABASE\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        names.push_back(line);
    }
    if (!KVNameDatabase::WriteDatabase(names, argv[2])) {
        std::cerr << "cannot write " << argv[2] << "\n";
        return 1;
    }
    std::cout << names.size() << " names written to " << argv[2] << "\n";
    return 0;
}
