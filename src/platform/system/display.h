#pragma once
// The few things the application asks of the system about its display and
// its own end.

namespace orv {

class Loop;

// Keeps the display from dimming or locking while the application runs.
// May be called before the window exists; it takes effect with it.
void keep_display_awake();
bool display_kept_awake();

// Ends the application at once: the loop stops after the running handler,
// nothing else of the turn runs, and the application's main returns.
void end_application(Loop& loop);

}  // namespace orv
