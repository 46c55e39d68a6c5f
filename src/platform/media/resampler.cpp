#include "platform/media/resampler.h"

#if defined(__x86_64__) || defined(__i386__)
#define ORV_RESAMPLER_X86 1
#include <immintrin.h>
#endif

namespace orv::resampler {

namespace {

// The arithmetic every kernel follows, on two channels at once (blue and red,
// or green and alpha, each in 16 bits): none of the sums below reaches 16 bits,
// so the vector kernels do it lane by lane and come out the same.

// Two premultiplied pixels mixed, `f` of 256 parts of `q`.
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
  const std::uint32_t g = 256 - f;
  const std::uint32_t rb = (((p & 0xff00ffu) * g + (q & 0xff00ffu) * f) >> 8) & 0xff00ffu;
  const std::uint32_t ag = (((p >> 8) & 0xff00ffu) * g + ((q >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

// A premultiplied pixel times `a` / 255 (`a` + `a` / 128 of 256 parts).
inline std::uint32_t times(std::uint32_t p, std::uint32_t a) {
  const std::uint32_t k = a + (a >> 7);
  return ((((p & 0xff00ffu) * k) >> 8) & 0xff00ffu) | ((((p >> 8) & 0xff00ffu) * k) & 0xff00ff00u);
}

// One pixel: the sample mixed across, then down, and composed over `d`. A
// transparent sample leaves `d` as it is, an opaque one replaces it.
inline std::uint32_t over(std::uint32_t c, std::uint32_t d, std::uint32_t alpha) {
  if (alpha != 255) c = times(c, alpha);
  return c + times(d, 255 - (c >> 24));
}

inline void scalar_span(std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u,
                        std::int32_t v, std::int32_t du, std::int32_t dv, std::uint32_t alpha) {
  for (int k = 0; k < n; ++k, u += du, v += dv) {
    const std::uint32_t* t = src + static_cast<std::ptrdiff_t>(v >> 16) * stride + (u >> 16);
    const std::uint32_t p00 = t[0], p01 = t[1], p10 = t[stride], p11 = t[stride + 1];
    if ((p00 | p01 | p10 | p11) == 0) continue;
    const std::uint32_t fu = (static_cast<std::uint32_t>(u) >> 8) & 0xff;
    const std::uint32_t fv = (static_cast<std::uint32_t>(v) >> 8) & 0xff;
    dst[k] = over(mix(mix(p00, p01, fu), mix(p10, p11, fu), fv), dst[k], alpha);
  }
}

// A drawing row mixed across at u + k * du, for k in [0, n).
inline void scalar_across(std::uint32_t* out, int n, const std::uint32_t* row, std::int32_t u, std::int32_t du) {
  for (int k = 0; k < n; ++k, u += du) {
    const std::uint32_t* t = row + (u >> 16);
    out[k] = mix(t[0], t[1], (static_cast<std::uint32_t>(u) >> 8) & 0xff);
  }
}

// Two rows mixed across, mixed down by `fv` and composed over dst.
inline void scalar_down(std::uint32_t* dst, int n, const std::uint32_t* top, const std::uint32_t* bottom,
                        std::uint32_t fv, std::uint32_t alpha) {
  for (int k = 0; k < n; ++k) {
    if ((top[k] | bottom[k]) == 0) continue;
    dst[k] = over(mix(top[k], bottom[k], fv), dst[k], alpha);
  }
}

#if defined(ORV_RESAMPLER_X86)

// Four pixels a step in SSE2, which every x86-64 has.
inline __m128i mix4(__m128i p, __m128i q, __m128i f, __m128i g) {
  const __m128i lo = _mm_set1_epi32(0x00ff00ff), hi = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
  const __m128i rb = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(_mm_and_si128(p, lo), g), _mm_mullo_epi16(_mm_and_si128(q, lo), f)), 8);
  const __m128i ag = _mm_and_si128(
      _mm_add_epi16(_mm_mullo_epi16(_mm_srli_epi16(p, 8), g), _mm_mullo_epi16(_mm_srli_epi16(q, 8), f)), hi);
  return _mm_or_si128(rb, ag);
}

inline __m128i times4(__m128i p, __m128i k) {
  const __m128i lo = _mm_set1_epi32(0x00ff00ff), hi = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
  const __m128i rb = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, lo), k), 8);
  const __m128i ag = _mm_and_si128(_mm_mullo_epi16(_mm_srli_epi16(p, 8), k), hi);
  return _mm_or_si128(rb, ag);
}

