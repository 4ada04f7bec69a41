#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/RecordJson.h"
#include "engine/Resources.h"

// A packaged table: a JSON array of objects, one row each, in file order. A missing or bad
// file gives an empty table and a "DataError! Path: " line naming it.
template <class Row>
std::vector<Row> loadJsonTable(const engine::Resources& resources, const std::string& path,
                               const std::function<Row(const RecordJson&)>& makeRow) {
  auto text = resources.loadText(path);
  if (!text) {
    spdlog::error("DataError! Path: {}", path);
    return {};
  }
  std::vector<Row> rows;
  try {
    RecordJson table = RecordJson::parse(*text);
    for (const auto& element : recordArray(table, path.c_str()))
      rows.push_back(makeRow(recordObject(element, "row")));
  } catch (const RecordJson::parse_error& e) {
    spdlog::error("DataError! Path: {} (not valid JSON near byte {})", path, e.byte);
    return {};
  } catch (const std::exception& e) {
    spdlog::error("DataError! Path: {} (row {}: {})", path, rows.size(), e.what());
    return {};
  }
  return rows;
}
