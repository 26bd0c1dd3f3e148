// The main menu's figure: a princess in parts on bones, with the animations "Idle", "Idle_EB" and
// "Tap". Writes the skeleton data (JSON), the text atlas and the atlas page. The format is the
// one described in tools/SKELETON_FORMAT.md.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"
#include "Princess.h"

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// The menu squeezes its layer to 0.85: parts are drawn stretched back by 1 / 0.85 and the bones
// are laid out in the layer's (stretched) units, so the figure looks right on screen.
constexpr double kSqueeze = 0.85;
// Lengths in head radii become page pixels when multiplied by kR, and heights are then divided by
// kSqueeze as well. A height of 6 radii gives 6 * 84 / 0.85 = 592.94.
constexpr double kR = 84;  // head radius on screen; the figure is 6 r tall, 593 layer units
// Goes to both princessBackHair and princessHead, so that the hair behind and in front of the head
// belongs to the same style.
constexpr int kStyle = 1;
constexpr int kWhich = 1;

// Keeps the numbers in the JSON to two decimals.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// A joint of the figure. px and py are measured from the head's centre and not from the parent;
// makeSkeleton subtracts the parent's origin when it writes the bone. The root has a null parent,
// and in kBones a parent stands before its children, which is also the order in which the bones
// are written.
struct Bone {
    const char* name;
    const char* parent;
    double px, py;
};  // origin in figure units (y down)
// Bone origins, in head radii, in the figure's own frame (head centre at (0, 0), y down).
const Bone kBones[] = {
    {"root", nullptr, 0, 4.55},  {"hip", "root", 0, 2.2},           {"chest", "hip", 0, 2.2},
    {"head", "chest", 0, 0.85},  {"arm_left", "chest", -0.6, 1.35}, {"arm_right", "chest", 0.6, 1.35},
    {"crown", "head", 0, -0.88},
};

// Looks a bone up by name. A name that is not in the table gives the root, the first entry,
// without any message.
const Bone& bone(const std::string& name) {
    for (const auto& b : kBones)
        if (name == b.name) return b;
    return kBones[0];
}

// One image on the page: what to draw, how large its box is and which bone carries it.
struct Part {
    const char* region;
    const char* bone;
    // Anything drawn outside this box and its 2-pixel margin is clipped away, so the box has to
    // grow with the drawing.
    double x0, y0, x1, y1;               // box in figure units (y down)
    std::function<void(cairo_t*)> draw;  // draws in figure units scaled by kR
    // Page pixels, with the margin included in w and h. They stay zero until pack() has run.
    int px = 0, py = 0, w = 0, h = 0;    // place on the page
};

// Builds the table of images. The drawing functions keep a reference to the princess after this
// returns, so the object that princess() hands out must outlive the parts.
std::vector<Part> parts() {
    const Princess& p = princess(kWhich);
    // princessArm draws from the shoulder, so the origin is moved there first. The offsets 0.6 and
    // 1.35 repeat the origins of the arm bones in kBones; changing one without the other would
    // make the arm turn about a point beside its shoulder.
    auto arm = [&p](int side) {
        return [&p, side](cairo_t* cr) {
            cairo_translate(cr, side * 0.6 * kR, 1.35 * kR);
            princessArm(cr, p, kR, side);
        };
    };
    // The two eye images share one box, and so do the two mouth images, so swapping them in an
    // animation does not shift the face. Their name prefixes matter too: makeSkeleton sorts them
    // into slots by "eyes_" and "mouth_".
    return {
        {"hair_back", "head", -1.45, -1.2, 1.45, 2.75, [&p](cairo_t* cr) { princessBackHair(cr, p, kStyle, kR); }},
        {"skirt", "hip", -1.7, 2.05, 1.7, 4.64, [&p](cairo_t* cr) { princessSkirt(cr, p, kR); }},
        {"arm_left", "arm_left", -0.95, 1.2, -0.45, 2.85, arm(-1)},
        {"arm_right", "arm_right", 0.45, 1.2, 0.95, 2.85, arm(1)},
        {"bodice", "chest", -0.86, 0.75, 0.86, 2.45, [&p](cairo_t* cr) { princessBodice(cr, p, kR); }},
        {"head", "head", -1.05, -1.12, 1.05, 1.0, [&p](cairo_t* cr) { princessHead(cr, p, kStyle, kR); }},
        {"eyes_open", "head", -0.62, -0.42, 0.62, 0.34, [&p](cairo_t* cr) { princessEyes(cr, p, kR, true); }},
        {"eyes_closed", "head", -0.62, -0.42, 0.62, 0.34, [&p](cairo_t* cr) { princessEyes(cr, p, kR, false); }},
        {"mouth_smile", "head", -0.26, 0.44, 0.26, 0.77, [&p](cairo_t* cr) { princessMouth(cr, p, kR, false); }},
        {"mouth_open", "head", -0.26, 0.44, 0.26, 0.77, [&p](cairo_t* cr) { princessMouth(cr, p, kR, true); }},
        {"crown", "crown", -0.56, -1.37, 0.56, -0.83,
         [](cairo_t* cr) {
             // The same -0.88 as the crown bone's origin, because princessCrown draws around its
             // own origin.
             cairo_translate(cr, 0, -0.88 * kR);
             princessCrown(cr, kR);
         }},
    };
}

