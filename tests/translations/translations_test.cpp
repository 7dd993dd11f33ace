// Every translation is finished: each text marked in the program has a translation, which keeps
// the text's place markers; English, the source language, has an empty catalogue.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <set>
#include <string>
#include <vector>

namespace {

// Loads the zahlwerk_*.ts catalogues of the translations folder and checks them message by
// message. Read turns one XML file into a flat list in which a message carries the context it
// stood under. The test holds that list against the file's name and languages, and Markers reduces
// a source and its translation to their place markers so that the two can be compared. Failures
// inside the loop are not fatal, so one run covers all the files.
struct TMessage {
  QString Context;
  QString Source;
  QString Translation;
  QString Type;
};

struct TTranslationFile {
  QString Language;
  QString SourceLanguage;
  std::vector<TMessage> Messages;
};

// Reacts to opening tags only. A context's name has to precede its messages, as a message copies
// the name read last. Problems are reported with EXPECT because ASSERT cannot be used in a
// function that returns a value.
TTranslationFile Read(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader reader(&file);
  TTranslationFile read;
  QString context;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = reader.name();
    if (name == u"TS") {
      read.Language = reader.attributes().value("language").toString();
      read.SourceLanguage = reader.attributes().value("sourcelanguage").toString();
    } else if (name == u"name") {
      context = reader.readElementText();
    } else if (name == u"message") {
      read.Messages.push_back({context, {}, {}, {}});
    } else if (name == u"source") {
      read.Messages.back().Source = reader.readElementText();
    } else if (name == u"translation") {
      // The attribute has to be read first: readElementText moves the reader on to the closing
      // tag.
      read.Messages.back().Type = reader.attributes().value("type").toString();
      read.Messages.back().Translation = reader.readElementText();
    }
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  return read;
}

// A set, so order and repetition don't count: "%1 of %2" and "%2: %1" both give {%1, %2}. The
// optional second digit keeps "%10" from being read as "%1".
std::set<std::string> Markers(const QString& text) {
  std::set<std::string> markers;
  static const QRegularExpression marker(QStringLiteral("%[1-9][0-9]?"));
  for (const QRegularExpressionMatch& match : marker.globalMatch(text))
    markers.insert(match.captured().toStdString());
  return markers;
}

TEST(Translations, EveryMarkedTextHasAFinishedTranslationThatKeepsItsMarkers) {
  const QDir folder(QStringLiteral(ZAHLWERK_TRANSLATIONS_DIR));
  const QStringList files = folder.entryList({QStringLiteral("zahlwerk_*.ts")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty()) << "no translation in " << ZAHLWERK_TRANSLATIONS_DIR;
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const TTranslationFile file = Read(folder.filePath(name));
    EXPECT_EQ(name.toStdString(), QStringLiteral("zahlwerk_%1.ts").arg(file.Language).toStdString())
        << "named for its language";
    EXPECT_EQ(file.SourceLanguage.toStdString(), "en");
    if (file.Language == file.SourceLanguage) {
      EXPECT_TRUE(file.Messages.empty()) << "the source language's catalogue stays empty";
      continue;
    }
    EXPECT_FALSE(file.Messages.empty());
    for (const TMessage& message : file.Messages) {
      SCOPED_TRACE((message.Context + QStringLiteral(": ") + message.Source).toStdString());
      // A missing type attribute reads as an empty string, which is what a finished message has.
      EXPECT_EQ(message.Type.toStdString(), "") << "unfinished, vanished or obsolete";
      EXPECT_FALSE(message.Translation.trimmed().isEmpty());
      EXPECT_EQ(Markers(message.Translation), Markers(message.Source));
    }
  }
}

}  // namespace
