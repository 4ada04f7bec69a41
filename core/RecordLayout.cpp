#include "core/RecordLayout.h"

RecordValue<int> intValue() {
  return {[](const RecordJson& json, const char* what, int& value) { value = recordIntValue(json, what); },
          [](const int& value) { return RecordJson(value); }};
}

RecordValue<float> floatValue() {
  return {[](const RecordJson& json, const char* what, float& value) { value = recordFloatValue(json, what); },
          [](const float& value) { return jsonFloat(value); }};
}

RecordValue<std::string> textValue() {
  return {[](const RecordJson& json, const char* what, std::string& value) { value = recordTextValue(json, what); },
          [](const std::string& value) { return RecordJson(value); }};
}

RecordValue<float> wholeSecondsValue() {
  return {[](const RecordJson& json, const char* what, float& value) {
            value = static_cast<float>(recordRoundedIntValue(json, what));
          },
          [](const float& value) { return jsonFloat(value); }};
}

RecordValue<int> boxedIntValue(const char* key) {
  return {[key](const RecordJson& json, const char* what, int& value) {
            value = recordInt(recordObject(json, what), key);
          },
          [key](const int& value) {
            RecordJson json = RecordJson::object();
            json[key] = value;
            return json;
          }};
}
