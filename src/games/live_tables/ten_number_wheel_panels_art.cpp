/*
 * Builds the parts that lie over the table as trees of display objects that the game code later
 * shows, plays or fills by name. The pop-ups and the banner are clips whose frame number alone
 * sets their scale and opacity, with frame actions that stop or hide them. The info window, the
 * failure panels and the connecting cover are plain objects switched by their visible flag. Fields
 * filled later are reached by a path of names, so a renamed object or one moved to another parent
 * is no longer found.
 */
#include "games/live_tables/ten_number_wheel_panels_art.h"

#include <algorithm>
#include <string>

#include "app/art.h"
#include "games/art_kit.h"
#include "platform/scene/scroll_pane.h"
#include "platform/scene/stage.h"

namespace orv::games::ten_number_wheel_art {

namespace {

using app::art::mix;
using app::art::text;
using art_kit::drawing;

constexpr Color kWhite = 0xffffff;
constexpr Color kInk = 0x140c2e;

// A pop-up of 15 frames: it rests at 1, shows itself over 2 to 10 and rests
// there, hides over 11 to 15 and hides itself at 15.
Clip* popup(DisplayObject& root, const std::string& name, double cx, double cy) {
  // A caller makes the clip visible and then plays it from frame 2, as audioComplete does for a
  // win. Frame 1 has full scale and opacity, so only the visible flag keeps a resting pop-up off
  // the screen.
  auto* c = root.add<Clip>(name, 15);
  c->set_position(cx, cy);
  c->set_frame_action(1, [](Clip& k) { k.stop(); });
  c->set_frame_action(10, [](Clip& k) { k.stop(); });
  c->set_frame_action(15, [](Clip& k) { k.set_visible(false); });
  c->set_frame_look([](Clip& k) {
    const int f = k.current_frame();
    double scale = 1, alpha = 1;
    if (f >= 2 && f <= 10) {
      // Showing takes t from 0 to 1: frame 2 gives scale 0.6 and opacity 0.2, frame 6 gives 0.8
      // and 0.6, and frame 10 gives 1 and 1.
      const double t = (f - 2) / 8.0;
      scale = 0.6 + 0.4 * t;
      alpha = 0.2 + 0.8 * t;
    } else if (f >= 11) {
      // Hiding starts at frame 11 with t at 0, the same look as the rest at frame 10, so nothing
      // jumps. Frame 13 gives scale 0.925 and opacity 0.5, and frame 15 reaches opacity 0 just as
      // its action hides the clip.
      const double t = (f - 11) / 4.0;
      scale = 1 - 0.15 * t;
      alpha = 1 - t;
    }
    k.set_scale(scale);
    k.set_alpha(alpha);
  });
  c->set_visible(false);
  return c;
}

void popup_panel(DisplayObject& p, double w, double h, Color top, Color bottom) {
  // The panel is centred on the origin, so a pop-up that changes scale grows and shrinks about its
  // middle. The shadow, 8 to the right and 10 down, has to be drawn first to lie under it.
  p.graphics()
      .begin_fill(0x000000, 0.45)
      .round_rect(-w / 2 + 8, -h / 2 + 10, w, h, 28)
      .end_fill()
      .line_style(4, kGold)
      .begin_linear_gradient({0, -h / 2}, {0, h / 2}, {{top, 0.97, 0}, {bottom, 0.97, 1}})
      .round_rect(-w / 2, -h / 2, w, h, 28)
      .end_fill()
      .line_style(1.5, kGold, 0.5)
      .round_rect(-w / 2 + 10, -h / 2 + 10, w - 20, h - 20, 20);
}

// --- info window -----------------------------------------------------------

constexpr const char* kRules =
    "HOW TO PLAY\n\n"
    "A round lasts 40 seconds. Choose a chip and press the numbers you think the wheel will stop on. "
    "Betting closes when 5 seconds are left; when the clock runs out the wheel spins.\n\n"
    "PAYOUT\n\n"
    "The winning number pays 9 times its stake, multiplied by the round's bonus. The stakes on the other "
    "nine numbers are lost.\n\n"
    "BONUS\n\n"
    "Every round the bonus wheel in the centre names a multiplier from 1 (no bonus) to 5. A win of 20 on "
    "the number with a bonus of 3 pays 20 x 9 x 3 = 540.\n\n"
    "LIMITS\n\n"
    "A number holds at most 5000. Double doubles every stake of up to 2500.\n\n"
    "BUTTONS\n\n"
    "ODD and EVEN place one chip on each odd (1, 3, 5, 7, 9) or each even (0, 2, 4, 6, 8) number. "
    "DOUBLE doubles your stakes, CLEAR takes them back and PREVIOUS places the stakes of the round before "
    "again.\n\n"
    "HISTORY\n\n"
    "The strip above the board shows the last ten results, the newest on the right; a coloured badge marks "
    "a result that came with a bonus. The HISTORY tab lists the rounds of this visit in which you had a "
    "stake.\n\n"
    "For Amusement Only. No Cash Value.";

// Both looks are built once and show_on ties each to its frame: 1 is the dim, unselected tab and 2
// the lit one. That lets show_info_tab switch a tab by its frame alone.
Clip* tab(DisplayObject& root, const std::string& name, const std::string& label, double x) {
  auto* t = root.add<Clip>(name, 2);
  t->set_position(x, 18);
  // A press is reported by the tab itself, not by one of its looks or labels.
  t->set_mouse_children(false);
  t->graphics().begin_fill(0, 0).round_rect(0, 0, 190, 44, 14).end_fill();
  for (int f = 1; f <= 2; ++f) {
    auto* look = drawing(*t);
    look->graphics()
        .line_style(2, kGold, f == 2 ? 1 : 0.5)
        .begin_fill(f == 2 ? 0x6c3fd1 : 0x2a1a66)
        .round_rect(0, 0, 190, 44, 14)
        .end_fill();
    text(*look, "", label, 0, 10, 190, 26, 19, f == 2 ? kWhite : 0xb9a9e8);
    t->show_on(look, f);
  }
  return t;
}

}  // namespace

// A banner that flashes once across the board when played from its frame 2,
// then rests hidden at frame 1; it never takes a press.
void banner(DisplayObject& root, const std::string& name, const std::string& words, Color fill) {
  constexpr int frames = 45;
  auto* c = root.add<Clip>(name, frames);
  c->set_position(1024, 352);
  c->set_mouse_enabled(false);
  c->set_mouse_children(false);
  auto* b = drawing(*c);
  b->graphics()
      .begin_fill(0x000000, 0.4)
      .round_rect(-262, -40, 532, 92, 46)
      .end_fill()
      .line_style(3, kGold)
      .begin_linear_gradient({0, -46}, {0, 46}, {{mix(fill, kWhite, 0.25), 0.96, 0}, {fill, 0.96, 1}})
      .round_rect(-270, -46, 540, 92, 46)
      .end_fill();
  text(*b, "", words, -270, -26, 540, 52, 38, kWhite);
  c->show_on(b, 2, frames);
  // The last frame has no action of its own, so the clip runs round to frame 1 and is halted
  // there, where the drawing is not shown.
  c->set_frame_action(1, [](Clip& k) { k.stop(); });
  c->set_frame_look([b](Clip& k) {
    const int f = k.current_frame();
    // The fade in rises from 0.2 at frame 2 to 1 at frame 6, and the fade out falls from 1 at
    // frame 39 to 0 at frame 45. The smaller of the two is the opacity, so frame 42 shows the
    // banner at half strength. The scale follows the fade in alone, from 0.92 up to 1.
    const double in = std::min(1.0, (f - 1) / 5.0), out = std::min(1.0, (frames - f) / 6.0);
    b->set_alpha(std::max(0.0, std::min(in, out)));
    b->set_scale(0.9 + 0.1 * std::min(1.0, in));
  });
}


void build_info_window(DisplayObject& root) {
  constexpr double w = 840, h = 580;
  auto* win = root.add<DisplayObject>("zorbit_infowindow");
  // The position must be set before the dim is drawn, since the dim starts at minus the window's x
  // and y to reach the stage's corner from inside the window.
  win->set_position((Stage::kWidth - w) / 2, 96);
  // A dim over the whole table so the window reads on its own.
  win->graphics()
      .begin_fill(0x000000, 0.5)
      .rect(-win->x(), -win->y(), Stage::kWidth, Stage::kHeight)
      .end_fill()
      .line_style(4, kGold)
      .begin_linear_gradient({0, 0}, {0, h}, {{0x2b1c6b, 1, 0}, {0x0e0828, 1, 1}})
      .round_rect(0, 0, w, h, 26)
      .end_fill();
  // The rules tab starts lit to match the panes below, where the rules are visible and the history
  // is hidden.
  tab(*win, "rules", "RULES", 24)->goto_and_stop(2);
  tab(*win, "history", "HISTORY", 226);
  app::art::close_button(*win, "close_btn", w - 40, 40);

  auto* rules = win->add<DisplayObject>("rules_window");
  rules->set_position(24, 80);
  auto* pane = rules->add<ScrollPane>("scrlpanel", w - 48, h - 104);
  // The content is 900 high in a pane of 476, so it scrolls. The text ends at 12 + 880 = 892, so a
  // longer rules text needs both heights raised.
  auto rulesbg = std::make_unique<DisplayObject>("rulesbg");
  rulesbg->graphics().begin_fill(0xffffff, 0.04).rect(0, 0, w - 60, 900).end_fill();
  auto* body = text(*rulesbg, "rules_text", kRules, 16, 12, w - 92, 880, 19, 0xece6ff, TextAlign::left, false);
  body->set_multiline(true);
  // The pane takes ownership here, so whatever needs rulesbg itself has to come before this line.
  pane->set_content(std::move(rulesbg));

  auto* history = win->add<DisplayObject>("historywindow");
  history->set_position(24, 80);
  history->set_visible(false);
  const char* heads[4] = {"NO.", "PLAY ID", "BET", "WIN"};
  // make_historylist repeats these four offsets for its fields, and its rows are as wide as this
  // heading, 792. Change both places together or the values drift away from their headings.
  const double cols[4] = {0, 170, 420, 620};
  auto* head = drawing(*history);
  head->graphics().begin_fill(0x6c3fd1, 0.6).round_rect(0, 0, w - 48, 34, 10).end_fill();
  for (int i = 0; i < 4; ++i) text(*head, "", heads[i], cols[i] + 10, 6, 150, 24, 16, kGold, TextAlign::left, true);
  auto* rows_pane = history->add<ScrollPane>("historyscrlpane", w - 48, h - 200);
  // The rows pane is 380 high, so from y 42 it ends at 422, just above the footer line at 430.
  rows_pane->set_y(42);
  // This starts empty; show_info_history_fn reaches it through the pane's content and adds a row
  // for each round.
  rows_pane->set_content(std::make_unique<DisplayObject>("historyvalues"));
  auto* foot = drawing(*history);
  foot->set_y(h - 150);
  foot->graphics().line_style(2, kGold, 0.6).move_to(0, 0).line_to(w - 48, 0);
  text(*foot, "", "TOTAL BET", 0, 14, 160, 26, 17, 0xc9b8ff, TextAlign::left, true);
  text(*foot, "", "TOTAL WIN", 400, 14, 160, 26, 17, 0xc9b8ff, TextAlign::left, true);
  // The two totals belong to the history window and not to the footer drawing, because they are
  // looked up directly under historywindow. Their y of 444 is the footer's 430 plus the labels'
  // 14, which keeps them level with the labels.
  text(*history, "ttbtTxt", "0", 170, h - 136, 200, 28, 20, kWhite, TextAlign::left, true);
  text(*history, "ttwnTxt", "0", 570, h - 136, 200, 28, 20, kWhite, TextAlign::left, true);
}

void build_you_win(DisplayObject& root) {
  for (int b = 1; b <= 5; ++b) {
    // The name must stay equal to what popup_name returns for the same bonus.
    auto* p = popup(root, "youwin_base" + std::to_string(b), 1024, 370);
    popup_panel(*p, 560, 300, 0x5b2bbf, 0x1c0d55);
    text(*p, "", "YOU WIN", -280, -128, 560, 60, 50, kGold);
    // A bonus of 1 multiplies nothing, so its line stays blank.
    text(*p, "", b == 1 ? "" : "BONUS x" + std::to_string(b), -280, -70, 560, 32, 24,
         b == 1 ? kWhite : mix(kBonusColour[b], kWhite, 0.35));
    // The count-up finds its two fields through this group, as in
    // youwin_base3/zbtpro_timer_youwon/totwon_txt.
    auto* won = p->add<DisplayObject>("zbtpro_timer_youwon");
    won->set_mouse_enabled(false);
    text(*won, "", "WIN", -250, -26, 200, 24, 16, 0xc9b8ff);
    text(*won, "youwon_txt", "0.00", -250, 0, 200, 48, 36, kWhite);
    text(*won, "", "x" + std::to_string(b), -50, 4, 100, 44, 32, kGold);
    text(*won, "", "TOTAL", 50, -26, 200, 24, 16, 0xc9b8ff);
    text(*won, "totwon_txt", "0.00", 50, 0, 200, 48, 36, kGold);
    text(*won, "", "For Amusement Only. No Cash Value", -280, 96, 560, 24, 15, 0xc9b8ff, TextAlign::center, false);
  }
}

void build_insufficient(DisplayObject& root) {
  auto* p = popup(root, "insufficient_balance", 1024, 370);
  popup_panel(*p, 480, 240, 0x922b21, 0x3b0d0a);
  text(*p, "", "INSUFFICIENT BALANCE", -240, -90, 480, 40, 30, kWhite);
  text(*p, "", "Your balance does not cover this stake.", -240, -40, 480, 28, 18, 0xf5d5d0, TextAlign::center,
       false);
  auto* insuf = p->add<DisplayObject>("insuf");
  app::art::button(*insuf, "ok_btn", "OK", -70, 20, 140, 52, 0xf2c94c, kInk);
}

void build_panel(DisplayObject& root, const std::string& name, const std::string& title, const std::string& line,
                 Color fill) {
  auto* panel = root.add<DisplayObject>(name);
  // The dim spans the whole stage, and the panel's children take no presses, so a press anywhere
  // is the panel's own.
  panel->graphics().begin_fill(0x000000, 0.6).rect(0, 0, Stage::kWidth, Stage::kHeight).end_fill();
  panel->set_mouse_children(false);
  auto* box = drawing(*panel);
  box->set_position(Stage::kWidth / 2, Stage::kHeight / 2);
  popup_panel(*box, 560, 250, fill, kNightDeep);
  text(*box, "", title, -280, -80, 560, 52, 40, kWhite);
  text(*box, "", line, -280, -6, 560, 30, 20, 0xe8e0ff, TextAlign::center, false);
  text(*box, "", "Tap to return to the lobby", -280, 50, 560, 30, 20, kGold);
  // show_panel makes it visible and brings it to the front, so the order in which the panels are
  // built does not matter.
  panel->set_visible(false);
}

void build_connecting(DisplayObject& root) {
  auto* cover = root.add<DisplayObject>("zbt_connect");
  // The cover begins at y 80 and leaves the strip above it in view. Unlike the failure panels it
  // is not hidden here: it stays until both the balance and the table's first message are in.
  cover->graphics().begin_fill(0x07051a, 0.82).rect(0, 80, Stage::kWidth, Stage::kHeight - 80).end_fill();
  cover->set_mouse_children(false);
  text(*cover, "", "Connecting to the table...", 283, 350, 800, 50, 34, kWhite);
  text(*cover, "", "The wheel opens as soon as the table answers", 283, 404, 800, 30, 18, 0xc9b8ff,
       TextAlign::center, false);
}

std::unique_ptr<Clip> make_historylist() {
  // The caller owns the new row until it adds it to the list; the row's place and its texts are
  // set there.
  auto row = std::make_unique<Clip>("historylist", 1);
  row->set_mouse_children(false);
  row->graphics().begin_fill(0xffffff, 0.06).round_rect(0, 2, 792, 34, 8).end_fill();
  const char* fields[4] = {"slNo_txt", "idNo_txt", "btNo_txt", "wnNo_txt"};
  const double cols[4] = {0, 170, 420, 620};
  for (int i = 0; i < 4; ++i) text(*row, fields[i], "", cols[i] + 10, 8, 160, 24, 17, 0xece6ff, TextAlign::left, false);
  return row;
}

}  // namespace orv::games::ten_number_wheel_art
