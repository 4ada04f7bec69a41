/*
 * Builds the frame and the small pieces the console's pages are made of: escaped text, amounts,
 * times, the hidden csrf field and the style sheet. consolePage escapes the title, the flash line
 * and the operator's name itself but takes the body as finished HTML, so whoever builds a body
 * must have put its values through esc.
 */
#include "server/console/ConsoleHtml.h"

#include <ctime>

// One pass over the characters, so the & of an entity just written is not escaped again: a<b
// becomes a&lt;b. Both kinds of quotes are replaced, so the result also fits inside a quoted
// attribute. Bytes of UTF-8 sequences pass unchanged.
std::string esc(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string money(int64_t cents) {
  const bool negative = cents < 0;
  // Negating as unsigned also works for the lowest int64_t, whose positive counterpart does not
  // fit the type. For -5 cents v is 5, the fraction "5" is padded to "05", and the result is
  // "-0.05".
  const uint64_t v = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
  std::string frac = std::to_string(v % 100);
  if (frac.size() < 2) frac = "0" + frac;
  return (negative ? "-" : "") + std::to_string(v / 100) + "." + frac;
}

std::string utcTime(int64_t ms) {
  if (ms == 0) return "";
  // Part seconds are dropped: 1999 ms shows as second 1. A year too large for gmtime_r falls back
  // to the bare number.
  const std::time_t t = std::time_t(ms / 1000);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return std::to_string(ms);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buf;
}

std::string csrfField(std::string_view csrf) {
  return "<input type=\"hidden\" name=\"csrf\" value=\"" + esc(csrf) + "\">";
}

std::string consolePage(std::string_view title, std::string_view operatorName, std::string_view csrf,
                        std::string_view flash, std::string_view body) {
  std::string p =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + esc(title) +
      " · Pellaro console</title><link rel=\"stylesheet\" href=\"/console.css\"></head><body>\n<header><b>Pellaro "
      "console</b>";
  // An empty name means nobody is signed in: no navigation and no sign-out form.
  if (!operatorName.empty()) {
    p += "<nav><a href=\"/\">Payouts</a><a href=\"/accounts\">Accounts</a><a href=\"/tiers\">Tiers</a><a "
         "href=\"/games\">Games</a><a href=\"/settings\">Settings</a><a href=\"/push\">Push list</a><a "
         "href=\"/clock\">Clock</a><a href=\"/audit\">Audit log</a></nav><form class=\"out\" method=\"post\" "
         "action=\"/logout\">" +
         csrfField(csrf) + "<span>" + esc(operatorName) + "</span> <button>Sign out</button></form>";
  }
  p += "</header>\n<main><h1>" + esc(title) + "</h1>\n";
  if (!flash.empty()) p += "<p class=\"flash\">" + esc(flash) + "</p>\n";
  p += body;
  p += "</main></body></html>\n";
  return p;
}

const std::string& consoleCss() {
  // Built at the first call and kept for the rest of the program, so the reference stays valid.
  // The status- classes match the names ConsolePages makes from a request's status.
  static const std::string css = R"CSS(
body { font: 14px/1.4 system-ui, sans-serif; margin: 0; color: #1d2430; background: #f4f6f9; }
header { display: flex; align-items: center; gap: 1.5em; background: #22324a; color: #fff; padding: .6em 1.2em; }
header nav a { color: #cfe0ff; margin-right: 1em; text-decoration: none; }
header nav a:hover { text-decoration: underline; }
header form.out { margin-left: auto; }
main { padding: 1em 1.5em; }
h1 { font-size: 1.4em; margin: .2em 0 .8em; }
h2 { font-size: 1.1em; margin: 1.4em 0 .5em; }
table { border-collapse: collapse; background: #fff; margin-bottom: 1em; }
th, td { border: 1px solid #d5dbe4; padding: .35em .6em; text-align: left; vertical-align: top; }
th { background: #e8edf4; }
td.num { text-align: right; font-variant-numeric: tabular-nums; }
.flash { background: #fff6d6; border: 1px solid #e6c44d; padding: .5em .8em; display: inline-block; }
.status-paid { color: #1c7a32; font-weight: bold; }
.status-refused { color: #a12a2a; font-weight: bold; }
.status-filed { color: #8a6100; font-weight: bold; }
form.inline { display: inline-flex; gap: .3em; margin: .1em 0; }
input[type=text], input[type=password], input[type=number] { padding: .25em .4em; border: 1px solid #aab4c3; border-radius: 3px; }
button { padding: .25em .8em; border: 1px solid #5a6b85; border-radius: 3px; background: #fff; cursor: pointer; }
button.pay { border-color: #1c7a32; color: #1c7a32; }
button.refuse { border-color: #a12a2a; color: #a12a2a; }
pre { background: #fff; border: 1px solid #d5dbe4; padding: .6em; max-width: 60em; overflow: auto; }
.login { max-width: 22em; background: #fff; border: 1px solid #d5dbe4; padding: 1em 1.4em; }
.login label { display: block; margin: .6em 0 .2em; }
.login input { width: 100%; box-sizing: border-box; }
.login button { margin-top: 1em; }
)CSS";
  return css;
}
