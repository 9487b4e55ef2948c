// The floor of a pose list through the tool: reads the file, splits each
// line at its commas, reads the six numbers with the tool's own number
// routine (cli/number_grammar.h) and writes them back with std::to_chars in
// the shortest form, as the tool does, but computes nothing. Writes to
// standard output in blocks of about 1 MiB.
//
//   vantrel_pose_list_floor FILE > /dev/null
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/number_grammar.h"

namespace {

constexpr std::size_t kRead = 1u << 17;
constexpr std::size_t kWriteAt = 1u << 20;

// Reads, formats and appends one line's six numbers; false for a bad line.
bool CopyLine(std::string_view line, std::string* out) {
  double values[6];
  std::size_t start = 0;
  for (int i = 0; i < 6; ++i) {
    const std::size_t comma = line.find(',', start);
    if ((comma == std::string_view::npos) != (i == 5)) return false;
    const std::string_view field = line.substr(start, comma == std::string_view::npos ? comma : comma - start);
    if (vantrel::cli::ReadNumber(field, &values[i]) != vantrel::cli::NumberFault::kNone) return false;
    start = comma + 1;
  }
  char text[32];
  for (int i = 0; i < 6; ++i) {
    if (i > 0) out->push_back(',');
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, values[i]);
    out->append(text, static_cast<std::size_t>(written.ptr - text));
  }
  out->push_back('\n');
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) return 2;
  std::vector<char> buffer(kRead);
  std::string pending;  // an unfinished line from the previous read
  std::string out;
  out.reserve(kWriteAt + 4096);
  long lines = 0;
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    std::string_view data(buffer.data(), got);
    while (!data.empty()) {
      const std::size_t end = data.find('\n');
      if (end == std::string_view::npos) {
        pending.append(data.data(), data.size());
        break;
      }
      std::string_view line = data.substr(0, end);
      if (!pending.empty()) {
        pending.append(line.data(), line.size());
        line = pending;
      }
      if (!CopyLine(line, &out)) {
        std::fprintf(stderr, "line %ld is no pose\n", lines + 1);
        return 1;
      }
      ++lines;
      pending.clear();
      data.remove_prefix(end + 1);
      if (out.size() >= kWriteAt) {
        std::fwrite(out.data(), 1, out.size(), stdout);
        out.clear();
      }
    }
  }
  std::fclose(in);
  if (!pending.empty() && !CopyLine(pending, &out)) return 1;
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
