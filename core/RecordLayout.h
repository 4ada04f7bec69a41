#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/RecordJson.h"

// A stored record's layout as data: one table of (JSON key, member) that both reads the record
// and writes it, so every key is named once and the text written reads back to the same record.

// How a value of type V is read from its JSON and written back. `read` reads into a value that
// holds the defaults already; `what` names the value in a shape error. A wrong type or a number
// out of range throws RecordShapeError.
template <class V>
struct RecordValue {
  std::function<void(const RecordJson& json, const char* what, V& value)> read;
  std::function<RecordJson(const V& value)> write;
};

// The plain values, read as recordInt, recordFloat and recordText read them. A real is written
// in its shortest decimal form (jsonFloat).
RecordValue<int> intValue();
RecordValue<float> floatValue();
RecordValue<std::string> textValue();
// Seconds kept as a real but read to the nearest whole second (halves to the even one).
RecordValue<float> wholeSecondsValue();
// A whole number inside an object of its own, {"num": 3}; a missing or null key reads as 0.
RecordValue<int> boxedIntValue(const char* key);

// A list; a stored one replaces the defaults. One shorter than `atLeast` is filled up with
// default elements, for lists whose every index is used.
template <class E>
RecordValue<std::vector<E>> listValue(RecordValue<E> element, std::size_t atLeast = 0) {
  return {[element, atLeast](const RecordJson& json, const char* what, std::vector<E>& list) {
            recordArray(json, what);
            const std::string each = std::string(what) + "[]";
            list.clear();
            for (const RecordJson& stored : json) {
              E item{};
              element.read(stored, each.c_str(), item);
              list.push_back(std::move(item));
            }
            if (list.size() < atLeast) list.resize(atLeast);
          },
          [element](const std::vector<E>& list) {
            RecordJson json = RecordJson::array();
            for (const E& item : list) json.push_back(element.write(item));
            return json;
          }};
}

// The value of a member type that needs no table of its own.
template <class M>
RecordValue<M> defaultValue() {
  if constexpr (std::is_same_v<M, int>) return intValue();
  else if constexpr (std::is_same_v<M, float>) return floatValue();
  else if constexpr (std::is_same_v<M, std::string>) return textValue();
  else if constexpr (std::is_same_v<M, std::vector<int>>) return listValue(intValue());
  else static_assert(sizeof(M) == 0, "this member needs its RecordValue named in the field table");
}

// Counts by key, [{"key": k, "Value": n}, ...], in first-seen order: a key stored twice keeps
// its first place and its last count.
template <class K>
RecordValue<std::vector<std::pair<K, int>>> keyedCountsValue(const char* keyName, const char* countName) {
  using List = std::vector<std::pair<K, int>>;
  return {[keyName, countName](const RecordJson& json, const char* what, List& list) {
            recordArray(json, what);
            const std::string each = std::string(what) + "[]";
            list.clear();
            for (const RecordJson& stored : json) {
              recordObject(stored, each.c_str());
              K key{};
              if constexpr (std::is_same_v<K, int>) key = recordInt(stored, keyName);
              else key = recordText(stored, keyName);
              const int count = recordInt(stored, countName);
              auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == key; });
              if (it != list.end()) it->second = count;
              else list.emplace_back(std::move(key), count);
            }
          },
          [keyName, countName](const List& list) {
            RecordJson json = RecordJson::array();
            for (const auto& [key, count] : list) {
              RecordJson pair = RecordJson::object();
              pair[keyName] = key;
              pair[countName] = count;
              json.push_back(std::move(pair));
            }
            return json;
          }};
}

// What an object's JSON leaves out: the defaults stay, or, for records whose missing keys count
// as nothing done yet, the member reads as value-initialised (0, 0.0, an empty text or list).
enum class MissingKeys { KeepDefaults, ReadAsZero };

// One member of an object under its JSON key.
template <class T>
struct RecordField {
  template <class M>
  RecordField(const char* jsonKey, M T::*member, RecordValue<M> value = defaultValue<M>())
      : key(jsonKey),
        read([jsonKey, member, r = std::move(value.read)](const RecordJson& object, T& record, MissingKeys missing) {
          if (const RecordJson* stored = recordMember(object, jsonKey)) r(*stored, jsonKey, record.*member);
          else if (missing == MissingKeys::ReadAsZero) record.*member = M{};
        }),
        write([member, w = std::move(value.write)](const T& record) { return w(record.*member); }) {}

  const char* key;
  std::function<void(const RecordJson& object, T& record, MissingKeys missing)> read;
  std::function<RecordJson(const T& record)> write;
};

// An object written with its keys in table order.
template <class T>
RecordValue<T> objectValue(std::vector<RecordField<T>> fields, MissingKeys missing = MissingKeys::KeepDefaults) {
  auto table = std::make_shared<const std::vector<RecordField<T>>>(std::move(fields));
  return {[table, missing](const RecordJson& json, const char* what, T& record) {
            recordObject(json, what);
            for (const RecordField<T>& field : *table) field.read(json, record, missing);
          },
          [table](const T& record) {
            RecordJson json = RecordJson::object();
            for (const RecordField<T>& field : *table) json[field.key] = field.write(record);
            return json;
          }};
}

// A stored record: its preference key, its defaults (an absent entry gives them, and what a
// stored one leaves out keeps them) and its layout.
template <class T>
struct RecordFormat {
  std::string key;
  T defaults;
  RecordValue<T> layout;

  // The record of a stored JSON; throws RecordShapeError (or a JSON type error) for the wrong shape.
  T read(const RecordJson& json) const {
    T record = defaults;
    layout.read(json, key.c_str(), record);
    return record;
  }
  RecordJson json(const T& record) const { return layout.write(record); }
  std::string text(const T& record) const { return dumpRecord(json(record)); }
};