// `a` + `a` / 128 of each lane's low 16 bits, in both its halves.
inline __m128i weight4(__m128i a) {
  const __m128i k = _mm_add_epi32(a, _mm_srli_epi32(a, 7));
  return _mm_or_si128(k, _mm_slli_epi32(k, 16));
}

// Two texels side by side, at `t` and the one after it.
inline __m128i pair(const std::uint32_t* t) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(t)); }

void sse2_span(std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u, std::int32_t v,
               std::int32_t du, std::int32_t dv, std::uint32_t alpha) {
  const __m128i byte = _mm_set1_epi32(0xff), whole = _mm_set1_epi32(0x01000100);
  const __m128i ka = weight4(_mm_set1_epi32(static_cast<int>(alpha)));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  // u + k * du for the four lanes (SSE2 has no 32-bit multiply: each lane's
  // step added up).
  auto lanes = [&](std::int32_t base, std::int32_t d) {
    return _mm_add_epi32(_mm_set1_epi32(base),
                         _mm_set_epi32(static_cast<int>(3 * d), static_cast<int>(2 * d), static_cast<int>(d), 0));
  };
  int k = 0;
  for (; k + 4 <= n; k += 4, u += 4 * du, v += 4 * dv) {
    const std::uint32_t* t[4];
    for (int j = 0; j < 4; ++j)
      t[j] = src + static_cast<std::ptrdiff_t>((v + j * dv) >> 16) * stride + ((u + j * du) >> 16);
    const __m128i top01 = _mm_unpacklo_epi64(pair(t[0]), pair(t[1]));
    const __m128i top23 = _mm_unpacklo_epi64(pair(t[2]), pair(t[3]));
    const __m128i bot01 = _mm_unpacklo_epi64(pair(t[0] + stride), pair(t[1] + stride));
    const __m128i bot23 = _mm_unpacklo_epi64(pair(t[2] + stride), pair(t[3] + stride));
    auto evens = [](__m128i a, __m128i b) {
      return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
    };
    auto odds = [](__m128i a, __m128i b) {
      return _mm_castps_si128(_mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
    };
    const __m128i p00 = evens(top01, top23), p01 = odds(top01, top23);
    const __m128i p10 = evens(bot01, bot23), p11 = odds(bot01, bot23);
    const __m128i any = _mm_or_si128(_mm_or_si128(p00, p01), _mm_or_si128(p10, p11));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xffff) continue;
    __m128i fu = _mm_and_si128(_mm_srli_epi32(lanes(u, du), 8), byte);
    __m128i fv = _mm_and_si128(_mm_srli_epi32(lanes(v, dv), 8), byte);
    fu = _mm_or_si128(fu, _mm_slli_epi32(fu, 16));
    fv = _mm_or_si128(fv, _mm_slli_epi32(fv, 16));
    const __m128i gu = _mm_sub_epi32(whole, fu), gv = _mm_sub_epi32(whole, fv);
    __m128i c = mix4(mix4(p00, p01, fu, gu), mix4(p10, p11, fu, gu), fv, gv);
    auto* out = reinterpret_cast<__m128i*>(dst + k);
    if (alpha != 255) {
      c = times4(c, ka);
    } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(c, opaque), c)) == 0xffff) {
      _mm_storeu_si128(out, c);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    const __m128i inv = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(c, 24));
    _mm_storeu_si128(out, _mm_add_epi32(c, times4(d, weight4(inv))));
  }
  scalar_span(dst + k, n - k, src, stride, u, v, du, dv, alpha);
}

