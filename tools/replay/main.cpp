// calibration-replay: reads cases from standard input, prints what would be written.
#include <cstring>
#include <iostream>
#include <string>

#include "replay_line.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        // Any argument ends the run with the usage text. Status 2 for an unknown one keeps 1 for
        // malformed input.
        const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
        (help ? std::cout : std::cerr) << replay::kUsage;
        return help ? 0 : 2;
    }
    bool allWellFormed = true;
    int lineNumber = 0;
    for (std::string line; std::getline(std::cin, line);) {
        ++lineNumber;
        const replay::LineResult result = replay::ReplayLine(line, lineNumber);
        allWellFormed = allWellFormed && result.wellFormed;
        if (!result.output.empty()) std::cout << result.output << '\n';
    }
    return allWellFormed ? 0 : 1;
}
