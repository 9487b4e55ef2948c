/*
 * Converts, interpolates, averages and compares poses held as flat arrays of doubles in a named
 * rotation form. A call first resolves the form's name, then checks its arrays and values, and
 * only then computes. Except in ConvertPoses, which hands the raw rows to the toolkit in chunks,
 * the poses are first read into RigidTransforms and the answer is written back in the form.
 * Reasons for a refusal are added to the call's ReportCollection as German catalogue texts, and
 * Take moves them into the outcome last, after the status has been settled.
 */
#include "operations/rotation_form_operations.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "frames/pose_interpolation.h"
#include "frames/rotation_forms.h"
#include "operations/value_range.h"

namespace vantrel {
namespace operations {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The German catalogue text of a form's issue (codes 620 to 626).
std::string IssueText(const RotationForm& form, FormIssue issue) {
  const std::string prefix = "Rotationsform " + RotationFormName(form) + ": ";
  switch (issue) {
    case FormIssue::kQuaternionNormalised:
      return prefix + "Die Länge des Quaternions wich um mehr als 1e-6 von 1 ab; es wurde normiert";
    case FormIssue::kNotFinite:
      return prefix + "Ein Wert ist nicht endlich (oder ein Posenwinkel zu groß zum Umrechnen); keine Pose";
    case FormIssue::kQuaternionZero:
      return prefix + "Das Quaternion hat die Länge 0; keine Drehung";
    case FormIssue::kNotOrthonormal:
      return prefix + "Der Drehblock ist nicht orthonormal innerhalb 1e-6; keine Drehung";
    case FormIssue::kReflection:
      return prefix + "Der Drehblock hat eine negative Determinante (eine Spiegelung); keine Drehung";
    case FormIssue::kLastRow:
      return prefix + "Zeile 4 der Matrix ist nicht 0, 0, 0, 1 innerhalb 1e-6; keine starre Transformation";
    case FormIssue::kNone:
    case FormIssue::kUnknownForm:
      break;
  }
  // Reached for an issue without a text of its own; it names no form, unlike the texts above.
  return "Unbekannte Rotationsform";
}

// Reads a form's name; an unknown one is reported (620) to `reports`. The
// toolkit's own English report of it is dropped.
bool ReadForm(const std::string& name, RotationForm& form, ReportCollection& reports) {
  bool known;
  {
    // Collections nest, so this inner one takes what the parser reports. It closes before the
    // operation's own report is added to the outer one.
    ReportCollection dropped;
    known = ParseRotationForm(name, form);
  }
  if (!known) reports.Add("Unbekannte Rotationsform");
  return known;
}

// Reads count poses in `form`; false, with the reason reported, at the first
// that is no rotation. Normalised quaternions are counted.
bool ReadTransforms(const RotationForm& form, const double* values, std::size_t count,
                    std::vector<RigidTransform>& transforms, std::size_t& normalised, ReportCollection& reports) {
  // Values per pose, which is also the stride: pose i starts at values + i * n.
  const std::size_t n = static_cast<std::size_t>(RotationFormValueCount(form));
  transforms.resize(count);
  normalised = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const FormOutcome outcome = TransformFromForm(form, values + i * n, transforms[i]);
    if (outcome.status == FormStatus::kNoAnswer) {
      // A row is named only when there are several poses; a single pose is no array input and
      // keeps -1.
      reports.SetRow(count > 1 ? static_cast<long>(i) : -1);
      reports.Add(IssueText(form, outcome.issue));
      // Back to -1, or later reports about the whole call would carry this row.
      reports.SetRow(-1);
      return false;
    }
    if (outcome.status == FormStatus::kAnsweredWithCaveat) ++normalised;
  }
  return true;
}

// One pose gets the plain issue text. Several get a single report with the total, such as 3 of
// 200, so a long list does not produce a report per row.
void ReportNormalised(const RotationForm& form, std::size_t normalised, std::size_t count,
                      ReportCollection& reports) {
  if (normalised == 0) return;
  if (count == 1) {
    reports.Add(IssueText(form, FormIssue::kQuaternionNormalised));
  } else {
    reports.Add("Rotationsform " + RotationFormName(form) + ": " + std::to_string(normalised) + " von " +
                std::to_string(count) + " Quaternionen normiert");
  }
}


// Long lists are converted on several threads: the rows do not depend on
// each other, so the bits are those of one thread. The threads take chunks
// of rows in turn until none is left, the calling thread among them, so a
// thread that the machine holds back delays the list by one chunk at most.
// The toolkit's English report of each chunk is dropped.
constexpr std::size_t kRowsPerThread = 32768;
constexpr std::size_t kRowsPerChunk = 8192;
constexpr unsigned kMostThreads = 8;

// Splits the list into chunks, converts them and adds up the outcomes. The caller must have
// checked the arrays and both forms.
FormBatchOutcome ConvertOnThreads(const RotationForm& from, const double* values, const RotationForm& to,
                                  double* result, std::size_t count) {
  const std::size_t in = static_cast<std::size_t>(RotationFormValueCount(from));
  const std::size_t out = static_cast<std::size_t>(RotationFormValueCount(to));
  // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  // With 100000 rows on 16 hardware threads, 100000 / 32768 gives 3 workers. The rows then make
  // (100000 + 8191) / 8192 = 13 chunks, the last holding the remaining 1696. Below 65536 rows
  // there is one worker and one chunk with the whole list, also for count 0.
  const std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>({count / kRowsPerThread, hardware, kMostThreads}));
  const std::size_t chunks = workers == 1 ? 1 : (count + kRowsPerChunk - 1) / kRowsPerChunk;
  const std::size_t rows = workers == 1 ? count : kRowsPerChunk;
  // One slot per chunk, written only by the worker that took the chunk, so no lock is needed.
  std::vector<FormBatchOutcome> outcomes(chunks);
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // Capture is per thread, so each worker needs a collection of its own; the caller's does not
    // cover the others.
    ReportCollection dropped;
    // The atomic increment hands each chunk to exactly one worker. The chunk number fixes both the
    // input and the output rows, so it does not matter who takes it or when.
    for (std::size_t c = next++; c < chunks; c = next++) {
      const std::size_t first = c * rows;
      const std::size_t n = std::min(rows, count - first);
      outcomes[c] = ConvertForms(from, values + first * in, to, result + first * out, n);
    }
  };
  std::vector<std::thread> threads;
  // Room is made beforehand so that emplace_back never has to reallocate while threads are already
  // running.
  threads.reserve(workers - 1);
  for (std::size_t t = 1; t < workers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (...) {
      break;  // No more threads to be had: those running and this one share the chunks.
    }
  }
  // The calling thread takes chunks too, so the list is finished even if no other thread could be
  // started.
  work();
  // The workers use this function's locals by reference and fill outcomes, so they must all end
  // before the sums below are formed.
  for (std::thread& thread : threads) thread.join();
  FormBatchOutcome batch;
  for (std::size_t c = 0; c < chunks; ++c) {
    const FormBatchOutcome& o = outcomes[c];
    // Chunks are visited in row order, so the first one with a refusal holds the first refused row
    // of the list. Its row is relative to the chunk: row 5 of chunk 2 becomes 2 * 8192 + 5 =
    // 16389.
    if (o.refused > 0 && batch.refused == 0) {
      batch.firstRefused = c * rows + o.firstRefused;
      batch.firstIssue = o.firstIssue;
    }
    batch.answered += o.answered;
    batch.withCaveat += o.withCaveat;
    batch.refused += o.refused;
  }
  return batch;
}

}  // namespace