// Eight pixels a step in AVX2, for processors that have it.
__attribute__((target("avx2"))) inline __m256i mix8(__m256i p, __m256i q, __m256i f, __m256i g) {
  const __m256i lo = _mm256_set1_epi32(0x00ff00ff), hi = _mm256_set1_epi32(static_cast<int>(0xff00ff00u));
  const __m256i rb = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, lo), g), _mm256_mullo_epi16(_mm256_and_si256(q, lo), f)),
      8);
  const __m256i ag = _mm256_and_si256(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(p, 8), g), _mm256_mullo_epi16(_mm256_srli_epi16(q, 8), f)),
      hi);
  return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"))) inline __m256i times8(__m256i p, __m256i k) {
  const __m256i lo = _mm256_set1_epi32(0x00ff00ff), hi = _mm256_set1_epi32(static_cast<int>(0xff00ff00u));
  const __m256i rb = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(p, lo), k), 8);
  const __m256i ag = _mm256_and_si256(_mm256_mullo_epi16(_mm256_srli_epi16(p, 8), k), hi);
  return _mm256_or_si256(rb, ag);
}

__attribute__((target("avx2"))) inline __m256i weight8(__m256i a) {
  const __m256i k = _mm256_add_epi32(a, _mm256_srli_epi32(a, 7));
  return _mm256_or_si256(k, _mm256_slli_epi32(k, 16));
}

// The texel pairs at `src` + at[i], at[j] (low half) and at[l], at[m] (high half).
__attribute__((target("avx2"))) inline __m256i pairs8(const std::uint32_t* src, const std::int32_t* at, int i, int j,
                                                      int l, int m) {
  const __m128i low = _mm_unpacklo_epi64(pair(src + at[i]), pair(src + at[j]));
  const __m128i high = _mm_unpacklo_epi64(pair(src + at[l]), pair(src + at[m]));
  return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}

__attribute__((target("avx2"))) inline __m256i evens8(__m256i a, __m256i b) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

__attribute__((target("avx2"))) inline __m256i odds8(__m256i a, __m256i b) {
  return _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// Puts eight mixed pixels over what `dst` holds: faded by `alpha` (its
// weight `ka`), or, when all eight are opaque and unfaded, in its place.
__attribute__((target("avx2"))) inline void put8(std::uint32_t* dst, __m256i c, std::uint32_t alpha, __m256i ka) {
  auto* out = reinterpret_cast<__m256i*>(dst);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  if (alpha != 255) {
    c = times8(c, ka);
  } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_or_si256(c, opaque), c)) == -1) {
    // All eight opaque (the inside of a drawing): they replace what lies beneath.
    _mm256_storeu_si256(out, c);
    return;
  }
  const __m256i d = _mm256_loadu_si256(out);
  const __m256i inv = _mm256_sub_epi32(_mm256_set1_epi32(255), _mm256_srli_epi32(c, 24));
  _mm256_storeu_si256(out, _mm256_add_epi32(c, times8(d, weight8(inv))));
}

