#pragma once
// The program's texts in the desktop's language. Every text is written in English where it is
// used and marked by passing two string literals, its context and itself, straight to Translate:
// that call is what the translation tools look for when they collect the texts into
// translations/zahlwerk_<language>.ts.

#include <QString>

namespace zahlwerk {

// `source` in the first of the desktop's languages (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG)
// that has a catalogue; English has an empty one, so a desktop that puts English first gets the
// English source. Works before the application object exists, as the command line needs.
QString Translate(const char* context, const char* source);

// Installs the program's catalogue, and Qt's own in the same language, into the application, so
// that a message and its buttons are never in two languages. Needs the application object.
void InstallTranslations();

}  // namespace zahlwerk