int FormValueCount(const std::string& name) {
  RotationForm form;
  ReportCollection dropped;
  return ParseRotationForm(name, form) ? RotationFormValueCount(form) : 0;
}

FormsOutcome ConvertPoses(const std::string& source, const std::string& target, const double* values,
                          std::size_t count, double* result) {
  FormsOutcome outcome;
  ReportCollection reports;
  RotationForm from, to;
  // An unknown source ends the check, so the target's name is then not examined or reported.
  const bool known = ReadForm(source, from, reports) && ReadForm(target, to, reports);
  // Null arrays are accepted with count 0, where nothing is read or written.
  if (!known || (count > 0 && (values == nullptr || result == nullptr))) {
    outcome.reports = reports.Take();
    return outcome;
  }
  const FormBatchOutcome batch = ConvertOnThreads(from, values, to, result, count);
  outcome.refused = batch.refused;
  outcome.normalised = batch.withCaveat;
  if (batch.refused > 0) {
    reports.SetRow(count > 1 ? static_cast<long>(batch.firstRefused) : -1);
    reports.Add(IssueText(from, batch.firstIssue));
    reports.SetRow(-1);
    if (count > 1) {
      reports.Add("Rotationsform " + RotationFormName(from) + ": " + std::to_string(batch.refused) + " von " +
                  std::to_string(count) + " Posen abgelehnt");
    }
  }
  ReportNormalised(from, batch.withCaveat, count, reports);
  // A refusal outranks normalisation: one refused pose among many normalised ones gives kNoAnswer,
  // though both are reported.
  outcome.status = batch.refused > 0 ? Status::kNoAnswer : batch.withCaveat > 0 ? Status::kCaveat : Status::kAnswered;
  outcome.reports = reports.Take();
  return outcome;
}

