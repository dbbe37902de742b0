#pragma once
// The language tables: every text the editor shows in the user's language is
// found by a key word beginning "SID_".
//
// A table is a list of lines: comment lines ("//", naming a section), key lines
// and, after each key line, the text of that key. A key may stand twice; only
// its first occurrence is ever found. A key that is not in the table yields the
// table's first line, which is a comment line, so a missing text shows up on
// screen instead of failing silently.

#include <QString>
#include <QStringList>

class LangTable {
 public:
  LangTable() = default;
  explicit LangTable(QStringList lines) : lines_(std::move(lines)) {}
  // Lines of a table file (LF or CR LF); false when the file cannot be read.
  bool Load(const QString& path);

  // The line after the first line equal to key, or line 0 when none is.
  QString Text(const QString& key) const;
  const QStringList& Lines() const { return lines_; }
  // Key lines in order, each once.
  QStringList Keys() const;

 private:
  QStringList lines_;
};

// The two tables that travel with the program and the current choice. The
// language lives for one run; every run starts in English.
class LLanguage {
 public:
  enum class Lang { English, ChineseGB };

  LLanguage();  // loads both tables from the program's resources

  Lang Current() const { return current_; }
  void SetCurrent(Lang lang) { current_ = lang; }
  // "English" or "ChineseGB".
  QString Name() const;

  QString GetLangText(const char* key) const { return Table().Text(QString::fromLatin1(key)); }
  QString GetLangText(const QString& key) const { return Table().Text(key); }
  const LangTable& Table() const { return current_ == Lang::English ? english_ : chinese_; }
  const LangTable& Table(Lang lang) const { return lang == Lang::English ? english_ : chinese_; }

 private:
  LangTable english_;
  LangTable chinese_;
  Lang current_ = Lang::English;
};
