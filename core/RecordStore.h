#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/RecordJson.h"
#include "core/RecordLayout.h"
#include "engine/Prefs.h"

// What a stored entry gives as a record: the record (its JSON handed to `parse`), nothing to read
// (no entry, or an empty text: the caller starts from its defaults), or a fault: a text that is
// not JSON or that `parse` refuses (RecordShapeError, a JSON type error), an integer or a real
// where a JSON text belongs, an unreadable row. Pure: reads nothing but its arguments.
struct RecordReading {
  enum class Outcome { Read, Absent, Unreadable };
  Outcome outcome = Outcome::Absent;
  std::string fault;  // why it is unreadable
};
RecordReading readRecord(const engine::Prefs::Stored& stored, const std::function<void(const RecordJson&)>& parse);

// Reads the record stored under `key` and hands its JSON to `parse`. Returns false when the
// caller must start from its defaults and write them. An entry that cannot be read as the
// record is first moved aside as it is (Prefs::keepAside: key + "_unreadable", "_2", …) with an
// error in the log, so a damaged record never stops the game and is never silently lost.
bool readStoredRecord(engine::Prefs& prefs, const std::string& key,
                      const std::function<void(const RecordJson&)>& parse);

// A stored whole number: an integer, or a real with no fraction inside 32 bits (logged). Pure.
struct IntReading {
  std::optional<int> value;  // none: absent, or unreadable when `fault` says why
  std::string fault;
  bool fromReal = false;
};
IntReading readInt(const engine::Prefs::Stored& stored);

// The whole number stored under `key`, or nullopt when there is none. A whole real is read and
// stored again as an integer; anything else (a fraction, beyond 32 bits, a text, an unreadable
// row) is moved aside as it is with an error in the log, and reads as none.
std::optional<int> readStoredInt(engine::Prefs& prefs, const std::string& key);

// One record of the preference store, live. load() reads it by readStoredRecord: an absent or
// empty entry gives the format's defaults, written at once; an unreadable one is kept aside and
// the defaults are used. save() writes the whole record as compact JSON; before a load it
// writes nothing.
template <class T>
class RecordStore {
 public:
  explicit RecordStore(const RecordFormat<T>& format) : format_(format), record_(format.defaults) {}

  // True when a stored record was read; false when the defaults were taken (and written).
  bool load(engine::Prefs& prefs) {
    if (read(prefs)) return true;
    save();
    return false;
  }
  // As load, but the defaults are not written: for stores that write a record of their own then.
  bool read(engine::Prefs& prefs) {
    prefs_ = &prefs;
    if (readStoredRecord(prefs, format_.key, [this](const RecordJson& json) { record_ = format_.read(json); }))
      return true;
    record_ = format_.defaults;
    return false;
  }
  void save() const {
    if (prefs_) prefs_->setString(format_.key, text());
  }
  std::string text() const { return format_.text(record_); }

  T& record() { return record_; }
  const T& record() const { return record_; }
  const RecordFormat<T>& format() const { return format_; }
  engine::Prefs* prefs() const { return prefs_; }
  bool loaded() const { return prefs_ != nullptr; }

 private:
  const RecordFormat<T>& format_;
  T record_;
  engine::Prefs* prefs_ = nullptr;
};
