#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/Sql.h"

// The tables a schema script creates ("CREATE TABLE [IF NOT EXISTS] name"), in order.
std::vector<std::string> tablesCreatedBy(std::string_view script);

// Throws StoreError, naming them, when the database holds tables that none of the schema's steps
// creates: it belongs to another program, and writing the schema into it would break both.
void refuseForeignTables(SqlEngine& engine, SqlTx& tx, std::span<const std::string_view> steps);
