// The languages the programs' screens speak, and how their sentences are put together:
// patterns with numbered arguments, so that a language can put them in its own order.
// Portable: no window code.
#pragma once

#include <initializer_list>
#include <string>

namespace language {

enum class Language { English, German, Chinese };
constexpr Language kLanguages[] = {Language::English, Language::German, Language::Chinese};

// A language tag as Windows or the setting gives it ("de", "de-AT", "zh-CN", "zh-Hans");
// English for any other, Traditional Chinese among them.
Language FromTag(const std::string& tag);
// "en", "de", "zh-Hans".
const char* Tag(Language language);

// pattern with %1 to %9 replaced by the arguments in that order (UTF-8); %% is a %. An
// argument the pattern does not name is left out; a number it names but was not given
// stays as it stands.
std::string FormatNumbered(const char* pattern, std::initializer_list<std::string> arguments);

// value rounded to `digits` decimals, with the given decimal separator ("." or ",").
std::string Decimal(double value, int digits, const std::string& separator);

}  // namespace language
