// Design and evaluation of single sections on the response grid.
//
// The reference values were computed by reference/response_reference.py from
// the analog prototypes of each filter (peaking EQ, shelves, pass filters,
// allpasses) evaluated at s = j tan(pi f / 96000) / tan(pi f0 / 96000), which
// is where the bilinear transform pre-warped at f0 maps the grid frequency f.
// The script shares no formula with the digital design; its phase is folded
// and moved by kind the way the plot shows phase.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "controls/curves/Biquad.h"
#include "controls/curves/PeqTypeKind.h"

using namespace curves;

namespace {

// Grid indices at which the reference arrays are sampled. With 1 Hz at point 0 and 47874 Hz at
// point 4095 the spacing is logarithmic, so these are roughly 1, 23.5, 327, 1000, 2683, 13013 and
// 47874 Hz. Changing an entry invalidates the db and phase values of that column in every row.
constexpr std::array<int, 7> kPoints = {0, 1200, 2200, 2625, 3000, 3600, 4095};

// Going through PeqTypeKind means the reference rows also check the type mapping, not just the
// filter design.
FilterKind Type(int eqType) { return PeqTypeKind(eqType); }
// Passes the kind through unchanged, so rows written directly as a FilterKind read like the
// Type(n) rows.
FilterKind Kind(FilterKind k) { return k; }

// One filter and its expected response. Entry p of db and of phase belongs to grid point
// kPoints[p]. Phase is in tens of degrees, so 9 means 90 degrees and 18 means 180.
struct EqCase {
  const char* name;
  FilterKind kind;
  double gain, hz, q;
  std::array<double, kPoints.size()> db, phase;
};

// Gain must not matter to the pass filters: the low pass is given +3 dB and the high pass -2 dB,
// yet both references approach 0 dB in the passband. Allpass magnitudes near 1e-15 are rounding
// residue of an exact 0 dB.
const EqCase kEqCases[] = {
    {"Peak +6 dB 1 kHz Q 1", Type(0), 6.0, 1000.0, 1.0,
     {1.293738137e-05, 0.007155562127, 1.309127578, 5.999999725, 1.667320896, 0.06726131118, 2.364611167e-07},
     {0.005700389704, 0.1339813259, 1.603169135, -0.0008304112324, -1.738767285, -0.4087084281, -0.000770657987}},
    {"Peak -9 dB 250 Hz Q 4", Type(0), -9.0, 250.0, 4.0,
     {-3.015377663e-05, -0.0169385229, -3.456068209, -0.1312773711, -0.016522482, -0.0006134531332, -2.149914085e-09},
     {-0.01041846015, -0.2466946869, 2.76639681, 0.6823699773, 0.2436518905, 0.04699040832, 8.797192945e-05}},
    {"Low shelf +6 dB 100 Hz", Type(1), 6.0, 100.0, 0.71,
     {6.000003491, 5.992005833, 0.1048096072, 0.0005896774472, -7.24407729e-05, -3.624515978e-06, -1.283134127e-11},
     {-0.02356995263, -0.5763198963, -1.13865986, -0.3376337837, -0.1240112506, -0.02401971931, -4.497547357e-05}},
    {"Low shelf -4.5 dB 300 Hz", Type(1), -4.5, 300.0, 1.4,
     {-4.500029066, -4.516091826, -2.933242073, 0.3962671376, 0.05474804703, 0.002057669659, 7.214708513e-09},
     {0.003113154371, 0.07411231122, 3.951211525, 0.4856920517, 0.1405978235, 0.02623236847, 4.904650044e-05}},
    {"High shelf +6 dB 8 kHz", Type(2), 6.0, 8000.0, 0.71,
     {-1.048745657e-09, -5.793300111e-07, -7.9168549e-05, 0.001836096921, 0.1395771543, 5.641856022, 6.000000043},
     {0.0004065874414, 0.009563498212, 0.1332105976, 0.4156561882, 1.237863726, 1.643486281, 0.002607044264}},
    {"High shelf -8 dB 5 kHz", Type(2), -8.0, 5000.0, 2.0,
     {4.514411704e-07, 0.0002497618886, 0.04844532467, 0.4708822325, 3.504968753, -8.640097057, -8.000002125},
     {-0.0003321231069, -0.007812690043, -0.1107074821, -0.3998713776, -3.548944545, -0.4936038728, -0.0007205866325}},
    {"Low pass 5 kHz", Type(3), 3.0, 5000.0, 0.71,
     {2.775490669e-09, 1.533470478e-06, 0.0002200127234, -0.003936939286, -0.3189462256, -17.6233519, -126.6593351},
     {-0.001599536292, -0.0376231167, -0.523557962, -1.621159571, -4.637841143, -14.94198191, -17.99449977}},
    {"High pass 80 Hz", Type(4), -2.0, 80.0, 0.71,
     {-76.12362823, -21.29160625, -0.01133886351, 0.0002741531768, 5.908323632e-05, 2.348459093e-06, 8.252714459e-12},
     {17.89912204, 15.5615854, 2.013779128, 0.6466558414, 0.2400621464, 0.04657630474, 8.721711048e-05}},
    {"Allpass 1 1 kHz", Type(5), 0.0, 1000.0, 3.0,
     {1.928654933e-15, -9.643274666e-16, 1.928654933e-15, 0, 0, 0, -9.643274666e-16},
     {17.98854494, 17.730614, 14.38116042, 8.999167612, 4.079751544, 0.8255820482, 0.001548653032}},
    {"Allpass 2 1 kHz Q 1", Type(6), 0.0, 1000.0, 1.0,
     {0, 0, -9.643274666e-16, 0, -9.643274666e-16, 0, 1.928654933e-15},
     {-0.01145507263, -0.2695349578, -4.018394717, 17.99667045, 4.668528236, 0.829889619, 0.001548653061}},
    {"Band pass 2 kHz Q 2", Kind(FilterKind::BandPass), 0.0, 2000.0, 2.0,
     {-66.03301296, -38.60281704, -15.54186398, -3.99147347, 2.158956573, -16.64319662, -71.35405596},
     {8.998569651, 8.966352385, 8.520812097, 7.159157773, -5.012698274, -8.577987265, -8.999224843}},
    {"Low pass 1 500 Hz", Kind(FilterKind::LowPass1), 0.0, 500.0, 1.0,
     {-1.736864401e-05, -0.009598463759, -1.545032348, -6.992570744, -14.76258716, -28.86137583, -83.4068961},
     {-0.01145811796, -0.2693093002, -3.317070365, -6.344441504, -7.946969423, -8.793391604, -8.99961294}},
    {"High pass 1 500 Hz", Kind(FilterKind::HighPass1), 0.0, 500.0, 1.0,
     {-53.98019266, -26.56062417, -5.2381053, -0.9683827514, -0.1475303013, -0.005648447804, -1.9819591e-08},
     {8.988541882, 8.7306907, 5.682929635, 2.655558496, 1.053030577, 0.2066083956, 0.0003870595861}},
};

// Designs one section and returns it with its response filled in. The response array holds either
// decibels or phase, so phaseView has to be set before SetSectionCurve computes it; a test that
// needs both views calls this twice.
FilterCurve Designed(FilterKind kind, double gain, double hz, double q, bool phase, float c1 = 0, float c2 = 0) {
  FilterCurve c;
  c.phaseView = phase;
  SetSectionCurve(c, gain, hz, q, kind, c1, c2);
  return c;
}

// Rounds the fractional grid position to an index, for example 1000 Hz at 2624.9 gives 2625. Needs
// a frequency above 0, because GridPosition returns NaN otherwise and a NaN has no meaningful
// rounding.
int NearestPoint(double hz) { return static_cast<int>(std::lround(GridPosition(hz))); }

}  // namespace

