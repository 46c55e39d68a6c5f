// The renderer through its offscreen target: what lands on which pixel at two
// window sizes, that masks clip, that alpha blends, and that nothing is
// rasterised again unless its content or the window's scale changed.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/media/renderer.h"
#include "platform/scene/clip.h"
#include "platform/scene/text_field.h"
#include "tests/support/test_screen.h"
#include "tests/support/test_stage.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

const fs::path kShots = fs::path(ORV_BINARY_DIR) / "screenshots";

int red(std::uint32_t p) { return (p >> 16) & 0xff; }
int green(std::uint32_t p) { return (p >> 8) & 0xff; }
int blue(std::uint32_t p) { return p & 0xff; }

::testing::AssertionResult near_colour(std::uint32_t got, std::uint32_t want, int slack = 3) {
  if (std::abs(red(got) - red(want)) <= slack && std::abs(green(got) - green(want)) <= slack &&
      std::abs(blue(got) - blue(want)) <= slack) {
    return ::testing::AssertionSuccess();
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "got %06x, want %06x", got & 0xffffff, want & 0xffffff);
  return ::testing::AssertionFailure() << buf;
}

// The pixel under a stage point at this output size.
std::uint32_t at_stage(const OffscreenRenderer& r, double x, double y) {
  return r.pixel(static_cast<int>(x * r.width() / Stage::kWidth), static_cast<int>(y * r.height() / Stage::kHeight));
}

struct Size {
  int w, h;
};

// The window-wide felt the damage tests compose everything over.
void add_felt(Stage& stage) {
  stage.add<DisplayObject>("felt")
      ->graphics()
      .begin_linear_gradient({0, 0}, {1366, 768}, {{0x0f5132, 1, 0}, {0x041c10, 1, 1}})
      .rect(0, 0, 1366, 768)
      .end_fill();
}

// Two 1366 x 768 frames show the same colours at every pixel.
::testing::AssertionResult same_picture(const OffscreenRenderer& a, const OffscreenRenderer& b) {
  int differ = 0, fx = -1, fy = -1;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1366; ++x)
      if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff) && differ++ == 0) fx = x, fy = y;
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ, the first at " << fx << "," << fy;
}


class TestScreenShot : public ::testing::TestWithParam<Size> {};

