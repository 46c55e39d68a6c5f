#include "platform/media/resampler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace orv::resampler {
namespace {

// A premultiplied drawing with a transparent border, opaque, translucent and
// clear texels inside.
std::vector<std::uint32_t> drawing(int w, int h, std::mt19937& rng) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, 0);
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      const std::uint32_t kind = rng() % 4;
      const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
      auto ch = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(rng() % (a + 1)); };
      px[static_cast<std::size_t>(y) * w + x] = a << 24 | ch() << 16 | ch() << 8 | ch();
    }
  return px;
}

struct Case {
  const char* what;
  double du, dv;  // texels a pixel
  std::uint32_t alpha;
};

TEST(Resampler, EveryKernelComposesWhatTheScalarOneDoesWhereverARowIsCut) {
  const Case cases[] = {
      {"one texel a pixel, across", 1, 0, 255},
      {"turned", 0.8, -0.55, 255},
      {"turned the other way, faded", -0.6, 0.7, 128},
      {"zoomed in", 0.31, 0.02, 255},
      {"zoomed out", 2.4, 0.9, 200},
      {"down a column", 0, 1, 255},
      {"nearly transparent", 0.7, 0.7, 3},
  };
  constexpr int kW = 96, kH = 80;
  std::mt19937 rng(7);
  const std::vector<std::uint32_t> src = drawing(kW, kH, rng);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto du = static_cast<std::int32_t>(c.du * 65536), dv = static_cast<std::int32_t>(c.dv * 65536);
    // The longest row from a start near a corner that stays inside.
    const std::int32_t u = (c.du < 0 ? kW - 3 : 1) * 65536 + 12345, v = (c.dv < 0 ? kH - 3 : 1) * 65536 + 54321;
    int n = 0;
    for (std::int64_t U = u, V = v; U >= 0 && (U >> 16) < kW - 1 && V >= 0 && (V >> 16) < kH - 1 && n < 200;
         U += du, V += dv)
      ++n;
    ASSERT_GT(n, 20);
    std::vector<std::uint32_t> under(static_cast<std::size_t>(n));
    for (auto& p : under) p = 0xff000000u | (rng() & 0xffffffu);
    std::vector<std::uint32_t> want = under;
    compose_row(Kernel::scalar, want.data(), n, src.data(), kW, u, v, du, dv, c.alpha);
    EXPECT_NE(want, under);
    for (Kernel k : {Kernel::scalar, Kernel::sse2, Kernel::avx2}) {
      if (!supported(k)) continue;
      SCOPED_TRACE(static_cast<int>(k));
      std::vector<std::uint32_t> whole = under;
      compose_row(k, whole.data(), n, src.data(), kW, u, v, du, dv, c.alpha);
      EXPECT_EQ(whole, want);
      // Cut in two anywhere: the same pixels.
      for (int cut : {1, 3, 5, 9, n / 2, n - 1}) {
        std::vector<std::uint32_t> parts = under;
        compose_row(k, parts.data(), cut, src.data(), kW, u, v, du, dv, c.alpha);
        compose_row(k, parts.data() + cut, n - cut, src.data(), kW, u + cut * du, v + cut * dv, du, dv, c.alpha);
        EXPECT_EQ(parts, want) << "cut at " << cut;
      }
    }
  }
}

TEST(Resampler, AnUprightZoomRowByRowComposesWhatEachRowAloneDoes) {
  struct Zoom {
    const char* what;
    double du, dv_row;  // texels a pixel across, and from one window row to the next
    std::uint32_t alpha;
  };
  const Zoom zooms[] = {
      {"zoomed in", 0.62, 0.62, 255},
      {"zoomed out", 1.45, 1.3, 255},
      {"one row of texels for many window rows", 0.9, 0.05, 255},
      {"flipped, faded", -0.7, -0.8, 140},
  };
  constexpr int kW = 96, kH = 80, kRows = 40, kN = 61;
  std::mt19937 rng(11);
  const std::vector<std::uint32_t> src = drawing(kW, kH, rng);
  std::vector<std::uint32_t> under(static_cast<std::size_t>(kN) * kRows);
  for (auto& p : under) p = 0xff000000u | (rng() & 0xffffffu);
  for (const Zoom& z : zooms) {
    SCOPED_TRACE(z.what);
    const auto du = static_cast<std::int32_t>(z.du * 65536), dv = static_cast<std::int32_t>(z.dv_row * 65536);
    const std::int32_t u = (z.du < 0 ? kW - 2 : 0) * 65536 + 40000, v0 = (z.dv_row < 0 ? kH - 2 : 0) * 65536 + 3000;
    std::vector<std::uint32_t> want = under;
    for (int y = 0; y < kRows; ++y)
      compose_row(Kernel::scalar, &want[static_cast<std::size_t>(y) * kN], kN, src.data(), kW, u, v0 + y * dv, du, 0,
                  z.alpha);
    EXPECT_NE(want, under);
    for (Kernel k : {Kernel::scalar, Kernel::sse2, Kernel::avx2}) {
      if (!supported(k)) continue;
      SCOPED_TRACE(static_cast<int>(k));
      UprightRows rows(k);
      std::vector<std::uint32_t> got = under;
      for (int y = 0; y < kRows; ++y)
        rows.compose_row(&got[static_cast<std::size_t>(y) * kN], kN, src.data(), kW, u, v0 + y * dv, du, z.alpha);
      EXPECT_EQ(got, want);
    }
  }
}

