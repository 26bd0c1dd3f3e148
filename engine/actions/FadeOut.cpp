/*
 * Defines reverse() out of line, because it needs FadeIn's full declaration.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"

namespace engine {

ActionInterval* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

}  // namespace engine
