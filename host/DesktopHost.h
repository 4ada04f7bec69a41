#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bridge/Host.h"
#include "engine/Random.h"
#include "host/DesktopServices.h"
#include "host/GuestAccount.h"
#include "host/HostLog.h"
#include "host/HostOptions.h"
#include "host/HostScreens.h"
#include "host/NetworkWatch.h"
#include "host/NoticeSetting.h"

// The host application on a Linux desktop. Ads are the host's own screens (HostScreens), login
// is a local guest account, sharing copies the invite code to the clipboard, the store page and
// feedback address open in the desktop's URL handler, and every call and answer is appended to
// host.jsonl in the data folder.
class DesktopHost : public Host {
 public:
  DesktopHost(engine::Engine& engine, HostOptions options,
              std::unique_ptr<DesktopServices> services = sdlDesktopServices());

  void call(const std::string& method, const std::string& argument) override;
  bool networkReachable() const override { return network_.reachable(); }

  HostScreens& screens() { return screens_; }
  const HostOptions& options() const { return options_; }
  NetworkWatch& network() { return network_; }

 private:
  void reply(const std::string& callback, const std::string& payload);
  void openConfigured(const std::string& url, const char* what);
  void showVideo();
  void videoWatched();
  void download(const std::string& payload);

  HostOptions options_;
  // The host's own draws, apart from the game's source, so that its answers do not move the
  // game's random numbers.
  engine::Random videoDraws_;
  std::unique_ptr<DesktopServices> services_;
  HostLog log_;
  NetworkWatch network_;
  NoticeSetting notice_;
  HostScreens screens_;
  std::optional<GuestAccount> account_;  // made at the first login
  std::map<std::string, std::function<void(const std::string&)>> methods_;
};
