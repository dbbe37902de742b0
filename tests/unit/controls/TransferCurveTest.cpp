// The compressor's and the gate's transfer curves for a table of settings.

#include <gtest/gtest.h>

#include "controls/curves/TransferCurve.h"

using curves::XYPoint;

namespace {

void ExpectPoints(const std::vector<XYPoint>& got, const std::vector<XYPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].x, want[i].x) << "point " << i;
    EXPECT_DOUBLE_EQ(got[i].y, want[i].y) << "point " << i;
  }
}

}  // namespace

TEST(TransferCurve, CompressorForATableOfSettings) {
  struct Case {
    const char* name;
    int threshold, knee, ratio;
    std::vector<XYPoint> line;
    XYPoint marker;
  };
  const Case cases[] = {
      // The default record: +20 dB, knee 0, 1:1.0 is the straight line.
      {"default", 40, 0, 0, {{20, 20}, {20, 20}, {20, 20}, {-100, -100}}, {20.2, 19.6}},
      {"-20 dB knee 6 1:4.0", -40, 6, 9, {{20, -10}, {-14, -18.5}, {-26, -26}, {-100, -100}}, {-19.8, -20.4}},
      {"-30 dB knee 0 1:2.0", -60, 0, 5, {{20, -5}, {-30, -30}, {-30, -30}, {-100, -100}}, {-29.8, -30.4}},
      {"0 dB knee 12 1:20", 0, 12, 14, {{20, 1}, {12, 0.6}, {-12, -12}, {-100, -100}}, {0.2, -0.4}},
      // The limiter holds the output at the threshold from the knee up.
      {"Limit at -10 dB knee 4", -20, 4, 15, {{20, -10}, {-6, -10}, {-14, -14}, {-100, -100}}, {-9.8, -10.4}},
      {"Limit at -90 dB", -180, 0, 15, {{20, -90}, {-90, -90}, {-90, -90}, {-100, -100}}, {-89.8, -90.4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const curves::TransferCurve t = curves::CompCurve(c.threshold, c.knee, c.ratio);
    ExpectPoints(t.line, c.line);
    ExpectPoints({t.marker}, {c.marker});
  }
}

TEST(TransferCurve, CompressorValuesOutOfRangeDrawAsTheControlsHoldThem) {
  // A ratio code past the table draws as Limit, a knee above 12 as 12, a
  // threshold above +20 dB as +20 dB: nothing indexes past a table.
  ExpectPoints(curves::CompCurve(-40, 6, 200).line, curves::CompCurve(-40, 6, 15).line);
  ExpectPoints(curves::CompCurve(-40, 6, -3).line, curves::CompCurve(-40, 6, 0).line);
  ExpectPoints(curves::CompCurve(-40, 99, 9).line, curves::CompCurve(-40, 12, 9).line);
  ExpectPoints(curves::CompCurve(5000, 0, 0).line, curves::CompCurve(40, 0, 0).line);
  ExpectPoints(curves::CompCurve(-5000, 0, 0).line, curves::CompCurve(-180, 0, 0).line);
}

TEST(TransferCurve, GateForATableOfThresholds) {
  struct Case {
    int threshold;
    std::vector<XYPoint> line;
    XYPoint marker;
  };
  const Case cases[] = {{-180, {{20, 20}, {-90, -90}, {-90, -100}}, {-89.8, -90.4}},
                        {0, {{20, 20}, {0, 0}, {0, -100}}, {0.2, -0.4}},
                        {-75, {{20, 20}, {-37.5, -37.5}, {-37.5, -100}}, {-37.3, -37.9}},
                        // Outside the slider's range: as the slider holds it.
                        {40, {{20, 20}, {0, 0}, {0, -100}}, {0.2, -0.4}},
                        {-400, {{20, 20}, {-90, -90}, {-90, -100}}, {-89.8, -90.4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    const curves::TransferCurve t = curves::GateCurve(c.threshold);
    ExpectPoints(t.line, c.line);
    ExpectPoints({t.marker}, {c.marker});
  }
}
