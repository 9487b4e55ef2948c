#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {
namespace testing {

// A fixed linear congruential sequence, so that generated inputs never depend
// on the C library's generator.
class GoldenRandom {
 public:
  explicit GoldenRandom(uint64_t seed) : state_(seed) {}
  double Uniform(double low, double high);

 private:
  uint64_t state_;
};

// One routine of the golden table: a name, its inputs flattened to doubles and
// its results flattened to doubles (integer results as doubles).
struct GoldenRoutine {
  const char* name;
  // Appends the inputs of random case `index` to `inputs`.
  void (*randomInputs)(GoldenRandom& random, std::vector<double>& inputs);
  // Fixed inputs worth keeping beside the random ones (angle singularities,
  // degenerate geometry, non-finite values).
  std::vector<std::vector<double>> (*edgeInputs)();
  // The results for the inputs; the inputs are not changed.
  std::vector<double> (*evaluate)(const std::vector<double>& inputs);
  // The signs of its not-a-numbers follow how the optimiser arranged the
  // operations: an unoptimised build may give the other sign.
  bool notANumberSignsFollowTheOptimiser = false;
};

// Every routine of the table, in table order.
const std::vector<GoldenRoutine>& GoldenRoutines();
const GoldenRoutine* FindGoldenRoutine(const std::string& name);

// Exact text of a double (%a), and its reverse.
std::string ExactText(double value);
bool ParseExact(const std::string& text, double* value);

// Bit-for-bit equality; two not-a-numbers count as equal when their signs match.
bool SameBits(double a, double b);

}  // namespace testing
}  // namespace vantrel
