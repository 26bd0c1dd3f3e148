#pragma once

namespace engine {

// Where text sits in its box: lines against the left or right edge or centred; the block of
// lines against the top or bottom or centred.
enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace engine
