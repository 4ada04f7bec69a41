#include "bridge/AnalyticsEvent.h"

#include "core/RecordJson.h"

std::string AnalyticsEvent::toJson() const {
  RecordJson json;
  json["evenid"] = evenid;
  json["value"] = value;
  return dumpRecord(json);
}
