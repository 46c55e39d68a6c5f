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

// For k in [0, n): the straight-alpha pixel src[k] over dst[k], blended as
// SDL's software renderer blends a texture copied one texel a pixel: each
// channel s * a / 256 + d * (255 - a) / 256 rounded down (the alpha channel
// a * 255 / 256 + d * (255 - a) / 256), an opaque pixel copied and a clear one
// left out, so that what it draws and what SDL draws are the same pixels.
// Faded (`alpha` under 255), it is SDL's blend of a faded copy instead: the
// alpha a = s_a * alpha / 255, each channel s * a / 255 + d * (255 - a) / 255
// (the alpha channel a + d_a * (255 - a) / 255), every quotient rounded down.
void blend_row(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha = 255);
// The same with a given kernel, which must be supported (a faded row takes
// sse2's where avx2 is asked).
void blend_row(Kernel k, std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha = 255);

}  // namespace orv::resampler
