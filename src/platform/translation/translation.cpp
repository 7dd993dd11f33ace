#include "translation.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>
#include <utility>

namespace zahlwerk {

namespace {

// The program's translations are built into it under this resource folder.
constexpr auto OwnFolder = ":/i18n";

struct TTranslations {
  QTranslator Own;
  // Qt's translation into the language the program speaks; Qt's texts stay English when the
  // program's do, so that a message and its buttons are never in two languages.
  QTranslator Qt;
  // The application object the two are installed in, if any.
  const QCoreApplication* InstalledIn = nullptr;
};

// The first of the desktop's languages that is English or has a translation wins: English is the
// source language, so a desktop that puts it before German gets English.
void Load(TTranslations& translations) {
  for (const QString& name : QLocale::system().uiLanguages()) {
    const QLocale language(name);
    if (language.language() == QLocale::English) return;
    // A missing file, like a language without a translation, leaves the translator empty, and an
    // empty translator returns nothing, so the English source stands.
    if (translations.Own.load(language, QStringLiteral("zahlwerk"), QStringLiteral("_"),
                              QString::fromLatin1(OwnFolder))) {
      (void)translations.Qt.load(QLocale(translations.Own.language()), QStringLiteral("qtbase"),
                                 QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
      return;
    }
  }
}

TTranslations& Translations() {
  static const std::unique_ptr<TTranslations> translations = [] {
    auto loaded = std::make_unique<TTranslations>();
    Load(*loaded);
    return loaded;
  }();
  return *translations;
}

// The number of the place marker that starts at `index`, %1 to %99, and its length; 0 and 0 where
// none starts.
std::pair<std::size_t, std::size_t> MarkerAt(std::string_view text, std::size_t index) {
  if (text[index] != '%') return {0, 0};
  std::size_t number = 0;
  std::size_t length = 1;
  while (length < 3 && index + length < text.size() && text[index + length] >= '0' &&
         text[index + length] <= '9')
    number = number * 10 + static_cast<std::size_t>(text[index + length++] - '0');
  return length == 1 ? std::pair<std::size_t, std::size_t>{0, 0} : std::pair{number, length};
}

}  // namespace

std::string Translate(const char* context, const char* source) {
  const QString translated = Translations().Own.translate(context, source);
  return translated.isEmpty() ? std::string(source) : translated.toStdString();
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> arguments) {
  // One pass over the text, so that a marker inside an argument stays as it is.
  std::string filled;
  for (std::size_t index = 0; index < text.size();) {
    const auto [number, length] = MarkerAt(text, index);
    if (number >= 1 && number <= arguments.size()) {
      filled += arguments.begin()[number - 1];
      index += length;
    } else {
      filled += text[index++];
    }
  }
  return filled;
}

void InstallTranslations() {
  TTranslations& translations = Translations();
  const QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || translations.InstalledIn == application) return;
  if (!translations.Own.isEmpty()) QCoreApplication::installTranslator(&translations.Own);
  if (!translations.Qt.isEmpty()) QCoreApplication::installTranslator(&translations.Qt);
  translations.InstalledIn = application;
}

}  // namespace zahlwerk
