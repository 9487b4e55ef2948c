#include "cli/pose_list_stream.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <iostream>
#include <vector>

#include "cli/command_errors.h"
#include "cli/csv_file.h"
#include "cli/input_reader.h"
#include "cli/library_messages.h"
#include "cli/number_grammar.h"
#include "cli/ordered_batches.h"
#include "cli/output_file.h"
#include "cli/output_format.h"
#include "platform/message_sink.h"
#include "platform/report_catalogue.h"

namespace vantrel {
namespace cli {

namespace {

constexpr std::size_t kBatch = 2048;
// A batch also ends once its lines hold this many bytes, so that long lines
// cannot make the batches in flight large.
constexpr std::size_t kBatchBytes = 1u << 20;
constexpr int kMostFields = 16;

// One input line of a batch, as read: its text lies in the batch's text.
struct RawLine {
  std::size_t start;
  std::size_t length;
  long lineNumber;
  const char* end;  // the line end written after the line's output
};

// One line as parsed: a verbatim line or a data line and its label.
struct Entry {
  std::size_t textStart;
  std::size_t textLength;
  long lineNumber;
  const char* end;
  bool pose;      // false: the text is copied as it is (header, blank line)
  bool labelled;  // the text is the label written before the numbers
};

// The lines read into one batch and, once processed, the text they give.
struct Batch {
  std::string text;
  std::vector<RawLine> lines;
  std::exception_ptr readFault;  // the reader's fault after the last line, if any

  std::vector<Entry> entries;
  std::vector<double> inputs;
  std::vector<long> lineNumbers;
  std::vector<Pose> poses;
  std::vector<double> values;
  std::string written;
  LineNotes notes;
  std::exception_ptr fault;  // the first fault of the batch; `written` holds every line before it
  long faultLine = 0;         // the line of that fault, 0 for none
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

// The library's reports on the calling thread while alive, as it made them.
class ThreadReports {
 public:
  ThreadReports() : previous_(SetThreadReportCapture(&Collect, &texts_)) {}
  ~ThreadReports() { SetThreadReportCapture(previous_.capture, previous_.context); }
  ThreadReports(const ThreadReports&) = delete;
  ThreadReports& operator=(const ThreadReports&) = delete;
  std::vector<std::string>& Texts() { return texts_; }

 private:
  static void Collect(const std::string& germanText, void* texts) {
    try {
      static_cast<std::vector<std::string>*>(texts)->push_back(germanText);
    } catch (...) {
      // Out of memory: the report is lost, the computation goes on.
    }
  }
  std::vector<std::string> texts_;
  InstalledCapture previous_;
};

std::string Shown(const std::string& germanText) {
  return CurrentMessageLanguage() == MessageLanguage::kEnglish ? EnglishText(germanText) : germanText;
}

class ListProcessor {
 public:
  explicit ListProcessor(const ListJob& job) : job_(job), name_(InputName(job.inputPath)) {}

  // Parses, computes and writes the lines of the batch into batch.written,
  // up to its first fault.
  void Process(Batch& batch) const {
    batch.entries.clear();
    batch.notes.clear();
    batch.written.clear();
    batch.fault = nullptr;
    batch.faultLine = 0;
    const std::size_t n = static_cast<std::size_t>(job_.fieldCount);
    batch.inputs.resize(batch.lines.size() * n);
    batch.lineNumbers.clear();
    for (const RawLine& raw : batch.lines) {
      const std::string_view line(batch.text.data() + raw.start, raw.length);
      Entry entry{raw.start, 0, raw.lineNumber, raw.end, false, false};
      std::string error;
      if (TrimBlanks(line).empty()) {
        entry.textLength = 0;
      } else if (raw.lineNumber == 1 && IsHeaderLine(line)) {
        entry.textLength = raw.length;
      } else {
        error = ParseData(line, raw.start, batch.inputs.data() + batch.lineNumbers.size() * n, &entry);
        if (!error.empty()) {
          batch.fault = std::make_exception_ptr(
              InputError(name_ + " line " + std::to_string(raw.lineNumber) + ": " + error));
          batch.faultLine = raw.lineNumber;
          break;
        }
        batch.lineNumbers.push_back(raw.lineNumber);
      }
      batch.entries.push_back(entry);
    }
    Compute(batch);
    Write(batch);
  }

