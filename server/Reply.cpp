/*
 * The three factories build their answers through one helper, so success, refusal and fault share
 * a body shape and differ in status and code.
 */
#include "server/Reply.h"

#include "core/Names.h"

namespace {

namespace field = names::wire::field;


nlohmann::ordered_json envelope(int code, std::string msg, nlohmann::ordered_json data) {
  nlohmann::ordered_json body;
  body[field::kCode] = code;
  body[field::kMsg] = std::move(msg);
  // Null data leaves the key out altogether, while an empty object or array is still written.
  if (!data.is_null()) body[field::kData] = std::move(data);
  return body;
}

}  // namespace

Reply Reply::ok(nlohmann::ordered_json data) { return {200, envelope(0, "success", std::move(data))}; }

Reply Reply::refuse(int code, std::string msg, nlohmann::ordered_json data) {
  return {200, envelope(code, std::move(msg), std::move(data))};
}

Reply Reply::bad(int status, int code, std::string msg) { return {status, envelope(code, std::move(msg), nullptr)}; }
