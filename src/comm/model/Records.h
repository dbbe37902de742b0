#pragma once
// The fixed-layout records inside the preset image. Every u16 is little-endian.
// Records are read from and written to the image explicitly, byte by byte, so
// the image keeps exactly the bytes it was given.

#include <array>
#include <cstdint>

using PresetName = std::array<uint8_t, 14>;   // not terminated, blank padded
using ChannelName = std::array<uint8_t, 8>;   // NUL padded

inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline void WriteU16(uint8_t* p, unsigned v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

struct EqBandRecord {
  static constexpr int kSize = 6;
  uint16_t gain = 120;   // 120 = 0 dB, 0.1 dB a step
  uint16_t freq = 170;   // frequency index 0..300
  uint8_t q = 35;        // Q index 0..100
  uint8_t type = 0;      // 0 Peak .. 6 Allpass 2

  static EqBandRecord Read(const uint8_t* p) { return {ReadU16(p), ReadU16(p + 2), p[4], p[5]}; }
  void Write(uint8_t* p) const {
    WriteU16(p, gain);
    WriteU16(p + 2, freq);
    p[4] = q;
    p[5] = type;
  }
  bool operator==(const EqBandRecord&) const = default;
};

struct GateRecord {
  static constexpr int kSize = 8;
  uint16_t attack = 0;     // ms - 1
  uint16_t release = 0;    // ms - 1
  uint16_t hold = 0;       // ms - 1
  uint16_t threshold = 0;  // 2 * dB + 180

  static GateRecord Read(const uint8_t* p) { return {ReadU16(p), ReadU16(p + 2), ReadU16(p + 4), ReadU16(p + 6)}; }
  void Write(uint8_t* p) const {
    WriteU16(p, attack);
    WriteU16(p + 2, release);
    WriteU16(p + 4, hold);
    WriteU16(p + 6, threshold);
  }
  bool operator==(const GateRecord&) const = default;
};

struct CompRecord {
  static constexpr int kSize = 8;
  uint8_t ratio = 0;       // index into the ratio texts, 15 = "Limit"
  uint8_t knee = 0;        // dB
  uint16_t attack = 0;     // ms - 1
  uint16_t release = 0;    // ms - 1
  uint16_t threshold = 0;  // 2 * dB + 180

  static CompRecord Read(const uint8_t* p) { return {p[0], p[1], ReadU16(p + 2), ReadU16(p + 4), ReadU16(p + 6)}; }
  void Write(uint8_t* p) const {
    p[0] = ratio;
    p[1] = knee;
    WriteU16(p + 2, attack);
    WriteU16(p + 4, release);
    WriteU16(p + 6, threshold);
  }
  bool operator==(const CompRecord&) const = default;
};

struct CrossoverRecord {
  static constexpr int kSize = 6;
  uint16_t hpFreq = 0;    // high-pass frequency index
  uint16_t lpFreq = 300;  // low-pass frequency index
  uint8_t hpSlope = 0;    // slope code, 0 bypass, 1..20
  uint8_t lpSlope = 0;

  static CrossoverRecord Read(const uint8_t* p) { return {ReadU16(p), ReadU16(p + 2), p[4], p[5]}; }
  void Write(uint8_t* p) const {
    WriteU16(p, hpFreq);
    WriteU16(p + 2, lpFreq);
    p[4] = hpSlope;
    p[5] = lpSlope;
  }
  bool operator==(const CrossoverRecord&) const = default;
};
