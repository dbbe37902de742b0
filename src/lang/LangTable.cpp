#include "lang/LangTable.h"

#include <QFile>
#include <QSet>

// The tables are compiled into a static library; the resource must be
// registered by name before the first lookup.
static void RegisterLanguageResources() { Q_INIT_RESOURCE(lang); }

bool LangTable::Load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QString all = QString::fromUtf8(file.readAll());
  QStringList lines = all.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  // A file that ends with a line break does not hold one more, empty, line.
  if (!lines.isEmpty() && lines.last().isEmpty() && all.endsWith(QLatin1Char('\n'))) lines.removeLast();
  lines_ = std::move(lines);
  return true;
}

QString LangTable::Text(const QString& key) const {
  const qsizetype at = lines_.indexOf(key);
  const qsizetype line = at + 1;  // a missing key (-1) gives line 0
  return line < lines_.size() ? lines_[line] : QString();
}

QStringList LangTable::Keys() const {
  QStringList keys;
  QSet<QString> seen;
  for (const QString& line : lines_) {
    if (line.startsWith(QLatin1String("SID_")) && !seen.contains(line)) {
      seen.insert(line);
      keys.append(line);
    }
  }
  return keys;
}

LLanguage::LLanguage() {
  RegisterLanguageResources();
  english_.Load(QStringLiteral(":/lang/English.txt"));
  chinese_.Load(QStringLiteral(":/lang/ChineseGB.txt"));
}

QString LLanguage::Name() const {
  return current_ == Lang::English ? QStringLiteral("English") : QStringLiteral("ChineseGB");
}
