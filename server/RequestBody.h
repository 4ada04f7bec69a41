#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/Reply.h"

// A request body field that is missing, of the wrong type or out of its range.
class BadRequest : public std::runtime_error {
 public:
  explicit BadRequest(const std::string& what, int code = ReplyCode::BadField)
      : std::runtime_error(what), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// Typed reads of a request body; every fault names the key.
class RequestBody {
 public:
  // What a text may hold besides its length limit.
  enum class Chars {
    Printable,  // no control characters
    Signed,     // part of the signed text: also no "&" or "="
  };

  // Throws BadRequest when the text is not a JSON object.
  static RequestBody parse(std::string_view text);

  std::string text(const char* key, std::size_t maxBytes, Chars chars = Chars::Printable) const;
  int64_t integer(const char* key, int64_t min, int64_t max) const;
  // Whether the key is there (and not null), for the keys a request may leave out.
  bool has(const char* key) const;

 private:
  explicit RequestBody(nlohmann::json j) : j_(std::move(j)) {}
  const nlohmann::json& member(const char* key) const;
  nlohmann::json j_;
};
