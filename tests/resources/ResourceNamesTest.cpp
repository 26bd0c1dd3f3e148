// The packaged resources: every name the game uses is there, and the pictures and tables have
// the geometry the scenes rely on (sizes, hit boxes, the iris's hole, the hair layout).
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPictures.h"

namespace fs = std::filesystem;

namespace {

// The build supplies this path. It must have no trailing slash, since parent_path() below would
// then strip the slash alone and tools/ and Classes/ would be looked for inside the resource
// folder.
const fs::path kResources = LUMETTA_DEFAULT_RESOURCES;
const fs::path kRoot = kResources.parent_path();

// Binary mode keeps the bytes of pictures and sounds as they are. A file that cannot be opened
// gives an empty string and no error, so callers have to notice it by a size or content check.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every "%d" gets the same number: "Blow_%d1.png" with 2 gives "Blow_21.png". A pattern without
// "%d" comes back unchanged, and a lone "%" at the end is copied, because compare() then sees one
// character and does not match.
std::string expand(const std::string& pattern, int n) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "%d") == 0) {
            out += std::to_string(n);
            ++i;
        } else
            out += pattern[i];
    }
    return out;
}

// The members of a family: "a-b" numbers every "%d" alike; a name with two "%d" takes
// "a-b x c-d", the first number from a to b and, for each, the second from c to d.
std::vector<std::string> expandRange(const std::string& pattern, const std::string& range) {
    std::vector<std::string> out;
    // The upper bounds start below the lower ones, so a range that sscanf cannot read leaves the
    // loops with nothing to do and the result empty.
    int a = 0, b = -1, c = 0, d = -1;
    if (std::sscanf(range.c_str(), "%d-%d x %d-%d", &a, &b, &c, &d) == 4) {
        // The pattern is cut before its second "%d" so that each half takes its own number. "1-3 x
        // 1-2" gives six names, with the second number running fastest. This form of range needs a
        // pattern with two "%d"; with one, the second substr() would throw.
        const size_t second = pattern.find("%d", pattern.find("%d") + 2);
        for (int n = a; n <= b; ++n)
            for (int m = c; m <= d; ++m)
                out.push_back(expand(pattern.substr(0, second), n) + expand(pattern.substr(second), m));
        return out;
    }
    for (int n = a; n <= b; ++n) out.push_back(expand(pattern, n));
    return out;
}

std::string trim(const std::string& s) {
    // A blank string makes both searches return npos, and the test on a answers "" before b - a +
    // 1 is used. Removing "\r" lets files with Windows line ends read the same.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The name list: resources (families expanded), written files, name pieces and the patterns.
struct NameList {
    // Keeps the file's order and any repeats, while the sets below merge them.
    std::vector<std::string> resources;
    // Written names must be absent from the resource folder, pieces are literals the source scan
    // passes over, and patterns hold the families unexpanded, to be matched as text.
    std::set<std::string> written, pieces, patterns;
};

// The first character decides what a line is: "#" a comment, "!" a written file, "~" a name piece.
// Anything else is a resource, or a family if it holds " | ". A missing file gives an empty list.
NameList readNameList() {
    NameList list;
    std::istringstream in(readFile(kRoot / "tools" / "resource_names.txt"));
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t[0] == '!') {
            list.written.insert(t.substr(1));
            continue;
        }
        if (t[0] == '~') {
            list.pieces.insert(t.substr(1));
            continue;
        }
        // The bar counts with a space on both sides, three characters in all, so the range starts
        // at bar + 3. A line "blow_%d2.png | 1-3" adds one pattern and the three resources
        // blow_12.png, blow_22.png and blow_32.png.
        size_t bar = t.find(" | ");
        if (bar == std::string::npos) {
            list.resources.push_back(t);
            continue;
        }
        std::string pattern = t.substr(0, bar);
        list.patterns.insert(pattern);
        for (const auto& name : expandRange(pattern, t.substr(bar + 3))) list.resources.push_back(name);
    }
    return list;
}

// The names the generator makes, from its manifest.
std::set<std::string> manifestNames() {
    std::set<std::string> names;
    std::istringstream in(readFile(kRoot / "tools" / "assets.manifest"));
    std::string line;
    while (std::getline(in, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // The fields are divided by bars: the name comes first and the range second, with "-" for
        // a single file. Later fields are not read here.
        size_t bar = t.find('|');
        std::string name = trim(t.substr(0, bar));
        // The quotes come off after the trimming, so a quoted name keeps spaces at its own ends.
        if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
        size_t bar2 = t.find('|', bar + 1);
        // If no second bar follows, bar2 is npos and the count is still larger than the line, so
        // substr() takes everything up to the end.
        std::string range = trim(t.substr(bar + 1, bar2 - bar - 1));
        if (range != "-") {
            for (const auto& member : expandRange(name, range)) names.insert(member);
        } else {
            names.insert(name);
        }
    }
    return names;
}

// 0 x 0 stands for a file that is missing or is not a PNG.
struct PngSize {
    int w = 0, h = 0;
};

// Takes the size from the header without decoding the picture: after the 8-byte signature and the
// first chunk's length and type, the width is at byte 16 and the height at byte 20. Two unreadable
// files both give 0 x 0 and so look equal, which is why callers that compare sizes also ask for a
// positive one.
PngSize pngSize(const std::string& name) {
    std::string d = readFile(kResources / name);
    if (d.size() < 24 || d.compare(1, 3, "PNG") != 0) return {};
    // PNG stores its numbers with the high byte first. The step through uint8_t is needed because
    // char may be signed, and a byte such as 0x90 would otherwise widen with its upper bits set.
    // The bytes 00 00 03 00 give 768.
    auto be = [&d](size_t i) {
        return (uint32_t(uint8_t(d[i])) << 24) | (uint32_t(uint8_t(d[i + 1])) << 16) |
               (uint32_t(uint8_t(d[i + 2])) << 8) | uint32_t(uint8_t(d[i + 3]));
    };
    return {int(be(16)), int(be(20))};
}

// A picture's alpha channel, read with SDL_image.
struct Alpha {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    // Rows are packed without padding and counted from the top. A point outside the picture reads
    // as transparent, so callers can probe past an edge without checking first.
    uint8_t at(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : a[size_t(y) * w + x]; }
};

// On failure the result keeps w at 0, which the tests assert against before they use the pixels.
Alpha readAlpha(const std::string& name) {
    Alpha out;
    SDL_Surface* s = IMG_Load((kResources / name).c_str());
    if (!s) return out;
    // RGBA32 fixes the order of the bytes in memory whatever the file's format, so the alpha is
    // the fourth byte of a pixel on any machine.
    SDL_Surface* r = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!r) return out;
    out.w = r->w;
    out.h = r->h;
    out.a.resize(size_t(r->w) * r->h);
    // A surface's rows may be padded, so the source steps by pitch while the copy steps by width.
    for (int y = 0; y < r->h; ++y)
        for (int x = 0; x < r->w; ++x)
            out.a[size_t(y) * r->w + x] = static_cast<const uint8_t*>(r->pixels)[y * r->pitch + x * 4 + 3];
    SDL_FreeSurface(r);
    return out;
}