__attribute__((target("avx2"))) void avx2_span(std::uint32_t* dst, int n, const std::uint32_t* src, int stride,
                                               std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
                                               std::uint32_t alpha) {
  const __m256i steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const __m256i byte = _mm256_set1_epi32(0xff), whole = _mm256_set1_epi32(0x01000100);
  const __m256i ka = weight8(_mm256_set1_epi32(static_cast<int>(alpha)));
  const __m256i vstride = _mm256_set1_epi32(stride);
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
  __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dv)));
  const __m256i du8 = _mm256_set1_epi32(8 * du), dv8 = _mm256_set1_epi32(8 * dv);
  alignas(32) std::int32_t at[8];
  int k = 0;
  for (; k + 8 <= n; k += 8, uu = _mm256_add_epi32(uu, du8), vv = _mm256_add_epi32(vv, dv8)) {
    const __m256i offset =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), vstride), _mm256_srai_epi32(uu, 16));
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), offset);
    // Each pixel's two texels side by side, on its row and the next; pixels
    // 0, 1, 4, 5 in one register and 2, 3, 6, 7 in the other, so that taking
    // the even and the odd texels of the two gives them in order.
    const __m256i top_a = pairs8(src, at, 0, 1, 4, 5), top_b = pairs8(src, at, 2, 3, 6, 7);
    const __m256i bot_a = pairs8(src + stride, at, 0, 1, 4, 5), bot_b = pairs8(src + stride, at, 2, 3, 6, 7);
    const __m256i p00 = evens8(top_a, top_b), p01 = odds8(top_a, top_b);
    const __m256i p10 = evens8(bot_a, bot_b), p11 = odds8(bot_a, bot_b);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(p00, p01), _mm256_or_si256(p10, p11));
    if (_mm256_testz_si256(any, any)) continue;
    __m256i fu = _mm256_and_si256(_mm256_srli_epi32(uu, 8), byte);
    __m256i fv = _mm256_and_si256(_mm256_srli_epi32(vv, 8), byte);
    fu = _mm256_or_si256(fu, _mm256_slli_epi32(fu, 16));
    fv = _mm256_or_si256(fv, _mm256_slli_epi32(fv, 16));
    const __m256i gu = _mm256_sub_epi32(whole, fu), gv = _mm256_sub_epi32(whole, fv);
    put8(dst + k, mix8(mix8(p00, p01, fu, gu), mix8(p10, p11, fu, gu), fv, gv), alpha, ka);
  }
  const std::int32_t uk = u + static_cast<std::int32_t>(k) * du, vk = v + static_cast<std::int32_t>(k) * dv;
  sse2_span(dst + k, n - k, src, stride, uk, vk, du, dv, alpha);
}

__attribute__((target("avx2"))) void avx2_across(std::uint32_t* out, int n, const std::uint32_t* row, std::int32_t u,
                                                 std::int32_t du) {
  const __m256i steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const __m256i byte = _mm256_set1_epi32(0xff), whole = _mm256_set1_epi32(0x01000100);
  __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(du)));
  const __m256i du8 = _mm256_set1_epi32(8 * du);
  alignas(32) std::int32_t at[8];
  int k = 0;
  for (; k + 8 <= n; k += 8, uu = _mm256_add_epi32(uu, du8)) {
    _mm256_store_si256(reinterpret_cast<__m256i*>(at), _mm256_srai_epi32(uu, 16));
    const __m256i a = pairs8(row, at, 0, 1, 4, 5), b = pairs8(row, at, 2, 3, 6, 7);
    __m256i fu = _mm256_and_si256(_mm256_srli_epi32(uu, 8), byte);
    fu = _mm256_or_si256(fu, _mm256_slli_epi32(fu, 16));
    const __m256i gu = _mm256_sub_epi32(whole, fu);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + k), mix8(evens8(a, b), odds8(a, b), fu, gu));
  }
  scalar_across(out + k, n - k, row, u + static_cast<std::int32_t>(k) * du, du);
}

__attribute__((target("avx2"))) void avx2_down(std::uint32_t* dst, int n, const std::uint32_t* top,
                                               const std::uint32_t* bottom, std::uint32_t fv, std::uint32_t alpha) {
  const __m256i f = _mm256_set1_epi32(static_cast<int>(fv | fv << 16));
  const __m256i g = _mm256_sub_epi32(_mm256_set1_epi32(0x01000100), f);
  const __m256i ka = weight8(_mm256_set1_epi32(static_cast<int>(alpha)));
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + k));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + k));
    const __m256i any = _mm256_or_si256(t, b);
    if (_mm256_testz_si256(any, any)) continue;
    put8(dst + k, mix8(t, b, f, g), alpha, ka);
  }
  scalar_down(dst + k, n - k, top + k, bottom + k, fv, alpha);
}

