/*
 * Turns a byte stream, cut anywhere, into one parsed HTTP request, or into an error status with a
 * reason. The feed loop hands the unread bytes to the step for the current phase; that step says
 * how many it took and may move the phase on. The head is gathered whole, then parsed, and its
 * headers decide between no body, a counted body and chunks. Progress lives in the members, so a
 * call may stop in mid-line and the next one carries on. Once the state is Complete or Invalid, no
 * more bytes are taken until reset().
 */
#include "server/HttpRequestReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

namespace {

// Counts the whole size line, extensions included, without its CRLF; a longer one is refused with
// 400.
constexpr std::size_t kMaxChunkLine = 1024;
// The empty lines tolerated before a request line (a client may end a body with an extra CRLF);
// without a bound a client could hold its connection with them for ever.
constexpr std::size_t kMaxBlankBytes = 8;

// Control characters other than HTAB may not appear in a field line or a chunk line: a NUL or a
// bare CR is read one way here and another way by a proxy in front.
bool controlChar(unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7f; }

// Decides which characters a method or header name may hold. Space is not among them, so "Host :
// x" and a folded line starting with a space are refused.
bool tokenChar(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(char(c)) != std::string_view::npos;
}

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes
// above 0x7f would be where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// Strips spaces and tabs alone, so other control characters stay in place for the caller's check
// to refuse. The result views the caller's storage.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Call it once the request has been used, since this wipes the request and the error. Bytes that
// feed() did not take are the caller's to keep and feed again.
void HttpRequestReader::reset() {
  // Cleared in place: the buffers keep their capacity for the next request.
  state_ = State::NeedMore;
  phase_ = Phase::Head;
  started_ = false;
  blankBytes_ = 0;
  head_.clear();
  line_.clear();
  trailerBytes_ = 0;
  remaining_ = 0;
  chunked_ = false;
  expectContinue_ = false;
  request_.method.clear();
  request_.path.clear();
  request_.query.clear();
  request_.headers.clear();
  request_.keepAlive = true;
  request_.body.clear();
  errorStatus_ = 0;
  error_.clear();
}

// Leaving NeedMore is what ends the loop in feed(), so a step that fails still returns a count but
// is not called again.
void HttpRequestReader::fail(int status, std::string why) {
  state_ = State::Invalid;
  errorStatus_ = status;
  error_ = std::move(why);
  request_.keepAlive = false;
}

bool HttpRequestReader::takeContinue() {
  // False while the head is incomplete, and also once the whole body is in, as the client then no
  // longer waits for the interim answer.
  if (!expectContinue_ || state_ != State::NeedMore || phase_ == Phase::Head) return false;
  expectContinue_ = false;
  return true;
}

std::size_t HttpRequestReader::feed(std::string_view bytes) {
  std::size_t used = 0;
  while (used < bytes.size() && state_ == State::NeedMore) {
    const std::string_view rest = bytes.substr(used);
    bool lineDone = false;
    switch (phase_) {
      case Phase::Head: used += feedHead(rest); break;
      case Phase::Body:
      case Phase::ChunkData: {
        // The minimum is taken in 64 bits before narrowing, so bytes past the body or chunk stay
        // for the next phase or the next request.
        const std::size_t take = std::size_t(std::min<uint64_t>(rest.size(), remaining_));
        request_.body.append(rest.data(), take);
        remaining_ -= take;
        used += take;
        if (remaining_ == 0) {
          if (phase_ == Phase::Body) {
            phase_ = Phase::Done;
            state_ = State::Complete;
          } else {
            phase_ = Phase::ChunkEnd;
          }
        }
        break;
      }
      case Phase::ChunkSize:
        used += feedLine(rest, kMaxChunkLine, lineDone);
        if (lineDone) {
          chunkSizeLine();
          // Cleared after the parse, which reads line_ through a view; feedLine() appends, so the
          // next line must start from empty.
          line_.clear();
        }
        break;
      case Phase::ChunkEnd:
        used += feedLine(rest, 0, lineDone);
        if (lineDone) phase_ = Phase::ChunkSize;
        break;
      case Phase::Trailers:
        // The trailers share one budget: what earlier lines used, CRLFs included, is taken off.
        // The inner min stops the subtraction from wrapping, and with nothing left the closing
        // empty line still fits.
        used += feedLine(rest, limits_.maxHeadBytes - std::min(trailerBytes_, limits_.maxHeadBytes), lineDone);
        if (lineDone) {
          trailerBytes_ += line_.size() + 2;
          if (line_.empty()) {
            phase_ = Phase::Done;
            state_ = State::Complete;
          }
          line_.clear();  // trailers carry nothing this server reads
        }
        break;
      case Phase::Done: return used;
    }
  }
  return used;
}

// A line ending in CRLF, at most maxBytes long without it; lineDone once it is in line_.
std::size_t HttpRequestReader::feedLine(std::string_view bytes, std::size_t maxBytes, bool& lineDone) {
  const std::size_t nl = bytes.find('\n');
  const std::size_t take = nl == std::string_view::npos ? bytes.size() : nl + 1;
  // Checked before appending, so line_ never outgrows the limit even when no newline comes. The 2
  // is for the CRLF: with maxBytes 0, after a chunk, just two bytes fit.
  if (line_.size() + take > maxBytes + 2) {
    fail(phase_ == Phase::Trailers ? 431 : 400, "a line of the body framing is too long");
    return take;
  }
  line_.append(bytes.data(), take);
  if (nl != std::string_view::npos) {
    if (line_.size() < 2 || line_[line_.size() - 2] != '\r') {
      fail(400, "a line does not end with CRLF");
      return take;
    }
    line_.resize(line_.size() - 2);
    if (std::any_of(line_.begin(), line_.end(), [](unsigned char c) { return controlChar(c); })) {
      fail(400, "a line of the body framing holds a control character");
      return take;
    }
    if (phase_ == Phase::ChunkEnd && !line_.empty()) {
      fail(400, "a chunk is longer than its size");
      return take;
    }
    lineDone = true;
  }
  return take;
}

std::size_t HttpRequestReader::feedHead(std::string_view bytes) {
  std::size_t skipped = 0;
  if (head_.empty()) {
    // A few empty lines before a request line are ignored.
    while (skipped < bytes.size() && (bytes[skipped] == '\r' || bytes[skipped] == '\n')) ++skipped;
    // Added up across calls, so sending the empty lines one byte at a time does not get round the
    // bound. CR and LF count separately: four CRLFs reach 8 and pass, a ninth byte fails.
    blankBytes_ += skipped;
    if (blankBytes_ > kMaxBlankBytes) {
      fail(400, "too many empty lines before the request line");
      return skipped;
    }
    bytes.remove_prefix(skipped);
    if (bytes.empty()) return skipped;
  }
  started_ = true;
  const std::size_t before = head_.size();
  // Cannot wrap: a head that reaches maxHeadBytes + 4 without its empty line has already failed,
  // so before is smaller than that here.
  const std::size_t room = limits_.maxHeadBytes + 4 - before;
  head_.append(bytes.data(), std::min(bytes.size(), room));
  // The search steps back three bytes because the CRLFCRLF may be split between calls: with
  // "\r\n\r" held and "\n" arriving, it starts at before - 3. The test for before < 3 avoids
  // unsigned wrap.
  const std::size_t end = head_.find("\r\n\r\n", before < 3 ? 0 : before - 3);
  if (end == std::string::npos) {
    // Refused only once the empty line could no longer fit, as a head read whole would be:
    // how the bytes were cut must not change the answer.
    if (head_.size() >= limits_.maxHeadBytes + 4) fail(431, "the request head is too large");
    return skipped + (head_.size() - before);
  }
  head_.resize(end + 2);  // every line ends in CRLF; the empty line is gone
  parseHead();
  if (state_ == State::NeedMore) startBody();
  // Counts just this call's share of the head: with before = 10 and end = 8 the head is 12 bytes,
  // of which 2 are new. What follows is body, or the next request.
  return skipped + (end + 4 - before);
}

// Relies on feedHead() for a head that is not empty, does not start with a line break and ends in
// CRLF; so find() succeeds in each round and lines.front() exists. The lines are views into head_,
// and what is kept is copied into request_.
void HttpRequestReader::parseHead() {
  std::vector<std::string_view> lines;
  std::string_view rest(head_);
  while (!rest.empty()) {
    const std::size_t crlf = rest.find("\r\n");
    lines.push_back(rest.substr(0, crlf));
    rest.remove_prefix(crlf + 2);
  }
  for (std::string_view line : lines)
    if (line.find_first_of("\r\n") != std::string_view::npos) return fail(400, "a line of the head does not end with CRLF");

  // METHOD SP target SP HTTP/1.x
  const std::string_view first = lines.front();
  const std::size_t sp1 = first.find(' ');
  // Without the npos test, sp1 + 1 would wrap to 0 and search from the start. For "GET /a
  // HTTP/1.1", sp1 is 3 and sp2 is 6.
  const std::size_t sp2 = sp1 == std::string_view::npos ? sp1 : first.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || first.find(' ', sp2 + 1) != std::string_view::npos)
    return fail(400, "the request line is not METHOD TARGET VERSION");
  const std::string_view method = first.substr(0, sp1), target = first.substr(sp1 + 1, sp2 - sp1 - 1),
                         version = first.substr(sp2 + 1);
  if (method.empty() || method.size() > 20 || !std::all_of(method.begin(), method.end(), tokenChar))
    return fail(400, "the method is not a token");
  // Only targets starting with '/' pass, so "*" and full URLs are refused. Bytes from 0x80 up are
  // let through as they came.
  if (target.empty() || target[0] != '/' ||
      std::any_of(target.begin(), target.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
    return fail(400, "the target must be a path");
  if (version == "HTTP/1.1") {
    request_.keepAlive = true;
  } else if (version == "HTTP/1.0") {
    request_.keepAlive = false;
  } else {
    return fail(version.starts_with("HTTP/") ? 505 : 400, "only HTTP/1.1 and HTTP/1.0 are served");
  }
  const bool http11 = version == "HTTP/1.1";
  request_.method = method;
  request_.path = target.substr(0, target.find_first_of("?#"));
  if (const std::size_t q = target.find('?'); q != std::string_view::npos)
    request_.query = target.substr(q + 1, target.find('#', q) - q - 1);

  if (lines.size() - 1 > limits_.maxHeaders) return fail(431, "the request has too many headers");
  // Optional, so that an explicit 0 differs from no header: a second Content-Length is refused
  // even when equal, and "0" still conflicts with chunked.
  std::optional<uint64_t> length;
  bool transferEncoding = false, close = false, keepAlive = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos ||
        !std::all_of(line.begin(), line.begin() + long(colon), tokenChar))
      return fail(400, "a header is not NAME: VALUE");
    const std::string name = lower(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    if (std::any_of(value.begin(), value.end(), [](unsigned char c) { return controlChar(c); }))
      return fail(400, "a header value holds a control character");
    request_.headers.emplace_back(name, value);
    if (name == "content-length") {
      uint64_t n = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      // Nineteen digits always fit in 64 bits. Comparing end with the end of the value refuses
      // trailing text such as "12, 12".
      if (length || value.empty() || value.size() > 19 || ec != std::errc() || end != value.data() + value.size())
        return fail(400, "Content-Length must be one decimal number");
      length = n;
    } else if (name == "transfer-encoding") {
      if (transferEncoding || lower(value) != "chunked")
        return fail(501, "the only transfer coding served is chunked");
      transferEncoding = true;
    } else if (name == "connection") {
      // The value is a comma-separated list, and the flags gather over repeated Connection headers
      // too.
      std::string_view tokens = value;
      while (!tokens.empty()) {
        const std::size_t comma = tokens.find(',');
        const std::string token = lower(trim(tokens.substr(0, comma)));
        close = close || token == "close";
        keepAlive = keepAlive || token == "keep-alive";
        tokens = comma == std::string_view::npos ? std::string_view() : tokens.substr(comma + 1);
      }
    } else if (name == "expect") {
      if (lower(value) != "100-continue" || !http11) return fail(417, "the only expectation served is 100-continue");
      expectContinue_ = true;
    }
  }
  // A body framed two ways could be read one way here and another way by a proxy in front.
  if (length && transferEncoding) return fail(400, "Content-Length and Transfer-Encoding together");
  if (transferEncoding && !http11) return fail(400, "chunked bodies need HTTP/1.1");
  // Explicit wishes override the version's default, and close wins when both are present.
  if (close) request_.keepAlive = false;
  if (keepAlive && !close) request_.keepAlive = true;
  chunked_ = transferEncoding;
  remaining_ = length.value_or(0);
}

void HttpRequestReader::startBody() {
  if (chunked_) {
    phase_ = Phase::ChunkSize;
    return;
  }
  // Checked before reserve() below, so a client cannot have a huge buffer set aside just by
  // announcing a length.
  if (remaining_ > limits_.maxBodyBytes) return fail(413, "the request body is too large");
  if (remaining_ == 0) {
    expectContinue_ = false;
    phase_ = Phase::Done;
    state_ = State::Complete;
    return;
  }
  request_.body.reserve(std::size_t(remaining_));
  phase_ = Phase::Body;
}

void HttpRequestReader::chunkSizeLine() {
  std::string_view line(line_);
  const std::size_t digits = std::min(line.find_first_not_of("0123456789abcdefABCDEF"), line.size());
  uint64_t size = 0;
  // Fifteen hex digits stay below 2^60, so the sum with the body size below cannot wrap. "1A;x=1"
  // has 2 digits and gives 26; the part from ';' on is ignored.
  if (digits == 0 || digits > 15 || std::from_chars(line.data(), line.data() + digits, size, 16).ec != std::errc())
    return fail(400, "a chunk size is not a hexadecimal number");
  const std::string_view after = trim(line.substr(digits));
  if (!after.empty() && after.front() != ';') return fail(400, "a chunk size is followed by something else");
  if (size == 0) {
    phase_ = Phase::Trailers;
    return;
  }
  // The limit covers all chunks together and is tested before the chunk's data is read: with a
  // limit of 65536 and 60000 bytes held, a chunk of 2000 hex (8192) is refused.
  if (request_.body.size() + size > limits_.maxBodyBytes) return fail(413, "the request body is too large");
  remaining_ = size;
  phase_ = Phase::ChunkData;
}

// The comparison is exact, so a name passed with capitals finds nothing. Later headers of the same
// name can be reached through headers.
std::string HttpRequest::header(std::string_view lowerName) const {
  for (const auto& [name, value] : headers)
    if (name == lowerName) return value;
  return {};
}
