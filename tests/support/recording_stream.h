#pragma once

#include <locale>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace vantrel {
namespace testing {

// A stream buffer that keeps everything written to it and the places where
// the stream was flushed (offsets into the text).
class RecordingStreamBuffer : public std::streambuf {
 public:
  const std::string& Text() const { return text_; }
  const std::vector<size_t>& Flushes() const { return flushes_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    flushes_.push_back(text_.size());
    return 0;
  }

 private:
  std::string text_;
  std::vector<size_t> flushes_;
};

// The offset just after each line feed of text: where a stream that flushes
// every line end has flushed.
inline std::vector<size_t> LineEnds(const std::string& text) {
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') ends.push_back(i + 1);
  return ends;
}

// A decimal comma and digit grouping by threes, as a German locale has them.
class CommaDecimal : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// A recording stream in the state a host may leave its console stream in:
// fixed notation with two decimals, a plus sign, hexadecimal upper-case
// integers, a field width of 12 filled with '*', and a decimal comma.
struct HostModifiedStream {
  RecordingStreamBuffer buffer;
  std::ostream stream{&buffer};

  HostModifiedStream() {
    stream.imbue(std::locale(std::locale::classic(), new CommaDecimal));
    stream.setf(std::ios::fixed, std::ios::floatfield);
    stream.setf(std::ios::hex, std::ios::basefield);
    stream.setf(std::ios::showpos | std::ios::uppercase | std::ios::showbase);
    stream.precision(2);
    stream.width(12);
    stream.fill('*');
  }
  // The host's settings are all still in place.
  bool StateKept() const {
    return stream.flags() == (std::ios::fixed | std::ios::hex | std::ios::showpos | std::ios::uppercase |
                              std::ios::showbase | std::ios::skipws) &&
           stream.precision() == 2 && stream.width() == 12 && stream.fill() == '*' &&
           std::use_facet<std::numpunct<char>>(stream.getloc()).decimal_point() == ',';
  }
};

}  // namespace testing
}  // namespace vantrel