#endif

inline std::uint32_t blend_one(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t ia = 255 - a;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= ((((s >> shift) & 0xffu) * a >> 8) + (((d >> shift) & 0xffu) * ia >> 8)) << shift;
  return out | (((a * 255) >> 8) + ((d >> 24) * ia >> 8)) << 24;
}

void scalar_blend(std::uint32_t* dst, const std::uint32_t* src, int n) {
  for (int k = 0; k < n; ++k) dst[k] = blend_one(src[k], dst[k]);
}

inline std::uint32_t faded_one(std::uint32_t s, std::uint32_t d, std::uint32_t alpha) {
  const std::uint32_t a = (s >> 24) * alpha / 255, ia = 255 - a;
  std::uint32_t out = (a + (d >> 24) * ia / 255) << 24;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((s >> shift) & 0xffu) * a / 255 + ((d >> shift) & 0xffu) * ia / 255) << shift;
  return out;
}

void scalar_faded(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  for (int k = 0; k < n; ++k) dst[k] = faded_one(src[k], dst[k], alpha);
}

#if defined(ORV_RESAMPLER_X86)
// Four pixels a step, in 16-bit lanes: no product or sum there passes 16 bits
// and none of the sums passes 255, so each lane is the scalar channel.
void sse2_blend(std::uint32_t* dst, const std::uint32_t* src, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i ff16 = _mm_set1_epi16(255);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero);
    const __m128i opaque = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    if (_mm_movemask_epi8(opaque) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
    const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i a_lo = _mm_unpacklo_epi32(a2, a2), a_hi = _mm_unpackhi_epi32(a2, a2);
    auto half = [&](__m128i sp, __m128i dp, __m128i aw) {
      const __m128i ms = _mm_or_si128(aw, alpha_lanes);
      const __m128i md = _mm_xor_si128(aw, ff16);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(sp, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(dp, md), 8));
    };
    __m128i r = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a_lo),
                                 half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a_hi));
    r = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, r));
    r = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, r));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), r);
  }
  scalar_blend(dst + k, src + k, n - k);
}

__attribute__((target("avx2"))) inline __m256i blend_half8(__m256i sp, __m256i dp, __m256i aw, __m256i alpha_lanes,
                                                          __m256i ff16) {
  const __m256i ms = _mm256_or_si256(aw, alpha_lanes);
  const __m256i md = _mm256_xor_si256(aw, ff16);
  return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(sp, ms), 8), _mm256_srli_epi16(_mm256_mullo_epi16(dp, md), 8));
}

// Eight straight-alpha pixels s over d, as blend_one does each, given their
// alphas and which of them are clear and opaque.
__attribute__((target("avx2"))) inline __m256i blend8(__m256i s, __m256i d, __m256i a, __m256i clear, __m256i opaque) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alpha_lanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i ff16 = _mm256_set1_epi16(255);
  const __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
  const __m256i a_lo = _mm256_unpacklo_epi32(a2, a2), a_hi = _mm256_unpackhi_epi32(a2, a2);
  __m256i r = _mm256_packus_epi16(
      blend_half8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), a_lo, alpha_lanes, ff16),
      blend_half8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), a_hi, alpha_lanes, ff16));
  r = _mm256_blendv_epi8(r, s, opaque);
  return _mm256_blendv_epi8(r, d, clear);
}

