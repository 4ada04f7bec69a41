/*
 * Checks an incremental HTTP request parser by feeding it literal request texts and comparing what
 * it reports. The table-driven tests go through one helper, which builds a fresh reader, feeds it
 * until it leaves NeedMore or the text runs out, and copies the result out. Cases run twice there,
 * whole and split into single bytes, so a result that depends on how the bytes arrive fails one of
 * the two runs. The tests that need several requests on one connection, or the interim continue
 * signal, drive a reader directly and call reset between requests.
 */
#include <gtest/gtest.h>

#include <string>

#include "server/HttpRequestReader.h"

namespace {

using State = HttpRequestReader::State;

// A copy of what the reader reported, so it outlives the reader that is local to the helper. The
// body, path and keepAlive fields hold their defaults unless the state is Complete.
struct Outcome {
  State state = State::NeedMore;
  int status = 0;
  std::string body;
  std::string path;
  bool keepAlive = false;
  // Bytes the reader consumed, which can be fewer than were offered when another request follows.
  std::size_t used = 0;
};

// Feeds text whole, or one byte at a time: a request must read the same either way.
Outcome read(const std::string& text, bool byteByByte, HttpLimits limits = {}) {
  HttpRequestReader r(limits);
  Outcome o;
  // The loop relies on feed either consuming the byte it is given or leaving NeedMore; otherwise
  // it would not end. It stops at the first final state, so later bytes are not offered at all.
  if (byteByByte) {
    while (o.used < text.size() && r.state() == State::NeedMore) o.used += r.feed(std::string_view(text).substr(o.used, 1));
  } else {
    o.used = r.feed(text);
  }
  o.state = r.state();
  o.status = r.errorStatus();
  if (o.state == State::Complete) {
    o.body = r.request().body;
    o.path = r.request().path;
    o.keepAlive = r.request().keepAlive;
  }
  return o;
}

// Ends after the Host line without the blank line, so each case can add its own headers and must
// close the head itself. Host also counts as one header against maxHeaders.
const std::string kPost = "POST /api/game/gameCash?x=1 HTTP/1.1\r\nHost: h\r\n";

TEST(HttpRequestReader, ReadsEveryFramingAndStopsAtTheEndOfTheRequest) {
  // In the chunked case, 5 bytes "hello" and 1 byte "!" join into "hello!", while the extension
  // and the trailer are consumed but stay out of the body.
  struct Case {
    const char* name;
    std::string text;
    std::string body;
    // HTTP/1.1 stays open unless the request says close; HTTP/1.0 closes unless it says
    // Keep-Alive.
    bool keepAlive;
  } cases[] = {
      {"length", kPost + "Content-Length: 5\r\n\r\nhello", "hello", true},
      {"no body", "GET /health HTTP/1.1\r\n\r\n", "", true},
      {"chunked", kPost + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n1;ext=1\r\n!\r\n0\r\nTrailer: t\r\n\r\n",
       "hello!", true},
      {"chunked upper-case size", kPost + "Transfer-Encoding: Chunked\r\n\r\nA\r\n0123456789\r\n0\r\n\r\n", "0123456789",
       true},
      {"empty lines first", "\r\n\r\n" + kPost + "Content-Length: 2\r\n\r\nok", "ok", true},
      {"tab in a value", kPost + "X: a\tb\r\nContent-Length: 2\r\n\r\nok", "ok", true},
      {"close", kPost + "Connection: close\r\nContent-Length: 2\r\n\r\nok", "ok", false},
      {"HTTP/1.0", "POST /gameCash HTTP/1.0\r\nContent-Length: 2\r\n\r\nok", "ok", false},
      {"HTTP/1.0 kept alive", "POST /gameCash HTTP/1.0\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok", "ok",
       true},
  };
  for (const Case& c : cases)
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byteByByte ? " byte by byte" : " whole"));
      // The next request's bytes stay where they are.
      const std::string next = "POST /next HTTP/1.1\r\n";
      Outcome o = read(c.text + next, byteByByte);
      ASSERT_EQ(o.state, State::Complete);
      EXPECT_EQ(o.body, c.body);
      EXPECT_EQ(o.keepAlive, c.keepAlive);
      // Equality proves both ends: the trailers and final blank line were consumed, and nothing of
      // the next request was.
      EXPECT_EQ(o.used, c.text.size());
    }
  // The query is cut off the path, so "?x=1" must not appear here.
  EXPECT_EQ(read(kPost + "\r\n", false).path, "/api/game/gameCash");
}

