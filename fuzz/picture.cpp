// A picture from the network: decoded within its size limit, or refused; never a picture of
// another size than its header declared.
#include "engine/render/Bitmap.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kMaxSide = 256;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto b = engine::Bitmap::decode(bytes, kMaxSide)) {
    FUZZ_CHECK(b->width() > 0 && b->width() <= kMaxSide && b->height() > 0 && b->height() <= kMaxSide,
               std::to_string(b->width()) + "x" + std::to_string(b->height()));
    FUZZ_CHECK(b->bytes().size() == size_t(b->width()) * size_t(b->height()) * 4, "pixel bytes");
  }
  return 0;
}
