// Crossover slopes: the tables and the response composed from their sections.
//
// The reference values were computed by reference/response_reference.py: each
// slope written out by hand as its analog Butterworth, Bessel or
// Linkwitz-Riley sections (coefficients in single precision as the tables
// hold them), evaluated at s = j tan(pi f / 96000) / tan(pi fc / 96000). The
// magnitude is that of the product, the phase the sum of the section phases,
// each folded and moved by kind as the plot shows phase.

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

#include "RecordingView.h"
#include "controls/curves/Biquad.h"
#include "controls/curves/Crossover.h"
#include "controls/curves/CrossoverTables.h"

using namespace curves;

namespace {

constexpr std::array<int, 5> kPoints = {800, 1819, 2625, 2973, 3600};

struct SlopeCase {
  int code;
  const char* name;
  std::array<double, kPoints.size()> db, phase;
};

// High-pass at 120 Hz.
const SlopeCase kHighPass[] = {
    {1, "BW -6", {-23.31784821, -3.013105024, -0.06203112985, -0.00995731794, -0.0003254953028}, {8.60864763, 4.501849743, 0.6839404249, 0.2742955003, 0.04960210726}},  // -3.010 dB at the crossover frequency
    {2, "BL -6", {-23.31784821, -3.013105024, -0.06203112985, -0.00995731794, -0.0003254953028}, {8.60864763, 4.501849743, 0.6839404249, 0.2742955003, 0.04960210726}},  // -3.010 dB at the crossover frequency
    {3, "BW -12", {-46.59523589, -3.015828286, -0.0008962655811, -2.249820871e-05, -1.186301475e-08}, {17.44482488, 9.005231913, 0.9764687226, 0.38850193, 0.07015080259}},  // -3.010 dB at the crossover frequency
    {4, "BL -12", {-42.44793402, -3.014505415, -0.03879398587, -0.006167304367, -0.0002012422154}, {17.13636201, 7.437026421, 0.9357549011, 0.3737935907, 0.06754487936}},  // -3.011 dB at the crossover frequency
    {5, "LK -12", {-46.63569642, -6.026210048, -0.1240622597, -0.01991463588, -0.0006509906056}, {17.21729526, 9.003699486, 1.36788085, 0.5485910005, 0.09920421452}},  // -6.021 dB at the crossover frequency
    {6, "BW -18", {-69.89271278, -3.018720591, -1.292931601e-05, -5.252334539e-08, -1.828364877e-12}, {26.21546089, 13.50924871, 1.377766794, 0.5492210964, 0.09920793234}},  // -3.010 dB at the crossover frequency
    {7, "BL -18", {-61.07698779, -3.014136704, -0.03856400379, -0.006145548659, -0.0002006235756}, {25.65947441, 9.954003688, 1.206462038, 0.4819214292, 0.08708363405}},  // -3.010 dB at the crossover frequency
    {8, "BW -24", {-93.19028721, -3.022099537, -1.268396509e-05, -2.01104968e-06, -6.576502159e-08}, {34.97506104, 18.013671, 1.799408415, 0.7175647024, 0.1296248066}},  // -3.011 dB at the crossover frequency
    {9, "BL -24", {-78.81958505, -3.015033419, -0.03993007763, -0.006366336708, -0.0002078494111}, {34.14347749, 12.0917826, 1.452756272, 0.5803040395, 0.1048614724}},  // -3.011 dB at the crossover frequency
    {10, "LK -24", {-93.19047178, -6.031656573, -0.001792531162, -4.499641742e-05, -2.372603047e-08}, {34.88964975, 18.01046383, 1.952937445, 0.77700386, 0.1403016052}},  // -6.020 dB at the crossover frequency
    {11, "BW -30", {-116.4878508, -3.023683004, 9.489932315e-06, 1.514625249e-06, 4.945670082e-08}, {43.730853, 22.51839509, 2.227906145, 0.8885588932, 0.1605179613}},  // -3.010 dB at the crossover frequency
    {12, "BL -30", {-95.54354771, -3.014843071, -0.04094107841, -0.006528888348, -0.0002131645249}, {42.57379313, 13.91093404, 1.668126951, 0.6663339784, 0.1204071626}},  // -3.011 dB at the crossover frequency
    {13, "BW -36", {-139.7854268, -3.026652219, -6.459221974e-06, -1.07722141e-06, -3.545709343e-08}, {52.48470974, 27.02335655, 2.659852557, 1.06090314, 0.1916542005}},  // -3.010 dB at the crossover frequency
    {14, "BL -36", {-111.3361986, -3.014670416, -0.04153188495, -0.006623878124, -0.0002162705052}, {50.94925744, 15.4984331, 1.857797217, 0.7420974794, 0.1340976848}},  // -3.011 dB at the crossover frequency
    {15, "LK -36", {-139.7854256, -6.037441182, -2.585863201e-05, -1.050466911e-07, -3.656729753e-12}, {52.43092178, 27.01849743, 2.755533588, 1.098442193, 0.1984158647}},  // -6.021 dB at the crossover frequency
    {16, "BW -42", {-163.082993, -3.029116308, 7.533934129e-06, 1.216763635e-06, 3.982068952e-08}, {61.23757876, 31.52851623, 3.093559706, 1.233936325, 0.2229144666}},  // -3.009 dB at the crossover frequency
    {17, "BL -42", {-126.3467523, -3.013817717, -0.04187864761, -0.006679701122, -0.0002180962305}, {59.27379101, 16.92309524, 2.028431413, 0.8102571839, 0.1464141997}},  // -3.010 dB at the crossover frequency
    {18, "BW -48", {-186.3805644, -3.03283025, 5.767996507e-06, 9.025771404e-07, 2.936099019e-08}, {69.98977795, 36.03384242, 3.528454628, 1.407437343, 0.2542590574}},  // -3.010 dB at the crossover frequency
    {19, "BL -48", {-140.599301, -3.027261424, -0.04257110077, -0.006791339691, -0.0002217484707}, {67.53517221, 18.21602393, 2.185006196, 0.8728143513, 0.1577187827}},  // -3.023 dB at the crossover frequency
    {20, "LK -48", {-186.3805744, -6.044199074, -2.536793017e-05, -4.022099358e-06, -1.315300427e-07}, {69.95012208, 36.02734201, 3.59881683, 1.435129405, 0.2592496132}},  // -6.022 dB at the crossover frequency
};

// Low-pass at 2500 Hz.
const SlopeCase kLowPass[] = {
    {1, "BW -6", {-4.661985458e-05, -0.009937394394, -0.6425076796, -3.008750172, -14.99733463}, {-0.01877221612, -0.2740210494, -2.176720692, -4.498977514, -7.975355331}},  // -3.010 dB at the crossover frequency
    {2, "BL -6", {-4.661985458e-05, -0.009937394394, -0.6425076796, -3.008750172, -14.99733463}, {-0.01877221612, -0.2740210494, -2.176720692, -4.498977514, -7.975355331}},  // -3.010 dB at the crossover frequency
    {3, "BW -12", {1.294709914e-09, -2.240739568e-05, -0.1090055243, -3.007117325, -29.72001561}, {-0.02654785706, -0.3881120216, -3.389401329, -8.997107947, -16.51966532}},  // -3.010 dB at the crossover frequency
    {4, "BL -12", {-2.882190797e-05, -0.00615494142, -0.4465105532, -3.008486509, -25.77051592}, {-0.02556221923, -0.3734190149, -3.109723625, -7.430698368, -15.71916161}},  // -3.011 dB at the crossover frequency
    {5, "LK -12", {-9.323970916e-05, -0.01987478879, -1.285015359, -6.017500344, -29.99466926}, {-0.03754443224, -0.5480420988, -4.353441384, -8.997955029, -15.95071066}},  // -6.021 dB at the crossover frequency
    {6, "BW -18", {-3.857309866e-15, -5.220833529e-08, -0.01756918866, -3.005652263, -44.5732312}, {-0.03754463376, -0.5486703024, -4.717742004, -13.49488757, -24.91686807}},  // -3.010 dB at the crossover frequency
    {7, "BL -18", {-2.873368608e-05, -0.006133235078, -0.4345684643, -3.00754416, -36.00699797}, {-0.0329566201, -0.4814384983, -4.016312117, -9.94457357, -23.44315219}},  // -3.010 dB at the crossover frequency
    {8, "BW -24", {-9.419479338e-09, -2.007026922e-06, -0.002933788893, -3.004672586, -59.4308059}, {-0.04905580355, -0.7168451786, -6.125834087, -17.99244305, -33.28102365}},  // -3.011 dB at the crossover frequency
    {9, "BL -24", {-2.976865868e-05, -0.006353581895, -0.4468915064, -3.008434316, -45.35249944}, {-0.03968460617, -0.5797225201, -4.8365154, -12.07985748, -31.05946061}},  // -3.011 dB at the crossover frequency
    {10, "LK -24", {2.589419827e-09, -4.481479137e-05, -0.2180110485, -6.01423465, -59.44003123}, {-0.05309571411, -0.7762240431, -6.778802658, -17.99421589, -33.03933065}},  // -6.020 dB at the crossover frequency
    {11, "BW -30", {7.08332854e-09, 1.511591168e-06, -0.0003419041542, -3.001896169, -74.28844473}, {-0.06074719179, -0.8876679524, -7.567573731, -22.48983171, -41.63427078}},  // -3.010 dB at the crossover frequency
    {12, "BL -30", {-3.052993468e-05, -0.006515808379, -0.4569457759, -3.008388563, -53.68242941}, {-0.04556784031, -0.6656662488, -5.5535356, -13.89704432, -38.52800564}},  // -3.011 dB at the crossover frequency
    {13, "BW -36", {-5.079440639e-09, -1.075081402e-06, -0.0001083464692, -3.000504244, -89.14617306}, {-0.07253056541, -1.059839419, -9.025261403, -26.98708915, -49.98214564}},  // -3.010 dB at the crossover frequency
    {14, "BL -36", {-3.097479974e-05, -0.006610608146, -0.4628535192, -3.008332373, -61.08474226}, {-0.05074898983, -0.7413538275, -6.185021281, -15.48291242, -45.8440981}},  // -3.011 dB at the crossover frequency
    {15, "LK -36", {-8.678947199e-15, -1.044166719e-07, -0.03513837731, -6.011304525, -89.1464624}, {-0.07508926751, -1.097340605, -9.435484008, -26.98977515, -49.83373614}},  // -6.021 dB at the crossover frequency
    {16, "BW -42", {5.703603517e-09, 1.214331902e-06, 6.358333378e-05, -2.998605935, -104.0038358}, {-0.08436087165, -1.232699129, -10.49093456, -31.48423702, -58.32727963}},  // -3.009 dB at the crossover frequency
    {17, "BL -42", {-3.123629749e-05, -0.006666319507, -0.4662671093, -3.007552522, -67.70820731}, {-0.0554101492, -0.8094452295, -6.753116171, -16.90613789, -53.01718085}},  // -3.010 dB at the crossover frequency
    {18, "BW -48", {4.20470112e-09, 9.007621471e-07, 7.119317624e-05, -2.99795623, -118.8615324}, {-0.09622308806, -1.4060262, -11.96156048, -35.98129284, -66.67058302}},  // -3.010 dB at the crossover frequency
    {19, "BL -48", {-3.175941036e-05, -0.006777734881, -0.4730217892, -3.021036365, -73.59849858}, {-0.05968835004, -0.8719397138, -7.273171798, -18.19778448, -60.02002575}},  // -3.023 dB at the crossover frequency
    {20, "LK -48", {-1.883895869e-08, -4.014053844e-06, -0.005867577785, -6.009345171, -118.8616118}, {-0.09811160711, -1.433690357, -12.25166817, -35.98488611, -66.5620473}},  // -6.022 dB at the crossover frequency
};

struct CrossoverTest : ::testing::Test {
  RecordingView view;
  Plot plot{&view, ChannelColours(2)};

