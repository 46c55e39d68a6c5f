#pragma once
// DisplayLock: one UI test at a time on a display.
//
// CTest runs test processes side by side; windows of two UI tests on one X
// display cover each other, take each other's clicks and expose each other.
// Each UI test holds this lock (a file lock named after $DISPLAY) while its
// window is open, so UI tests queue and the others still run in parallel.

#include <string>

namespace orv::test {

class DisplayLock {
 public:
  DisplayLock();
  ~DisplayLock();
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace orv::test