// plist_t is a void pointer, which lets a unique_ptr<void> own the whole tree. Nodes looked up in
// it belong to the root: they must not be freed on their own or used after the root is gone.
struct PlistDeleter {
    void operator()(plist_t p) const { plist_free(p); }
};
using Plist = std::unique_ptr<void, PlistDeleter>;

// If the text cannot be parsed, root stays null, and the tests assert on the returned pointer
// before looking anything up.
Plist readPlist(const std::string& name) {
    std::string xml = readFile(kResources / name);
    plist_t root = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
    return Plist(root);
}

// A missing node and a node of another type both give "", so a single test for emptiness catches
// either. The library allocates the text it hands out, so it is copied and then freed.
std::string plistString(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
    char* s = nullptr;
    plist_get_string_val(node, &s);
    std::string out = s ? s : "";
    free(s);
    return out;
}

// A missing key gives NAN, which compares false with everything, so the caller's EXPECT_GT or
// EXPECT_EQ fails without a check of its own. Whole numbers are read as unsigned, so a negative
// value such as a duration of -1 has to be stored as a real.
double plistNumber(plist_t dict, const char* key) {
    plist_t n = plist_dict_get_item(dict, key);
    if (!n) return NAN;
    if (plist_get_node_type(n) == PLIST_REAL) {
        double v;
        plist_get_real_val(n, &v);
        return v;
    }
    if (plist_get_node_type(n) == PLIST_UINT) {
        uint64_t v;
        plist_get_uint_val(n, &v);
        return double(v);
    }
    return NAN;
}

