#include "cli/pose_list_stream.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/input_reader.h"
#include "cli/number_grammar.h"
#include "cli/output_file.h"
#include "cli/output_format.h"

namespace vantrel {
namespace cli {

namespace {

constexpr std::size_t kBatch = 2048;
constexpr int kMostFields = 16;

// One input line of a batch: its text (a label or a verbatim line) lies in
// the batch's text store.
struct Entry {
  std::size_t textStart;
  std::size_t textLength;
  long lineNumber;
  bool pose;      // false: the text is copied as it is (header, blank line)
  bool labelled;  // the text is the label written before the numbers
};

class Batch {
 public:
  explicit Batch(const ListJob& job) : job_(job), output_(job.outputPath) {
    inputs_.resize(kBatch * static_cast<std::size_t>(job.fieldCount));
    lineNumbers_.resize(kBatch);
    poses_.resize(kBatch);
    if (job.computeValues) values_.resize(kBatch * static_cast<std::size_t>(job.resultCount));
    entries_.reserve(kBatch);
    texts_.reserve(kBatch * 16);
  }

  bool Full() const { return entries_.size() == kBatch; }

  void AddVerbatim(std::string_view text, long lineNumber) {
    entries_.push_back(Entry{texts_.size(), text.size(), lineNumber, false, false});
    texts_.append(text.data(), text.size());
  }

  // The numbers of the next data line, to be filled in by the caller.
  double* NextInputs() { return inputs_.data() + count_ * static_cast<std::size_t>(job_.fieldCount); }

  void AddData(std::string_view label, bool labelled, long lineNumber) {
    lineNumbers_[count_++] = lineNumber;
    entries_.push_back(Entry{texts_.size(), label.size(), lineNumber, true, labelled});
    texts_.append(label.data(), label.size());
  }

  // Computes the lines of the batch and writes every line of it.
  void Finish() {
    if (count_ > 0) {
      if (job_.computeValues) {
        job_.computeValues(inputs_.data(), values_.data(), count_, lineNumbers_.data());
      } else {
        job_.compute(inputs_.data(), poses_.data(), count_, lineNumbers_.data());
      }
    }
    std::size_t next = 0;
    for (const Entry& entry : entries_) {
      if (entry.labelled || !entry.pose) output_.Write(texts_.data() + entry.textStart, entry.textLength);
      if (entry.pose) {
        const Pose& p = poses_[next];
        if (entry.labelled) output_.Write(",", 1);
        const double pose[6] = {p.X, p.Y, p.Z, p.A, p.B, p.C};
        const double* values =
            job_.computeValues ? values_.data() + next * static_cast<std::size_t>(job_.resultCount) : pose;
        ++next;
        bool finite = true;
        for (int i = 0; i < job_.resultCount; ++i) {
          if (i > 0) output_.Write(",", 1);
          WriteNumber(values[i]);
          finite = finite && std::isfinite(values[i]);
        }
        if (!finite) WarnAboutResult("line " + std::to_string(entry.lineNumber) + ": the result is not finite");
      }
      output_.Write("\n", 1);
    }
    entries_.clear();
    texts_.clear();
    count_ = 0;
  }

  void Close() { output_.Close(); }
  void Flush() { output_.Flush(); }

 private:
  void WriteNumber(double value) {
    char text[400];
    std::to_chars_result written;
    if (job_.precision < 0) {
      written = std::to_chars(text, text + sizeof text, value);
    } else {
      written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, job_.precision);
      // A value that rounds to zero is written without a minus sign.
      if (text[0] == '-') {
        bool zero = true;
        for (const char* c = text + 1; c < written.ptr; ++c) zero = zero && (*c == '0' || *c == '.');
        if (zero) {
          output_.Write(text + 1, static_cast<std::size_t>(written.ptr - text - 1));
          return;
        }
      }
    }
    output_.Write(text, static_cast<std::size_t>(written.ptr - text));
  }

  const ListJob& job_;
  OutputFile output_;
  std::vector<double> inputs_;
  std::vector<long> lineNumbers_;
  std::vector<Pose> poses_;
  std::vector<double> values_;
  std::size_t count_ = 0;
  std::vector<Entry> entries_;
  std::string texts_;
};

// Splits a data line into at most `most` fields; returns the count (`most`
// means at least that many).
int SplitFields(std::string_view line, std::string_view* fields, int most) {
  int count = 0;
  std::size_t start = 0;
  while (count < most) {
    const std::size_t comma = line.find(',', start);
    fields[count++] = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (comma == std::string_view::npos) return count;
    start = comma + 1;
  }
  return count;
}

}  // namespace

void StreamList(const ListJob& job) {
  InputLines lines(job.inputPath, 0);
  // Written to its own input (">> FILE"), a list would read its output back without end.
  if (job.outputPath == "-" && IsStandardOutput(job.inputPath)) {
    throw InputError("standard output is the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write the list to another file");
  }
  Batch batch(job);
  const int n = job.fieldCount;
  const int most = n + 2;
  std::string_view line;
  std::string_view fields[kMostFields + 2];
  while (lines.Next(&line)) {
    const long lineNumber = lines.LineNumber();
    auto fail = [&](const std::string& text) {
      // The lines before the bad one are written, then the run stops.
      batch.Finish();
      batch.Flush();
      throw InputError(lines.Name() + " line " + std::to_string(lineNumber) + ": " + text);
    };
    if (TrimBlanks(line).empty()) {
      batch.AddVerbatim(std::string_view(), lineNumber);
    } else if (lineNumber == 1 && IsHeaderLine(line)) {
      batch.AddVerbatim(line, lineNumber);
    } else {
      if (line.find(';') != std::string_view::npos) fail(NumberFaultText(line, NumberFault::kSemicolon));
      const int count = SplitFields(line, fields, most);
      double unused = 0.0;
      if (count == 1 && ReadNumber(line, &unused) == NumberFault::kBlankSeparated) {
        fail(NumberFaultText(line, NumberFault::kBlankSeparated));
      }
      if (count != n && count != n + 1) {
        fail("expected " + job.lineForm + " or LABEL," + job.lineForm + ", got " +
             (count >= most ? "more than " + std::to_string(n + 1) : std::to_string(count)) + " fields");
      }
      const int first = count - n;
      double* v = batch.NextInputs();
      for (int i = 0; i < n; ++i) {
        NumberFault fault = ReadNumber(fields[first + i], &v[i]);
        if (fault == NumberFault::kDecimalComma) fault = NumberFault::kNotANumber;
        if (fault != NumberFault::kNone) {
          fail("field " + std::to_string(first + i + 1) + ": " + NumberFaultText(fields[first + i], fault));
        }
      }
      batch.AddData(first == 1 ? fields[0] : std::string_view(), first == 1, lineNumber);
    }
    if (batch.Full()) batch.Finish();
  }
  batch.Finish();
  batch.Close();
}

void ShiftPoseListStream(const PoseListJob& job) {
  ListJob list;
  list.inputPath = job.inputPath;
  list.outputPath = job.outputPath;
  list.precision = job.precision;
  list.compute = [&job](const double* inputs, Pose* results, std::size_t count, const long*) {
    for (std::size_t i = 0; i < count; ++i) {
      const double* v = inputs + 6 * i;
      results[i] = Pose(v[0], v[1], v[2], v[3], v[4], v[5]);
    }
    ShiftPoseList(job.kind, job.mode, job.offset, job.baseInWorld, results, count);
  };
  StreamList(list);
}

}  // namespace cli
}  // namespace vantrel