  const Response& Composed(bool highPass, int code, double hz, bool phase) {
    plot.SetPhaseView(phase);
    ComposeCrossoverCurve(plot, highPass, code, hz);
    return plot.Curve(highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot).response;
  }
};

bool IsFlat(const Response& r) {
  for (double v : r)
    if (v != 0) return false;
  return true;
}

}  // namespace

TEST(CrossoverTables, ButterworthSectionsFollowTheirFormula) {
  for (int n = 2; n <= 8; ++n) {
    const auto& row = ButterworthTable[n];
    EXPECT_EQ(row[0], n % 2 ? 1.0f : 0.0f) << n;
    for (int k = 1; k <= 4; ++k) {
      const double expected = k <= n / 2 ? 2 * std::sin((2 * k - 1) * kPi / (2 * n)) : 0.0;
      EXPECT_NEAR(row[k], expected, 6e-4) << n << " section " << k;
    }
  }
}

TEST(CrossoverTables, EverySlopeCodeMapsToTheRowItsNameGives) {
  EXPECT_EQ(SlopeRow(0), 0);
  for (int code = 1; code <= 20; ++code) {
    const std::string name(SlopeNames[code - 1]);
    const int order = -std::stoi(name.substr(3)) / 6;
    int row = 0;
    if (name.starts_with("BW")) row = order == 1 ? 1 : order;
    if (name.starts_with("BL")) row = 8 + order;
    if (name.starts_with("LK")) row = 16 + order / 2;
    EXPECT_EQ(SlopeRow(code), row) << name;
  }
  for (int code : {-1, 21, 255}) EXPECT_EQ(SlopeRow(code), 0) << code;
}