// An axis-aligned box in design units.
struct Box {
    // The lower left and upper right corners, with y running upwards.
    double x0, y0, x1, y1;
    // The edges belong to the box, so boxes that just touch do meet: {0, 0, 10, 10} and {10, 0,
    // 20, 10} count as overlapping. So does a box that lies wholly inside another.
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

// (x, y) is where the anchor falls, and the anchor is a fraction of the scaled size measured from
// the lower left. A 100 x 50 picture centred on (200, 80) covers x 150 to 250 and y 55 to 105. An
// unreadable picture shrinks to a point.
Box boxOf(const std::string& picture, double x, double y, double ax = 0.5, double ay = 0.5, double sx = 1,
          double sy = 1) {
    PngSize s = pngSize(picture);
    double w = s.w * sx, h = s.h * sy;
    return {x - ax * w, y - ay * h, x - ax * w + w, y - ay * h + h};
}

// The hair salon's tall-screen nudges of the strand roots.
void nudgeFront(int i, double& x, double& y) {
    // The steps must stay in this order, because each tests the values left by those before it.
    // Root 10 at (480, 850) drops to y 823, then to (473, 816); its index lifts it to 831, and
    // being above 660 it ends at (473, 766). The bound on x no longer applies, as 473 is below it.
    y -= 27;
    if (y > 818) {
        y -= 7;
        x -= 7;
    }
    if (y > 762 && x > 475) y -= 7;
    if (i < 30) y += 15;
    if (i > 60) y -= 15;
    if (y > 660) y -= 65;
    if (x > 477.45) x += 7;
}

void nudgeBack(double& x, double& y) {
    // The last two steps can both act on one root: y 830 becomes 763 and then 665, while y 700
    // takes just the second and becomes 602. Swapping them would change the results. The index
    // plays no part here, unlike in nudgeFront.
    if (y > 762 && x > 475) y -= 7;
    if (y < 450) y += 35;
    if (y > 720) y -= 67;
    if (y > 660) y -= 98;
}

struct Point {
    double x, y;
};

// The table stores coordinates as text. atof turns a missing one into 0, so this cannot tell an
// absent point from one at the origin; the test of the table's keys and formats does that.
Point tablePoint(plist_t root, const char* key) {
    plist_t d = plist_dict_get_item(root, key);
    return {std::atof(plistString(plist_dict_get_item(d, "PosX")).c_str()),
            std::atof(plistString(plist_dict_get_item(d, "PosY")).c_str())};
}

// The roots are kept as two parallel dictionaries keyed "0", "1" and so on. Looking the numbers up
// one by one restores their order, which nudgeFront depends on. The count comes from PosX alone.
std::vector<Point> tableRoots(plist_t root, const char* layer) {
    plist_t d = plist_dict_get_item(root, layer);
    plist_t xs = plist_dict_get_item(d, "PosX"), ys = plist_dict_get_item(d, "PosY");
    std::vector<Point> out;
    for (uint32_t i = 0; i < plist_dict_get_size(xs); ++i) {
        std::string k = std::to_string(i);
        out.push_back({std::atof(plistString(plist_dict_get_item(xs, k.c_str())).c_str()),
                       std::atof(plistString(plist_dict_get_item(ys, k.c_str())).c_str())});
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- names

TEST(ResourceNamesTest, EveryNameTheGameUsesIsInResourcesAndInTheManifest) {
    NameList list = readNameList();
    // Without this a missing list would pass, since the loops below would have nothing to check.
    ASSERT_GT(list.resources.size(), 200u) << "the name list could not be read";
    std::set<std::string> made = manifestNames();
    // A name has to be on disk and in the manifest, so a picture put into the folder by hand
    // fails, and so does one the manifest promises but that was not made.
    for (const auto& name : list.resources) {
        EXPECT_TRUE(fs::is_regular_file(kResources / name)) << "missing from Resources/: \"" << name << "\"";
        EXPECT_TRUE(made.count(name)) << "not made by the manifest: \"" << name << "\"";
    }
    // These files appear when the game runs, so finding one among the packaged resources is an
    // error.
    for (const auto& name : list.written)
        EXPECT_FALSE(fs::exists(kResources / name)) << name << " is written by the game";
}

TEST(ResourceNamesTest, EveryNameInTheGameSourcesIsListedOrPresent) {
    // Literals naming a resource in Classes/: a plain name must exist, a "%d" name must be a
    // listed family (whose range the list gives).
    NameList list = readNameList();
    const fs::path classes = kRoot / "Classes";
    if (!fs::exists(classes)) GTEST_SKIP() << "no game sources yet";
    std::set<std::string> known(list.resources.begin(), list.resources.end());
    // Matches a quoted text on one line that ends in one of the five extensions; group 1 is the
    // name without its quotes. The raw string needs the delimiter "re" because the pattern itself
    // contains a bracket followed by a quote.
    const std::regex literal(R"re("([^"\n]*\.(png|mp3|plist|json|atlas))")re");
    for (const auto& entry : fs::recursive_directory_iterator(classes)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readFile(entry.path());
        // The matches point into text, so it has to stay alive and unchanged for the whole loop.
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string name = (*it)[1];
            // Pieces and written files are exempt, so this comes before the lookups that would
            // reject them.
            if (list.pieces.count(name) || list.written.count(name)) continue;
            // A family is compared unexpanded, so the literal in the source must equal the list's
            // pattern character for character. Its numbers are then covered by the test above,
            // which expands the listed range.
            if (name.find('%') != std::string::npos) {
                EXPECT_TRUE(list.patterns.count(name))
                    << entry.path() << ": family \"" << name << "\" is not in tools/resource_names.txt";
            } else {
                EXPECT_TRUE(known.count(name) || fs::is_regular_file(kResources / name))
                    << entry.path() << ": \"" << name << "\" is neither listed nor in Resources/";
            }
        }
    }
}

// ---------------------------------------------------------------- pictures

TEST(ResourcePicturesTest, PicturesThatReplaceOneAnotherShareTheirCanvas) {
    // One picture swapped for another at the same position stays in place only if both canvases
    // have the same size; otherwise the drawing would jump.
    std::vector<std::vector<std::string>> groups = {
        {"HV_Straight_Hair_1.png", "HV_Straight_Hair_2.png", "HV_Curl_Hair_1.png", "HV_Curl_Hair_2.png",
         "HV_Soft_Curl_Hair_1.png", "HV_Soft_Curl_Hair_2.png"},
        {"HV_Color_Bottle_Part1.png", "HV_Color_Bottle_Part2.png"},
        {"Setting_3_1.png", "Setting_3_2.png"},
        {"Setting_4_1.png", "Setting_4_2.png"},
    };
    // These sets are built once for each of the three characters. The capital in "Blow_%d1.png"
    // and the small letter in "blow_%d2.png" are part of the file names and matter where the file
    // system tells case apart.
    for (int n = 1; n <= 3; ++n) {
        auto c = [n](const char* p) { return expand(p, n); };
        groups.push_back({c("HV_Eyebrow_Normal%d.png"), c("HV_Eyebrow_Happy%d.png"), c("HV_Eyebrow_Angry%d.png"),
                          c("HV_Eyebrow_Sad%d.png"), c("Blow_%d1.png"), c("blow_%d2.png")});
        groups.push_back({c("HV_Lips_Normal%d.png"), c("HV_Lips_Happy%d.png"), c("HV_Lips_Angry%d.png"),
                          c("Lips_Blow_%d1.png"), c("Lips_Blow_%d2.png")});
        groups.push_back({c("HV_Character_eyelash%d.png"), c("salon_eyeani_3%d.png"), c("salon_eyeani_4%d.png")});
        groups.push_back({c("HV_Character_openEye%d.png"), c("HV_Character_closeEye%d.png")});
    }
    // The three characters share one face layout, so each part has one canvas for all three.
    for (const char* p : {"HV_Character_Body%d.png", "HV_Character_EyeWhitePart%d.png", "HV_Character_EyeLance%d.png",
                          "HV_Eyebrow_Normal%d.png", "HV_Lips_Normal%d.png", "HV_Character_eyelash%d.png",
                          "HV_Character_openEye%d.png"})
        groups.push_back({expand(p, 1), expand(p, 2), expand(p, 3)});
    for (const auto& g : groups) {
        // The first picture is the measure for its group. It must have a positive width, because a
        // group of missing files would agree on 0 x 0.
        PngSize first = pngSize(g[0]);
        EXPECT_GT(first.w, 0) << g[0];
        for (const auto& name : g) {
            PngSize s = pngSize(name);
            EXPECT_TRUE(s.w == first.w && s.h == first.h)
                << name << " is " << s.w << "x" << s.h << ", " << g[0] << " is " << first.w << "x" << first.h;
        }
    }
}

TEST(ResourcePicturesTest, StrandsAre361TallAndLightAtTheirRoot) {
    for (const char* name : {"HV_Straight_Hair_1.png", "HV_Curl_Hair_1.png", "HV_Soft_Curl_Hair_1.png"}) {
        EXPECT_EQ(pngSize(name).h, 361) << name;
        // The root (5 % or 4 % above the bottom, in the middle) is drawn, so that the strand
        // starts at its root whichever layer it is in.
        Alpha a = readAlpha(name);
        ASSERT_GT(a.w, 0) << name;
        // Rows count from the top, so h - 1 is the lowest. With 361 rows, 5 % is 18 and 4 % is 14,
        // and the probes fall on rows 342 and 346 of the middle column.
        EXPECT_GT(a.at(a.w / 2, a.h - 1 - int(0.05 * 361)), 200) << name;
        EXPECT_GT(a.at(a.w / 2, a.h - 1 - int(0.04 * 361)), 200) << name;
        EXPECT_EQ(a.at(0, 0), 0) << name << ": the corners are transparent";
    }
    // Light enough that a multiplied colour shows: the middle of a strand is near white.
    SDL_Surface* s = IMG_Load((kResources / "HV_Straight_Hair_1.png").c_str());
    // An assertion, because the conversion below needs a loaded surface.
    ASSERT_NE(s, nullptr);
    SDL_Surface* r = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    // Addresses the centre pixel: whole rows by pitch, then four bytes for each pixel along the
    // row.
    const uint8_t* px = static_cast<const uint8_t*>(r->pixels) + (r->h / 2) * r->pitch + (r->w / 2) * 4;
    // The three channels must average more than 180 of 255. Multiplying by a colour can only
    // darken, so a dark strand would hide the tint.
    EXPECT_GT(int(px[0]) + px[1] + px[2], 3 * 180);
    SDL_FreeSurface(r);
}

TEST(ResourcePicturesTest, IrisCoversTheWindowAndOpensBeyondItsCornersAtScale17) {
    PngSize s = pngSize("TransitionRoundFade.png");
    EXPECT_GE(s.w, 768);
    EXPECT_GE(s.h, 1024);
    Alpha a = readAlpha("TransitionRoundFade.png");
    ASSERT_EQ(a.w, s.w);
    const int cx = a.w / 2, cy = a.h / 2;
    // The largest radius within which every pixel is fully transparent.
    int clear = 0;
    // The radius grows a pixel at a time, and 120 points, one every 3 degrees, are probed on each
    // circle. The first circle with a visible point ends the search, so clear keeps the last
    // radius that passed. If even radius 1 fails it stays 0.
    for (int r = 1; r < 200; ++r) {
        bool ok = true;
        for (int k = 0; k < 360 && ok; k += 3)
            ok = a.at(cx + int(std::lround(r * std::cos(k * M_PI / 180))),
                      cy + int(std::lround(r * std::sin(k * M_PI / 180)))) == 0;
        if (!ok) break;
        clear = r;
    }
    EXPECT_GE(clear, 38);
    // From the centre of a 768 x 1024 window to a corner is the root of 384 x 384 + 512 x 512,
    // which is 640. A hole of radius 38 grows to 646 at scale 17 and reaches it; one of 37 would
    // stop at 629.
    EXPECT_GE(clear * 17, 640) << "at scale 17 the hole must reach the window's corners";
    for (auto [x, y] : {std::pair{0, 0}, {a.w - 1, 0}, {0, a.h - 1}, {a.w - 1, a.h - 1}, {cx, cy - 120}})
        EXPECT_EQ(a.at(x, y), 255) << "opaque outside the hole at " << x << "," << y;
}

TEST(ResourcePicturesTest, HairSalonPanelItemsDoNotOverlapOnAnyPage) {
    struct Item {
        const char* picture;
        double x, y, ax, ay, scale;
    };
    // The arrows are compared with the items of every page, so an item added to a page has to fit
    // between them.
    const Box prev = boxOf("HV_Prev_Button.png", 50, 75), next = boxOf("HV_Next_Button.png", 718, 75);
    // Position, anchor and scale must match what the salon scene uses, as nothing here reads them
    // from it. The shower is held at 70 % of its width and 85 % of its height, so most of its box
    // lies to the left of and below its point.
    const std::vector<std::vector<Item>> pages = {
        {{"HV_Panel_ShampooBottle.png", 123, 125, .5, .5, 1},
         {"HV_Panel_Towel.png", 380, 100, .5, .5, 1},
         {"HV_Panel_Shower.png", 600, 230, .7, .85, 1}},
        {{"HV_Panel_Hairoil.png", 370, 125, .5, .5, 1},
         {"HV_Panel_Comb.png", 580, 100, .5, .5, 1},
         {"HV_Panel_Dryer.png", 180, 50, .5, .5, 1}},
        {{"HV_Panel_Scissor.png", 200, 125, .5, .5, 1},
         {"HV_Panel_Trimmer.png", 390, 120, .5, .5, 1},
         {"HV_ToolRazor.png", 600, 120, .5, .5, 1}},
        {{"HV_Panel_Straightner.png", 400, 130, .5, .5, 1},
         {"HV_Panel_Curlytool.png", 175, 120, .5, .5, 1},
         {"HV_Panel_SoftCurly.png", 590, 115, .5, .5, 1}},
        {{"HV_Color_Bottle_Part2.png", 120, 120, .5, .5, .75},
         {"HV_Color_Bottle_Part2.png", 240, 120, .5, .5, .75},
         {"HV_Color_Bottle_Part2.png", 340, 120, .5, .5, .75},
         {"HV_Color_Bottle_Part2.png", 440, 120, .5, .5, .75},
         {"HV_Color_Bottle_Part2.png", 540, 120, .5, .5, .75},
         {"HV_Color_Bottle_Part2.png", 640, 120, .5, .5, .75}},
    };
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<Box> boxes;
        for (const auto& it : pages[p])
            boxes.push_back(boxOf(it.picture, it.x, it.y, it.ax, it.ay, it.scale, it.scale));
        // j starts after i, so a pair is compared once and no item with itself. The page of six
        // bottles makes 15 comparisons.
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_FALSE(boxes[i].meets(prev))
                << "page " << p + 1 << ": " << pages[p][i].picture << " meets the previous arrow";
            EXPECT_FALSE(boxes[i].meets(next))
                << "page " << p + 1 << ": " << pages[p][i].picture << " meets the next arrow";
            EXPECT_GE(boxes[i].y0, 0) << pages[p][i].picture << " reaches below the window";
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].meets(boxes[j]))
                    << "page " << p + 1 << ": " << pages[p][i].picture << " meets " << pages[p][j].picture;
        }
    }
}

