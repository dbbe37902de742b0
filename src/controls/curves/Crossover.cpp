/*
 * Turns a slope code and a frequency into the curve of a channel's high-pass or low-pass filter.
 * SlopeRow picks a table row, SectionsOfRow turns it into five section entries, and
 * ComposeCrossoverResponse writes these into the plot's section slots and sums their responses
 * into the filter's own slot. The bypass and first-order rows skip the section slots and set the
 * filter's slot directly. Both filters share the section slots, so these hold the sections of
 * whichever filter needed them last.
 */
#include "controls/curves/Crossover.h"

#include <array>

#include "controls/curves/Biquad.h"
#include "controls/curves/CrossoverTables.h"
#include "controls/curves/Evaluation.h"

namespace curves {

namespace {

// These kinds ignore gain and Q; the values are what the slots carry.
constexpr double kSectionGain = 0;
constexpr double kSectionQ = 0.05;
constexpr double kFlatSectionHz = 1000;

using Section = CrossoverSection;

struct Kinds {
  FilterKind first, second, bessel;
};

constexpr Kinds kHighPassKinds = {FilterKind::ProtoHighPass1, FilterKind::ProtoHighPass2,
                                  FilterKind::BesselHighPass2};
constexpr Kinds kLowPassKinds = {FilterKind::ProtoLowPass1, FilterKind::ProtoLowPass2,
                                 FilterKind::BesselLowPass2};

using Sections = CrossoverSections;

Sections SectionsOfRow(int row, const Kinds& k) {
  Sections s{};
  if (row >= kFirstButterworthRow && row <= kLastButterworthRow) {
    const auto& r = ButterworthTable[row];
    // Slot 0 is kept for the first-order section, so an even order starts at slot 1. Row 5 reads
    // {1, 0.618, 1.618, 0, 0}: slot 0 is first order, slots 1 and 2 second order, slots 3 and 4
    // flat.
    if (r[0] == 1.0f) s[0] = {k.first, 1.0f, 0};
    for (int i = 1; i <= 4; ++i)
      if (r[i] != 0) s[i] = {k.second, r[i], 0};
  } else if (row >= kFirstBesselRow && row <= kLastBesselRow) {
    const auto& r = BesselTable[row - kFirstBesselRow];
    if (r[0] != 0) s[0] = {k.first, r[0], 0};
    // The pairs start at index 2, after the real pole and the unused 0: section 1 reads r[2] and
    // r[3], section 4 reads r[8] and r[9].
    for (int i = 1; i <= 4; ++i)
      if (r[2 * i] != 0) s[i] = {k.bessel, r[2 * i], r[2 * i + 1]};
  } else if (row >= kFirstLinkwitzRow && row <= kLastLinkwitzRow) {
    // A Butterworth filter of half the slope, applied twice.
    const auto& bw2 = ButterworthTable[2];
    const auto& bw3 = ButterworthTable[3];
    const auto& bw4 = ButterworthTable[4];
    Section a, b;
    switch (row) {
      case 17: a = {k.first, 1.0f, 0}; break;
      case 18: a = {k.second, bw2[1], 0}; break;
      case 19: a = {k.first, 1.0f, 0}; b = {k.second, bw3[1], 0}; break;
      default: a = {k.second, bw4[2], 0}; b = {k.second, bw4[1], 0}; break;
    }
    // Equal sections sit next to each other so that ComposeCrossoverResponse finds the repeat by
    // looking one slot back. Row 19 gives orders 1, 1, 2, 2, together order 6; in rows 17 and 18 b
    // stays flat.
    s = {a, a, b, b, Section{}};
  }
  return s;
}

}  // namespace

CrossoverSections SlopeSections(bool highPass, int slopeCode) {
  return SectionsOfRow(SlopeRow(slopeCode), highPass ? kHighPassKinds : kLowPassKinds);
}

void ComposeCrossoverCurve(Plot& plot, bool highPass, int slopeCode, double freq) {
  ComposeCrossoverResponse(plot, highPass, slopeCode, freq);
  DrawCrossoverMarker(plot, highPass);
}

void DrawCrossoverMarker(Plot& plot, bool highPass) {
  plot.DrawEqPoint(highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot, 0,
                   highPass ? Plot::kShapeHighPass : Plot::kShapeLowPass);
}

void ComposeCrossoverResponse(Plot& plot, bool highPass, int slopeCode, double freq) {
  const int d = highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot;
  const Kinds& kinds = highPass ? kHighPassKinds : kLowPassKinds;
  const int row = SlopeRow(slopeCode);
  FilterCurve& result = plot.Curve(d);

  if (row == 0) {
    SetSectionCurve(result, kSectionGain, freq, kSectionQ, FilterKind::Flat, 0, 0);
  } else if (row == kFirstOrderRow) {
    SetSectionCurve(result, kSectionGain, freq, kSectionQ, kinds.first, 1.0f, 0);
  } else {
    const Sections sections = SectionsOfRow(row, kinds);
    Section last;
    for (int i = 0; i < Plot::kSectionSlots; ++i) {
      FilterCurve& c = plot.Curve(Plot::kFirstSectionSlot + i);
      const Section& s = sections[i];
      if (!s.live()) {
        // An unused slot is overwritten too, since the sum below takes in all five slots and would
        // otherwise add a section left by an earlier filter.
        SetSectionCurve(c, kSectionGain, kFlatSectionHz, kSectionQ, FilterKind::Flat, 0, 0);
        continue;
      }
      last = s;
      if (i > 0 && sections[i - 1] == s) {
        // The repeated section of a Linkwitz-Riley slope: same design, same response.
        const FilterCurve& prev = plot.Curve(Plot::kFirstSectionSlot + i - 1);
        c.c1 = s.c1, c.c2 = s.c2, c.gain = kSectionGain, c.frequency = freq, c.q = kSectionQ, c.kind = s.kind;
        c.response = prev.response;
        c.evaluatedFor = c.Description();
        continue;
      }
      SetSectionCurve(c, kSectionGain, freq, kSectionQ, s.kind, s.c1, s.c2);
    }
    // The result carries the last live section's description (its marker text);
    // its response is the sum, so it is not designed itself.
    result.c1 = last.c1;
    result.c2 = last.c2;
    result.gain = kSectionGain;
    result.frequency = freq;
    result.q = kSectionQ;
    result.kind = last.kind;
    result.evaluatedFor.reset();
    const Response* parts[Plot::kSectionSlots];
    for (int i = 0; i < Plot::kSectionSlots; ++i) parts[i] = &plot.Curve(Plot::kFirstSectionSlot + i).response;
    SumResponses(parts, Plot::kSectionSlots, result.response);
  }
}

}  // namespace curves
