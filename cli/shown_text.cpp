/*
 * Turns text of unknown content into text that can be put in a message or in XML. SequenceLength
 * is the one judge of what is well formed. IsUtf8 stops at its first 0, ValidUtf8 puts U+FFFD
 * there, and QuotedText, through AppendShown, writes the byte as an escape.
 */
#include "cli/shown_text.h"

#include <cstdio>

#include "cli/number_grammar.h"

namespace vantrel {
namespace cli {

namespace {

// The length of the well-formed UTF-8 sequence at text[i], 0 if there is none.
std::size_t SequenceLength(std::string_view text, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // 0xC0 and 0xC1 could only begin overlong forms, so they fall through to 0, as do stray
  // continuation bytes.
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3;
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
    // encode a surrogate.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Has to come before the reads below, which would otherwise run past the end of a truncated
  // sequence.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool IsUtf8(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = SequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const std::size_t length = SequenceLength(text, i);
    if (length == 0 || (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) {
      out += "\xEF\xBF\xBD";
      // Skips one byte only, so that valid text right after a bad lead byte is kept.
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

namespace {

// Appends piece[begin, end) with the bytes that are no text escaped.
void AppendShown(std::string_view piece, std::size_t begin, std::size_t end, std::string* out) {
  std::size_t i = begin;
  while (i < end) {
    const unsigned char b = static_cast<unsigned char>(piece[i]);
    const std::size_t length = SequenceLength(piece, i);
    // SequenceLength sees the whole piece, not `end`, so a character that reaches past `end` is
    // caught here.
    if (length == 0 || i + length > end || (b < 0x20 && b != '\t') || b == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(b));
      *out += escaped;
      ++i;
      continue;
    }
    out->append(piece, i, length);
    i += length;
  }
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string QuotedText(std::string_view text) {
  const std::string_view piece = TrimBlanks(text);
  std::string out = "'";
  if (piece.size() <= kLongestShown) {
    AppendShown(piece, 0, piece.size(), &out);
    return out + "'";
  }
  // The start and the end: a fault is as often in the exponent as in the digits.
  constexpr std::size_t kTail = kLongestShown / 3;
  std::size_t head = kLongestShown - kTail;
  std::size_t tail = piece.size() - kTail;
  // Neither cut may split a character: if a two-byte one covers bytes 26 and 27, head goes from 27
  // to 26. Three steps suffice for the longest sequence and bound the walk over stray bytes.
  for (int k = 0; k < 3 && IsContinuationByte(piece[head]); ++k) --head;
  for (int k = 0; k < 3 && IsContinuationByte(piece[tail]); ++k) ++tail;
  AppendShown(piece, 0, head, &out);
  out += "...";
  AppendShown(piece, tail, piece.size(), &out);
  return out + "'";
}

}  // namespace cli
}  // namespace vantrel