TEST(ResourcePicturesTest, MenuButtonsAndTapAreasDoNotOverlap) {
    // Level map: the five activity icons and the two buttons (home at scale 1.2).
    std::vector<std::pair<std::string, Box>> map = {{"spa", boxOf("LS_spa.png", 214, 212)},
                                                    {"hair salon", boxOf("LS_hair_salon.png", 608, 287)},
                                                    {"makeup", boxOf("LS_Makeup.png", 104, 490)},
                                                    {"dressup", boxOf("LS_dressup.png", 574, 612)},
                                                    {"camera", boxOf("LS_camera.png", 253, 718)},
                                                    {"home", boxOf("LevelScreen_home.png", 56, 1052, .5, .5, 1.2, 1.2)},
                                                    {"previous", boxOf("setting_previous.png", 56, 952)}};
    // Whole canvases are compared, with any transparent margin included, and a shared edge already
    // counts as meeting.
    for (size_t i = 0; i < map.size(); ++i)
        for (size_t j = i + 1; j < map.size(); ++j)
            EXPECT_FALSE(map[i].second.meets(map[j].second))
                << "level map: " << map[i].first << " meets " << map[j].first;
    // Character choice: the middle princess answers only in the central half of her width and
    // 70 % of her height; the side ones in their whole picture.
    const Box middle = boxOf("charecter_selection_char1.png", 385, 307, .5, .5, .5, .7);
    const Box left = boxOf("charecter_selection_char2.png", 130, 326),
              right = boxOf("charecter_selection_char3.png", 673, 300);
    // The middle box was narrowed through boxOf's scale arguments: they describe the area that
    // answers, and the picture itself is not drawn smaller.
    EXPECT_FALSE(middle.meets(left));
    EXPECT_FALSE(middle.meets(right));
    EXPECT_FALSE(left.meets(right));
    // Main menu: the settings buttons slide out to 55 + i x 1.1 x width and stay clear of the
    // table; the play button stays clear of the figure (checked with the figure below).
    const PngSize gear = pngSize("Setting_1_1.png");
    // This button has i = 3, and the step is taken from the gear's width, not from its own. With a
    // gear 100 wide it would stop at x 55 + 330 = 385.
    const Box share = boxOf("Setting_5_1.png", 55 + 3 * 1.1 * gear.w, -36),
              table = boxOf("MainScreen_Table.png", 464, 23);
    EXPECT_FALSE(share.meets(table));
    // Title: inside the rectangle where a tap counts.
    const Box title = boxOf("title.png", 395, 917), tap{103, 798, 103 + 570, 798 + 217};
    // The tap area runs from (103, 798) to (673, 1015), and the title may touch its border but not
    // cross it.
    EXPECT_TRUE(title.x0 >= tap.x0 && title.x1 <= tap.x1 && title.y0 >= tap.y0 && title.y1 <= tap.y1);
}

// ---------------------------------------------------------------- hair salon layout table

TEST(HairSalonConfigTest, HasTheEightFacePointsAnd128FrontAnd66BackRoots) {
    Plist root = readPlist("HairSalonConfig.plist");
    ASSERT_TRUE(root);
    for (const char* key : {"Character_EyeWhitePart", "Character_EyeLance1", "Character_EyeLance2", "Character_Body",
                            "Character_EyeBrow", "Character_Lips", "Character_EyeLash", "Character_EyeAnimation"}) {
        plist_t d = plist_dict_get_item(root.get(), key);
        ASSERT_NE(d, nullptr) << key;
        // The pattern asks for exactly two decimals, so "12.5" and "12" fail, and so does a
        // missing value, which reads as "".
        for (const char* axis : {"PosX", "PosY"}) {
            std::string v = plistString(plist_dict_get_item(d, axis));
            EXPECT_TRUE(std::regex_match(v, std::regex(R"(-?\d+\.\d\d)")))
                << key << "/" << axis << " = \"" << v << "\"";
        }
    }
    for (auto [layer, count] : {std::pair{"FrontHair", 128u}, {"BackHair", 66u}}) {
        plist_t d = plist_dict_get_item(root.get(), layer);
        ASSERT_NE(d, nullptr) << layer;
        for (const char* axis : {"PosX", "PosY"}) {
            plist_t axisDict = plist_dict_get_item(d, axis);
            ASSERT_NE(axisDict, nullptr);
            // The right count together with every key from 0 upwards leaves no room for a stray or
            // misnumbered key. A gap would otherwise be read by tableRoots as a root at 0.
            EXPECT_EQ(plist_dict_get_size(axisDict), count) << layer << "/" << axis;
            for (uint32_t i = 0; i < count; ++i)
                EXPECT_FALSE(plistString(plist_dict_get_item(axisDict, std::to_string(i).c_str())).empty())
                    << layer << "/" << axis << " lacks " << i;
        }
    }
}

