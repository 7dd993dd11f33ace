#pragma once
// The program's texts in the desktop's language. Every text is written in English where it is
// used and marked by passing two string literals, its context and itself, straight to Translate:
// that call is what the translation tools look for when they collect the texts into
// translations/zahlwerk_<language>.ts. This header is free of Qt.

#include <initializer_list>
#include <string>
#include <string_view>

namespace zahlwerk {

// `source` in the language chosen at the first call: the first of the desktop's languages
// (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG) that the program has a translation for. Without
// one, or without a translation of this text, `source` itself.
std::string Translate(const char* context, const char* source);

// `text` with its place markers %1 to %99 replaced by the first, second, ... of `arguments`; a
// translation may move the markers about. A marker without an argument stays as it is.
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments);

// Makes the application's own texts (standard buttons and the like) speak the program's language
// too, or English when the program speaks English. Needs the application object.
void InstallTranslations();

}  // namespace zahlwerk
