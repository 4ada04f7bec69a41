#pragma once
#include <filesystem>
#include <string>

// The desktop's stand-in for a messaging account: a random openid and invite code made once and
// kept in the data folder, and the name of the user at the desktop.
struct GuestAccount {
  std::string openid;      // 32 lower-case hex digits
  std::string inviteCode;  // 6 letters and digits
  std::string nickName;
  std::string secret;  // 32 lower-case hex digits: what the server's login of this guest checks

  static constexpr const char* fileName() { return "host_account.json"; }

  // Reads the account kept in `dataDir`, or makes and keeps a new one. A file that cannot be
  // read is moved aside (".unreadable") rather than overwritten, and a new account is made.
  // Without a writable folder the account lasts for this run only.
  static GuestAccount loadOrCreate(const std::filesystem::path& dataDir);

  // The login answer: {"code":0,"msg":"ok","data":{"user_info":{...},"login":{"kind":"guest",...}}}.
  std::string loginAnswer() const;
};

// The desktop user's name: the full name of the account, else the login name, else "Player".
std::string desktopUserName();
