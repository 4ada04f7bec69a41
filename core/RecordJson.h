#pragma once
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

// Stored records are compact JSON with a fixed key order.
using RecordJson = nlohmann::ordered_json;

// A stored record whose JSON has the wrong shape (wrong types, numbers out of range).
class RecordShapeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Member readers: a missing or null key gives the default; a value of the wrong type or out of
// range throws RecordShapeError.
int recordInt(const RecordJson& object, const char* key, int def = 0);
float recordFloat(const RecordJson& object, const char* key, float def = 0.f);
std::string recordText(const RecordJson& object, const char* key, const std::string& def = {});
// A whole-number reading of a float field: nearest second, halves to the even neighbour.
int recordRoundedInt(const RecordJson& object, const char* key, int def = 0);
// The member, or nullptr when missing or null.
const RecordJson* recordMember(const RecordJson& object, const char* key);

// Value readers for array elements and nested parts; `what` names the value in a shape error.
int recordIntValue(const RecordJson& value, const char* what);
int recordRoundedIntValue(const RecordJson& value, const char* what);
float recordFloatValue(const RecordJson& value, const char* what);
std::string recordTextValue(const RecordJson& value, const char* what);
const RecordJson& recordObject(const RecordJson& value, const char* what);
const RecordJson& recordArray(const RecordJson& value, const char* what);

// A float as the JSON number of its shortest decimal form (1.005f is written 1.005).
RecordJson jsonFloat(float value);

// Compact text; invalid UTF-8 in texts is replaced rather than failing the write.
std::string dumpRecord(const RecordJson& record);