// Eight pixels a step, as sse2_blend does four (AVX2 unpacks and packs within
// each half, so the pixels come back in their order).
__attribute__((target("avx2"))) void avx2_blend(std::uint32_t* dst, const std::uint32_t* src, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i full = _mm256_set1_epi32(255);
  if (n < 8) return sse2_blend(dst, src, n);
  // A row's last eight pixels, blended before the rest: each pixel follows
  // from its own texel and what lay beneath, so those the loop blends too
  // come out the same, and a row that ends off the vector width (the edges
  // of a rectangle re-composed, often a few pixels wide) takes one step
  // more, not four and up to three at a time.
  const int last = n - 8;
  const __m256i ls = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + last));
  const __m256i la = _mm256_srli_epi32(ls, 24);
  const __m256i tail = blend8(ls, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last)), la,
                              _mm256_cmpeq_epi32(la, zero), _mm256_cmpeq_epi32(la, full));
  for (int k = 0; k < last; k += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k));
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i clear = _mm256_cmpeq_epi32(a, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(a, full);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), blend8(s, d, a, clear, opaque));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), tail);
}

// x / 255 rounded down, for 0 <= x < 65535, in each 16-bit lane.
inline __m128i div255(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

void sse2_faded(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i ff16 = _mm_set1_epi16(255);
  const __m128i colour_lanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + k));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + k));
    auto half = [&](__m128i sp, __m128i dp) {
      // Each pixel's alpha in all four of its lanes, faded.
      const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sp, 0xff), 0xff);
      const __m128i a = div255(_mm_mullo_epi16(sa, fade));
      // The colours times a; the alpha lane is a itself.
      const __m128i c = _mm_or_si128(_mm_and_si128(colour_lanes, div255(_mm_mullo_epi16(sp, a))),
                                     _mm_andnot_si128(colour_lanes, a));
      return _mm_add_epi16(c, div255(_mm_mullo_epi16(dp, _mm_sub_epi16(ff16, a))));
    };
    const __m128i r = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                       half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), r);
  }
  scalar_faded(dst + k, src + k, n - k, alpha);
}

__attribute__((target("avx2"))) inline __m256i div255_8(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// Four pixels of 16-bit lanes in each half faded over four others.
__attribute__((target("avx2"))) inline __m256i faded_half8(__m256i sp, __m256i dp, __m256i fade, __m256i ff16,
                                                           __m256i colour_lanes) {
  // Each pixel's alpha in all four of its lanes, faded.
  const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sp, 0xff), 0xff);
  const __m256i a = div255_8(_mm256_mullo_epi16(sa, fade));
  const __m256i c = _mm256_or_si256(_mm256_and_si256(colour_lanes, div255_8(_mm256_mullo_epi16(sp, a))),
                                    _mm256_andnot_si256(colour_lanes, a));
  return _mm256_add_epi16(c, div255_8(_mm256_mullo_epi16(dp, _mm256_sub_epi16(ff16, a))));
}

// Eight pixels s faded over d.
__attribute__((target("avx2"))) inline __m256i faded8(__m256i s, __m256i d, __m256i fade, __m256i ff16,
                                                      __m256i colour_lanes) {
  const __m256i zero = _mm256_setzero_si256();
  return _mm256_packus_epi16(
      faded_half8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), fade, ff16, colour_lanes),
      faded_half8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), fade, ff16, colour_lanes));
}

// Eight pixels a step, as sse2_faded does four (every AVX2 unpack, shuffle
// and pack here stays within its half, so the pixels come back in order).
__attribute__((target("avx2"))) void avx2_faded(std::uint32_t* dst, const std::uint32_t* src, int n,
                                                std::uint32_t alpha) {
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i ff16 = _mm256_set1_epi16(255);
  const __m256i colour_lanes =
      _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  if (n < 8) return sse2_faded(dst, src, n, alpha);
  // The last eight first, as avx2_blend takes them.
  const int last = n - 8;
  const __m256i tail = faded8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + last)),
                              _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + last)), fade, ff16, colour_lanes);
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  for (int k = 0; k < last; k += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + k));
    // Eight clear texels leave the pixels as they are.
    if (_mm256_testz_si256(s, alphas)) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + k));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), faded8(s, d, fade, ff16, colour_lanes));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), tail);
}
#endif

}  // namespace