 private:
  std::string ParseData(std::string_view line, std::size_t lineStart, double* v, Entry* entry) const {
    const int n = job_.fieldCount;
    const int most = n + 2;
    std::string_view fields[kMostFields + 2];
    if (line.find(';') != std::string_view::npos) return NumberFaultText(line, NumberFault::kSemicolon);
    const int count = SplitFields(line, fields, most);
    double unused = 0.0;
    if (count == 1 && ReadNumber(line, &unused) == NumberFault::kBlankSeparated) {
      return NumberFaultText(line, NumberFault::kBlankSeparated);
    }
    const bool trailingComma = TrimBlanks(line).back() == ',';
    if (count != n && count != n + 1) {
      const bool quoted = line.find('"') != std::string_view::npos;
      const char* hint = quoted          ? "; quotes are not read, so no field can hold a comma"
                         : trailingComma ? "; the line ends with ','"
                                         : "";
      return "expected " + job_.lineForm + " or LABEL," + job_.lineForm + ", got " +
             (count >= most ? "more than " + std::to_string(n + 1) : std::to_string(count)) + " fields" + hint;
    }
    const int first = count - n;
    if (first == 1) {
      // A label is a field that is no number (it may be empty): a number
      // there is a column too many, which would shift every value.
      double label = 0.0;
      const NumberFault fault = ReadNumber(fields[0], &label);
      if (fault == NumberFault::kNone) {
        return "expected " + job_.lineForm + " or LABEL," + job_.lineForm + ", got " + std::to_string(count) +
               (trailingComma ? std::string(" fields; the line ends with ','")
                              : std::string(" numbers; ") + kNumericLabelHint);
      }
      if (fault != NumberFault::kNotANumber && fault != NumberFault::kMissing) {
        return "field 1: " + NumberFaultText(fields[0], fault);
      }
    }
    for (int i = 0; i < n; ++i) {
      NumberFault fault = ReadNumber(fields[first + i], &v[i]);
      if (fault == NumberFault::kDecimalComma) fault = NumberFault::kNotANumber;
      if (fault != NumberFault::kNone) {
        return "field " + std::to_string(first + i + 1) + ": " + NumberFaultText(fields[first + i], fault);
      }
    }
    if (job_.wholeNumberField >= 0) {
      const std::string_view whole = TrimBlanks(fields[first + job_.wholeNumberField]);
      if (whole.find_first_not_of("0123456789") != std::string_view::npos) {
        return "field " + std::to_string(first + job_.wholeNumberField + 1) + ": '" + std::string(whole) +
               "' is not a whole number (decimal digits only)";
      }
    }
    if (job_.checkInputs) {
      std::string refusal = job_.checkInputs(v);
      if (!refusal.empty()) return refusal;
    }
    entry->pose = true;
    entry->labelled = first == 1;
    entry->textStart = lineStart;
    entry->textLength = first == 1 ? fields[0].size() : 0;
    return std::string();
  }

  // The batch at once; when the library reports, again one line at a time,
  // so that each report names its line (the results are the same).
  void Compute(Batch& batch) const {
    const std::size_t count = batch.lineNumbers.size();
    if (count == 0) return;
    if (job_.computeValues) {
      batch.values.resize(count * static_cast<std::size_t>(job_.resultCount));
      job_.computeValues(batch.inputs.data(), batch.values.data(), count, batch.lineNumbers.data(), &batch.notes);
      return;
    }
    batch.poses.resize(count);
    bool reported = false;
    {
      ThreadReports reports;
      job_.compute(batch.inputs.data(), batch.poses.data(), count, batch.lineNumbers.data());
      reported = !reports.Texts().empty();
    }
    if (!reported) return;
    const std::size_t n = static_cast<std::size_t>(job_.fieldCount);
    for (std::size_t i = 0; i < count; ++i) {
      ThreadReports reports;
      job_.compute(batch.inputs.data() + i * n, batch.poses.data() + i, 1, batch.lineNumbers.data() + i);
      for (const std::string& text : reports.Texts()) {
        batch.notes.push_back(LineNote{batch.lineNumbers[i], Shown(text), false});
      }
    }
  }

  void Write(Batch& batch) const {
    std::string& out = batch.written;
    std::size_t next = 0;
    const std::size_t resultCount = static_cast<std::size_t>(job_.resultCount);
    for (const Entry& entry : batch.entries) {
      if (!entry.pose) {
        out.append(batch.text, entry.textStart, entry.textLength);
        out += entry.end;
        continue;
      }
      double poseValues[6];
      const double* values = nullptr;
      if (job_.computeValues) {
        values = batch.values.data() + resultCount * next++;
      } else {
        WritePoseValues(batch.poses[next++], poseValues);
        values = poseValues;
      }
      for (std::size_t i = 0; i < resultCount; ++i) {
        if (!std::isfinite(values[i])) {
          // Comes before any later fault of the batch.
          batch.fault = std::make_exception_ptr(NotFinite(entry.lineNumber));
          batch.faultLine = entry.lineNumber;
          return;
        }
      }
      if (entry.labelled) {
        out.append(batch.text, entry.textStart, entry.textLength);
        out += ',';
      }
      for (std::size_t i = 0; i < resultCount; ++i) {
        if (i > 0) out += ',';
        if (static_cast<int>(i) == job_.wholeNumberColumn) {
          out += std::to_string(static_cast<long>(values[i]));
          continue;
        }
        WriteNumber(values[i], &out);
      }
      out += entry.end;
    }
  }

