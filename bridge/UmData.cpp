/*
 * Writes the event as compact JSON, evenid before value.
 */
#include "bridge/UmData.h"

#include "core/RecordJson.h"

std::string UmData::toJson() const {
  RecordJson json;
  json["evenid"] = evenid;
  json["value"] = value;
  return dumpRecord(json);
}
