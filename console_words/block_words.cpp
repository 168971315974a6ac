#include "block_words.h"

#include <cstdio>

const char* DescribeBlockCheck(calibration::BlockCheck check) {
    using calibration::BlockCheck;
    switch (check) {
        case BlockCheck::Usable: return "usable";
        case BlockCheck::ScaleNotPositive: return "its scale is not positive";
        case BlockCheck::PresentUnreadable:
            return "the device's present calibration has no inverse to judge it against";
        case BlockCheck::Degenerate:
            return "it would squeeze or stretch where touches land beyond any mounting (by "
                   "more than 3 times)";
        case BlockCheck::OutOfReach:
            return "it would move where touches land further than any mounting (the centre "
                   "by more than half a screen)";
    }
    return "unknown";
}

std::string DescribeBlockChange(const calibration::BlockChange& change) {
    if (!change.readable) return {};
    char words[200];
    if (calibration::ScalesAlike(change)) {
        std::snprintf(words, sizeof words, "it would make where touches land %.2f times as large",
                      change.largestScale);
    } else {
        std::snprintf(words, sizeof words,
                      "it would make where touches land %.2f to %.2f times as large",
                      change.smallestScale, change.largestScale);
    }
    char moves[120];
    std::snprintf(moves, sizeof moves,
                  ", and move the screen's centre by %.2f screens and a corner by %.2f",
                  change.centreMove, change.cornerMove);
    return std::string(words) + moves;
}