TEST_P(TestScreenShot, ShapesLandWhereTheStretchedStagePutsThem) {
  test::TestStage t;
  test::build_test_screen(t.stage);
  const Size s = GetParam();
  OffscreenRenderer r(s.w, s.h);
  r.draw(t.stage);
  const fs::path file = kShots / ("test_screen_" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
  std::string error;
  ASSERT_TRUE(r.save_png(file, &error)) << error;
  EXPECT_GT(fs::file_size(file), 10'000u);

  // Background, panel fill, the disc and the hole of the even-odd ring.
  EXPECT_TRUE(near_colour(at_stage(r, 700, 700), 0x12324a));
  EXPECT_TRUE(near_colour(at_stage(r, 430, 120), 0x1f5f3a));
  EXPECT_TRUE(near_colour(at_stage(r, 620, 500), 0xc02040));
  EXPECT_TRUE(near_colour(at_stage(r, 820 + 50, 480), 0x40c0ff));
  EXPECT_TRUE(near_colour(at_stage(r, 820, 480), 0x12324a));
  // The gradient runs red, yellow, blue; the veil lightens its right part by half.
  EXPECT_TRUE(near_colour(at_stage(r, 42, 430), 0xff0000, 8));
  EXPECT_TRUE(near_colour(at_stage(r, 250 - 2, 430), 0xffff00, 12));
  const std::uint32_t veiled = at_stage(r, 455, 430);
  EXPECT_GT(blue(veiled), 200);
  EXPECT_GT(red(veiled), 100);
  EXPECT_LT(red(veiled), 160);
  // The masked clip shows inside the rotated square and nowhere else: the
  // clip's own corner lies outside the mask.
  const std::uint32_t inside = at_stage(r, 1060, 220 - 60);
  EXPECT_TRUE(near_colour(inside, 0xffd040, 10) || near_colour(inside, 0x3050d0, 10));
  EXPECT_TRUE(near_colour(at_stage(r, 1060 - 120, 220 - 120), 0x12324a));
  EXPECT_TRUE(near_colour(at_stage(r, 1060 + 120, 220 + 120), 0x12324a));
  // The frame's right and bottom edges survive the stretch.
  EXPECT_TRUE(near_colour(r.pixel(s.w - 1, s.h / 2), 0xffffff, 40));
  EXPECT_TRUE(near_colour(r.pixel(s.w / 2, s.h - 1), 0xffffff, 40));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TestScreenShot, ::testing::Values(Size{1366, 768}, Size{1024, 600}, Size{800, 800}),
                         [](const auto& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(Renderer, DepthOffsetShrinksAboutTheOrigin) {
  test::TestStage t;
  test::build_test_screen(t.stage);
  OffscreenRenderer r(1366, 768);
  r.draw(t.stage);
  // Radius 60 plus half its 8-unit line: the near chip reaches 63 units out, the far one (z 300) about 52.
  EXPECT_TRUE(near_colour(at_stage(r, 1200 + 62, 600), 0xffffff, 30));
  EXPECT_TRUE(near_colour(at_stage(r, 1000 + 58, 600), 0x12324a));
}

class RasterCount : public ::testing::Test {
 protected:
  void SetUp() override {
    field = t.stage.add<TextField>("field", "Balance 100");
    field->set_size(300, 40);
    field->set_font_size(24);
    box = t.stage.add<DisplayObject>("box");
    box->graphics().begin_fill(0xff0000).rect(0, 0, 50, 50).end_fill();
  }
  const Renderer::Stats& stats() { return r.renderer().stats(); }

  test::TestStage t;
  TextField* field = nullptr;
  DisplayObject* box = nullptr;
  OffscreenRenderer r{683, 384};
};

TEST_F(RasterCount, UnchangedTextIsNotRasterisedAgain) {
  r.draw(t.stage);
  EXPECT_EQ(stats().text_rasterisations, 1u);
  EXPECT_EQ(stats().rasterisations, 2u);
  // Moving and fading change no content.
  for (int i = 0; i < 10; ++i) {
    field->set_x(i * 7.5);
    field->set_alpha(1 - i * 0.05);
    box->set_y(i * 3.25);
    r.draw(t.stage);
  }
  EXPECT_EQ(stats().text_rasterisations, 1u);
  EXPECT_EQ(stats().rasterisations, 2u);
  // The same text set again is no change; a new text is one rasterisation.
  field->set_text("Balance 100");
  r.draw(t.stage);
  EXPECT_EQ(stats().text_rasterisations, 1u);
  field->set_text("Balance 105");
  r.draw(t.stage);
  r.draw(t.stage);
  EXPECT_EQ(stats().text_rasterisations, 2u);
  EXPECT_EQ(stats().rasterisations, 3u);
}

TEST_F(RasterCount, TurningReusesTheDrawingUnlessAnUnevenStretchShearsIt) {
  // Under an even stretch a turn is a smooth rotation of the one texture.
  r.draw(t.stage);
  for (int i = 1; i <= 5; ++i) {
    box->set_rotation(i * 9);
    box->set_position(i * 10.5, i * 4);
    r.draw(t.stage);
  }
  EXPECT_EQ(stats().rasterisations, 2u);
  Point c = box->local_to_global({25, 25});
  EXPECT_TRUE(near_colour(at_stage(r, c.x, c.y), 0xff0000));
  EXPECT_TRUE(near_colour(at_stage(r, c.x + 40, c.y), 0x000000));

  // Stretched unevenly, the turned box is sheared: the software renderer warps
  // the one drawing at each angle instead of drawing it again.
  OffscreenRenderer wide(1366, 384);
  const auto& ws = wide.renderer().stats();
  wide.draw(t.stage);
  for (int i = 1; i <= 3; ++i) {
    box->set_rotation(50 + i * 9);
    wide.draw(t.stage);
  }
  box->set_position(200, 100);
  wide.draw(t.stage);
  EXPECT_EQ(ws.rasterisations, 2u);
  EXPECT_EQ(ws.warps, 5u);
  c = box->local_to_global({25, 25});
  EXPECT_TRUE(near_colour(at_stage(wide, c.x, c.y), 0xff0000));
}

TEST_F(RasterCount, AFarReachingDrawingIsRasterisedWhereTheWindowShowsIt) {
  auto* wide = t.stage.add<DisplayObject>("wide");
  wide->graphics().begin_fill(0x00ff00).rect(0, 500, 8000, 200).end_fill();
  r.draw(t.stage);
  r.draw(t.stage);
  EXPECT_EQ(stats().rasterisations, 3u);
  EXPECT_TRUE(near_colour(at_stage(r, 1300, 600), 0x00ff00));
  // Moved so that another part shows: that part is drawn, once.
  wide->set_x(-5000);
  r.draw(t.stage);
  r.draw(t.stage);
  EXPECT_EQ(stats().rasterisations, 4u);
  EXPECT_TRUE(near_colour(at_stage(r, 10, 600), 0x00ff00));
  EXPECT_TRUE(near_colour(at_stage(r, 1300, 600), 0x00ff00));
}

TEST_F(RasterCount, ATurningGroupIsOneLayerOnceItsChildrenHoldStill) {
  auto* wheel = t.stage.add<DisplayObject>("wheel");
  wheel->set_position(400, 250);
  wheel->graphics().begin_fill(0x2040c0).circle(0, 0, 150).end_fill();
  for (int n = 0; n < 8; ++n) {
    auto* number = wheel->add<TextField>("n" + std::to_string(n), std::to_string(n));
    number->set_rotation(n * 45);
    number->set_position(120 * std::cos(n * 0.785), 120 * std::sin(n * 0.785));
    number->set_color(0xffffff);
  }
  auto* ball = wheel->add<DisplayObject>("ball");
  ball->graphics().begin_fill(0xffffff).circle(0, 0, 8).end_fill();
  auto spin = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      wheel->set_rotation(wheel->rotation() - 7);
      ball->set_position(90 * std::cos(wheel->rotation() / 5), 90 * std::sin(wheel->rotation() / 5));
      r.draw(t.stage);
    }
  };
  spin(5);
  EXPECT_EQ(stats().layer_rasterisations, 1u);
  const auto rasters = stats().rasterisations;
  spin(20);
  EXPECT_EQ(stats().rasterisations, rasters) << "neither the turn nor the ball's run draws anything again";
  EXPECT_EQ(stats().quads, 4) << "the field, the box, the wheel's layer and the ball";
  EXPECT_TRUE(near_colour(at_stage(r, 400, 250), 0x2040c0));
  const Point b = ball->local_to_global({0, 0});
  EXPECT_TRUE(near_colour(at_stage(r, b.x, b.y), 0xffffff, 20));

  // A number that changes leaves the layer, with those after it, until it
  // holds still again: the layer is drawn once without them, once with them.
  wheel->find_as<TextField>("n3")->set_text("33");
  spin(5);
  EXPECT_EQ(stats().layer_rasterisations, 3u);
  EXPECT_EQ(stats().quads, 4);
}

TEST_F(RasterCount, ScaleDecidesWhenToDrawAgain) {
  r.draw(t.stage);
  // A small zoom reuses the texture; a large one draws it again, crisp.
  field->set_scale(1.1);
  r.draw(t.stage);
  EXPECT_EQ(stats().text_rasterisations, 1u);
  field->set_scale(2);
  r.draw(t.stage);
  EXPECT_EQ(stats().text_rasterisations, 2u);
  // Another window size: everything again, once.
  r.renderer().draw(t.stage, 1366, 768);
  r.renderer().draw(t.stage, 1366, 768);
  EXPECT_EQ(stats().text_rasterisations, 3u);
  EXPECT_EQ(stats().rasterisations, 5u);
}

TEST_F(RasterCount, AZoomShowsItsDrawingResampledAndDrawsItCrispWhenItStops) {
  r.draw(t.stage);
  ASSERT_EQ(stats().text_rasterisations, 1u);
  // Growing by 5 % a draw to half as large again: beyond the slack a still
  // object would be drawn anew at, but the zoom goes on, so none is.
  double s = 1;
  for (int i = 0; i < 8; ++i) {
    s *= 1.05;
    field->set_scale(s);
    r.draw(t.stage);
    EXPECT_EQ(stats().text_rasterisations, 1u) << "draw " << i;
  }
  EXPECT_TRUE(r.renderer().settling());
  // Stopped: the next draw draws it crisp, and shows what a fresh renderer shows.
  r.draw(t.stage);
  EXPECT_EQ(stats().text_rasterisations, 2u);
  EXPECT_FALSE(r.renderer().settling());
  OffscreenRenderer fresh(r.width(), r.height());
  fresh.draw(t.stage);
  for (int y = 0; y < r.height(); y += 3)
    for (int x = 0; x < r.width(); x += 3) ASSERT_EQ(r.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
  // A zoom that goes far is drawn anew on the way, as blur would show.
  for (int i = 0; i < 8; ++i) {
    s *= 1.25;
    field->set_scale(s);
    r.draw(t.stage);
  }
  EXPECT_GE(stats().text_rasterisations, 5u);
}

TEST_F(RasterCount, AZoomByATweenPastItsDrawingIsDrawnOnceForWhereItEnds) {
  // A view zooming in by a tween, over 30 frames to two and a half times its
  // size: past the scales it may be shown at from its first drawing, its text
  // is drawn for the zoom's end, shown resampled for the rest of it and one
  // texel a pixel once it stops, with no drawing at the stop.
  auto* view = t.stage.add<DisplayObject>("view");
  view->set_position(200, 150);
  auto* label = view->add<TextField>("label", "Spin 307");
  label->set_size(120, 30);
  label->set_font_size(20);
  r.draw(t.stage);
  const auto before = stats().text_rasterisations;
  view->tween(1000, {.scale = 2.5});
  for (int f = 0; f < 34; ++f) {
    t.advance(33);
    r.draw(t.stage);
  }
  ASSERT_FALSE(view->tweening());
  EXPECT_EQ(stats().text_rasterisations - before, 1u) << "the label, once, for the zoom's end";
  r.draw(t.stage);
  EXPECT_FALSE(r.renderer().settling());
  OffscreenRenderer fresh(r.width(), r.height());
  fresh.draw(t.stage);
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) ASSERT_EQ(r.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
}

TEST_F(RasterCount, AClipsFramesDrawAnewOnlyWhatTheirLooksRedraw) {
  // A blink by alpha and a pop-up by scale: the same drawing every frame.
  auto* blink = t.stage.add<Clip>("blink", 6);
  blink->graphics().begin_fill(0x00ff00).circle(0, 0, 30).end_fill();
  blink->set_position(200, 200);
  blink->set_frame_look([](Clip& k) { k.set_alpha(k.current_frame() % 2 ? 1 : 0.5); });
  auto* grow = t.stage.add<Clip>("grow", 6);
  grow->graphics().begin_fill(0x0000ff).rect(-40, -20, 80, 40).end_fill();
  grow->set_position(400, 200);
  grow->set_frame_look([](Clip& k) { k.set_scale(1 + 0.06 * (k.current_frame() - 1)); });
  // A ring whose look draws each frame's own shape.
  auto* ring = t.stage.add<Clip>("ring", 6);
  ring->set_position(600, 200);
  ring->set_frame_look([](Clip& k) {
    k.graphics().clear().line_style(4, 0xffffff).arc(0, 0, 30, 0, 60.0 * k.current_frame());
  });
  for (Clip* c : {blink, grow, ring}) c->play();
  r.draw(t.stage);
  const auto before = stats().rasterisations;
  for (int i = 0; i < 5; ++i) {
    t.advance(34);
    r.draw(t.stage);
  }
  ASSERT_EQ(ring->current_frame(), 6);
  EXPECT_EQ(stats().rasterisations - before, 5u) << "the ring's five new shapes, nothing of the others";
  // Once the frames stop, the pop-up they zoomed by a third is drawn crisp at its size.
  for (Clip* c : {blink, grow, ring}) c->stop();
  r.draw(t.stage);
  EXPECT_EQ(stats().rasterisations - before, 6u);
  OffscreenRenderer fresh(r.width(), r.height());
  fresh.draw(t.stage);
  for (int y = 0; y < r.height(); y += 2)
    for (int x = 0; x < r.width(); x += 2) ASSERT_EQ(r.pixel(x, y), fresh.pixel(x, y)) << x << "," << y;
}

TEST_F(RasterCount, DestroyedObjectsLeaveTheCache) {
  r.draw(t.stage);
  EXPECT_EQ(stats().textures, 2);
  field->destroy();
  r.draw(t.stage);
  EXPECT_EQ(stats().textures, 1);
  // A new object that may take the old one's address is drawn afresh.
  auto* again = t.stage.add<TextField>("again", "New");
  r.draw(t.stage);
  EXPECT_EQ(stats().textures, 2);
  EXPECT_EQ(stats().text_rasterisations, 2u);
  again->set_visible(false);
  r.draw(t.stage);
  EXPECT_EQ(stats().quads, 1);
}

// Software frames re-compose only where something changed: every frame must
// still be what a whole redraw shows, pixel for pixel, and leave the rest be.
TEST(RendererDamage, EachFrameIsWhatAWholeRedrawShows) {
  test::TestStage t;
  add_felt(t.stage);
  auto* shade = t.stage.add<DisplayObject>("shade");
  shade->set_position(500, 300);
  shade->graphics().begin_fill(0x000000, 0.5).circle(0, 0, 200).end_fill();
  auto* view = t.stage.add<DisplayObject>("view");
  view->set_position(500, 300);
  auto* wheel = view->add<DisplayObject>("wheel");
  wheel->graphics().begin_fill(0x8b5a2b).circle(0, 0, 150).end_fill();
  for (int n = 0; n < 6; ++n) {
    auto* number = wheel->add<TextField>("n" + std::to_string(n), std::to_string(n * 7));
    number->set_rotation(n * 60);
    number->set_position(110 * std::cos(n * 1.047), 110 * std::sin(n * 1.047));
    number->set_color(0xffffff);
  }
  auto* ball = wheel->add<DisplayObject>("ball");
  ball->graphics().begin_fill(0xffffff).circle(0, 0, 8).end_fill();
  auto* label = t.stage.add<TextField>("label", "Balance 100");
  label->set_position(40, 40);
  label->set_size(300, 40);
  label->set_font_size(24);
  auto* chip = t.stage.add<DisplayObject>("chip");
  chip->graphics().begin_fill(0xf7d774, 0.8).circle(0, 0, 20).end_fill();

  // `whole` has the same history (the same layers) but redraws everything.
  OffscreenRenderer kept(1366, 768), whole(1366, 768);
  int partial = 0;
  for (int f = 0; f < 40; ++f) {
    wheel->set_rotation(f * 7.5);
    view->set_scale_y(f < 20 ? 1 : 0.6);  // from a plain turn to one in perspective
    ball->set_position(90 * std::cos(f * 0.3), 90 * std::sin(f * 0.3));
    if (f % 5 == 0) label->set_text("Balance " + std::to_string(100 + f));
    chip->set_position(900 + f * 3, 600);
    chip->set_scale(f >= 30 ? 1.05 : 1);  // a zoom SDL would scale
    chip->set_visible(f % 9 != 4);
    shade->set_alpha(f >= 35 ? 0.7 : 1);
    const auto full_before = kept.renderer().stats().full_frames;
    kept.draw(t.stage);
    partial += kept.renderer().stats().full_frames == full_before;
    whole.renderer().invalidate();
    whole.draw(t.stage);
    ASSERT_TRUE(same_picture(kept, whole)) << "frame " << f;
  }
  EXPECT_GE(partial, 35) << "most frames re-compose a part of the window";
  EXPECT_LT(kept.renderer().stats().redrawn_pixels, 1366 * 768 / 2);
}

TEST(RendererDamage, AQuadThatStoodStillShowsEachChangeAsAFreshRendererDoes) {
  // Quads that hold still draw after draw are taken as they were worked out;
  // each change after such a stand (one at a time, held for two draws) must
  // still show, as a renderer that never saw the stand shows it.
  test::TestStage t;
  add_felt(t.stage);
  auto* disc = t.stage.add<DisplayObject>("disc");
  disc->set_position(400, 380);
  disc->set_rotation(20);
  disc->graphics().begin_fill(0x8b5a2b).circle(0, 0, 120).end_fill().begin_fill(0xffffff).rect(-10, -110, 20, 60).end_fill();
  auto* label = t.stage.add<TextField>("label", "Balance 100");
  label->set_position(800, 200);
  label->set_size(300, 40);
  label->set_font_size(24);
  auto* chip = t.stage.add<DisplayObject>("chip");
  chip->set_position(1000, 500);
  chip->graphics().begin_fill(0xf7d774, 0.8).circle(0, 0, 40).end_fill();
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"nothing", [] {}},
      {"the disc faded", [&] { disc->set_alpha(0.6); }},
      {"the disc turned", [&] { disc->set_rotation(35); }},
      {"the disc turned back", [&] { disc->set_rotation(20); }},
      {"the disc upright", [&] { disc->set_rotation(0); }},
      {"the label's text", [&] { label->set_text("Balance 250"); }},
      {"the label moved", [&] { label->set_position(820, 200); }},
      {"the chip redrawn in place", [&] { chip->graphics().clear().begin_fill(0x2255ff).circle(0, 0, 40).end_fill(); }},
      {"the chip hidden", [&] { chip->set_visible(false); }},
      {"the chip shown", [&] { chip->set_visible(true); }},
      {"the chip zoomed", [&] { chip->set_scale(1.3); }},
  };
  OffscreenRenderer kept(1366, 768);
  for (const auto& [what, change] : steps) {
    change();
    for (int draw = 0; draw < 3; ++draw) {
      kept.draw(t.stage);
      OffscreenRenderer fresh(1366, 768);
      fresh.draw(t.stage);
      ASSERT_TRUE(same_picture(kept, fresh)) << what << ", draw " << draw;
    }
  }
}

TEST(RendererDamage, AViewZoomingInOverTheSameFeltShowsWhatAWholeRedrawShows) {
  // The view grows frame after frame, so the rectangle re-composed grows over
  // quads beneath it that stay the same (the felt, a window of cells, a shade):
  // what is kept of them from the last frame and what is added at the margin
  // must make the same picture as a whole redraw.
  test::TestStage t;
  add_felt(t.stage);
  for (int i = 0; i < 12; ++i) {
    auto* cell = t.stage.add<DisplayObject>("cell" + std::to_string(i));
    cell->set_position(300 + (i % 4) * 150, 200 + (i / 4) * 120);
    cell->graphics().begin_fill(0x203040, 0.7).round_rect(0, 0, 130, 100, 12).end_fill();
  }
  // Beneath the view, a clock whose text changes now and then, where the
  // view comes to cover it: the kept pixels must follow it.
  auto* clock = t.stage.add<TextField>("clock", "00:00");
  clock->set_position(620, 250);
  clock->set_size(126, 40);
  clock->set_font_size(28);
  auto* view = t.stage.add<DisplayObject>("view");
  view->set_position(683, 384);
  view->graphics().begin_fill(0x8b5a2b, 0.9).rect(-150, -90, 300, 180).end_fill();
  auto* wheel = view->add<DisplayObject>("wheel");
  wheel->graphics().begin_fill(0xd0a040).circle(0, 0, 70).end_fill().begin_fill(0x000000).rect(-5, -60, 10, 40).end_fill();
  // Above the view, a glass that holds still: re-composed over the view, it
  // must not be composed twice anywhere.
  auto* glass = t.stage.add<DisplayObject>("glass");
  glass->graphics().begin_fill(0xffffff, 0.3).rect(200, 150, 966, 468).end_fill();
  OffscreenRenderer kept(1366, 768), whole(1366, 768);
  // Then the view stops while the wheel turns on: the view is drawn crisp
  // once, then lies still beneath the wheel with the felt. At last the wheel
  // goes while the glass fades, and what was kept beneath the wheel's opaque
  // inside shows.
  for (int f = 0; f < 40; ++f) {
    view->set_scale(0.6 + 0.04 * std::min(f, 23));
    wheel->set_rotation(f * 11);
    wheel->set_visible(f < 36);
    glass->set_alpha(f < 36 ? 1 : 1 - 0.05 * (f - 35));
    if (f % 7 == 3) clock->set_text("00:0" + std::to_string(f / 7));
    kept.draw(t.stage);
    whole.renderer().invalidate();
    whole.draw(t.stage);
    ASSERT_TRUE(same_picture(kept, whole)) << "frame " << f;
  }
}

TEST(RendererDamage, WhatOpaqueDrawingsHideIsLeftOutOnlyWhereNothingOfItShows) {
  // Opaque drawings turned, stretched, flipped and moved by fractions of a
  // pixel over striped ones that change too: what is left out beneath them
  // must be what they cover opaquely, never their soft edges. A renderer that
  // has just lost its textures resamples nothing it could leave out, so its
  // frame is the picture with everything composed.
  test::TestStage t;
  add_felt(t.stage);
  auto* stripes = t.stage.add<DisplayObject>("stripes");
  stripes->set_position(683, 384);
  for (int i = 0; i < 12; ++i)
    stripes->graphics().begin_fill(i % 2 ? 0xff2020 : 0xffff40).rect(-300 + i * 50, -200, 50, 400).end_fill();
  auto* plate = t.stage.add<DisplayObject>("plate");
  plate->set_position(683, 384);
  plate->graphics().begin_linear_gradient({0, -64}, {0, 64}, {{0x3b2a86, 1, 0}, {0x170f3d, 1, 1}})
      .round_rect(-160, -64, 320, 128, 16).end_fill();
  auto* disc = t.stage.add<DisplayObject>("disc");
  disc->graphics().begin_fill(0xd0a040).circle(0, 0, 60).end_fill().begin_fill(0x000000).rect(-5, -50, 10, 30).end_fill();
  // Where the screen's opaque insides are copied one texel a pixel.
  auto* card = t.stage.add<DisplayObject>("card");
  card->graphics().begin_fill(0xf0f0f0).round_rect(0, 0, 120, 160, 10).end_fill();
  auto* chip = t.stage.add<DisplayObject>("chip");
  chip->graphics().begin_fill(0x2040c0).circle(0, 0, 30).end_fill();

  struct Pose {
    double plate_turn, plate_sx, plate_sy, disc_turn, disc_scale, dx;
  };
  const Pose poses[] = {
      {0, 1.8, 1.8, 0, 1.5, 0},      {0, 1.8, 1.8, 30, 1.5, 0.25}, {12, 1.8, 1.8, 45, 1.5, 0.5},
      {45, 1.8, 1.8, 90, 1.5, 0.75}, {90, 1.8, -1.8, 137, 1.5, 3.4}, {180, 1.8, 1.8, 200, 1.5, -7.6},
      {3, 1.8, 0.9, 271, 1.5, 11.1}, {0, 1.8, 1.8, 359.5, 1.5, 0.1},
  };
  OffscreenRenderer kept(1366, 768), fresh(1366, 768);
  int f = 0;
  for (int round = 0; round < 2; ++round)
    for (const Pose& p : poses) {
      stripes->set_rotation(f * 0.5);
      plate->set_rotation(p.plate_turn);
      plate->set_scale_x(p.plate_sx);
      plate->set_scale_y(p.plate_sy);
      plate->set_x(683 + p.dx);
      disc->set_position(560 + p.dx * 3, 380 - p.dx);
      disc->set_rotation(p.disc_turn);
      disc->set_scale(p.disc_scale);
      card->set_position(500 + f * 7, 300);
      chip->set_position(560 + f * 5, 340);
      chip->set_visible(f % 3 != 1);
      kept.draw(t.stage);
      fresh.renderer().forget();
      fresh.draw(t.stage);
      ASSERT_TRUE(same_picture(kept, fresh)) << "frame " << f;
      ++f;
    }
}

TEST(RendererMask, MaskedGroupRedrawnOnlyWhenSomethingInsideChanges) {
  test::TestStage t;
  auto* art = t.stage.add<DisplayObject>("art");
  art->graphics().begin_fill(0x00ff00).rect(0, 0, 400, 400).end_fill();
  auto* inner = art->add<DisplayObject>("inner");
  inner->graphics().begin_fill(0x0000ff).rect(0, 0, 50, 50).end_fill();
  auto* mask = t.stage.add<DisplayObject>("mask");
  mask->graphics().begin_fill(0).circle(200, 200, 100).end_fill();
  art->set_mask(mask);
  OffscreenRenderer r(1366, 768);
  r.draw(t.stage);
  EXPECT_EQ(r.renderer().stats().group_rasterisations, 1u);
  EXPECT_TRUE(near_colour(r.pixel(200, 200), 0x00ff00));
  EXPECT_TRUE(near_colour(r.pixel(110, 110), 0x000000));  // inside the box, outside the circle
  EXPECT_TRUE(near_colour(r.pixel(200, 310), 0x000000));
  r.draw(t.stage);
  art->set_alpha(0.5);  // the group's own alpha is applied when composing
  r.draw(t.stage);
  EXPECT_EQ(r.renderer().stats().group_rasterisations, 1u);
  EXPECT_TRUE(near_colour(r.pixel(200, 200), 0x008000, 4));
  inner->set_position(150, 150);
  r.draw(t.stage);
  EXPECT_EQ(r.renderer().stats().group_rasterisations, 2u);
  mask->set_x(100);  // the mask moves: the visible part moves with it
  r.draw(t.stage);
  EXPECT_EQ(r.renderer().stats().group_rasterisations, 3u);
  EXPECT_TRUE(near_colour(r.pixel(150, 200), 0x000000));
  EXPECT_TRUE(near_colour(r.pixel(360, 200), 0x008000, 4));
  // The mask itself is never drawn, and a mask removed shows the whole.
  art->set_mask(nullptr);
  art->set_alpha(1);
  r.draw(t.stage);
  EXPECT_TRUE(near_colour(r.pixel(110, 110), 0x00ff00));
}

TEST(RendererText, PasswordIsDrawnMasked) {
  // The same field drawn plain and as a password differs, and the password
  // drawing is the drawing of as many stars.
  auto draw = [](std::string text, bool password) {
    test::TestStage t;
    auto* f = t.stage.add<TextField>("f", std::move(text));
    f->set_size(300, 40);
    f->set_font_size(24);
    f->set_color(0xffffff);
    f->set_password(password);
    OffscreenRenderer r(1366, 768);
    r.draw(t.stage);
    std::vector<std::uint32_t> px;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 300; ++x) px.push_back(r.pixel(x, y));
    return px;
  };
  const auto plain = draw("secret", false);
  const auto masked = draw("secret", true);
  EXPECT_NE(plain, masked);
  EXPECT_EQ(masked, draw("******", false));
  EXPECT_NE(masked, draw("*****", false));
}

TEST(RendererText, ATypedLineLongerThanItsBoxShowsItsEnd) {
  // Ink in the box's first and last 30 columns, for the field drawn as typed
  // into (editable) and as shown by code.
  auto ink = [](bool editable) {
    test::TestStage t;
    auto* f = t.stage.add<TextField>("f", "M" + std::string(100, ' ') + "M");
    f->set_size(300, 40);
    f->set_font_size(24);
    f->set_color(0xffffff);
    f->set_editable(editable);
    OffscreenRenderer r(1366, 768);
    r.draw(t.stage);
    std::pair<bool, bool> out{false, false};
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 30; ++x) {
        out.first = out.first || !near_colour(r.pixel(x, y), 0x000000);
        out.second = out.second || !near_colour(r.pixel(270 + x, y), 0x000000);
      }
    return out;
  };
  EXPECT_EQ(ink(false), std::make_pair(true, false));
  EXPECT_EQ(ink(true), std::make_pair(false, true));
}

}  // namespace
}  // namespace orv
