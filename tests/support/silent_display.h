// A display number of its own in front of a real X server: the first client is passed through to
// the server byte for byte, and every later one is accepted and never answered, as by a server that
// hangs. For a program whose second connection (its guardian's) must meet a server that never
// answers. It listens in Linux's abstract socket namespace, where Xlib looks first, so it makes no
// file.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class cSilentDisplay {
 public:
  // `display` (":N") is the real server's.
  explicit cSilentDisplay(const std::string& display);
  ~cSilentDisplay();
  cSilentDisplay(const cSilentDisplay&) = delete;
  cSilentDisplay& operator=(const cSilentDisplay&) = delete;

  bool ok() const { return listener_ >= 0; }
  // ":M", for DISPLAY.
  const std::string& display() const { return display_; }
  // How many clients were accepted and never answered.
  int unanswered() const { return unanswered_; }

 private:
  void run(const std::string& serverPath);

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  std::string display_;
  std::atomic<int> unanswered_{0};
  std::thread thread_;
};
