// Which language the screens speak on this machine, and what they draw it with.
#pragma once

#include <string>

#include "language.h"

namespace language {

// The environment setting that chooses a language, as an installer or a test does: en, de,
// zh-Hans. Without it, the user's Windows display language; English where none fits.
constexpr wchar_t kLanguageSetting[] = L"ZORVANE_LANGUAGE";

Language ChooseUiLanguage();

// The user's decimal separator, as the regional settings give it (UTF-8).
std::string UserDecimalSeparator();

// A face that holds the language's characters: the CJK UI font for Chinese.
const wchar_t* UiFontFace(Language language);

}  // namespace language
