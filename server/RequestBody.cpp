/*
 * Turns the text of a request into a JSON object and reads its fields with checks on type, length
 * and range. parse is the way in; text and integer then fetch through member, which refuses an
 * absent or null key, so an optional key is tested with has first. Faults leave as BadRequest.
 */
#include "server/RequestBody.h"

#include <algorithm>

#include "core/CashSignature.h"

namespace {

std::string quoted(const char* key) { return std::string("\"") + key + "\""; }

}  // namespace

RequestBody RequestBody::parse(std::string_view text) {
  // The false turns the library's exceptions off: broken text comes back as a discarded value and
  // is refused in the next step.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw BadRequest("the body is not JSON", ReplyCode::NotJson);
  if (!j.is_object()) throw BadRequest("the body must be a JSON object", ReplyCode::NotJson);
  return RequestBody(std::move(j));
}

const nlohmann::json& RequestBody::member(const char* key) const {
  auto it = j_.find(key);
  if (it == j_.end() || it->is_null()) throw BadRequest("missing key " + quoted(key));
  return *it;
}

std::string RequestBody::text(const char* key, std::size_t maxBytes, Chars chars) const {
  const nlohmann::json& v = member(key);
  if (!v.is_string()) throw BadRequest(quoted(key) + " must be a text");
  const auto& s = v.get_ref<const std::string&>();
  if (s.size() > maxBytes) throw BadRequest(quoted(key) + " is longer than " + std::to_string(maxBytes) + " bytes");
  if (chars == Chars::Signed && !CashSignature::fieldFits(s))
    throw BadRequest(quoted(key) + " must not hold \"&\", \"=\" or control characters");
  // Compared as unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and get
  // refused as control characters.
  if (std::any_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
    throw BadRequest(quoted(key) + " must not hold control characters");
  return s;
}

bool RequestBody::has(const char* key) const {
  auto it = j_.find(key);
  return it != j_.end() && !it->is_null();
}

int64_t RequestBody::integer(const char* key, int64_t min, int64_t max) const {
  const nlohmann::json& v = member(key);
  if (!v.is_number_integer()) throw BadRequest(quoted(key) + " must be a whole number");
  // Must come before the signed read, which would wrap: 18446744073709551615 would become -1 and
  // pass a range that holds -1.
  if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))
    throw BadRequest(quoted(key) + " must be from " + std::to_string(min) + " to " + std::to_string(max));
  const int64_t n = v.get<int64_t>();
  if (n < min || n > max)
    throw BadRequest(quoted(key) + " must be from " + std::to_string(min) + " to " + std::to_string(max));
  return n;
}
