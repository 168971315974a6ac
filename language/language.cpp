#include "language.h"

#include <cstdio>
#include <vector>

namespace language {

Language FromTag(const std::string& tag) {
    std::string lower;
    for (char c : tag) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const auto startsWith = [&lower](const char* prefix) {
        const std::string p(prefix);
        return lower.compare(0, p.size(), p) == 0 &&
               (lower.size() == p.size() || lower[p.size()] == '-' || lower[p.size()] == '_');
    };
    if (startsWith("de")) return Language::German;
    // Simplified Chinese: the script, or the regions that write it.
    if (startsWith("zh")) {
        for (const char* simplified : {"zh-hans", "zh-cn", "zh-sg", "zh_cn", "zh_sg"}) {
            if (startsWith(simplified)) return Language::Chinese;
        }
        if (lower == "zh") return Language::Chinese;
    }
    return Language::English;
}

const char* Tag(Language language) {
    switch (language) {
        case Language::English: break;
        case Language::German: return "de";
        case Language::Chinese: return "zh-Hans";
    }
    return "en";
}

std::string FormatNumbered(const char* pattern, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> given(arguments);
    std::string text;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' &&
                   static_cast<std::size_t>(p[1] - '1') < given.size()) {
            text += given[static_cast<std::size_t>(p[1] - '1')];
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

std::string Decimal(double value, int digits, const std::string& separator) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    std::string out(text);
    const std::size_t point = out.find('.');
    if (point != std::string::npos) out.replace(point, 1, separator);
    return out;
}

}  // namespace language
