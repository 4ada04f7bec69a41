#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The console's pages are built from text; every value from the database or the request goes
// through esc(), so a name or an address written as HTML shows as its characters.
std::string esc(std::string_view text);
// Cents as "12.34".
std::string money(int64_t cents);
// Milliseconds since 1970 as "2027-01-04 05:06:07 UTC"; "" for 0.
std::string utcTime(int64_t ms);

// A whole page: the navigation (when signed in), the flash line, the body.
std::string consolePage(std::string_view title, std::string_view operatorName, std::string_view csrf,
                        std::string_view flash, std::string_view body);
// The hidden field every form carries.
std::string csrfField(std::string_view csrf);
// The style sheet at /console.css.
const std::string& consoleCss();
