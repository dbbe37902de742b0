/*
 * Turns spaced hex text into bytes and back, so that a test can compare whole frames as strings.
 */
#pragma once
// "10 02 00 01" <-> bytes, for readable golden frames in tests.

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// A token that is not hex makes std::stoul throw, and one above FF keeps only its low byte.
inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  std::istringstream in(text);
  std::string tok;
  while (in >> tok) out.push_back(static_cast<uint8_t>(std::stoul(tok, nullptr, 16)));
  return out;
}

inline std::string ToHex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i) s += ' ';
    s += buf;
  }
  return s;
}
