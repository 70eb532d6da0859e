// Easing curves for the tweening service: each maps the elapsed fraction of a tween (0..1) to the
// fraction of the way covered. Every curve starts at 0 and ends at exactly 1.
#pragma once

namespace kampus::media {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// What a tween uses unless told otherwise: quick start, gentle arrival, so a lift car or a sliding
// strip settles instead of stopping dead.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` outside 0..1 is clamped.
float applyEase(Ease ease, float t);

}  // namespace kampus::media
