#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct HttpLimits {
  std::size_t maxHeadBytes = 16 * 1024;  // request line and headers; also the trailers
  std::size_t maxHeaders = 100;
  std::size_t maxBodyBytes = 64 * 1024;  // however the body is framed
};

struct HttpRequest {
  std::string method;
  std::string path;  // without the query
  std::string query;  // after '?', as sent
  bool keepAlive = true;
  std::string body;
  // The headers as sent, names in lower case.
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name (lower case); "" when there is none.
  std::string header(std::string_view lowerName) const;
};

// Reads one HTTP/1.1 request from the bytes of a connection as they arrive, in any pieces.
// Bounded by the limits whatever the framing (Content-Length or chunked): a request that
// would exceed them is refused as soon as that shows, and nothing beyond is kept.
class HttpRequestReader {
 public:
  enum class State { NeedMore, Complete, Invalid };

  explicit HttpRequestReader(HttpLimits limits = {}) : limits_(limits) {}

  // Takes bytes until the request is complete or invalid; answers how many it took. Bytes
  // after a complete request belong to the next one.
  std::size_t feed(std::string_view bytes);

  State state() const { return state_; }
  // Whether any byte has arrived since the last request, the empty lines allowed before a
  // request line included: the request's deadline runs from it.
  bool started() const { return started_ || blankBytes_ > 0; }
  // Whether a byte of the request line has arrived; empty lines alone do not make a request.
  bool headBegun() const { return started_; }
  // The head asked for "100 Continue" before the body; true once, when it is time to send it.
  bool takeContinue();
  // Complete: the request. Invalid: the HTTP status and the reason.
  HttpRequest& request() { return request_; }
  int errorStatus() const { return errorStatus_; }
  const std::string& error() const { return error_; }

  // Ready for the next request of the connection.
  void reset();

 private:
  enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, Done };
  std::size_t feedHead(std::string_view bytes);
  std::size_t feedLine(std::string_view bytes, std::size_t maxBytes, bool& lineDone);
  void parseHead();
  void startBody();
  void chunkSizeLine();
  void fail(int status, std::string why);

  HttpLimits limits_;
  State state_ = State::NeedMore;
  Phase phase_ = Phase::Head;
  bool started_ = false;
  std::size_t blankBytes_ = 0;
  std::string head_;
  std::string line_;
  std::size_t trailerBytes_ = 0;
  uint64_t remaining_ = 0;  // of the body or the chunk
  bool chunked_ = false;
  bool expectContinue_ = false;
  HttpRequest request_;
  int errorStatus_ = 0;
  std::string error_;
};