TEST_F(CrossoverTest, EverySlopeMatchesItsAnalogSections) {
  for (bool highPass : {true, false}) {
    const double hz = highPass ? 120 : 2500;
    for (const SlopeCase& t : highPass ? std::span(kHighPass) : std::span(kLowPass)) {
      SCOPED_TRACE(std::string(highPass ? "high-pass " : "low-pass ") + t.name);
      ASSERT_EQ(SlopeNames[t.code - 1], t.name);
      const Response mag = Composed(highPass, t.code, hz, false);
      const Response ph = Composed(highPass, t.code, hz, true);
      for (size_t p = 0; p < kPoints.size(); ++p) {
        SCOPED_TRACE(kPoints[p]);
        EXPECT_NEAR(mag[kPoints[p]], t.db[p], 1e-6);
        EXPECT_NEAR(ph[kPoints[p]], t.phase[p], 1e-6);
      }
    }
  }
}

TEST_F(CrossoverTest, ButterworthIsThreeAndLinkwitzRileySixDecibelsDownAtTheCrossover) {
  const double hz = Grid().hz[2500];  // the crossover frequency on a grid point
  for (int code = 1; code <= 20; ++code) {
    const std::string name(SlopeNames[code - 1]);
    for (bool highPass : {true, false}) {
      SCOPED_TRACE(name + (highPass ? " high-pass" : " low-pass"));
      const double at = Composed(highPass, code, hz, false)[2500];
      if (name.starts_with("LK")) {
        EXPECT_NEAR(at, -6.02, 0.005);
      } else if (name == "BL -48") {
        EXPECT_NEAR(at, -3.023, 0.001);  // the order-8 Bessel entry as the processor uses it
      } else {
        EXPECT_NEAR(at, -3.01, 0.005);
      }
    }
  }
}