// Places the regions on one page, in shelves, tallest first, 2 pixels apart.
bool pack(std::vector<Part>& ps, int pageW, int pageH) {
    // Pointers are sorted instead of the parts, so ps keeps its order while the places are written
    // into it.
    std::vector<Part*> order;
    for (auto& p : ps) {
        // The 4 extra pixels are a margin of 2 on each side. The skirt is 3.4 by 2.59 radii: 285.6
        // rounds up to 286 and gives w = 290, and 217.56 / 0.85 = 255.95 gives h = 260.
        p.w = static_cast<int>(std::ceil((p.x1 - p.x0) * kR)) + 4;
        p.h = static_cast<int>(std::ceil((p.y1 - p.y0) * kR / kSqueeze)) + 4;
        order.push_back(&p);
    }
    // A stable sort leaves parts of equal height in table order, so the page comes out the same on
    // each run.
    std::stable_sort(order.begin(), order.end(), [](Part* a, Part* b) { return a->h > b->h; });
    int x = 2, y = 2, shelf = 0;
    for (Part* p : order) {
        // Starts a new shelf when the part would cross the right edge. The back hair (248 wide)
        // lands at (2, 2) and moves x to 252; the skirt would need 252 + 290 + 2 = 544 of 512, so
        // it opens a shelf at y = 2 + 395 + 2 = 399.
        if (x + p->w + 2 > pageW) {
            x = 2;
            y += shelf + 2;
            shelf = 0;
        }
        p->px = x;
        p->py = y;
        x += p->w + 2;
        shelf = std::max(shelf, p->h);
        if (y + p->h + 2 > pageH) return false;
    }
    return true;
}

// Makes a timeline: an array of keys, where each inner list of name and value pairs has become a
// JSON object.
Json keys(std::initializer_list<Json> list) { return Json(list); }