TEST(HairSalonConfigTest, NudgedRootsSitOnTheSqueezedHeadOfEveryCharacter) {
    // On the tall screen the character layer is squeezed to 0.8 about y 512 and the body to 0.9
    // about its own position; the strands are not, the nudges carry them onto the head instead.
    Plist root = readPlist("HairSalonConfig.plist");
    ASSERT_TRUE(root);
    const Point body = tablePoint(root.get(), "Character_Body");
    // Finds the body pixel that shows at a point on the screen by undoing the two squeezes, the
    // layer's first and then the body's. x is just shifted, since both squeezes are vertical. The
    // picture's rows run downwards, hence the subtraction from half its height. For y 672 the
    // layer's y is 512 + 160 / 0.8 = 712.
    auto onBody = [&body](const Alpha& a, double x, double y) {
        double layerY = 512 + (y - 512) / 0.8;
        int px = int(std::floor(x - body.x + a.w / 2.0));
        int py = int(std::floor(a.h / 2.0 - (layerY - body.y) / 0.9));
        // More than half opaque counts as on the body. A point off the picture reads as 0 and so
        // fails as well.
        return a.at(px, py) > 128;
    };
    std::vector<Point> front = tableRoots(root.get(), "FrontHair"), back = tableRoots(root.get(), "BackHair");
    // The sizes are asserted because an empty table would let the loops below pass without
    // checking a root.
    ASSERT_EQ(front.size(), 128u);
    ASSERT_EQ(back.size(), 66u);
    // The three bodies share one table of roots but have different outlines, so a root that fits
    // one head may miss another.
    for (int n = 1; n <= 3; ++n) {
        Alpha a = readAlpha(expand("HV_Character_Body%d.png", n));
        ASSERT_GT(a.w, 0);
        for (size_t i = 0; i < front.size(); ++i) {
            // Copies, because the nudges change their arguments and the table is used again for
            // the next character.
            double x = front[i].x, y = front[i].y;
            nudgeFront(int(i), x, y);
            EXPECT_TRUE(onBody(a, x, y)) << "character " << n << ": front root " << i << " at " << x << "," << y
                                         << " is off the head";
            // The nudged positions do not depend on the character's picture, so these limits are
            // checked in the first round alone.
            if (n == 1) {
                // The shampoo foams front strands left of x 600, and rubs between y 370 and 900.
                EXPECT_LT(x, 600) << "front root " << i;
                EXPECT_TRUE(y >= 370 && y <= 900) << "front root " << i << " at y " << y;
            }
        }
        for (size_t i = 0; i < back.size(); ++i) {
            double x = back[i].x, y = back[i].y;
            nudgeBack(x, y);
            EXPECT_TRUE(onBody(a, x, y)) << "character " << n << ": back root " << i << " at " << x << "," << y
                                         << " is off the head";
        }
        // The face rectangle where water drops vanish lies on the face (below the eyes, whose
        // holes show the whites behind the body).
        for (double fx : {230 + 308 * 0.25, 230 + 308 * 0.5, 230 + 308 * 0.75})
            EXPECT_TRUE(onBody(a, fx, 574 + 10)) << "character " << n << ": face rectangle at x " << fx;
    }
}

TEST(HairSalonConfigTest, FacePartsFitTogetherOnTheBody) {
    // Each part, placed at its table point, lies inside the body picture's box, so the parts
    // drawn for one layout meet where they should.
    Plist root = readPlist("HairSalonConfig.plist");
    ASSERT_TRUE(root);
    const Point b = tablePoint(root.get(), "Character_Body");
    const PngSize bs = pngSize("HV_Character_Body1.png");
    // The body keeps its full width and takes 0.9 of its height about its own point. The layer's
    // squeeze to 0.8 is left out on both sides, so the parts and the body are compared in the
    // layer's own coordinates.
    const Box bodyBox{b.x - bs.w / 2.0, b.y - bs.h * 0.9 / 2, b.x + bs.w / 2.0, b.y + bs.h * 0.9 / 2};
    // Both irises use the same picture at two different points.
    const std::map<std::string, std::string> pictures = {{"Character_EyeWhitePart", "HV_Character_EyeWhitePart1.png"},
                                                         {"Character_EyeLance1", "HV_Character_EyeLance1.png"},
                                                         {"Character_EyeLance2", "HV_Character_EyeLance1.png"},
                                                         {"Character_EyeBrow", "HV_Eyebrow_Normal1.png"},
                                                         {"Character_Lips", "HV_Lips_Normal1.png"},
                                                         {"Character_EyeLash", "HV_Character_eyelash1.png"},
                                                         {"Character_EyeAnimation", "HV_Character_openEye1.png"}};
    for (const auto& [key, picture] : pictures) {
        Point p = tablePoint(root.get(), key.c_str());
        Box box = boxOf(picture, p.x, p.y);
        // The whole canvas of a part must lie inside, transparent margin included; touching the
        // border is allowed.
        EXPECT_TRUE(box.x0 >= bodyBox.x0 && box.x1 <= bodyBox.x1 && box.y0 >= bodyBox.y0 && box.y1 <= bodyBox.y1)
            << key;
    }
    // The two irises are mirror images about the face's middle.
    Point l1 = tablePoint(root.get(), "Character_EyeLance1"), l2 = tablePoint(root.get(), "Character_EyeLance2");
    // The table holds two decimals, so 0.01 allows a difference of about one unit in the last
    // place.
    EXPECT_NEAR(l1.y, l2.y, 0.01);
    // The middle is the body's own x: irises at 350 and 420 would need a body at 385.
    EXPECT_NEAR((l1.x + l2.x) / 2, b.x, 0.01);
}

// ---------------------------------------------------------------- texts

TEST(MultiLanguageTest, EveryKeyHas55TextsWithEnglishAt13) {
    Plist root = readPlist("MultiLanguage.plist");
    ASSERT_TRUE(root);
    // The value is the text expected at index 13; here it is the same as the key for all eight.
    const std::map<std::string, std::string> english = {{"Spa", "Spa"},       {"Hair Salon", "Hair Salon"},
                                                        {"Makeup", "Makeup"}, {"Dressup", "Dressup"},
                                                        {"Camera", "Camera"}, {"Dozu", "Dozu"},
                                                        {"Dudoza", "Dudoza"}, {"Rivore", "Rivore"}};
    for (const auto& [key, text] : english) {
        plist_t arr = plist_dict_get_item(root.get(), key.c_str());
        ASSERT_NE(arr, nullptr) << key;
        ASSERT_EQ(plist_get_node_type(arr), PLIST_ARRAY) << key;
        // The length is asserted before the loop and the fixed indices below use it. A shorter
        // list would shift or lose languages, as a text is found by its position alone.
        ASSERT_EQ(plist_array_get_size(arr), 55u) << key;
        for (uint32_t i = 0; i < 55; ++i)
            EXPECT_FALSE(plistString(plist_array_get_item(arr, i)).empty()) << key << "[" << i << "]";
        EXPECT_EQ(plistString(plist_array_get_item(arr, 13)), text) << key;
    }
    // Real translations where the language is known: French (19) and German (10) differ from English.
    EXPECT_EQ(plistString(plist_array_get_item(plist_dict_get_item(root.get(), "Hair Salon"), 19)),
              "Salon de coiffure");
    EXPECT_EQ(plistString(plist_array_get_item(plist_dict_get_item(root.get(), "Makeup"), 10)), "Schminken");
}