TEST_F(CrossoverTest, BypassAndUnknownSlopesAreExactlyFlatWithTheMarkerOnTheZeroLine) {
  for (int code : {0, 21, 200, -3}) {
    for (bool highPass : {true, false}) {
      for (bool phase : {false, true}) {
        SCOPED_TRACE(code);
        Composed(highPass, 8, 700, phase);  // something non-flat first
        view.Clear();
        EXPECT_TRUE(IsFlat(Composed(highPass, code, 700, phase)));
        ASSERT_EQ(view.blocks.size(), 1u);
        const auto& b = view.blocks[0];
        EXPECT_EQ(b.n, highPass ? 10 : 11);
        EXPECT_EQ(b.shape, highPass ? 3 : 2);
        EXPECT_EQ(b.y, 0);
        EXPECT_NEAR(b.x, GridPosition(700), 1e-9);
        EXPECT_EQ(b.colour, MarkerColour(b.n));
        EXPECT_EQ(view.parameters[0].kind, 10);
        EXPECT_EQ(view.parameters[0].frequency, 700);
      }
    }
  }
}

TEST_F(CrossoverTest, FirstOrderButterworthAndBesselAreTheSameFilter) {
  for (bool phase : {false, true}) {
    const Response bw = Composed(true, 1, 300, phase);
    const Response bl = Composed(true, 2, 300, phase);
    for (int i = 0; i < kGridPoints; ++i) ASSERT_NEAR(bw[i], bl[i], 1e-12) << i;
  }
}

