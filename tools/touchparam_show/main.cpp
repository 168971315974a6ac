// touchparam-show: prints a touch-parameter record file decoded, or what differs between two.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "console_words/record_file_words.h"
#include "console_words/record_report.h"

namespace {

constexpr const char kUsage[] =
    "usage: touchparam-show RECORD            print a record file decoded\n"
    "       touchparam-show --block RECORD    print its calibration on one line:\n"
    "                                         the six coefficients, /, the scale\n"
    "       touchparam-show BEFORE AFTER      print what differs between two record files\n"
    "\n"
    "A record file holds the device's 85-byte touch-parameter record as raw bytes\n"
    "(the simulated frame keeps one in ZorvaneSim.bin).\n";

bool ReadRecordFile(const char* path, TouchParam& record) {
    // Binary mode matters: on Windows, text mode would turn CR LF pairs into LF and stop at a 0x1A
    // byte, spoiling a raw record.
    std::FILE* file = std::fopen(path, "rb");
    const RecordFileStatus status =
        file ? ReadRecordStream(file, record) : RecordFileStatus::CannotRead;
    if (file) std::fclose(file);
    if (status == RecordFileStatus::Ok) return true;
    std::cerr << "touchparam-show: " << path << ": " << DescribeRecordFileStatus(status) << "\n";
    return false;
}

}  // namespace

// Returns 0 when done, 1 when a record file cannot be read and 2 for a wrong number of arguments.
int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    // Tested before the two-file form, which also has three arguments and would take "--block" for
    // the name of the first file. With no file after it, "--block" is itself read as a file name.
    if (argc == 3 && std::strcmp(argv[1], "--block") == 0) {
        TouchParam record{};
        if (!ReadRecordFile(argv[2], record)) return 1;
        const calibration::CoefficientBlock b = ReadCoefficientBlock(record);
        std::cout << b.nMapXFromX << ' ' << b.nMapXFromY << ' ' << b.nMapXOffset << ' '
                  << b.nMapYFromX << ' ' << b.nMapYFromY << ' ' << b.nMapYOffset << " / "
                  << b.nMapScale << "\n";
        return 0;
    }
    if (argc != 2 && argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    TouchParam first{}, second{};
    // Both forms that remain need this file. The second is opened only once the first has been
    // read, so at most one failure is reported.
    if (!ReadRecordFile(argv[1], first)) return 1;
    if (argc == 2) {
        std::cout << record_report::Describe(first);
        return 0;
    }
    if (!ReadRecordFile(argv[2], second)) return 1;
    std::cout << record_report::DescribeDifference(first, second);
    return 0;
}
