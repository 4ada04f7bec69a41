#pragma once
#include <functional>
#include <optional>
#include <string>

// The desktop's language as the host reports it: the locale of messages (LC_ALL, then
// LC_MESSAGES, then LANG) without its encoding or modifier, such as "pt_BR" or "en_US";
// "en" for the C/POSIX locale or none.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
std::string deviceLanguage(const EnvLookup& env);
std::string deviceLanguage();