// ---------------------------------------------------------------- particles

TEST(ParticleFilesTest, BurstsEndFollowersDoNotAndTexturesExist) {
    struct Case {
        const char* file;
        bool burst;
    };
    const Case cases[] = {{"eventPartical1.plist", true},
                          {"PhaseCompleteParticle.plist", true},
                          {"TapPartical.plist", true},
                          {"ShowerI5.plist", false},
                          {"shower_view1_particle.plist", false},
                          {"drier.plist", false},
                          {"magic.plist", false},
                          {"New_pimple.plist", true},
                          {"eyebrow_pra.plist", true},
                          {"shiner.plist", false},
                          {"hairoilparticle1.plist", false}};
    for (const auto& c : cases) {
        Plist p = readPlist(c.file);
        ASSERT_TRUE(p) << c.file;
        // A positive duration makes the emitter stop after that many seconds, and -1 lets it run
        // until it is stopped. A missing key reads as NAN and fails in either branch.
        double duration = plistNumber(p.get(), "duration");
        if (c.burst) {
            EXPECT_GT(duration, 0) << c.file;
        } else {
            EXPECT_EQ(duration, -1) << c.file;
        }
        EXPECT_GT(plistNumber(p.get(), "maxParticles"), 0) << c.file;
        // A lifespan of zero would leave nothing to see even though the emitter runs.
        EXPECT_GT(plistNumber(p.get(), "particleLifespan"), 0) << c.file;
        double type = plistNumber(p.get(), "emitterType");
        EXPECT_TRUE(type == 0 || type == 1) << c.file;
        std::string texture = plistString(plist_dict_get_item(p.get(), "textureFileName"));
        // If the file names no texture, the path is the resource folder itself, which is not a
        // regular file, so that case fails here too.
        EXPECT_TRUE(fs::is_regular_file(kResources / texture)) << c.file << " names \"" << texture << "\"";
    }
}

// ---------------------------------------------------------------- the menu figure

