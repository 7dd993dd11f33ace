#pragma once
// The program's texts in the user's interface language, English or German, from the string
// tables that the build writes from the Qt Linguist files (cmake/windows_texts.cmake).

#include <initializer_list>
#include <string>

#include "text_ids.hpp"

namespace zahlwerk {

// The text with its place markers %1, %2, ... filled in from `arguments`, in UTF-8.
std::string Text(TextId id, std::initializer_list<std::string> arguments = {});

std::wstring Wide(const std::string& text);

}  // namespace zahlwerk
