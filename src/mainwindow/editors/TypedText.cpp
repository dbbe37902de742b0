/*
 * Cleans typed text and reads numbers from it: blanks are cut at both ends, a unit is dropped by
 * length once it is found, and only text that passes the numeric check is parsed.
 */
#include "mainwindow/editors/TypedText.h"

#include "comm/model/ValueEncodings.h"

namespace typed {

namespace {

std::string TrimBlanks(std::string s) {
  const auto blank = [](char ch) { return ch == ' ' || ch == '\t'; };
  std::size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

}  // namespace

std::string Trimmed(const QString& text) { return TrimBlanks(text.toLatin1().toStdString()); }

std::string StripSuffixes(std::string text, const std::vector<std::string_view>& suffixes, int drop) {
  for (std::string_view suffix : suffixes) {
    if (text.find(suffix) == std::string::npos) continue;
    const std::size_t n = static_cast<std::size_t>(drop);
    // With drop 2, "50ms" becomes "50"; a shorter text is emptied, as the unsigned subtraction
    // would wrap. Later suffixes are sought in the shortened text.
    text.erase(text.size() >= n ? text.size() - n : 0);
  }
  return TrimBlanks(std::move(text));
}

std::optional<double> PlainNumber(std::string_view text) {
  if (!enc::IsNumericText(text)) return std::nullopt;
  return enc::ParseNumericText(text);
}

}  // namespace typed
