#pragma once
// One operator's browser as far as the console's tests need it: the cookies the console set,
// the form token of the last page, and posts of form fields.
#include <httplib.h>

#include <map>
#include <string>

#include "server/console/FormFields.h"

class ConsoleClient {
 public:
  explicit ConsoleClient(int port) : http_("127.0.0.1", port) {}

  // The sign-in form, then its post; answers the post's status (303 when signed in).
  int signIn(const std::string& name, const std::string& password) {
    get("/login");
    const httplib::Result r = post("/login", {{"name", name}, {"password", password}});
    return r ? r->status : 0;
  }

  httplib::Result get(const std::string& path) {
    httplib::Result r = http_.Get(path, cookieHeader());
    take(r);
    return r;
  }

  // Posts fields with the last page's token unless fields name one; extra headers go along.
  httplib::Result post(const std::string& path, std::map<std::string, std::string> fields,
                       httplib::Headers extra = {}, bool withCookies = true) {
    if (!fields.count("csrf")) fields["csrf"] = csrf;
    std::string body;
    for (const auto& [k, v] : fields) body += (body.empty() ? "" : "&") + urlEncode(k) + "=" + urlEncode(v);
    httplib::Headers headers = withCookies ? cookieHeader() : httplib::Headers{};
    headers.insert(extra.begin(), extra.end());
    httplib::Result r = http_.Post(path, headers, body, "application/x-www-form-urlencoded");
    take(r);
    return r;
  }

  std::map<std::string, std::string> cookies;
  std::string csrf;               // the token of the last page that had a form
  std::vector<std::string> setCookies;  // the Set-Cookie lines of the last answer

 private:
  httplib::Headers cookieHeader() const {
    std::string line;
    for (const auto& [k, v] : cookies) line += (line.empty() ? "" : "; ") + k + "=" + v;
    return line.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", line}};
  }
  void take(const httplib::Result& r) {
    setCookies.clear();
    if (!r) return;
    for (const auto& [name, value] : r->headers) {
      if (name != "Set-Cookie") continue;
      setCookies.push_back(value);
      const std::string pair = value.substr(0, value.find(';'));
      const std::string k = pair.substr(0, pair.find('=')), v = pair.substr(pair.find('=') + 1);
      if (value.find("Max-Age=0") != std::string::npos) cookies.erase(k);
      else cookies[k] = v;
    }
    const std::string marker = "name=\"csrf\" value=\"";
    if (const auto at = r->body.find(marker); at != std::string::npos)
      csrf = r->body.substr(at + marker.size(), r->body.find('"', at + marker.size()) - at - marker.size());
  }
  httplib::Client http_;
};
