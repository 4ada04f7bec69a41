#pragma once
#include <string>

#include "core/Texts.h"
#include "economy/UserRecord.h"

// The name a player reads for an account: the stored guest placeholder is the tables' word in the
// player's language, anyone's own name is shown as it is.
inline std::string shownName(const Texts& texts, const AccountInfo& account) {
  return account.nickName == AccountInfo{}.nickName ? texts.inLanguage(account.nickName) : account.nickName;
}
