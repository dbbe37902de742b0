#pragma once
// The loops every curve redraw runs over the 4096-point grid: the response of
// one designed section and the sums of responses. Each is built three times on
// x86-64, for processors with AVX-512 (eight points a step), with AVX2 and FMA
// (four) and for every other, and runs the widest build the processor can.

#include "controls/curves/Biquad.h"

namespace curves {

// How the folded phase of a kind is moved, so that the typical curve of the
// kind stays continuous within +-18.
enum class PhaseFix { None, UpIfNegative, DownIfPositive, AllPass2 };

// The level of B/A in dB at every grid point, held within +-kResponseLimitDb;
// a point where the level is not a number reads 0.
void EvaluateMagnitude(const BiquadCoefs& k, Response& out);
// The phase of B/A in plot units: the plain arctangent of the quotient's
// imaginary over its real part (folded into +-9), then moved by the fix
// (AllPass2 also by 18 above `frequency`); a point without phase reads 0.
void EvaluatePhase(const BiquadCoefs& k, PhaseFix fix, double frequency, Response& out);

// out := parts[0] + parts[1] + ... + parts[count - 1], added in that order at
// every point. count >= 1; out may be none of the parts.
void SumResponses(const Response* const* parts, int count, Response& out);
// into := into + part at every point, the step SumResponses takes for each
// part after the first; part may not be into.
void AddResponse(Response& into, const Response& part);
// Every point moved by whole turns into +-18 (fast::WrapPhase).
void WrapPhase(Response& r);

// The builds of the loops, narrowest first.
enum class EvaluationBuild { Narrow, Wide, Widest };
// The build that runs: the widest the processor can, unless one was chosen.
EvaluationBuild CurrentEvaluationBuild();
// Runs that build from now on (tests and benchmarks compare the builds);
// false, changing nothing, when the processor cannot run it.
bool UseEvaluationBuild(EvaluationBuild build);

}  // namespace curves
