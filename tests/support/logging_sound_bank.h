#pragma once
// LoggingSoundBank: a sound bank for scenario tests that plays nothing and
// logs every play ("play bet_sound"), stop ("stop ...") and stop-all in order.
// A sound completes only when the test says so (complete_all / complete).

#include <memory>
#include <string>
#include <vector>

#include "platform/media/sound.h"

namespace orv::test {

class LoggingSoundBank : public SoundBank {
 public:
  std::unique_ptr<Sound> make(std::string_view name) override;
  void stop_all() override;

  // Every play, stop and stop-all so far.
  std::vector<std::string> log;
  int makes = 0;
  // How many times the named sound was played.
  int plays(std::string_view name) const;
  // Ends every playing voice of the named sound as if it reached its end.
  void complete(std::string_view name);

 private:
  friend class LoggedSound;
  struct entry;
  std::vector<std::shared_ptr<entry>> sounds_;
};

}  // namespace orv::test
