// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/StepFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qel::step {

namespace {

/// The code point of the UTF-8 sequence at `i` (advancing `i`); U+FFFD for a bad byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<std::size_t>(k));
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void AppendHex4(std::string& out, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFFU);
  out += buffer;
}

}  // namespace

std::string Text(std::string_view utf8) {
  std::string out = "'";
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp == U'\'') {
      out += "''";
    } else if (cp == U'\\') {
      out += "\\\\";
    } else if (cp >= 0x20 && cp < 0x7F) {
      out += static_cast<char>(cp);
    } else {
      out += "\\X2\\";
      if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        AppendHex4(out, static_cast<unsigned>(0xD800 + (v >> 10)));
        AppendHex4(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
      } else {
        AppendHex4(out, static_cast<unsigned>(cp));
      }
      out += "\\X0\\";
    }
  }
  return out + "'";
}

std::string Real(double value) {
  if (value == 0.0) return "0.";
  std::array<char, 64> buffer{};
  // Shortest round trip, independent of the locale.
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0.";
  std::string text(buffer.data(), end);
  std::string mantissa = text;
  std::string exponent;
  if (const std::size_t e = text.find('e'); e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent = "E" + text.substr(e + 1);
  }
  if (mantissa.find('.') == std::string::npos) mantissa += '.';
  return mantissa + exponent;
}

double Decimal(float value) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return static_cast<double>(value);
  return std::strtod(std::string(buffer.data(), end).c_str(), nullptr);
}

std::string Real(float value) {
  return Real(Decimal(value));
}

std::string Integer(long long value) {
  return std::to_string(value);
}

std::string Enum(std::string_view name) {
  return "." + std::string(name) + ".";
}

std::string Ref(int instance) {
  return "#" + std::to_string(instance);
}

std::string List(const std::vector<std::string>& items) {
  std::string out = "(";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i > 0 ? "," : "") + items[i];
  return out + ")";
}

std::string RefList(const std::vector<int>& instances) {
  std::vector<std::string> items;
  items.reserve(instances.size());
  for (const int n : instances) items.push_back(Ref(n));
  return List(items);
}

std::string Typed(std::string_view type, const std::string& value) {
  return std::string(type) + "(" + value + ")";
}

std::string GlobalId(std::string_view key) {
  // Two FNV-1a 64-bit hashes of the key with different offsets make the 128 bits.
  const auto fnv = [&](std::uint64_t hash) {
    for (const char c : key) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001B3ULL;
    }
    return hash;
  };
  const std::uint64_t high = fnv(0xCBF29CE484222325ULL);
  const std::uint64_t low = fnv(0x84222325CBF29CE4ULL ^ high);
  static constexpr char kAlphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";
  // 128 bits = 2 + 21 × 6: the first character carries the top 2 bits.
  std::string id(22, '0');
  const auto bit = [&](int k) {  // bit k of the 128, 0 the most significant
    return k < 64 ? (high >> (63 - k)) & 1U : (low >> (127 - k)) & 1U;
  };
  id[0] = kAlphabet[(bit(0) << 1) | bit(1)];
  for (int c = 1; c < 22; ++c) {
    unsigned v = 0;
    for (int k = 0; k < 6; ++k) v = (v << 1) | static_cast<unsigned>(bit(2 + (c - 1) * 6 + k));
    id[static_cast<std::size_t>(c)] = kAlphabet[v];
  }
  return id;
}

int StepFile::Add(std::string_view entity, const std::vector<std::string>& attributes) {
  const int n = Count() + 1;
  std::string line = "#" + std::to_string(n) + "=" + std::string(entity) + "(";
  for (std::size_t i = 0; i < attributes.size(); ++i) line += (i > 0 ? "," : "") + attributes[i];
  line += ");";
  lines_.push_back(std::move(line));
  return n;
}

std::string StepFile::Write(const StepHeader& h) const {
  std::string out = "ISO-10303-21;\nHEADER;\n";
  out += "FILE_DESCRIPTION((" + Text(h.description) + "),'2;1');\n";
  out += "FILE_NAME(" + Text(h.fileName) + "," + Text(h.timeStamp) + ",(" + Text(h.author) + "),(" +
         Text(h.organization) + ")," + Text(h.preprocessor) + "," + Text(h.originatingSystem) +
         ",'');\n";
  out += "FILE_SCHEMA((" + Text(h.schema) + "));\nENDSEC;\nDATA;\n";
  for (const std::string& line : lines_) out += line + "\n";
  out += "ENDSEC;\nEND-ISO-10303-21;\n";
  return out;
}

}  // namespace qel::step
