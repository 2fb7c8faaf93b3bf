// Writes the CMake file that tells tarvik_speed_table the inputs of tarvik-ramp, from the tables
// that every front end takes them from: their keys, and those that must be given.
#include "formats/Inputs.h"

#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::string keys, required;
    for (const formats::TInput& input : formats::Inputs()) {
        keys.append(" ").append(input.Key);
        if (input.Required)
            required.append(" ").append(input.Key);
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "# Written by the build from tarvik-ramp's tables of inputs.\n"
        << "set(_TARVIK_INPUT_KEYS" << keys << ")\n"
        << "set(_TARVIK_REQUIRED_KEYS" << required << ")\n";
    return out.flush() ? 0 : 1;
}
