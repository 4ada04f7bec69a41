#include "core/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void shapeError(const char* what, const char* expected) {
  throw RecordShapeError(std::string("\"") + what + "\" must be " + expected);
}

double numberOf(const RecordJson& value, const char* what) {
  if (!value.is_number()) shapeError(what, "a number");
  double d = value.get<double>();
  // NaN would pass the later range checks, since comparisons with it are false.
  if (!std::isfinite(d)) shapeError(what, "a finite number");
  return d;
}

int toInt(double d, const char* what) {
  // Whole numbers of 32 bits; a decimal in an integer field is cut toward zero.
  d = std::trunc(d);
  // The check comes before the cast because converting an out-of-range double to int is undefined.
  // After the cut, 2147483647.9 still fits.
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    shapeError(what, "a 32-bit whole number");
  return static_cast<int>(d);
}

}  // namespace

const RecordJson* recordMember(const RecordJson& object, const char* key) {
  // On a value that is not an object, find returns end and every key would read as its default, so
  // check the container with recordObject first.
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

int recordIntValue(const RecordJson& value, const char* what) {
  if (value.is_number_integer()) {
    auto i = value.get<int64_t>();
    // Above the int64_t range an unsigned value turns negative in i: 18446744073709551615 would
    // pass as -1 without this test.
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
      shapeError(what, "a 32-bit whole number");
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      shapeError(what, "a 32-bit whole number");
    return static_cast<int>(i);
  }
  return toInt(numberOf(value, what), what);
}

int recordInt(const RecordJson& object, const char* key, int def) {
  const RecordJson* v = recordMember(object, key);
  return v ? recordIntValue(*v, key) : def;
}

int recordRoundedIntValue(const RecordJson& value, const char* what) {
  // nearbyint rounds halves to even in the default rounding mode.
  return toInt(std::nearbyint(numberOf(value, what)), what);
}

int recordRoundedInt(const RecordJson& object, const char* key, int def) {
  const RecordJson* v = recordMember(object, key);
  return v ? recordRoundedIntValue(*v, key) : def;
}

float recordFloatValue(const RecordJson& value, const char* what) {
  double d = numberOf(value, what);
  if (std::fabs(d) > std::numeric_limits<float>::max()) shapeError(what, "within float range");
  return static_cast<float>(d);
}

float recordFloat(const RecordJson& object, const char* key, float def) {
  const RecordJson* v = recordMember(object, key);
  return v ? recordFloatValue(*v, key) : def;
}

std::string recordTextValue(const RecordJson& value, const char* what) {
  if (!value.is_string()) shapeError(what, "a text");
  return value.get<std::string>();
}

std::string recordText(const RecordJson& object, const char* key, const std::string& def) {
  const RecordJson* v = recordMember(object, key);
  return v ? recordTextValue(*v, key) : def;
}

const RecordJson& recordObject(const RecordJson& value, const char* what) {
  if (!value.is_object()) shapeError(what, "an object");
  return value;
}

const RecordJson& recordArray(const RecordJson& value, const char* what) {
  if (!value.is_array()) shapeError(what, "an array");
  return value;
}

RecordJson jsonFloat(float value) {
  // JSON has no form for infinity or NaN, and the library would write null.
  if (!std::isfinite(value)) return 0.0;
  char buffer[64];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // The double nearest to the float's shortest decimal prints as that decimal again.
  double nearest = 0.0;
  // Casting 0.1f straight to double would print 0.10000000149011612; going through the text "0.1"
  // prints 0.1.
  std::from_chars(buffer, written.ptr, nearest);
  return nearest;
}

std::string dumpRecord(const RecordJson& record) {
  // With the default strict handler, dump throws on invalid UTF-8.
  return record.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}