TEST(Resampler, AnOpaqueTexelOneToOneIsCopiedAndAClearOneLeavesThePixel) {
  // Texel centres on whole numbers: at a fraction of 0 only the first texel counts.
  const std::vector<std::uint32_t> src = {0, 0, 0, 0, 0xff112233u, 0, 0, 0, 0};
  std::uint32_t px[2] = {0xff808080u, 0xff808080u};
  compose_row(Kernel::scalar, px, 1, src.data(), 3, 1 << 16, 1 << 16, 0, 0, 255);
  EXPECT_EQ(px[0], 0xff112233u);
  compose_row(best(), px + 1, 1, src.data(), 3, 0, 0, 0, 0, 255);
  EXPECT_EQ(px[1], 0xff808080u);
}

// A copy one texel a pixel is blended by the renderer itself next to what
// SDL blends: every kernel must give SDL's pixels, for every kind of texel
// (clear, opaque, translucent) over every kind of window pixel, into both
// window formats, whole and faded.
TEST(Blend, EveryKernelGivesWhatSdlsSoftwareBlitGives) {
  std::mt19937 rng(7);
  constexpr int kW = 61, kH = 9;  // rows that end off the vector width
  std::vector<std::uint32_t> src(kW * kH), dst(kW * kH);
  for (int i = 0; i < kW * kH; ++i) {
    const std::uint32_t kind = rng() % 4;
    const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : 1 + rng() % 254;
    src[i] = a << 24 | (rng() & 0xffffffu);
    dst[i] = rng();
  }
  for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const std::uint32_t fade : {255u, 254u, 128u, 77u, 1u, 0u}) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    ASSERT_TRUE(from && to) << SDL_GetError();
    for (int y = 0; y < kH; ++y)
      std::memcpy(static_cast<unsigned char*>(to->pixels) + y * to->pitch, &dst[static_cast<std::size_t>(y) * kW], kW * 4);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(from, static_cast<Uint8>(fade));
    ASSERT_EQ(SDL_BlitSurface(from, nullptr, to, nullptr), 0) << SDL_GetError();
    for (const Kernel k : {Kernel::scalar, Kernel::sse2, Kernel::avx2}) {
      if (!supported(k)) continue;
      std::vector<std::uint32_t> mine = dst;
      for (int y = 0; y < kH; ++y) {
        // Cut at a different column in each row: a row blended in two goes,
        // its pieces from none to a few pixels, to one vector step and more.
        const int cut = y % 2 ? (y * 7) % kW : y % 5;
        blend_row(k, &mine[static_cast<std::size_t>(y) * kW], &src[static_cast<std::size_t>(y) * kW], cut, fade);
        blend_row(k, &mine[static_cast<std::size_t>(y) * kW + cut], &src[static_cast<std::size_t>(y) * kW + cut], kW - cut,
                  fade);
      }
      // The window's own formats keep no alpha: only the colour is compared there.
      const std::uint32_t shown = format == SDL_PIXELFORMAT_RGB888 ? 0xffffffu : 0xffffffffu;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const std::uint32_t sdl =
              reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(to->pixels) + y * to->pitch)[x];
          const std::size_t i = static_cast<std::size_t>(y) * kW + x;
          ASSERT_EQ(mine[i] & shown, sdl & shown)
              << "kernel " << static_cast<int>(k) << " format " << SDL_GetPixelFormatName(format) << " fade " << fade
              << " src " << std::hex
              << src[i] << " dst " << dst[i];
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    }
}

}  // namespace
}  // namespace orv::resampler
