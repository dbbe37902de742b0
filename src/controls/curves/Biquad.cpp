/*
 * Designs a second-order digital filter from a curve's parameters and fills the curve's response
 * with its magnitude or phase. The two setters store the parameters and call CalcCurve, which
 * compares the description with the one last evaluated, has CalcBiquad work out the coefficients
 * and passes them to the evaluation for the current view. The response and evaluatedFor belong
 * together: code that writes a response by other means must also set or reset evaluatedFor, or a
 * later CalcCurve may keep the wrong data.
 */
#include "controls/curves/Biquad.h"

#include <algorithm>
#include <cmath>

#include "controls/curves/Evaluation.h"

namespace curves {

namespace {

// The a0 term is not tested because each design sets it to the constant 1.
bool AllFinite(const BiquadCoefs& c) {
  return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a1) &&
         std::isfinite(c.a2);
}

// A section from its z-polynomial terms before the division by D (a0 = D / D).
BiquadCoefs SecondOrder(double D, double n0, double n1, double n2, double d1, double d2) {
  return {n0 / D, n1 / D, n2 / D, 1.0, d1 / D, d2 / D};
}

}  // namespace

bool CalcBiquad(const FilterCurve& curve, BiquadCoefs& out) {
  // Set to flat before any test, so every early return leaves a usable section in `out`.
  out = BiquadCoefs{};
  const FilterKind kind = curve.kind;
  // Without this test a number outside the kinds would match no case of the switch, and the flat
  // defaults would be reported as a successful design.
  if (!IsFilterKind(CodeOf(kind))) return false;
  if (kind == FilterKind::Flat) return true;

  const double f = curve.frequency;
  const double Q = curve.q;
  const double G = curve.gain;
  if (!(f > 0 && f < kNyquist)) return false;  // also refuses NaN
  if (UsesQ(kind) && !(Q > 0 && std::isfinite(Q))) return false;
  if (UsesGain(kind) && !std::isfinite(G)) return false;

  // The tangent pre-warps the frequency so that the bilinear transform puts it exactly where
  // asked. At 24 kHz, a quarter of the 96 kHz rate, K is tan(pi/4) = 1; towards 48 kHz it grows
  // without bound, hence the range test above.
  const double K = std::tan(kPi * f / kSampleRate);
  const double K2 = K * K;
  // V is built from the size of the gain, so it is at least 1 for boost and cut alike; +6 and -6
  // dB both give about 1.995. The cut rows swap the boost row's numerator and denominator, which
  // makes a cut the exact mirror of the same boost. Only the peak and shelf cases read V, s and
  // boost.
  const double V = std::pow(10.0, std::fabs(G) / 20);
  const double s = std::sqrt(V);
  const double c1 = curve.c1;
  const double c2 = curve.c2;
  const bool boost = G >= 0;  // a gain of exactly 0 takes the boost row and is flat

  double D = 1;
  BiquadCoefs r;
  switch (kind) {
    case FilterKind::Peak:
      if (boost) {
        D = 1 + K / Q + K2;
        r = SecondOrder(D, 1 + V * K / Q + K2, 2 * (K2 - 1), 1 - V * K / Q + K2, 2 * (K2 - 1), 1 - K / Q + K2);
      } else {
        D = 1 + V * K / Q + K2;
        r = SecondOrder(D, 1 + K / Q + K2, 2 * (K2 - 1), 1 - K / Q + K2, 2 * (K2 - 1), 1 - V * K / Q + K2);
      }
      break;
    case FilterKind::LowShelf:
      // With boost the gain is V at 0 Hz and 1 at 48 kHz; the high shelf has these two ends
      // exchanged.
      if (boost) {
        D = 1 + K / Q + K2;
        r = SecondOrder(D, 1 + s * K / Q + V * K2, 2 * (V * K2 - 1), 1 - s * K / Q + V * K2, 2 * (K2 - 1),
                        1 - K / Q + K2);
      } else {
        D = 1 + s * K / Q + V * K2;
        r = SecondOrder(D, 1 + K / Q + K2, 2 * (K2 - 1), 1 - K / Q + K2, 2 * (V * K2 - 1),
                        1 - s * K / Q + V * K2);
      }
      break;
    case FilterKind::HighShelf:
      if (boost) {
        D = 1 + K / Q + K2;
        r = SecondOrder(D, V + s * K / Q + K2, 2 * (K2 - V), V - s * K / Q + K2, 2 * (K2 - 1), 1 - K / Q + K2);
      } else {
        D = V + s * K / Q + K2;
        r = SecondOrder(D, 1 + K / Q + K2, 2 * (K2 - 1), 1 - K / Q + K2, 2 * (K2 - V), V - s * K / Q + K2);
      }
      break;
    case FilterKind::HighPass2:
      D = 1 + K / Q + K2;
      r = SecondOrder(D, 1, -2, 1, 2 * (K2 - 1), 1 - K / Q + K2);
      break;
    case FilterKind::LowPass2:
      D = 1 + K / Q + K2;
      r = SecondOrder(D, K2, 2 * K2, K2, 2 * (K2 - 1), 1 - K / Q + K2);
      break;
    case FilterKind::BandPass:
      D = K + Q + Q * K2;
      r = SecondOrder(D, 2 * K, 0, -2 * K, 2 * Q * (K2 - 1), Q - K + Q * K2);
      break;
    case FilterKind::AllPass1: {
      // The numerator is the denominator reversed and negated, so the magnitude is 1 at every
      // frequency and only the phase changes.
      D = 1 + K;
      const double c = (1 - K) / D;
      r = {c, -1, 0, 1, -c, 0};
      break;
    }
    case FilterKind::LowPass1:
      D = 1 + K;
      r = SecondOrder(D, K, K, 0, K - 1, 0);
      break;
    case FilterKind::HighPass1:  // the inverted sign belongs to this kind
      D = 1 + K;
      r = SecondOrder(D, -1, 1, 0, K - 1, 0);
      break;
    case FilterKind::ProtoLowPass1: {
      // The low-pass prototypes divide by their coefficient where the high-pass ones multiply,
      // since a high-pass replaces s by 1/s. A c1 of 0 makes m infinite, and the test after the
      // switch then refuses the design.
      const double m = K / c1;
      D = 1 + m;
      r = SecondOrder(D, m, m, 0, m - 1, 0);
      break;
    }
    case FilterKind::ProtoLowPass2:
      D = 1 + c1 * K + K2;
      r = SecondOrder(D, K2, 2 * K2, K2, 2 * (K2 - 1), 1 - c1 * K + K2);
      break;
    case FilterKind::BesselLowPass2: {
      const double u = K2 / c2;
      const double t = c1 * K / c2;
      D = 1 + t + u;
      r = SecondOrder(D, u, 2 * u, u, 2 * (u - 1), 1 - t + u);
      break;
    }
    case FilterKind::ProtoHighPass1:
      D = 1 + c1 * K;
      r = SecondOrder(D, 1, -1, 0, c1 * K - 1, 0);
      break;
    case FilterKind::ProtoHighPass2:
      D = 1 + c1 * K + K2;
      r = SecondOrder(D, 1, -2, 1, 2 * (K2 - 1), 1 - c1 * K + K2);
      break;
    case FilterKind::BesselHighPass2:
      D = 1 + c1 * K + c2 * K2;
      r = SecondOrder(D, 1, -2, 1, 2 * (c2 * K2 - 1), 1 - c1 * K + c2 * K2);
      break;
    case FilterKind::AllPass2:
      D = 1 + K / Q + K2;
      r = SecondOrder(D, 1 - K / Q + K2, 2 * (K2 - 1), D, 2 * (K2 - 1), 1 - K / Q + K2);
      break;
    case FilterKind::Flat:
      break;
  }
  // `out` is assigned only after this test, so a failed design keeps the flat section set at the
  // start.
  if (D == 0 || !std::isfinite(D) || !AllFinite(r)) return false;
  out = r;
  return true;
}

