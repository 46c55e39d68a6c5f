#pragma once
// What a bench's scenario may ask of the shared bench main.

#include <string>

namespace orv::bench {

// The first failure the scenario harness has reported in this process (a
// missing object, a request never sent); empty while there is none.
std::string harness_failure();

}  // namespace orv::bench
