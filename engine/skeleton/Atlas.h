#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// A text atlas: picture pages and the named regions cut from them.
//
// Format, line by line (a CR before the line end is ignored):
//   page name          a line of its own: the page's picture file, found next to the atlas
//   size: w,h          page lines, "key: value", not indented; size is the page's pixel size,
//   format: ...        format, filter and repeat are read past (the texture cache decides
//   filter: ...        how pictures are stored and sampled)
//   repeat: ...
//   region name        a line without a colon
//     rotate: false    region lines, indented: rotate (true, or 90, means the picture is
//     xy: x, y         stored turned a quarter clockwise, so it covers size.h x size.w
//     size: w, h       pixels of the page), xy (its top-left pixel on the page), size (the
//     orig: w, h       picture's own size), orig and offset (a trimmed picture: the untrimmed
//     offset: x, y     size, and where the kept part starts, from its bottom left), index
//     index: -1        (read past)
// Blank lines are skipped. After one, a name line followed by page lines ("key: value", not
// indented) starts another page; otherwise it is the next region. Unknown keys are read past.
//
// Value type: copied freely; regions refer to pages by index.
class Atlas {
public:
    struct Page {
        std::string name;
        Size size;  // from "size:"; zero when the page does not say
    };
    struct Region {
        std::string name;
        std::size_t page = 0;
        Vec2 xy;    // top-left pixel on the page
        Size size;  // the picture's own size
        bool rotated = false;
        Size original;  // untrimmed size (size when not given)
        Vec2 offset;    // from the untrimmed picture's bottom left
        // The pixels the region covers on the page (size turned when rotated).
        Rect pageRect() const { return rotated ? Rect(xy, Size(size.height, size.width)) : Rect(xy, size); }
    };

    // Reads atlas text. Returns false, with a reason naming the line when `error` is given, for
    // text that is not an atlas (no page, a first line that is not a page name, a number that
    // does not read), and then holds nothing.
    bool parse(const std::string& text, std::string* error = nullptr);

    const std::vector<Page>& getPages() const { return pages_; }
    const std::vector<Region>& getRegions() const { return regions_; }
    // The first region of that name, or null.
    const Region* findRegion(const std::string& name) const;

private:
    std::vector<Page> pages_;
    std::vector<Region> regions_;
};

}  // namespace engine
