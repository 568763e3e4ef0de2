#include "platform/text/encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>

namespace ombrelix {
namespace {

// The length of the character, whole or broken, with which `bytes` begins.
using CharacterLength = std::size_t (*)(std::string_view bytes);

std::size_t Utf8Length(std::string_view bytes) {
  const int announced = std::countl_one(static_cast<unsigned char>(bytes[0]));
  const std::size_t most = std::min<std::size_t>(announced <= 4 ? announced : 1, bytes.size());
  std::size_t length = 1;
  while (length < most && (bytes[length] & 0xC0) == 0x80) ++length;
  return length;
}

// An ASCII byte after a stray first byte is more likely a character of its own than a second byte.
std::size_t GbkLength(std::string_view bytes) {
  return bytes.size() > 1 && (bytes[1] & 0x80) != 0 ? 2 : 1;
}

std::size_t OneByte(std::string_view /*bytes*/) { return 1; }

class Converter {
 public:
  Converter(const char* from, const char* to) : handle_(iconv_open(to, from)) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (valid()) iconv_close(handle_);
  }

  bool valid() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

  std::string Convert(std::string_view input, CharacterLength character_length) {
    std::string output;
    std::array<char, 1024> chunk;
    while (!input.empty()) {
      char* in = const_cast<char*>(input.data());
      std::size_t in_left = input.size();
      char* out = chunk.data();
      std::size_t out_left = chunk.size();
      const bool stuck =
          iconv(handle_, &in, &in_left, &out, &out_left) == SIZE_MAX && errno != E2BIG;
      output.append(chunk.data(), out);
      input = {in, in_left};
      if (stuck && !input.empty()) {
        output += '?';
        input.remove_prefix(character_length(input));
      }
    }
    return output;
  }

 private:
  iconv_t handle_;
};

std::string_view WithoutByteOrderMark(std::string_view utf8) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return utf8.starts_with(kMark) ? utf8.substr(kMark.size()) : utf8;
}

}  // namespace

GbkText FromUtf8(std::string_view utf8) {
  thread_local Converter converter("UTF-8", "GBK");
  // One character at a time, since iconv drops Unicode's tag characters without an error.
  std::string bytes;
  while (!utf8.empty()) {
    const std::string_view character = utf8.substr(0, Utf8Length(utf8));
    utf8.remove_prefix(character.size());
    if ((character[0] & 0x80) == 0) {
      bytes += character[0];
    } else {
      const std::string converted = converter.Convert(character, Utf8Length);
      bytes += converted.empty() ? "?" : converted;
    }
  }
  return GbkText::FromBytes(bytes);
}

std::string ToUtf8(const GbkText& text) {
  thread_local Converter converter("GBK", "UTF-8");
  return converter.Convert(text.bytes(), GbkLength);
}

std::optional<GbkText> FromCharset(std::string_view bytes, const GbkText& charset) {
  const std::string name = ToLowerCase(charset).bytes();
  if (name == "utf-8" || name == "utf8") return FromUtf8(WithoutByteOrderMark(bytes));
  // Servers that say GB2312 commonly send all of GBK.
  if (name == "gbk" || name == "gb2312") return FromUtf8(ToUtf8(GbkText::FromBytes(bytes)));
  // To iconv the empty name means the locale's character set, and a slash begins options.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  Converter converter(name.c_str(), "UTF-8");
  if (!converter.valid()) return std::nullopt;
  return FromUtf8(WithoutByteOrderMark(converter.Convert(bytes, OneByte)));
}

}  // namespace ombrelix
