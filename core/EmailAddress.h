#pragma once
#include <string>
#include <string_view>

// A plain e-mail address: one "@" with a local part of 1 to 64 bytes before it, a domain with a
// dot inside (not at either end, never two in a row) after it, and no spaces or control
// characters anywhere. The payout server takes only such addresses, and the wallet checks the
// same rule before it sends one.
bool plausibleEmail(std::string_view address);

// The address as payout requests are told apart by: in lower case, so "Ana@X.com" is "ana@x.com".
std::string emailKey(std::string_view address);