TEST(FigureSkeletonTest, HasItsAnimationsAndEveryAttachmentIsOnTheAtlasPage) {
    // The last argument turns exceptions off. A missing or malformed file then gives a discarded
    // value, which the next line reports as an ordinary failure.
    nlohmann::json j = nlohmann::json::parse(readFile(kResources / "Lumetta.json"), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    // The length is worked out as the latest key time over all bone and slot timelines. Keys at 0,
    // 0.5 and 1.2 give 1.2, a key without a time counts as 0, and an animation without either
    // group has length 0.
    auto duration = [](const nlohmann::json& anim) {
        double d = 0;
        for (const char* group : {"bones", "slots"})
            if (anim.contains(group))
                for (auto& [name, timelines] : anim[group].items())
                    for (auto& [kind, keys] : timelines.items())
                        for (auto& k : keys) d = std::max(d, k.value("time", 0.0));
        return d;
    };
    ASSERT_TRUE(j["animations"].contains("Idle"));
    ASSERT_TRUE(j["animations"].contains("Idle_EB"));
    ASSERT_TRUE(j["animations"].contains("Tap"));
    EXPECT_GT(duration(j["animations"]["Idle"]), 0);
    EXPECT_LE(duration(j["animations"]["Idle"]), 2.0);
    EXPECT_GT(duration(j["animations"]["Tap"]), 0);
    // "Idle" loops: every timeline ends where it starts.
    for (auto& [bone, timelines] : j["animations"]["Idle"]["bones"].items())
        for (auto& [kind, keys] : timelines.items()) {
            // The time is taken out of both copies because first and last key differ there by
            // nature. What remains is the pose, and a difference in it would show as a jump at
            // each repeat. A timeline with a single key passes.
            nlohmann::json a = keys.front(), b = keys.back();
            a.erase("time");
            b.erase("time");
            EXPECT_EQ(a, b) << "Idle " << bone << " " << kind;
        }
    // The blink swaps the eyes' attachment.
    EXPECT_TRUE(j["animations"]["Idle_EB"]["slots"]["eyes"].contains("attachment"));
    // Bones name only bones before them; slots name known bones.
    std::set<std::string> bones;
    // A bone is added after its parent has been looked up, so one that names itself or a later
    // bone fails. The setup-pose test below relies on this order when it sums the offsets in one
    // pass.
    for (auto& b : j["bones"]) {
        if (b.contains("parent")) {
            EXPECT_TRUE(bones.count(b["parent"])) << b["name"];
        }
        bones.insert(b["name"].get<std::string>());
    }
    for (auto& s : j["slots"]) EXPECT_TRUE(bones.count(s["bone"])) << s["name"];
    // The atlas: its page, its size line, and a region for every attachment.
    std::istringstream atlas(readFile(kResources / "Lumetta.atlas"));
    std::string page, line, region;
    // The first line must be the page's picture name; its size is compared with the atlas further
    // down.
    std::getline(atlas, page);
    int pw = 0, ph = 0;
    std::map<std::string, std::pair<int, int>> regions;
    std::map<std::string, std::pair<int, int>> places;
    while (std::getline(atlas, line)) {
        int a, b;
        // The order of the two size patterns matters. Blanks in a sscanf format match any amount,
        // even none, so the indented pattern would also accept the page's line. This one starts
        // with a letter and rejects an indented line at once.
        if (std::sscanf(line.c_str(), "size: %d,%d", &a, &b) == 2) {
            pw = a;
            ph = b;
            continue;
        }
        if (std::sscanf(line.c_str(), "  size: %d, %d", &a, &b) == 2) {
            regions[region] = {a, b};
            continue;
        }
        if (std::sscanf(line.c_str(), "  xy: %d, %d", &a, &b) == 2) {
            places[region] = {a, b};
            continue;
        }
        // A line with neither indent nor colon names a region, and the size and xy lines after it
        // are stored under that name until the next one.
        if (!line.empty() && line[0] != ' ' && line.find(':') == std::string::npos) region = line;
    }
    // The page's size is written in the atlas and again in the picture; if they differed, the
    // regions would be cut from the wrong places.
    PngSize s = pngSize(page);
    EXPECT_EQ(s.w, pw);
    EXPECT_EQ(s.h, ph);
    for (auto& [slot, attachments] : j["skins"]["default"].items())
        for (auto& [name, att] : attachments.items()) {
            // Asserted first, because looking up an absent name with [] would quietly add a region
            // of 0 x 0.
            ASSERT_TRUE(regions.count(name)) << name << " is not on the atlas page";
            // With equal sizes the region is shown unscaled.
            EXPECT_EQ(regions[name].first, att["width"].get<int>()) << name;
            EXPECT_EQ(regions[name].second, att["height"].get<int>()) << name;
            // xy is the region's corner, so corner plus size must stay within the page: a region
            // 200 wide at x 900 would overrun a page of 1024.
            EXPECT_LE(places[name].first + regions[name].first, pw) << name;
            EXPECT_LE(places[name].second + regions[name].second, ph) << name;
        }
}

TEST(FigureSkeletonTest, SetupPoseStaysUnderThePlayButton) {
    // The figure stands at (400, -88); its setup-pose box must not reach the play button at
    // (349, 603), or a play tap would also make her dance.
    nlohmann::json j = nlohmann::json::parse(readFile(kResources / "Lumetta.json"), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    std::map<std::string, std::pair<double, double>> at;  // bone origins (setup pose, no rotation)
    for (auto& b : j["bones"]) {
        // A bone's position is relative to its parent, whose absolute one is already in the map
        // because parents come first. A bone at (10, 40) under a parent at (0, 200) ends at (10,
        // 240).
        double x = b["x"], y = b["y"];
        if (b.contains("parent")) {
            x += at[b["parent"]].first;
            y += at[b["parent"]].second;
        }
        // Plain addition of offsets holds only without rotation, so a turned bone has to fail here
        // instead of giving a wrong height.
        EXPECT_EQ(b.value("rotation", 0.0), 0.0) << "the check assumes unrotated bones";
        at[b["name"]] = {x, y};
    }
    double top = -1e9;
    for (auto& s : j["slots"]) {
        auto& att = j["skins"]["default"][s["name"].get<std::string>()][s["attachment"].get<std::string>()];
        // An attachment is placed by its centre, so half its height is added. On a bone at 240,
        // with an offset of 20 and a height of 60, its top is at 290. The highest of all slots is
        // kept.
        top = std::max(top, at[s["bone"]].second + att["y"].get<double>() + att["height"].get<double>() / 2);
    }
    const Box play = boxOf("MainScreen_play.png", 349, 647 - 44);
    // Adding the figure's own y turns the skeleton's height into the menu's, where the lower edge
    // of the play button is measured. The comparison is strict, so touching fails.
    EXPECT_LT(-88 + top, play.y0);
}

// ---------------------------------------------------------------- sounds

TEST(ResourceSoundsTest, EverySoundIsAnMp3WithFrames) {
    NameList list = readNameList();
    for (const auto& name : list.resources) {
        // The length is tested first, because size() - 4 on a shorter name would wrap round.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mp3") != 0) continue;
        std::string d = readFile(kResources / name);
        // An ID3 tag may stand before the sound and has to be skipped. Its size is stored as four
        // bytes of 7 bits and leaves out the 10-byte header: 00 00 02 01 means 2 x 128 + 1 = 257,
        // so the first frame is looked for at byte 267.
        size_t i = 0;
        if (d.compare(0, 3, "ID3") == 0 && d.size() > 10)
            i = 10 + ((uint8_t(d[6]) << 21) | (uint8_t(d[7]) << 14) | (uint8_t(d[8]) << 7) | uint8_t(d[9]));
        // Stops the test before the two bytes below are read past the end, as could happen with a
        // missing file or a tag longer than the data.
        ASSERT_GT(d.size(), i + 4) << name;
        EXPECT_EQ(uint8_t(d[i]), 0xFF) << name << " does not start with an MPEG frame";
        // An MPEG frame opens with eleven set bits: the whole first byte and the top three of the
        // second. The other five bits may vary.
        EXPECT_EQ(uint8_t(d[i + 1]) & 0xE0, 0xE0) << name;
        EXPECT_GT(d.size(), 300u) << name << " is too short to hold sound";
    }
}

// ---------------------------------------------------------------- make-up

namespace {

// Family members a to b of a pattern with one "%d".
std::vector<std::string> members(const char* pattern, int a, int b) {
    // Both ends are included, and b below a gives an empty list.
    std::vector<std::string> out;
    for (int n = a; n <= b; ++n) out.push_back(expand(pattern, n));
    return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    // a is taken by value, so the caller's list stays as it was and calls can be nested to join
    // three lists.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where a point of the make-up layer shows once the layer is squeezed to 0.85 about y 512.
double squeezedY(double y) { return 512 + (y - 512) * 0.85; }

// Thumbnails per page of a make-up category (hair and earrings three, the others five).
int perPage(int c) { return (c == 1 || c == 11) ? 3 : 5; }

}  // namespace

TEST(MakeUpPicturesTest, PicturesThatReplaceOneAnotherOnAFaceLayerShareItsCanvas) {
    const std::vector<std::vector<std::string>> groups = {
        members("makeup_view_character_%d.png", 1, 3),
        members("makeup_view_character%d_eye_back.png", 1, 3),
        joined(members("makeup_view_Eyecolor_%d.png", 1, 10),
               members("makeup_view_character_%d_defualt_eye_color.png", 1, 3)),
        members("makeup_view_Eye_shadow_%d.png", 1, 10),
        joined(members("makeup_view_EyeLiner_%d.png", 1, 10), {"makeup_view_up_eye_liner.png"}),
        joined(joined(members("Makeup_character_Eyelash_%d.png", 1, 10), {"Makeup_character_up_eye_lash.png"}),
               members("Makeup_character_defualt_%d_Eyelash.png", 1, 3)),
        joined(members("makeup_view_EyeBrow_%d.png", 1, 9), members("makeup_view_EyeBrow_defualt_%d.png", 1, 3)),
        joined(members("Makeup_character_lip_%d.png", 1, 10), {"Makeup_character_glow_lips.png"}),
        members("makeup_view_blush_%d.png", 1, 10),
        joined(members("Makeup_character_hair_%d.png", 1, 9), members("Makeup_character_defualt_hair_%d.png", 1, 3)),
        members("makeup_view_Earring_%d.png", 1, 10),
        members("makeup_view_crown_%d.png", 1, 10),
        {"Dressup_view_Main_up_arrow.png", "Dressup_view_Main_down_arrow.png"},
        {"Makeup_previous_button.png", "Makeup_next_arrow.png"},
        {"blush_brush_1.png", "blush_brush_2.png"},
    };
    for (const auto& g : groups) {
        // As in the hair salon's check, the first picture sets the size and must be readable.
        const PngSize first = pngSize(g[0]);
        EXPECT_GT(first.w, 0) << g[0];
        for (const auto& name : g) {
            const PngSize s = pngSize(name);
            EXPECT_TRUE(s.w == first.w && s.h == first.h)
                << name << " is " << s.w << "x" << s.h << ", " << g[0] << " is " << first.w << "x" << first.h;
        }
    }
}

TEST(MakeUpPicturesTest, LashStylesAreLightSoThatTheirTintShows) {
    for (const auto& name :
         joined(members("Makeup_character_Eyelash_%d.png", 1, 10), {"Makeup_character_up_eye_lash.png"})) {
        const engine::Image picture = lumetta::test::packagedPicture(name);
        ASSERT_GT(picture.getWidth(), 0) << name;
        double sum = 0;
        long drawn = 0;
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x) {
                const engine::Color4B p = picture.getPixel(x, y);
                // Soft edges and empty canvas are left out, so the average describes the nearly
                // solid part of the lashes.
                if (p.a < 200) continue;
                sum += (p.r + p.g + p.b) / 3.0;
                ++drawn;
            }
        EXPECT_GT(drawn, 200) << name << " draws almost nothing";
        // The check above does not stop the test, so the divisor is kept at 1 or more in case
        // nothing was drawn; the average is then 0 and this fails as well.
        EXPECT_GT(sum / std::max(drawn, 1L), 200.0) << name << " is too dark to take a tint";
    }
}

TEST(MakeUpPicturesTest, ThumbnailsOfAPageMeetNeitherEachOtherNorTheArrowsAndStayOnScreen) {
    // Slots in the sub panel's space, as the scene places them (earring 3 stands at x 135).
    const double slots[13][5][2] = {
        {},
        {{120, 620}, {120, 410}, {120, 222}},
        {{125, 672}, {125, 550}, {125, 425}, {125, 305}, {125, 185}},
        {{125, 658}, {125, 535}, {125, 415}, {125, 300}, {125, 188}},
        {{125, 660}, {125, 548}, {125, 434}, {125, 322}, {125, 205}},
        {{110, 660}, {110, 555}, {110, 440}, {110, 325}, {110, 210}},
        {{125, 657}, {125, 545}, {125, 425}, {125, 305}, {125, 182}},
        {{127, 672}, {127, 552}, {123, 430}, {120, 310}, {128, 200}},
        {{120, 662}, {120, 540}, {120, 418}, {120, 296}, {120, 174}},
        {{120, 660}, {120, 550}, {120, 440}, {120, 330}, {120, 220}},
        {},
        {{125, 605}, {125, 400}, {125, 215}},
        {{125, 670}, {125, 540}, {125, 425}, {125, 300}, {125, 200}},
    };
    // Indexed by category, with entry 0 unused. Category 10 has no thumbnails, so its loop does
    // not run and its empty row of slots is not read.
    const int counts[13] = {0, 9, 10, 9, 10, 10, 10, 10, 10, 10, 0, 10, 10};
    const PngSize panel = pngSize("Makeup_Subpanel.png");
    ASSERT_GT(panel.w, 0);
    const Box up = boxOf("Dressup_view_Main_up_arrow.png", 132, 765),
              down = boxOf("Dressup_view_Main_down_arrow.png", 132, 90);
    // Adding these turns the panel's coordinates into the layer's. For a panel 250 wide, left is
    // 670 - 125 = 545, so a thumbnail at x 125 stands at 670.
    const double left = 670 - panel.w / 2.0, bottom = 586 - panel.h / 2.0;  // the panel's corner in the layer
    for (int c = 1; c <= 12; ++c) {
        // Steps through the first thumbnail of each page. Ten earrings at three a page start at 1,
        // 4, 7 and 10, and the last page holds one.
        for (int first = 1; first <= counts[c]; first += perPage(c)) {
            std::vector<Box> page;
            for (int k = first; k < first + perPage(c) && k <= counts[c]; ++k) {
                // Thumbnails count from 1 and slots from 0. At five a page, number 7 takes slot 6
                // % 5 = 1, the second from the top.
                const int slot = (k - 1) % perPage(c);
                const double x = (c == 11 && k == 3) ? 135 : slots[c][slot][0];
                const std::string name = "Makeup_view_" + std::to_string(c) + "_thumb_" + std::to_string(k) + ".png";
                const Box b = boxOf(name, x, slots[c][slot][1]);
                // A missing picture would be a box without width that could slip past the overlap
                // checks, so it stops the test here.
                ASSERT_GT(b.x1, b.x0) << name;
                EXPECT_FALSE(b.meets(up)) << name << " meets the up arrow";
                EXPECT_FALSE(b.meets(down)) << name << " meets the down arrow";
                // page holds the thumbnails placed so far, so a pair is compared once.
                for (const Box& o : page) EXPECT_FALSE(b.meets(o)) << name << " meets a thumbnail of its page";
                EXPECT_GE(left + b.x0, 0) << name;
                EXPECT_LE(left + b.x1, 768) << name << " reaches past the window's right edge";
                // The squeeze applies to y alone and pulls it towards 512: 100 becomes 512 - 412 x
                // 0.85 = 161.8.
                EXPECT_GE(squeezedY(bottom + b.y0), 0) << name;
                EXPECT_LE(squeezedY(bottom + b.y1), 1024) << name;
                page.push_back(b);
            }
        }
    }
}

TEST(MakeUpPicturesTest, ToolIconsStayOnScreenAfterTheSqueezeAndClearOfTheArrowsAndEachOther) {
    // The icons' centres in the panel's space. Entry 0 is empty so that the index equals the
    // number in the file name.
    const double icons[13][2] = {{},         {247, 95}, {528, 74},  {215, 145}, {530, 102}, {249, 139}, {491, 131},
                                 {601, 152}, {216, 95}, {531, 126}, {626, 126}, {222, 131}, {528, 94}};
    const std::vector<std::vector<int>> pages = {{1, 2}, {3, 4}, {5, 6, 7}, {8, 9, 10}, {11, 12}};
    const PngSize panel = pngSize("Makeup_panel.png");
    ASSERT_GT(panel.w, 0);
    // The panel stands at (384, 77 - 2 x 44) in the layer.
    const double left = 384 - panel.w / 2.0, bottom = 77 - 88 - panel.h / 2.0;
    // The arrows stand at half the panel's height, 50 in from either side, so their boxes move
    // with the size of the panel's picture.
    const Box prev = boxOf("Makeup_previous_button.png", 50, panel.h / 2.0),
              next = boxOf("Makeup_next_arrow.png", panel.w - 50, panel.h / 2.0);
    for (const auto& page : pages) {
        std::vector<std::pair<std::string, Box>> shown;
        for (int i : page) {
            const std::string name = expand("Makeup_PanelTool_%d.png", i);
            const Box b = boxOf(name, icons[i][0], icons[i][1]);
            ASSERT_GT(b.x1, b.x0) << name;
            // The panel hangs partly below the layer's zero, and the squeeze brings it up: layer y
            // 0 shows at 76.8 and y -60 at 25.8. Anything above about -90 is therefore still on
            // screen.
            EXPECT_GE(squeezedY(bottom + b.y0), 0) << name << " is below the window after the squeeze";
            EXPECT_GE(left + b.x0, 0) << name;
            EXPECT_LE(left + b.x1, 768) << name;
            EXPECT_FALSE(b.meets(prev)) << name << " meets the previous arrow";
            EXPECT_FALSE(b.meets(next)) << name << " meets the next arrow";
            for (const auto& o : shown) EXPECT_FALSE(b.meets(o.second)) << name << " meets " << o.first;
            shown.push_back({name, b});
        }
    }
    // The upright hue slider (anchor at the top of its track once turned) is on screen in both
    // scenes that use it, at x 100 in make-up and 200 in dress-up.
    const PngSize track = pngSize("hue_slider.png");
    for (double x : {100.0, 200.0}) {
        // Once the slider is turned upright, the picture's height is its width on screen,
        // extending left from x, and the picture's width is its length.
        EXPECT_GE(x - track.h, 0);
        // The track is centred on y 412. One 300 long runs from 262 to 562, which the squeeze
        // turns into 299.5 to 554.5.
        EXPECT_GE(squeezedY(412 - track.w / 2.0), 0);
        EXPECT_LE(squeezedY(412 + track.w / 2.0), 1024);
    }
}
