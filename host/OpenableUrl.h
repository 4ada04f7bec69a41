#pragma once
#include <string_view>

// Whether the host may hand `url` to the desktop's URL handler: an http or https address with a
// host, or a mailto address, in plain printable ASCII with no spaces, quotes or backslashes.
// Anything else (file:, javascript:, a program path, an option-like text) is never opened.
bool isOpenableUrl(std::string_view url);

// The same, limited to http and https (downloads).
bool isWebUrl(std::string_view url);
