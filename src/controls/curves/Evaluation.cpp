/*
 * Evaluates a biquad's level or phase at every point of the shared grid, and adds or wraps
 * finished responses. The coefficients are first rearranged into a Turned, from which the loops
 * get numerator and denominator with a few multiplications per point. Each loop is written once
 * and compiled for up to three instruction sets; the public functions pass through CURVES_RUN,
 * which calls the build held by Chosen. That build is detected from the processor on first use and
 * can be replaced through UseEvaluationBuild.
 */
#include "controls/curves/Evaluation.h"

#include "controls/curves/FastMath.h"

namespace curves {

namespace {

#if defined(__GNUC__)
// Forced inlining puts the loop bodies inside the functions that carry the target attributes
// below. As separate functions they would be compiled once, for the baseline instruction set, and
// the wide builds would gain nothing.
#define CURVES_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define CURVES_ALWAYS_INLINE inline
#endif

// A section H = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2) on the unit
// circle, both polynomials turned by e^(jw) (which changes neither |B/A| nor
// the phase of B/A): b0 e^(jw) + b1 + b2 e^(-jw) = (b0 + b1 + b2) - (b0 + b2) v
// + j (b0 - b2) sin w, with v = 1 - cos w. The sum at 0 Hz is formed once from
// the coefficients, so a zero there (a high-pass) stays exact, and every point
// reads two arrays of the grid.
struct Turned {
  double b1, bp, bm, a1, ap, am;  // value at 0 Hz, the cosine and the sine factor
};
Turned TurnedOf(const BiquadCoefs& k) {
  return {k.b0 + k.b1 + k.b2, k.b0 + k.b2, k.b0 - k.b2, 1 + k.a1 + k.a2, 1 + k.a2, 1 - k.a2};
}

struct Point {
  double br, bi, ar, ai;
};
// At 0 Hz both v and s are 0, so the point is exactly h.b1 over h.a1, with no rounding from the
// other terms.
CURVES_ALWAYS_INLINE Point At(const Turned& h, double v, double s) {
  return {h.b1 - h.bp * v, h.bm * s, h.a1 - h.ap * v, h.am * s};
}

CURVES_ALWAYS_INLINE void MagnitudeLoop(const Turned h, const double* __restrict v, const double* __restrict s,
                                        double* __restrict out) {
  for (int i = 0; i < kGridPoints; ++i) {
    const Point p = At(h, v[i], s[i]);
    // Both arguments are squared magnitudes, so no square root is taken per point.
    out[i] = fast::LevelDb(p.br * p.br + p.bi * p.bi, p.ar * p.ar + p.ai * p.ai, kResponseLimitDb);
  }
}

// B/A = B conj(A) / |A|^2: the tangent of its phase is Im / Re of B conj(A).
template <PhaseFix fix>
CURVES_ALWAYS_INLINE void PhaseLoop(const Turned h, const double* __restrict v, const double* __restrict s,
                                    const double* __restrict wHz, double frequency, double* __restrict out) {
  for (int i = 0; i < kGridPoints; ++i) {
    const Point z = At(h, v[i], s[i]);
    const double p = fast::AtanOfRatio(z.bi * z.ar - z.br * z.ai, z.br * z.ar + z.bi * z.ai) * kPhaseScale;
    double moved = p;
    // The arctangent of a ratio cannot tell apart phases half a turn from each other, so the fix
    // picks the branch. UpIfNegative moves -3 to 15 and DownIfPositive moves 3 to -15. AllPass2
    // moves 3 to -15 up to the section's frequency and back to 3 above it; -3 stays there below
    // and becomes 15 above.
    if constexpr (fix == PhaseFix::UpIfNegative) moved += p < 0 ? 18.0 : 0.0;
    if constexpr (fix == PhaseFix::DownIfPositive || fix == PhaseFix::AllPass2) moved -= p > 0 ? 18.0 : 0.0;
    if constexpr (fix == PhaseFix::AllPass2) moved += wHz[i] > frequency ? 18.0 : 0.0;
    // Only NaN differs from itself, so this test relies on the compiler keeping NaN semantics; a
    // finite-math option could remove it.
    out[i] = p == p ? moved : 0.0;  // 0/0: no phase
  }
}

CURVES_ALWAYS_INLINE void PhaseLoops(const Turned h, PhaseFix fix, double frequency, double* out) {
  const ResponseGrid& g = Grid();
  const double* v = g.versinW.data();
  const double* s = g.sinW.data();
  switch (fix) {
    // The fix becomes a template argument here, so the loop doesn't test it at each point. Only
    // AllPass2 reads wHz; the other instantiations discard that line and can be handed a null
    // pointer.
    case PhaseFix::None: return PhaseLoop<PhaseFix::None>(h, v, s, nullptr, frequency, out);
    case PhaseFix::UpIfNegative: return PhaseLoop<PhaseFix::UpIfNegative>(h, v, s, nullptr, frequency, out);
    case PhaseFix::DownIfPositive: return PhaseLoop<PhaseFix::DownIfPositive>(h, v, s, nullptr, frequency, out);
    case PhaseFix::AllPass2: return PhaseLoop<PhaseFix::AllPass2>(h, v, s, g.wHz.data(), frequency, out);
  }
}

// Added in blocks that stay in the first-level cache, part after part.
CURVES_ALWAYS_INLINE void SumLoops(const Response* const* parts, int count, double* __restrict out) {
  // The inner loops run the full 512 points without checking the end, so kGridPoints must be a
  // multiple of kBlock. A block is 4 KB of doubles per part. parts[0] is read unconditionally, so
  // count must be at least 1.
  constexpr int kBlock = 512;
  for (int b = 0; b < kGridPoints; b += kBlock) {
    const double* __restrict first = parts[0]->data() + b;
    double* __restrict o = out + b;
    for (int i = 0; i < kBlock; ++i) o[i] = first[i];
    for (int n = 1; n < count; ++n) {
      const double* __restrict p = parts[n]->data() + b;
      for (int i = 0; i < kBlock; ++i) o[i] += p[i];
    }
  }
}

// __restrict promises that the two arrays do not overlap, so a response must not be added to
// itself.
CURVES_ALWAYS_INLINE void AddLoop(double* __restrict o, const double* __restrict p) {
  for (int i = 0; i < kGridPoints; ++i) o[i] += p[i];
}

CURVES_ALWAYS_INLINE void WrapLoop(double* __restrict r) {
  for (int i = 0; i < kGridPoints; ++i) r[i] = fast::WrapPhase(r[i]);
}

// The two builds of every loop.
#define CURVES_LOOPS(suffix, attributes)                                                                       \
  attributes void Magnitude##suffix(const Turned& h, double* out) {                                           \
    MagnitudeLoop(h, Grid().versinW.data(), Grid().sinW.data(), out);                                          \
  }                                                                                                             \
  attributes void Phase##suffix(const Turned& h, PhaseFix fix, double frequency, double* out) {                 \
    PhaseLoops(h, fix, frequency, out);                                                                         \
  }                                                                                                             \
  attributes void Sum##suffix(const Response* const* parts, int count, double* out) { SumLoops(parts, count, out); } \
  attributes void Add##suffix(double* into, const double* part) { AddLoop(into, part); }                       \
  attributes void Wrap##suffix(double* r) { WrapLoop(r); }