// The query and the headers are kept as sent, header names in lower case, and a kept-alive
// connection's next request starts without them.
TEST(HttpRequestReader, KeepsTheQueryAndTheHeadersOfEachRequest) {
  HttpRequestReader r;
  r.feed("GET /account?game=P&openid=a%20b#frag HTTP/1.1\r\nHost: 127.0.0.1:1\r\nCookie: a=1; b=2\r\nX-Two: 1\r\n"
         "x-two: 2\r\n\r\n");
  ASSERT_EQ(r.state(), State::Complete);
  EXPECT_EQ(r.request().path, "/account");
  // The query ends before "#", and "%20" is left undecoded.
  EXPECT_EQ(r.request().query, "game=P&openid=a%20b");
  EXPECT_EQ(r.request().header("cookie"), "a=1; b=2");
  EXPECT_EQ(r.request().header("x-two"), "1") << "the first of two";
  // A missing header reads as an empty string.
  EXPECT_EQ(r.request().header("origin"), "");
  r.reset();
  r.feed("GET /next HTTP/1.1\r\n\r\n");
  ASSERT_EQ(r.state(), State::Complete);
  EXPECT_EQ(r.request().query, "");
  EXPECT_TRUE(r.request().headers.empty());
}

TEST(HttpRequestReader, RefusesWhatIsNotARequestItCanReadSafely) {
  // Small limits let short texts cross them. Chunks of 8 and 9 bytes each fit in 16 but total 17,
  // so the second size line is refused before its data arrives. Four added headers plus Host make
  // five, one over the limit.
  HttpLimits small;
  small.maxBodyBytes = 16;
  small.maxHeadBytes = 256;
  small.maxHeaders = 4;
  struct Case {
    const char* name;
    std::string text;
    int status;
  } cases[] = {
      {"declared body over the limit", kPost + "Content-Length: 17\r\n\r\n", 413},
      {"huge declared body", kPost + "Content-Length: 1073741824\r\n\r\n", 413},
      {"chunks over the limit", kPost + "Transfer-Encoding: chunked\r\n\r\n8\r\n12345678\r\n9\r\n", 413},
      {"one huge chunk", kPost + "Transfer-Encoding: chunked\r\n\r\n40000000\r\n", 413},
      {"head over the limit", kPost + "X: " + std::string(300, 'a') + "\r\n\r\n", 431},
      {"too many headers", kPost + "A: 1\r\nB: 1\r\nC: 1\r\nD: 1\r\n\r\n", 431},
      {"trailers over the limit", kPost + "Transfer-Encoding: chunked\r\n\r\n0\r\nT: " + std::string(300, 'a') + "\r\n\r\n",
       431},
      {"length and chunked", kPost + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n", 400},
      {"two lengths", kPost + "Content-Length: 3\r\nContent-Length: 3\r\n\r\n", 400},
      {"length not a number", kPost + "Content-Length: +3\r\n\r\n", 400},
      {"other coding", kPost + "Transfer-Encoding: gzip, chunked\r\n\r\n", 501},
      {"chunk size not hex", kPost + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
      {"chunk longer than its size", kPost + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n", 400},
      {"chunk size line too long", kPost + "Transfer-Encoding: chunked\r\n\r\n1;" + std::string(2000, 'x') + "\r\n", 400},
      {"bare LF", "POST / HTTP/1.1\nHost: h\r\n\r\n", 400},
      {"folded header", kPost + "X: a\r\n b\r\n\r\n", 400},
      {"space before colon", kPost + "Content-Length : 3\r\n\r\n", 400},
      {"not a path", "POST http://x/ HTTP/1.1\r\n\r\n", 400},
      {"three words missing", "POST /\r\n\r\n", 400},
      {"HTTP/2", "POST / HTTP/2.0\r\n\r\n", 505},
      {"unknown expectation", kPost + "Expect: something\r\n\r\n", 417},
      {"bare CR in a chunk extension", kPost + "Transfer-Encoding: chunked\r\n\r\n1;a\rb\r\nx\r\n0\r\n\r\n", 400},
      {"NUL in a header value", kPost + std::string("X: a\0b\r\n\r\n", 10), 400},
      {"NUL in a trailer", kPost + "Transfer-Encoding: chunked\r\n\r\n0\r\nT: " + std::string(1, '\0') + "\r\n\r\n", 400},
      {"bare CR in a header value", kPost + "X: a\rb\r\n\r\n", 400},
      {"endless empty lines first", std::string(10, '\n') + kPost + "\r\n", 400},
  };
  // The texts with an embedded NUL are built with an explicit length or count, since a plain
  // literal would be cut at the NUL.
  for (const Case& c : cases)
    for (bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (byteByByte ? " byte by byte" : " whole"));
      Outcome o = read(c.text, byteByByte, small);
      EXPECT_EQ(o.state, State::Invalid);
      EXPECT_EQ(o.status, c.status);
    }
}

// A head that ends within the four bytes past its limit is read (or refused for what it says) the
// same whether it comes whole or in pieces (found by the HTTP request target: whole it was read,
// byte by byte refused as too large).
TEST(HttpRequestReader, AHeadAtItsLimitReadsTheSameHoweverItArrives) {
  HttpLimits small;
  // The limit leaves out the closing CR LF CR LF: 18 bytes of request line and 6 of "X: 123" make
  // exactly 24.
  small.maxHeadBytes = 24;
  const std::string atLimit = "POST /a HTTP/1.1\r\nX: 123\r\n\r\n";  // 24 + 4 bytes
  // Its first CR LF CR LF comes at the very end, after 22 bytes, so the head fits and must be
  // refused for its content with 400, not for its size with 431.
  const std::string badAtLimit = "\x9c\x9c\x9c\x65\xff\xff\xff\xff\xff\xff\xff\x1d\r\n\r\r\r\n\x1d\r\n\r\r\n\r\n";
  // One byte longer than the limit allows, 25 before the closing blank line.
  const std::string overLimit = "POST /a HTTP/1.1\r\nX: 1234\r\n\r\n";
  for (bool byteByByte : {false, true}) {
    SCOPED_TRACE(byteByByte ? "byte by byte" : "whole");
    Outcome o = read(atLimit, byteByByte, small);
    EXPECT_EQ(o.state, State::Complete);
    EXPECT_EQ(o.used, atLimit.size());
    EXPECT_EQ(read(badAtLimit, byteByByte, small).status, 400);
    EXPECT_EQ(read(overLimit, byteByByte, small).status, 431);
  }
}

TEST(HttpRequestReader, AsksForContinueOnlyWhenABodyIsWanted) {
  HttpRequestReader r;
  r.feed(kPost + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\n");
  EXPECT_TRUE(r.takeContinue());
  // Taking the signal clears it, so the interim reply is sent once per request.
  EXPECT_FALSE(r.takeContinue());
  r.feed("ok");
  EXPECT_EQ(r.state(), State::Complete);

  r.reset();
  // With no body to wait for, the request completes at once and there is nothing to ask the client
  // for.
  r.feed(kPost + "Expect: 100-continue\r\nContent-Length: 0\r\n\r\n");
  EXPECT_EQ(r.state(), State::Complete);
  EXPECT_FALSE(r.takeContinue());

  // Refused before the body: the client need not send it.
  r.reset();
  r.feed(kPost + "Expect: 100-continue\r\nContent-Length: 999999\r\n\r\n");
  EXPECT_EQ(r.state(), State::Invalid);
  EXPECT_FALSE(r.takeContinue());
}

}  // namespace