// Builds the timelines by bone or slot name. These names must match kBones and the slots in
// makeSkeleton, and attachment names must match regions from parts(). Distances are in layer units
// with y upwards, so a rise of 40 shows as 40 * 0.85 = 34 on screen.
Json animations() {
    Json a;
    // Idle: two seconds of breathing and swaying, the same pose at both ends so that it loops.
    a["Idle"]["bones"]["hip"]["translate"] = keys(
        {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 1.0}, {"x", 0}, {"y", 5}}, {{"time", 2.0}, {"x", 0}, {"y", 0}}});
    a["Idle"]["bones"]["chest"]["rotate"] =
        keys({{{"time", 0}, {"angle", 0}}, {{"time", 1.0}, {"angle", 2.5}}, {{"time", 2.0}, {"angle", 0}}});
    a["Idle"]["bones"]["head"]["rotate"] = keys({{{"time", 0}, {"angle", 0}},
                                                 {{"time", 0.5}, {"angle", -3}},
                                                 {{"time", 1.5}, {"angle", 3}},
                                                 {{"time", 2.0}, {"angle", 0}}});
    // The arms get the same times with opposite signs, which makes them move as mirror images.
    a["Idle"]["bones"]["arm_left"]["rotate"] =
        keys({{{"time", 0}, {"angle", 0}}, {{"time", 1.0}, {"angle", -5}}, {{"time", 2.0}, {"angle", 0}}});
    a["Idle"]["bones"]["arm_right"]["rotate"] =
        keys({{{"time", 0}, {"angle", 0}}, {{"time", 1.0}, {"angle", 5}}, {{"time", 2.0}, {"angle", 0}}});
    // Idle_EB: the idle sway with one blink.
    a["Idle_EB"]["bones"]["head"]["rotate"] =
        keys({{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 2}}, {{"time", 1.0}, {"angle", 0}}});
    // The eyes are shut from 0.45 to 0.6. The last key changes nothing in the picture but carries
    // the timeline to 1.0, where the head's sway ends.
    a["Idle_EB"]["slots"]["eyes"]["attachment"] = keys({{{"time", 0}, {"name", "eyes_open"}},
                                                        {{"time", 0.45}, {"name", "eyes_closed"}},
                                                        {{"time", 0.6}, {"name", "eyes_open"}},
                                                        {{"time", 1.0}, {"name", "eyes_open"}}});
    // Tap: she jumps twice and cheers with both arms up.
    a["Tap"]["bones"]["hip"]["translate"] = keys({{{"time", 0}, {"x", 0}, {"y", 0}},
                                                  {{"time", 0.25}, {"x", 0}, {"y", 40}},
                                                  {{"time", 0.5}, {"x", 0}, {"y", 0}},
                                                  {{"time", 0.75}, {"x", 0}, {"y", 25}},
                                                  {{"time", 1.0}, {"x", 0}, {"y", 0}}});
    // A short squash, wider and lower, before the top of the first jump; the shape is back to
    // normal at 0.25.
    a["Tap"]["bones"]["hip"]["scale"] = keys({{{"time", 0}, {"x", 1}, {"y", 1}},
                                              {{"time", 0.1}, {"x", 1.05}, {"y", 0.95}},
                                              {{"time", 0.25}, {"x", 1}, {"y", 1}},
                                              {{"time", 1.0}, {"x", 1}, {"y", 1}}});
    // The arms are highest at 0.25 and 0.75, the tops of the two jumps, and sink a little at 0.5
    // when she lands between them.
    a["Tap"]["bones"]["arm_left"]["rotate"] = keys({{{"time", 0}, {"angle", 0}},
                                                    {{"time", 0.25}, {"angle", -140}},
                                                    {{"time", 0.5}, {"angle", -100}},
                                                    {{"time", 0.75}, {"angle", -140}},
                                                    {{"time", 1.1}, {"angle", 0}}});
    a["Tap"]["bones"]["arm_right"]["rotate"] = keys({{{"time", 0}, {"angle", 0}},
                                                     {{"time", 0.25}, {"angle", 140}},
                                                     {{"time", 0.5}, {"angle", 100}},
                                                     {{"time", 0.75}, {"angle", 140}},
                                                     {{"time", 1.1}, {"angle", 0}}});
    a["Tap"]["bones"]["head"]["rotate"] =
        keys({{{"time", 0}, {"angle", 0}}, {{"time", 0.5}, {"angle", 6}}, {{"time", 1.2}, {"angle", 0}}});
    // The smile comes back at 1.0, with the final landing, so the open mouth does not remain after
    // the cheer.
    a["Tap"]["slots"]["mouth"]["attachment"] =
        keys({{{"time", 0}, {"name", "mouth_open"}}, {{"time", 1.0}, {"name", "mouth_smile"}}});
    a["Tap"]["slots"]["eyes"]["attachment"] =
        keys({{{"time", 0.2}, {"name", "eyes_closed"}}, {{"time", 0.5}, {"name", "eyes_open"}}});
    // Colours are hex digits in the order red, green, blue, alpha. The crown turns yellowish at
    // 0.3 and returns to untinted white, staying opaque throughout.
    a["Tap"]["slots"]["crown"]["color"] = keys({{{"time", 0}, {"color", "ffffffff"}},
                                                {{"time", 0.3}, {"color", "fff27fff"}},
                                                {{"time", 0.6}, {"color", "ffffffff"}}});
    return a;
}

}  // namespace

