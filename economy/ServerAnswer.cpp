/*
 * Turns the raw text of an answer into an envelope or a sentence saying why it is refused; size
 * and depth are checked before the parse, so an oversized text never becomes a JSON tree.
 */
#include "economy/ServerAnswer.h"

#include <cstdint>

#include "core/JsonDepth.h"
#include "core/Names.h"

namespace field = names::wire::field;

std::variant<ServerAnswer, std::string> readServerAnswer(std::string_view text) {
  if (text.empty()) return std::string("the answer is empty");
  if (text.size() > kMaxServerAnswerBytes)
    return "the answer is larger than " + std::to_string(kMaxServerAnswerBytes) + " bytes";
  if (!jsonDepthWithin(text, kMaxServerAnswerDepth))
    return "the answer nests deeper than " + std::to_string(kMaxServerAnswerDepth) + " levels";
  // With exceptions turned off by the false, malformed text comes back as a discarded value
  // instead of throwing.
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded()) return std::string("the answer is not JSON");
  if (!answer.is_object()) return std::string("the answer is not a JSON object");
  ServerAnswer out;
  const auto code = answer.find(field::kCode);
  // A code of 0.0 or "0" is refused too; otherwise the default 0 in out would pass for success.
  if (code == answer.end() || !code->is_number_integer()) return std::string("the answer has no whole-number \"code\"");
  // An unsigned code beyond 63 bits is no success either.
  out.code = code->is_number_unsigned() && code->get<uint64_t>() > uint64_t(INT64_MAX) ? -1 : code->get<int64_t>();
  // "msg" is only ever shown: one that is not a text reads as none.
  if (const auto msg = answer.find(field::kMsg); msg != answer.end() && msg->is_string())
    out.msg = msg->get<std::string>();
  // A null "data" counts as missing, so out.data stays null.
  if (const auto data = answer.find(field::kData); data != answer.end() && !data->is_null()) {
    if (!data->is_object()) return std::string("the answer's \"data\" is not an object");
    out.data = *data;
  }
  return out;
}
