/*
 * Turns a time fraction into an eased one by running the matching tweeny curve from 0 to 1, so the
 * result serves as a mix factor between any two values.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

float evaluate(Ease ease, float t) {
  // Time outside the range is clamped, so -0.2 gives 0 and 1.7 gives 1, and the ends are exact
  // whatever rounding a curve has.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  using E = tweeny::easing;
  switch (ease) {
    // The float ends matter: tweeny takes its value type from them, and integers would give
    // whole-number results.
    case Ease::Linear: return E::linear.run(t, 0.f, 1.f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.f, 1.f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.f, 1.f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.f, 1.f);
    // At t = 0.5 the In curve gives 0.25 and the Out curve 0.75.
    case Ease::InQuad: return E::quadraticIn.run(t, 0.f, 1.f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.f, 1.f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.f, 1.f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.f, 1.f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.f, 1.f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.f, 1.f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.f, 1.f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.f, 1.f);
    case Ease::InExpo: return E::exponentialIn.run(t, 0.f, 1.f);
    case Ease::OutExpo: return E::exponentialOut.run(t, 0.f, 1.f);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.f, 1.f);
    case Ease::InCirc: return E::circularIn.run(t, 0.f, 1.f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.f, 1.f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.f, 1.f);
    // Back and elastic curves leave the 0..1 range on the way: InBack at 0.5 is about -0.09. Users
    // of the result must cope with that.
    case Ease::InBack: return E::backIn.run(t, 0.f, 1.f);
    case Ease::OutBack: return E::backOut.run(t, 0.f, 1.f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.f, 1.f);
    case Ease::InElastic: return E::elasticIn.run(t, 0.f, 1.f);
    case Ease::OutElastic: return E::elasticOut.run(t, 0.f, 1.f);
    case Ease::InOutElastic: return E::elasticInOut.run(t, 0.f, 1.f);
    case Ease::InBounce: return E::bounceIn.run(t, 0.f, 1.f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.f, 1.f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.f, 1.f);
  }
  // Reached only by a value that is no enumerator, which then runs linearly.
  return t;
}

}  // namespace engine