FormsOutcome InterpolatePoses(const std::string& form, const double* start, const double* end,
                              const double* fractions, std::size_t count, double* result) {
  FormsOutcome outcome;
  ReportCollection reports;
  RotationForm f;
  std::vector<RigidTransform> ends;
  std::size_t normalisedStart = 0, normalisedEnd = 0;
  std::vector<RigidTransform> endTransform;
  // The two ends are required even when count is 0. A null array is refused without a report.
  if (start == nullptr || end == nullptr || (count > 0 && (fractions == nullptr || result == nullptr))) {
    return outcome;
  }
  // Both ends are read as lists of one, so a report about either carries no row.
  if (!ReadForm(form, f, reports) || !ReadTransforms(f, start, 1, ends, normalisedStart, reports) ||
      !ReadTransforms(f, end, 1, endTransform, normalisedEnd, reports)) {
    outcome.reports = reports.Take();
    return outcome;
  }
  // All fractions are checked before any work, so a bad one leaves the result array untouched.
  for (std::size_t i = 0; i < count; ++i) {
    if (!std::isfinite(fractions[i])) {
      reports.SetRow(static_cast<long>(i));
      reports.Add("Interpolation: Ein Bruchteil ist nicht endlich");
      outcome.reports = reports.Take();
      return outcome;
    }
  }
  // The poses are kept here first and written to result only after every position has proved
  // finite.
  std::vector<RigidTransform> poses(count);
  InterpolateTransforms(ends[0], endTransform[0], fractions, count, poses.data());
  // Far beyond the ends a position can pass the largest double.
  for (std::size_t i = 0; i < count; ++i) {
    const double* t = poses[i].translation;
    if (!(std::isfinite(t[0]) && std::isfinite(t[1]) && std::isfinite(t[2]))) {
      reports.SetRow(static_cast<long>(i));
      reports.Add("Interpolation: Ein Bruchteil ist so groß, dass eine Position nicht endlich ist");
      outcome.reports = reports.Take();
      return outcome;
    }
  }
  const std::size_t n = static_cast<std::size_t>(RotationFormValueCount(f));
  for (std::size_t i = 0; i < count; ++i) FormFromTransform(f, poses[i], result + i * n);
  outcome.normalised = normalisedStart + normalisedEnd;
  // Each end is reported on its own, so two normalised ends give two reports with the same text.
  ReportNormalised(f, normalisedStart, 1, reports);
  ReportNormalised(f, normalisedEnd, 1, reports);
  outcome.status = outcome.normalised > 0 ? Status::kCaveat : Status::kAnswered;
  outcome.reports = reports.Take();
  return outcome;
}

