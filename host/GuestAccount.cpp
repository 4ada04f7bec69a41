/*
 * Makes, keeps and reports a local guest identity. loadOrCreate() takes the ids from the JSON file
 * if they pass validId(), else draws new ones with randomText() and stores them through keep();
 * loginAnswer() wraps them in the JSON sent at login. The nickname is not stored but asked of the
 * system on each load, so a changed desktop name shows at the next start.
 */
#include "host/GuestAccount.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>

#include "core/Names.h"

namespace {

using nlohmann::ordered_json;

// Both bounds of the distribution are inclusive, hence size() - 1. `alphabet` must not be empty,
// or that subtraction wraps to a huge index.
std::string randomText(std::size_t length, std::string_view alphabet) {
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out += alphabet[pick(device)];
  return out;
}

bool validId(const std::string& s, std::size_t length, std::string_view alphabet) {
  return s.size() == length && s.find_first_not_of(alphabet) == std::string::npos;
}

constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kInviteAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

// The text goes to a temporary file beside the target, which is then renamed over it, so a failed
// write leaves the old file as it was. The inner block closes the stream before the rename.
bool writeAtomically(const std::filesystem::path& file, const std::string& text) {
  auto temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

void keep(const std::filesystem::path& file, const GuestAccount& account) {
  ordered_json stored = {{"openid", account.openid}, {"invite_code", account.inviteCode}, {"secret", account.secret}};
  if (!writeAtomically(file, stored.dump()))
    spdlog::error("cannot keep the guest account in {}; it lasts for this run only", file.string());
}

}  // namespace

std::string desktopUserName() {
  std::vector<char> buffer(16384);
  passwd pw{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found) {
    std::string gecos = found->pw_gecos ? found->pw_gecos : "";
    // Keeps the part before the first comma: "Guest User,Room 4" gives "Guest User". Without a
    // comma find() returns npos and substr() keeps it all.
    gecos = gecos.substr(0, gecos.find(','));
    if (!gecos.empty()) return gecos;
    if (found->pw_name && *found->pw_name) return found->pw_name;
  }
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "Player";
}

GuestAccount GuestAccount::loadOrCreate(const std::filesystem::path& dataDir) {
  const auto file = dataDir / fileName();
  GuestAccount account;
  account.nickName = desktopUserName();

  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = ordered_json::parse(text, nullptr, false);
    // value() throws on anything but an object, so is_object() has to come first; a missing key
    // yields null, which fails is_string().
    if (json.is_object() && json.value("openid", ordered_json()).is_string() &&
        json.value("invite_code", ordered_json()).is_string()) {
      account.openid = json["openid"].get<std::string>();
      account.inviteCode = json["invite_code"].get<std::string>();
      account.secret = json.value("secret", ordered_json()).is_string() ? json["secret"].get<std::string>() : "";
      if (validId(account.openid, 32, kHex) && validId(account.inviteCode, 6, kInviteAlphabet)) {
        // A file from before the server's logins gets its secret now.
        if (!validId(account.secret, 32, kHex)) {
          account.secret = randomText(32, kHex);
          keep(file, account);
        }
        return account;
      }
    }
    auto aside = file;
    aside += ".unreadable";
    std::filesystem::rename(file, aside, ec);
    spdlog::error("the guest account file {} is unreadable; it is kept as {} and a new account is made",
                  file.string(), aside.string());
  }

  // All three are drawn afresh, overwriting whatever a refused file left in `account`.
  account.openid = randomText(32, kHex);
  account.inviteCode = randomText(6, kInviteAlphabet);
  account.secret = randomText(32, kHex);
  std::filesystem::create_directories(dataDir, ec);
  keep(file, account);
  return account;
}

std::string GuestAccount::loginAnswer() const {
  namespace field = names::host::field;
  ordered_json info = {
      {field::kOpenid, openid}, {field::kInviteCode, inviteCode}, {field::kHeadUrl, ""}, {field::kNickname, nickName}};
  ordered_json login = {{field::kLoginKind, "guest"}, {field::kLoginId, openid}, {field::kLoginSecret, secret}};
  ordered_json answer = {
      {field::kCode, 0}, {field::kMsg, "ok"}, {field::kData, {{field::kUserInfo, info}, {field::kLogin, login}}}};
  // The nickname comes from the system and may not be valid UTF-8, on which a plain dump() would
  // throw; bad bytes are replaced instead.
  return answer.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