// Writes the page, then the atlas, then the skeleton, and returns false at the first step that
// fails; files written before that stay on disk. pack() has to come first, since all three outputs
// use the places and sizes it fills in.
bool makeSkeleton(const Item& item, const std::string& outDir) {
    const int pageW = 512, pageH = 1024;
    std::vector<Part> ps = parts();
    if (!pack(ps, pageW, pageH)) {
        std::fprintf(stderr, "%s: the figure's parts do not fit on a %dx%d page\n", item.name.c_str(), pageW, pageH);
        return false;
    }
    // The page.
    Canvas page(pageW, pageH);
    for (const auto& p : ps) {
        cairo_t* cr = page.cr();
        cairo_save(cr);
        // The clip keeps a drawing that runs over its box from spilling into the neighbouring
        // regions.
        cairo_rectangle(cr, p.px, p.py, p.w, p.h);
        cairo_clip(cr);
        // Cairo applies the latest transform to a point first: the box's corner moves to the
        // origin, then y is stretched, then the result is placed inside the margin. The head's
        // corner (-1.05, -1.12) thus lands at its region's corner plus (2, 2).
        cairo_translate(cr, p.px + 2, p.py + 2);
        cairo_scale(cr, 1, 1 / kSqueeze);
        cairo_translate(cr, -p.x0 * kR, -p.y0 * kR);
        p.draw(cr);
        // Also undoes the clip and any translation made inside draw, so the next part starts from
        // plain page coordinates.
        cairo_restore(cr);
    }
    if (!page.savePng(outDir + "/Lumetta.png")) return false;

    // The atlas.
    std::string atlas = "Lumetta.png\nsize: " + std::to_string(pageW) + "," + std::to_string(pageH) +
                        "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& p : ps) {
        char buf[256];
        // orig equals size and the offset is zero because the regions are not trimmed; the margin
        // counts as part of the image.
        std::snprintf(
            buf, sizeof buf,
            "%s\n  rotate: false\n  xy: %d, %d\n  size: %d, %d\n  orig: %d, %d\n  offset: 0, 0\n  index: -1\n",
            p.region, p.px, p.py, p.w, p.h, p.w, p.h);
        atlas += buf;
    }
    {
        std::ofstream out(outDir + "/Lumetta.atlas", std::ios::binary);
        out << atlas;
        if (!out) return false;
    }

    // The skeleton data.
    Json j;
    j["skeleton"] = {{"width", round2(3.4 * kR)}, {"height", round2(6.0 * kR / kSqueeze)}, {"images", "./"}};
    Json bones = Json::array();
    for (const auto& b : kBones) {
        Json jb;
        jb["name"] = b.name;
        // Turns figure units into layer units and flips y upwards. The head's bone is at -0.85 *
        // 84 / 0.85 = -84 and its parent, the chest, at -217.41, so the head is written with y =
        // 133.41.
        double x = b.px * kR, y = -b.py * kR / kSqueeze;
        if (b.parent) {
            const Bone& parent = bone(b.parent);
            jb["parent"] = b.parent;
            x -= parent.px * kR;
            y -= -parent.py * kR / kSqueeze;
        } else {
            // The root becomes the skeleton's origin, which puts (0, 0) at the shoes. The hip,
            // 2.35 radii higher, gets y = 232.24.
            x = 0;
            y = 0;
        }
        jb["x"] = round2(x);
        jb["y"] = round2(y);
        jb["rotation"] = 0;
        jb["scaleX"] = 1;
        jb["scaleY"] = 1;
        jb["length"] = 0;
        bones.push_back(jb);
    }
    j["bones"] = bones;
    struct Slot {
        const char* name;
        const char* bone;
        const char* attachment;
    };
    // The order runs from the back hair to the crown, with the eyes and mouth after the head they
    // lie on. The attachment is the image shown until an animation changes it.
    const Slot slots[] = {
        {"hair_back", "head", "hair_back"},      {"skirt", "hip", "skirt"},        {"arm_left", "arm_left", "arm_left"},
        {"arm_right", "arm_right", "arm_right"}, {"bodice", "chest", "bodice"},    {"head", "head", "head"},
        {"eyes", "head", "eyes_open"},           {"mouth", "head", "mouth_smile"}, {"crown", "crown", "crown"}};
    Json jslots = Json::array();
    for (const auto& s : slots)
        jslots.push_back({{"name", s.name}, {"bone", s.bone}, {"attachment", s.attachment}, {"color", "ffffffff"}});
    j["slots"] = jslots;
    Json skin = Json::object();
    for (const auto& s : slots) {
        for (const auto& p : ps) {
            const std::string region = p.region;
            // The eyes and mouth slots collect every region with their prefix, which lets the
            // animations switch between them; the other slots take the region named by their
            // attachment.
            bool belongs = region == s.attachment || (std::string(s.name) == "eyes" && region.rfind("eyes_", 0) == 0) ||
                           (std::string(s.name) == "mouth" && region.rfind("mouth_", 0) == 0);
            if (!belongs) continue;
            // The offset is taken from the part's bone, so that bone must be the same as its
            // slot's bone.
            const Bone& b = bone(p.bone);
            // The centre of the box relative to the bone, y upwards. For the head the centre is at
            // -0.06 and the bone at 0.85, which gives 0.91 * 84 / 0.85 = 89.93 above the bone.
            double cx = ((p.x0 + p.x1) / 2 - b.px) * kR;
            double cy = -((p.y0 + p.y1) / 2 - b.py) * kR / kSqueeze;
            skin[s.name][region] = {{"x", round2(cx)}, {"y", round2(cy)}, {"rotation", 0}, {"width", p.w},
                                    {"height", p.h},   {"scaleX", 1},     {"scaleY", 1}};
        }
    }
    j["skins"]["default"] = skin;
    j["animations"] = animations();
    std::ofstream out(outDir + "/Lumetta.json", std::ios::binary);
    out << j.dump(1, '\t') << "\n";
    return static_cast<bool>(out);
}

}  // namespace assetgen
