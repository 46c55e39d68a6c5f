#include "tests/support/display_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace orv::test {

DisplayLock::DisplayLock() {
  std::string name = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "none";
  for (char& c : name) {
    if (c == '/' || c == ':' || c == '.') c = '_';
  }
  const std::string path = "/tmp/orvanta-display" + name + ".lock";
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ >= 0) ::flock(fd_, LOCK_EX);
}

DisplayLock::~DisplayLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace orv::test