// Pins both ends of the grid and its inverse mapping. The last point has to stay below 48 kHz,
// where the tangent of the bilinear pre-warping has its pole. Frequencies without a logarithm come
// back as NaN rather than as an index.
TEST(ResponseGrid, RunsFromOneHertzToJustBelowNyquist) {
  EXPECT_EQ(Grid().hz[0], 1.0);
  EXPECT_NEAR(Grid().hz[4095], 47874.0, 1.0);
  EXPECT_NEAR(GridPosition(1000), 2624.9, 0.05);
  EXPECT_NEAR(GridPosition(Grid().hz[3000]), 3000.0, 1e-9);
  EXPECT_TRUE(std::isnan(GridPosition(0)));
  EXPECT_TRUE(std::isnan(GridPosition(-10)));
  EXPECT_TRUE(std::isnan(GridPosition(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Biquad, EveryEqTypeMatchesItsAnalogPrototype) {
  for (const EqCase& t : kEqCases) {
    SCOPED_TRACE(t.name);
    const FilterCurve mag = Designed(t.kind, t.gain, t.hz, t.q, false);
    const FilterCurve ph = Designed(t.kind, t.gain, t.hz, t.q, true);
    for (size_t p = 0; p < kPoints.size(); ++p) {
      SCOPED_TRACE(kPoints[p]);
      EXPECT_NEAR(mag.response[kPoints[p]], t.db[p], 1e-6);
      EXPECT_NEAR(ph.response[kPoints[p]], t.phase[p], 1e-6);
    }
  }
}

// V is the linear gain 10^(6/20), about 1.995. At twice the centre frequency the ratio is sqrt(9 +
// 4 * 3.98) / sqrt(13) = 1.385, or 2.83 dB; at half of it the same magnitude results, since only
// the sign of the real parts changes.
TEST(Biquad, PeakOfSixDecibelsReadsAboutTwoPointEightOneOctaveAway) {
  const FilterCurve c = Designed(FilterKind::Peak, 6, 1000, 1, false);
  // Analog peak at twice and half its frequency: |(-3 + 2jV) / (-3 + 2j)| = 2.83 dB.
  EXPECT_NEAR(c.response[NearestPoint(2000)], 2.83, 0.01);
  EXPECT_NEAR(c.response[NearestPoint(500)], 2.83, 0.01);
  const double top = c.response[NearestPoint(1000)];
  // Strictly below 6 because 1000 Hz falls at position 2624.9, between two grid points, so the
  // nearest point just misses the summit.
  EXPECT_LT(top, 6.0);
  EXPECT_GT(top, 5.99);
  EXPECT_NEAR(c.response[0], 0, 1e-4);
  EXPECT_NEAR(c.response[4095], 0, 1e-4);
}

// A cut has to be the reciprocal of the boost with the same settings, which in decibels is a
// change of sign. This holds for the bandwidth too, so a design that narrows or widens only the
// cuts fails here away from the centre.
TEST(Biquad, CutIsTheMirrorOfTheBoost) {
  for (FilterKind k : {FilterKind::Peak, FilterKind::LowShelf, FilterKind::HighShelf}) {
    SCOPED_TRACE(CodeOf(k));
    const FilterCurve boost = Designed(k, 7.5, 640, 2.2, false);
    const FilterCurve cut = Designed(k, -7.5, 640, 2.2, false);
    for (int i = 0; i < kGridPoints; i += 7) ASSERT_NEAR(cut.response[i], -boost.response[i], 1e-9) << i;
  }
}

// At 0 dB the numerator and denominator of a peak or shelf are equal and cancel at every
// frequency, whatever the Q. The tolerance of 1e-12 leaves room only for rounding.
TEST(Biquad, ZeroGainAndFlatAreFlatInBothViews) {
  struct Case {
    FilterKind kind;
    double q;
  };
  for (Case c : {Case{FilterKind::Peak, 0.4}, Case{FilterKind::Peak, 128}, Case{FilterKind::LowShelf, 0.71},
                 Case{FilterKind::HighShelf, 0.4}, Case{FilterKind::HighShelf, 3}, Case{FilterKind::Flat, 0}}) {
    SCOPED_TRACE(CodeOf(c.kind));
    for (bool phase : {false, true}) {
      const FilterCurve f = Designed(c.kind, 0, 1000, c.q, phase);
      for (int i = 0; i < kGridPoints; ++i) ASSERT_NEAR(f.response[i], 0, 1e-12) << i;
    }
  }
}

// A phase of +180 and one of -180 degrees are the same angle, so the plot has to choose a side by
// kind: high passes and the first-order allpass start at +18 and fall to 0, low passes start at 0
// and fall to -18. A wrong choice shows up as a jump of 36 units.
TEST(Biquad, PhaseOfEachKindStaysOnItsSideOfTheAxis) {
  struct Case {
    FilterKind kind;
    double lo, hi;    // every point within
    double start, end;  // near point 0 and point 4095
  };
  const Case cases[] = {
      {FilterKind::HighPass2, 0, 18, 18, 0},      {FilterKind::ProtoHighPass2, 0, 18, 18, 0},
      {FilterKind::LowPass2, -18, 0, 0, -18},     {FilterKind::ProtoLowPass2, -18, 0, 0, -18},
      {FilterKind::AllPass1, 0, 18, 18, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CodeOf(c.kind));
    // The Proto kinds take their damping from c1, the factor of s in s^2 + c1 s + 1. 1.4142 is
    // close to 1 / 0.71, so they are damped about like the kinds designed from Q.
    const FilterCurve f = Designed(c.kind, 0, 1000, 0.71, true, 1.4142f);
    for (int i = 0; i < kGridPoints; ++i) {
      ASSERT_GE(f.response[i], c.lo) << i;
      ASSERT_LE(f.response[i], c.hi) << i;
    }
    EXPECT_NEAR(f.response[0], c.start, 0.1);
    EXPECT_NEAR(f.response[4095], c.end, 0.1);
  }
  // The filter is tuned to the exact frequency of a grid point, which allows the 1e-9 tolerance.
  // Tuned to 1000 Hz, the same point reads 8.99917 instead of 9.
  const FilterCurve ap1 = Designed(FilterKind::AllPass1, 0, Grid().hz[2625], 1, true);
  EXPECT_NEAR(ap1.response[2625], 9, 1e-9);  // 90 degrees at its own frequency

  // Allpass 2: 0 down to -18 below its frequency, +18 down to 0 above it.
  const FilterCurve ap2 = Designed(FilterKind::AllPass2, 0, 1000, 1, true);
  for (int i = 0; i < kGridPoints; ++i) {
    // The phase passes 180 degrees at the filter's own frequency and jumps from -18 to +18 there.
    // Point 2625 lies just above 1000 Hz and so already belongs to the positive branch.
    if (Grid().hz[i] < 1000) {
      ASSERT_LE(ap2.response[i], 0) << i;
      ASSERT_GE(ap2.response[i], -18) << i;
    } else {
      ASSERT_GE(ap2.response[i], 0) << i;
      ASSERT_LE(ap2.response[i], 18) << i;
    }
  }
}

// Rejection has two halves: CalcBiquad returns false and leaves the pass-through section b0 = 1
// with the others 0, and CalcCurve then gives exactly 0 everywhere. A gain of 7000 dB is 10^350,
// beyond the largest double of about 1.8e308.
TEST(Biquad, InvalidDescriptionsDesignTheFlatSection) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    // Held as a plain int so that codes outside the enumeration, such as -1 and 18, can be listed;
    // the cast follows when the curve is filled in.
    int kind;
    double gain, hz, q;
    float c1, c2;
  };
  const Case cases[] = {
      {"kind 0", 0, 6, 1000, 1, 0, 0},
      {"kind 18", 18, 6, 1000, 1, 0, 0},
      {"kind -1", -1, 6, 1000, 1, 0, 0},
      {"Q 0", 1, 6, 1000, 0, 0, 0},
      {"Q below 0", 5, 6, 1000, -0.5, 0, 0},
      {"Q not a number", 17, 6, 1000, nan, 0, 0},
      {"frequency of 48 kHz", 1, 6, 48000, 1, 0, 0},
      {"frequency above 48 kHz", 4, 6, 60000, 1, 0, 0},
      {"frequency 0", 1, 6, 0, 1, 0, 0},
      {"frequency below 0", 8, 0, -100, 1, 0, 0},
      {"frequency not a number", 2, 6, nan, 1, 0, 0},
      {"frequency infinite", 3, 6, inf, 1, 0, 0},
      {"gain infinite", 1, inf, 1000, 1, 0, 0},
      {"gain too large for a double", 2, 7000, 1000, 1, 0, 0},
      {"first-order prototype with c1 0", 11, 0, 1000, 0.05, 0, 0},
      {"Bessel low-pass with c2 0", 13, 0, 1000, 0.05, 1.3617f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool phase : {false, true}) {
      // The curve held another design before: none of it may survive.
      FilterCurve f = Designed(FilterKind::Peak, 12, 200, 2, phase);
      BiquadCoefs k;
      // A non-zero start value shows that CalcBiquad resets the coefficients itself when it
      // refuses, instead of leaving the caller's values in place.
      k.b1 = 5;
      f.kind = static_cast<FilterKind>(c.kind);
      // The fields are written directly, so the response still holds the +12 dB peak until
      // CalcCurve runs.
      f.gain = c.gain, f.frequency = c.hz, f.q = c.q, f.c1 = c.c1, f.c2 = c.c2;
      EXPECT_FALSE(CalcBiquad(f, k));
      EXPECT_EQ(k.b0, 1);
      EXPECT_EQ(k.b1, 0);
      EXPECT_EQ(k.a1, 0);
      CalcCurve(f);
      for (int i = 0; i < kGridPoints; ++i) ASSERT_EQ(f.response[i], 0.0) << i;
    }
  }
}

// Inputs at the edge of the accepted range must neither overflow nor exceed kResponseLimitDb in
// either view. The undamped low pass is tuned exactly to grid point 2000, where its denominator
// vanishes and the unlimited response would be infinite.
TEST(Biquad, ExtremeButValidInputsStayFinite) {
  struct Case {
    FilterKind kind;
    double gain, hz, q;
    float c1, c2;
  };
  const Case cases[] = {
      {FilterKind::Peak, 3000, 1000, 128, 0, 0},      // a boost of 10^150
      {FilterKind::Peak, -3000, 1000, 1e-9, 0, 0},
      {FilterKind::LowPass2, 0, 47999.99, 1e6, 0, 0},
      {FilterKind::HighPass2, 0, 1e-6, 0.7, 0, 0},
      {FilterKind::ProtoLowPass2, 0, Grid().hz[2000], 0, 0, 0},  // poles on the unit circle
      {FilterKind::BesselHighPass2, 0, 1000, 0, -1e30f, 1e-30f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CodeOf(c.kind));
    for (bool phase : {false, true}) {
      const FilterCurve f = Designed(c.kind, c.gain, c.hz, c.q, phase, c.c1, c.c2);
      for (int i = 0; i < kGridPoints; ++i) {
        ASSERT_TRUE(std::isfinite(f.response[i])) << i;
        ASSERT_LE(std::fabs(f.response[i]), kResponseLimitDb) << i;
      }
    }
  }
}

TEST(PeqTypeKindMap, MapsTheSevenTypesAndDrawsOthersFlat) {
  // Indexed by EQ type. Types 3 and 4 cross over: type 3, the low pass, has kind code 5, and type
  // 4, the high pass, has code 4.
  const int expected[] = {1, 2, 3, 5, 4, 7, 17};
  for (int t = 0; t < 7; ++t) EXPECT_EQ(CodeOf(PeqTypeKind(t)), expected[t]) << t;
  for (int t : {-1, 7, 255}) EXPECT_EQ(PeqTypeKind(t), FilterKind::Flat) << t;
  // Type 0 alone would give a peak; the true flag overrides the type and makes the band flat.
  EXPECT_EQ(BandCurveKind(0, true), FilterKind::Flat);
  EXPECT_EQ(BandCurveKind(4, false), FilterKind::HighPass2);
}