TEST_F(CrossoverTest, LowPassAfterAHighPassCarriesNoTraceOfItsSections) {
  Composed(true, 18, 80, false);  // BW -48: four sections in use
  const Response lowPass = Composed(false, 5, 4000, false);  // LK -12: two
  RecordingView other;
  Plot fresh(&other, ChannelColours(2));
  ComposeCrossoverCurve(fresh, false, 5, 4000);
  for (int i = 0; i < kGridPoints; ++i) ASSERT_EQ(lowPass[i], fresh.Curve(Plot::kLowPassSlot).response[i]) << i;
  for (int s = Plot::kFirstSectionSlot + 2; s < Plot::kFirstSectionSlot + Plot::kSectionSlots; ++s)
    EXPECT_TRUE(IsFlat(plot.Curve(s).response)) << s;
}

TEST_F(CrossoverTest, MarkerCarriesTheLastLiveSection) {
  struct Case {
    bool highPass;
    int code;
    int kind;
    float c1, c2;
  };
  const Case cases[] = {
      {true, 1, 14, 1.0f, 0},          // BW -6: the first-order section itself
      {true, 8, 15, 1.8478f, 0},       // BW -24
      {false, 6, 12, 1.0f, 0},         // BW -18: first order, then s^2 + s + 1
      {false, 19, 13, 0.3728f, 0.2087f},  // BL -48
      {true, 20, 15, 0.7654f, 0},      // LK -48
      {false, 5, 11, 1.0f, 0},         // LK -12: two first-order sections
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    view.Clear();
    Composed(c.highPass, c.code, 1500, false);
    const FilterCurve& r = plot.Curve(c.highPass ? Plot::kHighPassSlot : Plot::kLowPassSlot);
    EXPECT_EQ(CodeOf(r.kind), c.kind);
    EXPECT_EQ(r.c1, c.c1);
    EXPECT_EQ(r.c2, c.c2);
    EXPECT_EQ(r.frequency, 1500);
    EXPECT_EQ(r.q, 0.05);
    ASSERT_EQ(view.parameters.size(), 1u);
    EXPECT_EQ(view.parameters[0].kind, c.kind);
    EXPECT_EQ(view.parameters[0].gain, 0);
    EXPECT_EQ(view.parameters[0].q, 0.05);
  }
}

TEST_F(CrossoverTest, PhaseOfTheSectionsAddsWithoutWrapping) {
  const Response& r = Composed(true, 18, 1000, true);  // BW -48 high-pass: 4 x +180 degrees at DC
  EXPECT_NEAR(r[0], 72, 0.05);  // far outside +-18: no wrap here
  EXPECT_NEAR(r[4095], 0, 0.5);
}
