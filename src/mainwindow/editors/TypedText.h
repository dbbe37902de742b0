#pragma once
// What every value box does with a typed text before its own rules: the text
// as 8-bit characters without leading and trailing blanks, the unit suffix
// taken off, and a plain decimal number read from what is left.

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace typed {

// The box's text as Latin-1, blanks at both ends removed (the box's own
// " 50ms" or "5.000 ms" can be edited and entered again).
std::string Trimmed(const QString& text);

// For each suffix in order: when the text holds it anywhere, the text loses
// its last `drop` characters. Blanks left at the end go too.
std::string StripSuffixes(std::string text, const std::vector<std::string_view>& suffixes, int drop);

// The value of a plain decimal number (digits with at most one point, at
// least one digit); no value for anything else ("", ".", "1.2.3", "5-3").
std::optional<double> PlainNumber(std::string_view text);

}  // namespace typed