  GeometricRefusal NotFinite(long lineNumber) const {
    return GeometricRefusal(name_ + " line " + std::to_string(lineNumber) + ": " +
                            (job_.notFiniteText.empty()
                                 ? "the result is not finite (the numbers are too large for the geometry)"
                                 : job_.notFiniteText) +
                            "; the lines before it have been written");
  }

  void WriteNumber(double value, std::string* out) const {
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
          out->append(text + 1, static_cast<std::size_t>(written.ptr - text - 1));
          return;
        }
      }
    }
    out->append(text, static_cast<std::size_t>(written.ptr - text));
  }

  const ListJob& job_;
  std::string name_;
};

}  // namespace

void StreamList(const ListJob& job) {
  InputLines lines(job.inputPath, 0);
  // Written to its own input (">> FILE"), a list would read its output back without end.
  if (job.outputPath == "-" && IsStandardOutput(job.inputPath)) {
    throw InputError("standard output is the input file " + (job.inputPath == "-" ? "of standard input" : job.inputPath) +
                     "; write the list to another file");
  }
  OutputFile output(job.outputPath);
  const ListProcessor processor(job);
  const std::string name = InputName(job.inputPath);
  bool ended = false;
  // Each output line ends as its input line; a last line without a line end
  // takes that of the line before it (LF when it is the only line).
  const char* lastEnd = "\n";
  // A fault of the reader itself (a NUL byte, an over-long line, a failed
  // read) ends the batch read so far, and comes after every line before it.
  auto read = [&](Batch& batch) {
    if (ended) return false;
    batch.text.clear();
    batch.lines.clear();
    batch.readFault = nullptr;
    std::string_view line;
    while (batch.lines.size() < kBatch && batch.text.size() < kBatchBytes) {
      try {
        if (!lines.Next(&line)) {
          ended = true;
          break;
        }
      } catch (const InputError&) {
        batch.readFault = std::current_exception();
        ended = true;
        break;
      }
      if (*lines.LineEnd() != '\0') lastEnd = lines.LineEnd();
      batch.lines.push_back(RawLine{batch.text.size(), line.size(), lines.LineNumber(), lastEnd});
      batch.text.append(line.data(), line.size());
    }
    return !batch.lines.empty() || batch.readFault;
  };
  auto process = [&processor](Batch& batch) { processor.Process(batch); };
  // Each note names its line, so none repeats another: they are written as
  // they come, not kept, and the memory stays that of the batches.
  std::string notes;
  auto emit = [&](Batch& batch) {
    notes.clear();
    for (const LineNote& note : batch.notes) {
      // The list ends at the fault: nothing is said about the lines after it.
      if (batch.faultLine != 0 && note.lineNumber > batch.faultLine) continue;
      const std::string where = name + " line " + std::to_string(note.lineNumber) + ": ";
      if (note.caveat) {
        notes += "vantrel: warning: " + where + note.text + "\n";
        if (note.strict) NoteStrictViolation(where + note.text);
      } else {
        notes += "warning: " + where + note.text + "\n";
      }
    }
    if (!notes.empty()) std::cerr << notes << std::flush;
    output.Write(batch.written.data(), batch.written.size());
    const std::exception_ptr fault = batch.fault ? batch.fault : batch.readFault;
    if (fault) {
      output.Flush();
      std::rethrow_exception(fault);
    }
  };
  RunInOrder<Batch>(job.jobs, read, process, emit);
  output.Close();
}

void ShiftPoseListStream(const PoseListJob& job) {
  ListJob list;
  list.inputPath = job.inputPath;
  list.outputPath = job.outputPath;
  list.precision = job.precision;
  list.jobs = job.jobs;
  list.compute = [&job](const double* inputs, Pose* results, std::size_t count, const long*) {
    for (std::size_t i = 0; i < count; ++i) results[i] = PoseFromValues(inputs + 6 * i);
    ShiftPoseList(job.kind, job.mode, job.offset, job.baseInWorld, results, count);
  };
  StreamList(list);
}

}  // namespace cli
}  // namespace vantrel