CURVES_LOOPS(Narrow, )
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define CURVES_WIDE_BUILDS 1
CURVES_LOOPS(Wide, __attribute__((target("avx2,fma"))))
#if defined(__clang__)
#define CURVES_WIDEST __attribute__((target("avx512f,avx512dq,avx512vl"), min_vector_width(512)))
#else
#define CURVES_WIDEST __attribute__((target("avx512f,avx512dq,avx512vl,prefer-vector-width=512")))
#endif
CURVES_LOOPS(Widest, CURVES_WIDEST)
#endif

using Build = EvaluationBuild;

Build WidestSupported() {
#ifdef CURVES_WIDE_BUILDS
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
    return Build::Widest;
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return Build::Wide;
#endif
  return Build::Narrow;
}

// Returns a reference so that UseEvaluationBuild can write through it. The first initialisation is
// thread-safe, but later writes are unsynchronised, so the build may change only while no other
// thread evaluates.
Build& Chosen() {
  static Build build = WidestSupported();
  return build;
}

Build BuildThatRuns() { return Chosen(); }

}  // namespace

EvaluationBuild CurrentEvaluationBuild() { return Chosen(); }

bool UseEvaluationBuild(EvaluationBuild build) {
  // The comparison relies on the enumerators being numbered from narrowest to widest. A build the
  // processor lacks is refused and leaves the current choice in place.
  if (static_cast<int>(build) > static_cast<int>(WidestSupported())) return false;
  Chosen() = build;
  return true;
}

#ifdef CURVES_WIDE_BUILDS
// The expansion returns from the enclosing function, so it has to be the last statement there. The
// arguments are pasted into each branch but evaluated only in the one taken. Narrow leaves the
// switch for the common return.
#define CURVES_RUN(name, ...)                                     \
  switch (BuildThatRuns()) {                                      \
    case Build::Widest: return name##Widest(__VA_ARGS__);         \
    case Build::Wide: return name##Wide(__VA_ARGS__);             \
    case Build::Narrow: break;                                    \
  }                                                               \
  return name##Narrow(__VA_ARGS__)
#else
#define CURVES_RUN(name, ...) return name##Narrow(__VA_ARGS__)
#endif

void EvaluateMagnitude(const BiquadCoefs& k, Response& out) { CURVES_RUN(Magnitude, TurnedOf(k), out.data()); }

void EvaluatePhase(const BiquadCoefs& k, PhaseFix fix, double frequency, Response& out) {
  CURVES_RUN(Phase, TurnedOf(k), fix, frequency, out.data());
}

void SumResponses(const Response* const* parts, int count, Response& out) {
  CURVES_RUN(Sum, parts, count, out.data());
}

void AddResponse(Response& into, const Response& part) { CURVES_RUN(Add, into.data(), part.data()); }

void WrapPhase(Response& r) { CURVES_RUN(Wrap, r.data()); }

}  // namespace curves
