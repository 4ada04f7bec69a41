// The server's HTTP request reader, fed a connection's bytes whole and in pieces of every size:
// the requests it reads, where each ends and how it refuses must not depend on how the bytes
// arrived, and nothing it keeps may outgrow its limits.
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "server/HttpRequestReader.h"

namespace {

using State = HttpRequestReader::State;

struct Outcome {
  State state = State::NeedMore;
  std::size_t end = 0;  // where in the stream the request ended (Complete only)
  int status = 0;
  std::string method, path, body;
  bool keepAlive = false;
  bool operator==(const Outcome&) const = default;
};

// Reads requests one after another, as a connection does, taking pieces of the sizes next()
// gives; stops at the first refusal or the end of the bytes.
template <class Next>
std::vector<Outcome> readAll(std::string_view stream, const HttpLimits& limits, Next next) {
  std::vector<Outcome> out;
  HttpRequestReader r(limits);
  std::size_t pos = 0;
  while (pos < stream.size()) {
    const std::string_view piece = stream.substr(pos, next());
    const std::size_t used = r.feed(piece);
    FUZZ_CHECK(used <= piece.size(), std::string(stream));
    if (r.state() == State::NeedMore) FUZZ_CHECK(used == piece.size(), std::string(stream));
    FUZZ_CHECK(r.request().body.size() <= limits.maxBodyBytes, std::string(stream));
    pos += used;
    if (r.state() == State::NeedMore) continue;
    Outcome o;
    o.state = r.state();
    if (o.state == State::Invalid) {
      o.status = r.errorStatus();
      FUZZ_CHECK(o.status >= 400 && o.status < 600 && !r.error().empty(), std::string(stream));
      FUZZ_CHECK(!r.request().keepAlive, std::string(stream));
      out.push_back(o);
      return out;
    }
    const HttpRequest& q = r.request();
    FUZZ_CHECK(!q.method.empty() && q.method.size() <= 20, std::string(stream));
    FUZZ_CHECK(!q.path.empty() && q.path[0] == '/' && q.path.find_first_of("?# \r\n") == std::string::npos,
               std::string(stream));
    o.end = pos;
    o.method = q.method;
    o.path = q.path;
    o.body = q.body;
    o.keepAlive = q.keepAlive;
    out.push_back(o);
    r.reset();
  }
  Outcome last;
  last.end = r.started() ? 1 : 0;  // a request begun and not finished
  out.push_back(last);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  // Small limits half the time, so that every refusal for size is within the fuzzer's reach.
  HttpLimits limits;
  const uint8_t l = in.byte();
  if (l & 0x80) {
    limits.maxHeadBytes = 24 + (l & 0x1f) * 8;
    limits.maxHeaders = (l >> 5 & 3) + 1;
    limits.maxBodyBytes = (l & 0x0f) * 4;
  }
  uint32_t seed = in.byte() | 1u;
  const std::string_view stream = in.rest();

  const auto whole = readAll(stream, limits, [] { return std::string_view::npos; });
  const auto bytes = readAll(stream, limits, [] { return std::size_t(1); });
  const auto pieces = readAll(stream, limits, [&seed] {
    seed = seed * 1103515245u + 12345u;
    return std::size_t(seed >> 16) % 23 + 1;
  });
  FUZZ_CHECK(whole == bytes, std::string(stream));
  FUZZ_CHECK(whole == pieces, std::string(stream));
  return 0;
}