MeanResult MeanPose(const std::string& form, const double* values, std::size_t count, const double* weights) {
  MeanResult result;
  ReportCollection reports;
  RotationForm f;
  if (!ReadForm(form, f, reports)) {
    result.reports = reports.Take();
    return result;
  }
  // Tested before the null check, so an empty list gets its reason reported even when values is
  // null.
  if (count == 0) {
    reports.Add("Mittlere Pose: Keine Posen gegeben");
    result.reports = reports.Take();
    return result;
  }
  std::vector<RigidTransform> transforms;
  std::size_t normalised = 0;
  if (values == nullptr) {
    result.reports = reports.Take();
    return result;
  }
  if (!ReadTransforms(f, values, count, transforms, normalised, reports)) {
    result.reports = reports.Take();
    return result;
  }
  if (weights != nullptr) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      if (!std::isfinite(weights[i]) || weights[i] < 0.0) {
        reports.SetRow(static_cast<long>(i));
        reports.Add("Mittlere Pose: Ein Gewicht ist negativ oder nicht endlich");
        result.reports = reports.Take();
        return result;
      }
      sum += weights[i];
    }
    // Finite weights can still overflow together: two of 1e308 sum to infinity. That case gets the
    // text about weights that are not finite, and a sum of 0 gets its own.
    if (!(sum > 0.0) || !std::isfinite(sum)) {
      reports.Add(sum > 0.0 ? "Mittlere Pose: Ein Gewicht ist negativ oder nicht endlich"
                            : "Mittlere Pose: Die Gewichte ergeben die Summe 0");
      result.reports = reports.Take();
      return result;
    }
  }
  PoseMean mean;
  {
    ReportCollection dropped;  // every refusal was caught above
    mean = MeanOfTransforms(transforms.data(), weights, count);
  }
  if (mean.status == FormStatus::kNoAnswer) {
    reports.Add("Mittlere Pose: Die Gewichte ergeben die Summe 0");
    result.reports = reports.Take();
    return result;
  }
  // The finished report is appended directly to the result, after those collected. The pose stays
  // empty.
  if (!std::isfinite(mean.rmsLength)) {
    result.reports = reports.Take();
    result.reports.push_back(PositionsTooFarApart());
    return result;
  }
  // The vector needs its full length first, since FormFromTransform writes through a bare pointer.
  result.pose.assign(static_cast<std::size_t>(RotationFormValueCount(f)), kNaN);
  FormFromTransform(f, mean.mean, result.pose.data());
  result.rmsLength = mean.rmsLength;
  result.rmsDegrees = mean.rmsDegrees;
  ReportNormalised(f, normalised, count, reports);
  if (mean.issue == MeanIssue::kNotUnique)
    reports.Add("Mittlere Pose: Mehrere Drehungen liegen gleich nahe; die Antwort ist eine von ihnen");
  // Any report left at this point makes a caveat, be it a normalised quaternion or a mean that is
  // not unique.
  result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  result.reports = reports.Take();
  return result;
}

DistanceResult PoseDistance(const std::string& form, const double* a, const double* b) {
  DistanceResult result;
  ReportCollection reports;
  RotationForm f;
  std::vector<RigidTransform> first, second;
  std::size_t normalisedA = 0, normalisedB = 0;
  if (a == nullptr || b == nullptr) return result;
  if (!ReadForm(form, f, reports) || !ReadTransforms(f, a, 1, first, normalisedA, reports) ||
      !ReadTransforms(f, b, 1, second, normalisedB, reports)) {
    result.reports = reports.Take();
    return result;
  }
  // The qualification is needed because this function's own name hides the toolkit's type.
  const vantrel::PoseDistance distance = DistanceOfTransforms(first[0], second[0]);
  if (!std::isfinite(distance.length)) {
    // The difference of two finite positions overflows.
    result.reports = reports.Take();
    result.reports.push_back(PositionsTooFarApart());
    return result;
  }
  result.length = distance.length;
  result.degrees = distance.degrees;
  ReportNormalised(f, normalisedA, 1, reports);
  ReportNormalised(f, normalisedB, 1, reports);
  result.status = reports.Empty() ? Status::kAnswered : Status::kCaveat;
  result.reports = reports.Take();
  return result;
}

}  // namespace operations
}  // namespace vantrel
