#include "session_bus.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

void keepSessionBusFromStarting() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && address[0] != '\0') return;
  // The per-user bus of a systemd login, which libdbus finds on its own.
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  struct stat bus{};
  if (runtimeDir != nullptr && runtimeDir[0] != '\0' &&
      stat((std::string(runtimeDir) + "/bus").c_str(), &bus) == 0 && S_ISSOCK(bus.st_mode)) {
    return;
  }
  // An address of a type libdbus does not know: asking fails at once, with no autolaunch; GLib reads
  // it as "no bus" too.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}
