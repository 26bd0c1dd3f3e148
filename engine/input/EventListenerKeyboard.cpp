/*
 * Creates autoreleased keyboard listeners whose two callbacks start out empty.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() { return autoreleased(new EventListenerKeyboard()); }

}  // namespace engine
