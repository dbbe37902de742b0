// The evaluation's own log10 and atan against the library's, over the whole
// range a response can reach.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "controls/curves/FastMath.h"
#include "controls/curves/ResponseGrid.h"

using namespace curves;

TEST(FastMath, Log10IsWithinAFewUlpsOfTheLibrary) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(-700, 700), nearOne(-1e-3, 1e-3);
  for (int i = 0; i < 200000; ++i) {
    const double x = std::exp(exponent(rng));
    ASSERT_NEAR(fast::Log10(x), std::log10(x), 1e-15 * std::max(1.0, std::fabs(std::log10(x)))) << x;
    const double y = 1 + nearOne(rng);
    ASSERT_NEAR(fast::Log10(y), std::log10(y), 1e-16) << y;
  }
  EXPECT_EQ(fast::Log10(1.0), 0.0);
  EXPECT_EQ(fast::Log10(0.0), -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(fast::Log10(-1.0)));
  EXPECT_TRUE(std::isnan(fast::Log10(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_NEAR(fast::Log10(5e-320), std::log10(5e-320), 1e-12);  // subnormal
}

TEST(FastMath, AtanIsWithinAnUlpOfTheLibrary) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> sign(-1, 1), exponent(-30, 30);
  for (int i = 0; i < 200000; ++i) {
    const double x = sign(rng) * std::exp(exponent(rng));
    ASSERT_NEAR(fast::Atan(x), std::atan(x), 4.5e-16) << x;
  }
  for (double x : {0.0, 0.66, 2.414213562373095, 1.0, -1.0}) EXPECT_NEAR(fast::Atan(x), std::atan(x), 2.3e-16) << x;
  EXPECT_DOUBLE_EQ(fast::Atan(std::numeric_limits<double>::infinity()), kPi / 2);
}
