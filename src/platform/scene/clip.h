#pragma once
// Clip: a display object with numbered frames 1..N and a playhead.
//
// What a frame shows is the artwork's business, said in one of two ways:
// show_on(child, first, last) keeps a child visible on those frames only (a
// check box: `box->show_on(tick, 2)`), and set_frame_look() runs a drawing
// callback at every change of frame. Frame actions run when the playhead enters
// their frame, whether by playing or by a go-to ("stop at 1 and 10, hide at 15").
//
// A new clip stands stopped at frame 1. While playing it moves one frame per
// stage frame (30 per second), wrapping from N to 1, as long as it is on the
// stage, shown or not. A go-to to the frame already shown runs nothing.

#include <functional>
#include <map>
#include <vector>

#include "platform/scene/display_object.h"

namespace orv {

class Clip : public DisplayObject {
 public:
  using Action = std::function<void(Clip&)>;

  explicit Clip(std::string name = {}, int total_frames = 1);

  int current_frame() const { return frame_; }
  int total_frames() const { return total_; }
  void set_total_frames(int n);
  bool playing() const { return playing_; }

  void play() { set_playing(true); }
  void stop() { set_playing(false); }
  // Frames outside 1..N are clamped into it.
  void goto_and_stop(int frame);
  void goto_and_play(int frame);
  void next_frame() { goto_and_stop(frame_ % total_ + 1); }
  void prev_frame() { goto_and_stop(frame_ > 1 ? frame_ - 1 : total_); }

  // Runs `action` whenever the playhead enters `frame`; a new one replaces the old.
  void set_frame_action(int frame, Action action);
  // Shows `child` on frames first..last (last defaults to first), hides it elsewhere.
  void show_on(DisplayObject* child, int first, int last = 0);
  // Runs `look` after every change of frame, before that frame's action.
  void set_frame_look(Action look);

  std::unique_ptr<Kept> keep() const override;
  void put_back(Kept& kept) override;
  void describe(std::string& out) const override;

 protected:
  void advance_frame() override;
  bool animating() const override { return playing_ && total_ > 1; }

 private:
  void enter(int frame);
  void apply_spans();
  void set_playing(bool on) {
    if (on != playing_) note_change();
    playing_ = on;
    frame_work_changed();
  }

  struct Span {
    Ref<DisplayObject> child;
    int first, last;
  };
  int frame_ = 1;
  int total_;
  bool playing_ = false;
  std::map<int, Action> actions_;
  std::vector<Span> spans_;
  Action look_;
  // Goes up at every change of the actions, spans or look, so that putting
  // back a clip whose wiring has not changed copies none of it.
  std::uint64_t wiring_version_ = 0;

 protected:
  struct ClipKept : Kept {
    int frame, total;
    bool playing;
    std::map<int, Action> actions;
    std::vector<Span> spans;
    Action look;
    std::uint64_t wiring_version;
  };
  void keep_clip(ClipKept& k) const;
};

// Button: a clip whose frames 1, 2 and 3 are its up, over and down looks, which
// follow the pointer by themselves. It takes presses as one object. Whether a
// click does anything is the game's wiring, apart from the look.
class Button : public Clip {
 public:
  explicit Button(std::string name = {});

  std::unique_ptr<Kept> keep() const override;
  void put_back(Kept& kept) override;
  void describe(std::string& out) const override;

 private:
  struct ButtonKept : ClipKept {
    bool over, down;
  };
  void look();
  bool over_ = false, down_ = false;
};

}  // namespace orv
