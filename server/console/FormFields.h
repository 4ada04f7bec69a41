#pragma once
#include <map>
#include <string>
#include <string_view>

// The fields of an application/x-www-form-urlencoded body or query; for a name given twice,
// the first. Bytes that do not decode (a lone '%') are kept as sent.
std::map<std::string, std::string> formFields(std::string_view text);
// name=value pairs of a Cookie header.
std::map<std::string, std::string> cookies(std::string_view header);
// For links: every byte but the unreserved ones as %XX.
std::string urlEncode(std::string_view text);
