/*
 * Looks texts up in a catalogue for the system locale, loaded once on first use.
 */
#include "translation.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zahlwerk {
namespace {

struct TCatalogues {
  QTranslator Own;
  QTranslator Qt;

  TCatalogues() {
    // If this fails, Qt's catalogue stays unloaded too; otherwise Qt's follows the language found
    // here.
    if (!Own.load(QLocale::system(), QStringLiteral("zahlwerk"), QStringLiteral("_"),
                  QStringLiteral(":/i18n")))
      return;
    (void)Qt.load(QLocale(Own.language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
};

TCatalogues& Catalogues() {
  static TCatalogues catalogues;
  return catalogues;
}

}  // namespace

QString Translate(const char* context, const char* source) {
  const QString translated = Catalogues().Own.translate(context, source);
  // No entry gives an empty string, so the source text stands in.
  return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

void InstallTranslations() {
  TCatalogues& catalogues = Catalogues();
  // The application keeps only pointers, so the translators live in a static.
  QCoreApplication::installTranslator(&catalogues.Own);
  QCoreApplication::installTranslator(&catalogues.Qt);
}

}  // namespace zahlwerk
