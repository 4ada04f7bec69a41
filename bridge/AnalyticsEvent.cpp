/*
 * Writes one analytics event as JSON text, both members stored as strings.
 */
#include "bridge/AnalyticsEvent.h"

#include "core/Names.h"
#include "core/RecordJson.h"

std::string AnalyticsEvent::toJson() const {
  RecordJson json;
  json[names::host::field::kEventId] = evenid;
  json[names::host::field::kEventValue] = value;
  return dumpRecord(json);
}
