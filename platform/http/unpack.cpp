#include "platform/http/unpack.h"

#define ZLIB_CONST
#include <curl/curl.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/http/message.h"

namespace ombrelix::http {
namespace {

// The values are zlib's way of naming a wrapping.
enum Wrapping { kGzip = MAX_WBITS + 16, kZlib = MAX_WBITS, kBare = -MAX_WBITS };

std::optional<std::string> Inflate(const std::string& packed, Wrapping wrapping) {
  z_stream stream{};
  if (inflateInit2(&stream, wrapping) != Z_OK) return std::nullopt;
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> owner(&stream, inflateEnd);
  stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());

  std::string body;
  std::array<char, 16384> chunk;
  while (true) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = chunk.size();
    const int result = inflate(&stream, Z_NO_FLUSH);
    body.append(chunk.data(), chunk.size() - stream.avail_out);
    if ((result != Z_OK && result != Z_STREAM_END) || body.size() > kMaxBodySize) {
      return std::nullopt;
    }
    if (result == Z_STREAM_END) {
      if (stream.avail_in == 0) return body;
      inflateReset(&stream);  // A gzip body may be several streams in a row.
    }
  }
}

std::optional<std::string> Undo(std::string body, const std::string& coding) {
  const auto is = [&](const char* name) { return curl_strequal(coding.c_str(), name) != 0; };
  if (is("identity")) return body;
  if (is("gzip") || is("x-gzip")) return Inflate(body, kGzip);
  if (!is("deflate")) return std::nullopt;
  // Some servers leave out the zlib wrapping that "deflate" stands for.
  if (auto unpacked = Inflate(body, kZlib)) return unpacked;
  return Inflate(body, kBare);
}

}  // namespace

std::optional<std::string> Unpack(std::string body, std::string codings) {
  // Answers such as those to HEAD name a coding but have no body.
  if (body.empty()) return body;
  std::ranges::replace(codings, ',', ' ');
  std::istringstream words(codings);
  const std::vector<std::string> applied(std::istream_iterator<std::string>(words), {});
  // Each layer costs time that no time-out watches.
  constexpr std::size_t kMaxLayers = 4;
  if (applied.size() > kMaxLayers) return std::nullopt;

  std::optional<std::string> result = std::move(body);
  for (auto coding = applied.rbegin(); result && coding != applied.rend(); ++coding) {
    result = Undo(std::move(*result), *coding);
  }
  return result;
}

}  // namespace ombrelix::http
