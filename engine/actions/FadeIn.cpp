/*
 * Defines reverse() out of line, because it needs FadeOut's full declaration.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"

namespace engine {

ActionInterval* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

}  // namespace engine
