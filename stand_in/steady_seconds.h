#pragma once
// The stand-in's round clocks read seconds of the steady clock.

#include <chrono>

namespace orv::stand_in {

inline double steady_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace orv::stand_in