bool supported(Kernel k) {
  switch (k) {
    case Kernel::scalar:
      return true;
#if defined(ORV_RESAMPLER_X86)
    case Kernel::sse2:
      return true;
    case Kernel::avx2:
      return __builtin_cpu_supports("avx2");
#else
    default:
      return false;
#endif
  }
  return false;
}

Kernel best() {
  static const Kernel k = supported(Kernel::avx2) ? Kernel::avx2 : supported(Kernel::sse2) ? Kernel::sse2 : Kernel::scalar;
  return k;
}

void compose_row(Kernel k, std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u,
                 std::int32_t v, std::int32_t du, std::int32_t dv, std::uint32_t alpha) {
  if (n <= 0 || alpha == 0) return;
  switch (k) {
#if defined(ORV_RESAMPLER_X86)
    case Kernel::avx2:
      return avx2_span(dst, n, src, stride, u, v, du, dv, alpha);
    case Kernel::sse2:
      return sse2_span(dst, n, src, stride, u, v, du, dv, alpha);
#endif
    default:
      return scalar_span(dst, n, src, stride, u, v, du, dv, alpha);
  }
}

void compose_row(std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u, std::int32_t v,
                 std::int32_t du, std::int32_t dv, std::uint32_t alpha) {
  compose_row(best(), dst, n, src, stride, u, v, du, dv, alpha);
}

void UprightRows::forget() {
  src_ = nullptr;
  rows_[0] = rows_[1] = -1;
}

const std::uint32_t* UprightRows::mixed(int row) {
  for (int i = 0; i < 2; ++i)
    if (rows_[i] == row) {
      older_ = 1 - i;
      return px_[i].data();
    }
  const int i = older_;
  older_ = 1 - i;
  rows_[i] = row;
  px_[i].resize(static_cast<std::size_t>(n_));
  const std::uint32_t* from = src_ + static_cast<std::ptrdiff_t>(row) * stride_;
#if defined(ORV_RESAMPLER_X86)
  if (kernel_ == Kernel::avx2) {
    avx2_across(px_[i].data(), n_, from, u_, du_);
    return px_[i].data();
  }
#endif
  scalar_across(px_[i].data(), n_, from, u_, du_);
  return px_[i].data();
}

void UprightRows::compose_row(std::uint32_t* dst, int n, const std::uint32_t* src, int stride, std::int32_t u,
                              std::int32_t v, std::int32_t du, std::uint32_t alpha) {
  if (n <= 0 || alpha == 0) return;
  if (src != src_ || stride != stride_ || n != n_ || u != u_ || du != du_) {
    src_ = src, stride_ = stride, n_ = n, u_ = u, du_ = du;
    rows_[0] = rows_[1] = -1;
  }
  const int row = v >> 16;
  const std::uint32_t* top = mixed(row);
  // Made or found after the top one, the bottom row never takes its place.
  const std::uint32_t* bottom = mixed(row + 1);
  const std::uint32_t fv = (static_cast<std::uint32_t>(v) >> 8) & 0xff;
#if defined(ORV_RESAMPLER_X86)
  if (kernel_ == Kernel::avx2) return avx2_down(dst, n, top, bottom, fv, alpha);
#endif
  scalar_down(dst, n, top, bottom, fv, alpha);
}

void blend_row(Kernel k, std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  if (n <= 0) return;
#if defined(ORV_RESAMPLER_X86)
  if (k == Kernel::avx2) return alpha >= 255 ? avx2_blend(dst, src, n) : avx2_faded(dst, src, n, alpha);
  if (k != Kernel::scalar) return alpha >= 255 ? sse2_blend(dst, src, n) : sse2_faded(dst, src, n, alpha);
#endif
  (void)k;
  if (alpha >= 255) return scalar_blend(dst, src, n);
  scalar_faded(dst, src, n, alpha);
}

void blend_row(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint32_t alpha) {
  blend_row(best(), dst, src, n, alpha);
}

}  // namespace orv::resampler
