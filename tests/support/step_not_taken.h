#pragma once
// What the harness throws when a test asks for a step the client never made
// possible (a request or a socket that was not there). Code that plays the
// client with arbitrary input catches this one and nothing else, so an
// exception the client itself throws is never mistaken for it.

#include <stdexcept>

namespace orv::test {

struct StepNotTaken : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace orv::test
