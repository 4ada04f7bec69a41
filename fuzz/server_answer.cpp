// The envelope of every game-server answer: read, or refused with a reason.
#include "economy/ServerAnswer.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto answer = readServerAnswer(text);
  if (const auto* read = std::get_if<ServerAnswer>(&answer))
    FUZZ_CHECK(read->data.is_object() || read->data.is_null(), std::string(text));
  else
    FUZZ_CHECK(!std::get<std::string>(answer).empty(), std::string(text));
  return 0;
}