namespace {

// The phase rule that keeps each kind's typical curve continuous within +-18:
// the plain phase is folded into +-9 units and then moved by 18 by kind.
PhaseFix PhaseFixOf(const FilterCurve& c) {
  switch (c.kind) {
    case FilterKind::HighPass2:
    case FilterKind::AllPass1:
    case FilterKind::ProtoHighPass2:
    case FilterKind::BesselHighPass2:
      return PhaseFix::UpIfNegative;
    case FilterKind::LowPass2:
    case FilterKind::ProtoLowPass2:
    case FilterKind::BesselLowPass2:
      return PhaseFix::DownIfPositive;
    case FilterKind::AllPass2:
      return PhaseFix::AllPass2;
    case FilterKind::LowShelf:  // the shelves test the gain strictly
      // A shelf of 0 dB has equal numerator and denominator, so CalcCurve fills its response with
      // zeros without using the rule chosen here.
      return c.gain > 0 ? PhaseFix::DownIfPositive : c.gain < 0 ? PhaseFix::UpIfNegative : PhaseFix::None;
    case FilterKind::HighShelf:
      return c.gain > 0 ? PhaseFix::UpIfNegative : c.gain < 0 ? PhaseFix::DownIfPositive : PhaseFix::None;
    default:
      return PhaseFix::None;
  }
}

// A numerator equal to the denominator (a Peak or shelf of 0 dB designs one
// exactly): 0 dB and phase 0 at every point.
bool IsUnity(const BiquadCoefs& k) { return k.b0 == k.a0 && k.b1 == k.a1 && k.b2 == k.a2; }

}  // namespace

void CalcCurve(FilterCurve& curve) {
  const CurveDescription description = curve.Description();
  if (curve.evaluatedFor == description) return;  // the response already is this one
  // Recorded before the design is tried, so a description that cannot be designed is also
  // remembered and its zero response is not worked out again.
  curve.evaluatedFor = description;
  BiquadCoefs k;
  // CalcBiquad has to stand first, as it fills the k that IsUnity reads. Zeros serve both views: 0
  // dB or phase 0.
  if (!CalcBiquad(curve, k) || curve.kind == FilterKind::Flat || IsUnity(k)) {
    curve.response.fill(0.0);
    return;
  }
  if (curve.phaseView)
    EvaluatePhase(k, PhaseFixOf(curve), curve.frequency, curve.response);
  else
    EvaluateMagnitude(k, curve.response);
}

void SetFilterCurve(FilterCurve& curve, double gain, double frequency, double q, FilterKind kind) {
  curve.gain = gain;
  curve.frequency = frequency;
  curve.q = q;
  curve.kind = kind;
  CalcCurve(curve);
}

void SetSectionCurve(FilterCurve& curve, double gain, double frequency, double q, FilterKind kind, float c1,
                     float c2) {
  // All parameters must be stored before CalcCurve runs, because it takes the description and the
  // design from the curve itself.
  curve.c1 = c1;
  curve.c2 = c2;
  curve.gain = gain;
  curve.frequency = frequency;
  curve.q = q;
  curve.kind = kind;
  CalcCurve(curve);
}

}  // namespace curves
