// Another X client holding the keyboard, as a menu or a screen locker does while it is open.
#pragma once

#include <string>

class cKeyboardGrab {
 public:
  // Connects to `display` and grabs the keyboard on the root window; held() says whether it did.
  explicit cKeyboardGrab(const std::string& display);
  // Lets go with the connection.
  ~cKeyboardGrab();
  cKeyboardGrab(const cKeyboardGrab&) = delete;
  cKeyboardGrab& operator=(const cKeyboardGrab&) = delete;

  bool held() const { return held_; }

 private:
  void* display_ = nullptr;  // Display*
  bool held_ = false;
};
