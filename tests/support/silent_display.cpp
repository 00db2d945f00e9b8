/*
 * Relays one X client to a real server and leaves others connected without an answer. The
 * constructor claims a free display number and starts a thread, which alone accepts clients and
 * moves bytes between the two sockets. The destructor wakes that thread through a pipe and joins
 * it before closing the descriptors it polls. The count of silent clients is atomic because tests
 * read it while the thread runs.
 */
#include "silent_display.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// An abstract name starts with a zero byte, already there from the zeroed struct, and its length
// must cover exactly the name, as further zeros would count as part of it. A file path counts its
// terminator instead. For the 19 characters of /tmp/.X11-unix/X900 both come to 22 on Linux: 2 + 1
// + 19 and 2 + 19 + 1. The path must fit in sun_path, which is not checked here.
sockaddr_un address(const std::string& path, bool abstract, socklen_t& length) {
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  std::memcpy(a.sun_path + offset, path.data(), path.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
  return a;
}

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

cSilentDisplay::cSilentDisplay(const std::string& display) {
  // Display numbers far above the test servers' own.
  for (int number = 900; number < 1000 && listener_ < 0; ++number) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    socklen_t length = 0;
    const sockaddr_un a = address("/tmp/.X11-unix/X" + std::to_string(number), true, length);
    // An existing socket file means the number is in use or was left behind, even if the abstract
    // name is free. A failed bind moves on to the next number.
    if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) != 0 &&
        bind(fd, reinterpret_cast<const sockaddr*>(&a), length) == 0 && listen(fd, 8) == 0) {
      listener_ = fd;
      display_ = ":" + std::to_string(number);
    } else {
      close(fd);
    }
  }
  if (listener_ < 0 || pipe(wake_) != 0) return;
  thread_ = std::thread(&cSilentDisplay::run, this, "/tmp/.X11-unix/X" + display.substr(1));
}

cSilentDisplay::~cSilentDisplay() {
  if (thread_.joinable()) {
    (void)!write(wake_[1], "x", 1);
    thread_.join();
  }
  for (int fd : {listener_, wake_[0], wake_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void cSilentDisplay::run(const std::string& serverPath) {
  int client = -1;
  int server = -1;
  std::vector<int> silent;
  for (;;) {
    // Rebuilt each round because the relayed pair comes and goes. The wake pipe and the listener
    // keep places 0 and 1, the pair takes 2 and 3.
    std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
    if (client >= 0) {
      fds.push_back({client, POLLIN, 0});
      fds.push_back({server, POLLIN, 0});
    }
    if (poll(fds.data(), fds.size(), -1) < 0) continue;
    if (fds[0].revents != 0) break;
    if (fds[1].revents != 0) {
      const int accepted = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      // A client is relayed while no other is and none has been left silent. After the first
      // silent one, later clients stay silent too, even if the relayed one has gone.
      if (accepted >= 0 && client < 0 && silent.empty()) {
        server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un a = address(serverPath, false, length);
        if (server >= 0 && connect(server, reinterpret_cast<const sockaddr*>(&a), length) == 0) {
          client = accepted;
        } else {
          close(accepted);
        }
      } else if (accepted >= 0) {
        silent.push_back(accepted);
        ++unanswered_;
      }
    }
    // Polled this round: a client accepted just now waits for the next.
    if (fds.size() == 4) {
      for (std::size_t i = 2; i < 4; ++i) {
        if (fds[i].revents == 0) continue;
        char buffer[65536];
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        const int to = fds[i].fd == client ? server : client;
        // End of file or an error on either side closes both, so each end sees the other's
        // disconnect.
        if (n <= 0 || !writeAll(to, buffer, static_cast<std::size_t>(n))) {
          close(client);
          close(server);
          client = server = -1;
          // The second entry may still show events for a descriptor that has just been closed.
          break;
        }
      }
    }
  }
  for (int fd : silent) close(fd);
  if (client >= 0) close(client);
  if (server >= 0) close(server);
}
