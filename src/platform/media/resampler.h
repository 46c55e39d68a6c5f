#pragma once
// The software renderer's bilinear resampler: a turned, zoomed or sheared
// drawing (premultiplied 0xAARRGGBB) composed over a row of window pixels.
//
// Every kernel computes each pixel exactly as the scalar one does, whichever
// pixels of a row it takes together, so a rectangle re-composed alone shows
// what a whole redraw shows. Several pixels a step where the processor has the
// instructions (AVX2 chosen at run time, SSE2 on any x86-64), one at a time
// elsewhere.

#include <cstdint>
#include <vector>

namespace orv::resampler {

enum class Kernel { scalar, sse2, avx2 };

// Whether this processor runs `k`.
bool supported(Kernel k);
// The fastest kernel this processor runs.
Kernel best();

// For k in [0, n): the drawing `src` (`stride` texels a row) sampled at
// (u + k * du, v + k * dv), texel coordinates in 16.16 fixed point with texel
// centres at whole numbers, times `alpha` / 255, composed over dst[k]. Each
// sample's four texels must lie inside the drawing: 0 <= u >> 16 < width - 1,
// and the same for v and the height.
void compose_row(std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u, std::int32_t v,
                 std::int32_t du, std::int32_t dv, std::uint32_t alpha);
// The same with a given kernel, which must be supported.
void compose_row(Kernel k, std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u,
                 std::int32_t v, std::int32_t du, std::int32_t dv, std::uint32_t alpha);

// An upright zoom (a drawing scaled, not turned: each window row samples the
// drawing between the same two of its rows) composed row after row. A drawing
// row's mixes across are made once and serve every window row that samples
// it, the rows before and after it included, so a window row costs one mix
// down a pixel where compose_row mixes across twice. The pixels are those
// compose_row gives with dv = 0. Eight pixels a step with AVX2, one at a time
// elsewhere.
class UprightRows {
 public:
  explicit UprightRows(Kernel k = best()) : kernel_(k) {}
  // compose_row(dst, n, src, stride, u, v, du, 0, alpha). The rows mixed are
  // kept for the next call while src, stride, u, du and n stay the same.
  void compose_row(std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u, std::int32_t v,
                   std::int32_t du, std::uint32_t alpha);
  // Drops the rows kept: the drawing at `src` may change.
  void forget();

 private:
  const std::uint32_t* mixed(int row);
  Kernel kernel_;
  const std::uint32_t* src_ = nullptr;
  int stride_ = 0, n_ = 0;
  std::int32_t u_ = 0, du_ = 0;
  int rows_[2] = {-1, -1};
  std::vector<std::uint32_t> px_[2];
  int older_ = 0;
};

// For k in [0, n): the straight-alpha pixel src[k] over dst[k], blended as
// SDL's software renderer blends a texture copied one texel a pixel: each
// channel s * a / 256 + d * (255 - a) / 256 rounded down (the alpha channel
// a * 255 / 256 + d * (255 - a) / 256), an opaque pixel copied and a clear one
// left out, so that what it draws and what SDL draws are the same pixels.
// Faded (`alpha` under 255), it is SDL's blend of a faded copy instead: the
// alpha a = s_a * alpha / 255, each channel s * a / 255 + d * (255 - a) / 255
// (the alpha channel a + d_a * (255 - a) / 255), every quotient rounded down.
void blend_row(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha = 255);
// The same with a given kernel, which must be supported.
void blend_row(Kernel k, std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha = 255);

}  // namespace orv::resampler
