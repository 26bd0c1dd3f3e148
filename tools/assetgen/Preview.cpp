// Composites the screens from the generated pictures, at the positions, scales, anchors and
// depths the scenes use, so that the art can be judged before the scenes exist. Coordinates are
// design units (768 x 1024, y up); rotations are clockwise degrees, as in the engine.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Art.h"
#include "Generators.h"
#include "Layout.h"

namespace assetgen {

namespace {

// A colour multiplier with channels from 0 to 255; the default, 255 in each, leaves a picture
// unchanged.
struct Tint {
    int r = 255, g = 255, b = 255;
};

// One picture to place. The anchor (ax, ay) is a fraction of the picture's size from its lower
// left corner; it lands on (x, y), and scaling and rotation work about it. The default is the
// centre.
struct Sprite {
    std::string file;
    double x = 0, y = 0;
    double ax = 0.5, ay = 0.5;
    double sx = 1, sy = 1;
    double rotation = 0;
    Tint tint;
    double opacity = 1;
    double layerSqueeze = 1;  // the vertical scale of the layer the sprite is in, about y 512
    int z = 0;
    int order = 0;
    std::string label;  // text the scene writes on the sprite (boards, name panels)
    // Measured in the picture's own pixels from its lower left corner, y up, so the label moves,
    // turns and scales with the sprite.
    double labelX = 0, labelY = 0, labelSize = 20;
    Tint labelColour{0, 0, 0};
};

// Collects sprites with add and paints them on a 768 x 1024 canvas with draw, which empties the
// queue again. A screen may call draw several times: a batch lies over what was painted before,
// whatever its z values, since z sorts only within a batch. drawRegion paints at once, so sprites
// that belong behind it need a draw first.
class Compositor {
public:
    explicit Compositor(std::string resources) : res_(std::move(resources)), canvas_(768, 1024) {}
    ~Compositor() {
        for (auto& [k, s] : cache_) cairo_surface_destroy(s);
    }

    // Returns the picture with the tint multiplied in, loading it on first use and keeping one
    // copy per file and tint. The cache owns the surface until the Compositor goes, so callers
    // must not destroy it.
    cairo_surface_t* picture(const std::string& file, const Tint& t) {
        std::string key = file + "#" + std::to_string(t.r) + "," + std::to_string(t.g) + "," + std::to_string(t.b);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        cairo_surface_t* s = loadPng(res_ + "/" + file);
        if (!s) {
            std::fprintf(stderr, "preview: missing %s\n", file.c_str());
            // A missing file becomes a transparent 64 x 64 picture, so the rest of the screen can
            // still be judged. It is cached too, so the message appears once per tint.
            s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
        }
        if (t.r != 255 || t.g != 255 || t.b != 255) {
            // The engine multiplies the sprite's colour into the picture.
            cairo_surface_flush(s);
            // Direct access to the pixels needs the flush before it and the mark_dirty after it,
            // or cairo may work with stale contents.
            unsigned char* d = cairo_image_surface_get_data(s);
            const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s),
                      h = cairo_image_surface_get_height(s);
            for (int y = 0; y < h; ++y) {
                uint32_t* row = reinterpret_cast<uint32_t*>(d + y * stride);
                for (int x = 0; x < w; ++x) {
                    uint32_t p = row[x];
                    // The pixels hold colour premultiplied by alpha. Alpha stays as it is and the
                    // colours are scaled in whole numbers: red 200 under a tint of 112 becomes 200
                    // * 112 / 255 = 87. With tints up to 255 no colour grows past its alpha.
                    uint32_t a = p >> 24, r = ((p >> 16) & 255) * t.r / 255, g = ((p >> 8) & 255) * t.g / 255,
                             b = (p & 255) * t.b / 255;
                    row[x] = (a << 24) | (r << 16) | (g << 8) | b;
                }
            }
            cairo_surface_mark_dirty(s);
        }
        cache_[key] = s;
        return s;
    }

    void add(Sprite s) {
        s.order = static_cast<int>(sprites_.size());
        sprites_.push_back(std::move(s));
    }

    // Draws a region of a skeleton page, placed by a matrix in design units (y up).
    void drawRegion(cairo_surface_t* page, int rx, int ry, int rw, int rh, const cairo_matrix_t& m, double w,
                    double h) {
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        // base starts from the identity matrix, so it has to come before m; the squeeze of 0.85 is
        // the one the main menu gives its sprites.
        base(cr, 0.85);
        cairo_transform(cr, &m);
        // m places the centre of the region. This moves the origin to its upper left corner, and
        // the scale then turns y downwards and fits rw x rh page pixels into w x h design units.
        cairo_translate(cr, -w / 2, h / 2);
        cairo_scale(cr, w / rw, -h / rh);
        // Without the clip the whole page would be painted, neighbouring regions included.
        cairo_rectangle(cr, 0, 0, rw, rh);
        cairo_clip(cr);
        cairo_set_source_surface(cr, page, -rx, -ry);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    void draw() {
        std::stable_sort(sprites_.begin(), sprites_.end(),
                         [](const Sprite& a, const Sprite& b) { return a.z != b.z ? a.z < b.z : a.order < b.order; });
        for (const Sprite& s : sprites_) drawSprite(s);
        sprites_.clear();
    }

    cairo_t* cr() { return canvas_.cr(); }
    bool save(const std::string& path) { return canvas_.savePng(path); }

    // Maps design units, y up, to canvas pixels, y down, squeezing about the middle height 512.
    // With 0.85, y = 1052 moves to 512 + 540 * 0.85 = 971, which is pixel row 53. So a screen can
    // place things somewhat above 1024 or below 0 and still show them.
    static void base(cairo_t* cr, double layerSqueeze) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, 0, 1024);
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, 384, 512);
        cairo_scale(cr, 1, layerSqueeze);
        cairo_translate(cr, -384, -512);
    }

private:
    // Cairo applies the last transform first: the anchor goes to the origin, then come scale,
    // rotation, position and the layer's squeeze. Swapping these steps would make sprites turn
    // about the wrong point.
    void drawSprite(const Sprite& s) {
        cairo_surface_t* img = picture(s.file, s.tint);
        const double w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        base(cr, s.layerSqueeze);
        cairo_translate(cr, s.x, s.y);
        // With y up a positive cairo angle turns counter-clockwise, hence the minus sign for
        // clockwise degrees.
        cairo_rotate(cr, -s.rotation * M_PI / 180.0);
        cairo_scale(cr, s.sx, s.sy);
        cairo_translate(cr, -s.ax * w, -s.ay * h);
        cairo_save(cr);
        // Picture rows run downwards, so the picture is flipped within its own height to stand
        // upright in y-up space.
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_paint_with_alpha(cr, s.opacity);
        cairo_restore(cr);
        if (!s.label.empty()) {
            // The inner restore has undone the flip, so the origin is the picture's lower left
            // corner again; the text needs its own flip or it would read upside down.
            cairo_translate(cr, s.labelX, s.labelY);
            cairo_scale(cr, 1, -1);
            TextStyle st;
            st.font = "DejaVu Sans " + std::to_string(static_cast<int>(s.labelSize)) + "px";
            st.fill = Rgb{s.labelColour.r / 255.0, s.labelColour.g / 255.0, s.labelColour.b / 255.0, 1};
            drawText(cr, s.label, 0, 0, st, 90);
        }
        cairo_restore(cr);
    }

    std::string res_;
    Canvas canvas_;
    std::map<std::string, cairo_surface_t*> cache_;
    std::vector<Sprite> sprites_;
};

Sprite at(const std::string& file, double x, double y, int z, double squeeze = 1) {
    Sprite s;
    s.file = file;
    s.x = x;
    s.y = y;
    s.z = z;
    s.layerSqueeze = squeeze;
    return s;
}

// The height in pixels before any scaling. It uses the untinted cache entry, so drawing the
// picture untinted later does not load it again; a missing file gives 64.
int pictureHeight(Compositor& c, const std::string& file) {
    return cairo_image_surface_get_height(c.picture(file, {}));
}
int pictureWidth(Compositor& c, const std::string& file) { return cairo_image_surface_get_width(c.picture(file, {})); }

// The figure in its setup pose, from the skeleton files.
void drawFigure(Compositor& c, const std::string& res, double x, double y) {
    // Works in three passes: the atlas gives each region's rectangle on the page, the bones give a
    // matrix each, and the slots then place a region on its bone. The parts are painted at once,
    // not queued.
    std::ifstream in(res + "/Lumetta.json");
    nlohmann::json j;
    in >> j;
    struct Region {
        int x, y, w, h;
    };
    std::map<std::string, Region> regions;
    std::ifstream atlas(res + "/Lumetta.atlas");
    std::string line, current;
    while (std::getline(atlas, line)) {
        // A non-empty line without a colon is taken as a name, and the xy and size lines after it
        // belong to that name. The leading blanks in the sscanf formats match any indentation;
        // other properties are passed over.
        if (line.empty() || line.find(':') != std::string::npos) {
            int a, b;
            if (std::sscanf(line.c_str(), "  xy: %d, %d", &a, &b) == 2) {
                regions[current].x = a;
                regions[current].y = b;
            }
            if (std::sscanf(line.c_str(), "  size: %d, %d", &a, &b) == 2 && !current.empty()) {
                regions[current].w = a;
                regions[current].h = b;
            }
            continue;
        }
        current = line;
    }
    cairo_surface_t* page = loadPng(res + "/Lumetta.png");
    std::map<std::string, cairo_matrix_t> world;
    // A bone finds its parent's matrix in world, so the file must list parents before their
    // children. A bone without a parent starts from the figure's place (x, y).
    for (auto& b : j["bones"]) {
        cairo_matrix_t m;
        cairo_matrix_init_identity(&m);
        if (b.contains("parent"))
            m = world[b["parent"].get<std::string>()];
        else
            cairo_matrix_init_translate(&m, x, y);
        cairo_matrix_t local;
        // Points are scaled first, then rotated, then moved, although the calls stand the other
        // way round. The angle is not negated as in drawSprite, so here positive degrees turn
        // counter-clockwise.
        cairo_matrix_init_translate(&local, b["x"].get<double>(), b["y"].get<double>());
        cairo_matrix_rotate(&local, b["rotation"].get<double>() * M_PI / 180);
        cairo_matrix_scale(&local, b["scaleX"].get<double>(), b["scaleY"].get<double>());
        cairo_matrix_t w;
        // The product applies local first and m after it, taking a point from the bone's space to
        // its parent's and on to design units. The other order would move children wrongly once a
        // parent is turned.
        cairo_matrix_multiply(&w, &local, &m);
        world[b["name"].get<std::string>()] = w;
    }
    for (auto& s : j["slots"]) {
        std::string att = s["attachment"];
        // The attachment name is the key both in the default skin and in the atlas regions, so the
        // two files have to agree on it.
        auto& a = j["skins"]["default"][s["name"].get<std::string>()][att];
        cairo_matrix_t m;
        cairo_matrix_init_translate(&m, a["x"].get<double>(), a["y"].get<double>());
        cairo_matrix_rotate(&m, a["rotation"].get<double>() * M_PI / 180);
        cairo_matrix_scale(&m, a["scaleX"].get<double>(), a["scaleY"].get<double>());
        cairo_matrix_t w;
        cairo_matrix_multiply(&w, &m, &world[s["bone"].get<std::string>()]);
        const Region& r = regions[att];
        c.drawRegion(page, r.x, r.y, r.w, r.h, w, a["width"].get<double>(), a["height"].get<double>());
    }
    cairo_surface_destroy(page);
}

// What the main menu shows with its settings panel open or closed; the caller adds the rest and
// draws (sprites draw in z order, so adding after the play button loses nothing).
void mainMenuCommon(Compositor& c, const std::string& res, double q, double I5) {
    Sprite bg = at("MainScreen_bg.png", 384, 512, 1, q);
    // Together with the layer's 0.85 this gives 1.105 times the picture's height, so the
    // background is not squeezed with the rest.
    bg.sy = 1.3;
    c.add(bg);
    c.add(at("title.png", 395, 873 + I5, 2, q));
    // drawFigure paints at once, so the background has to be on the canvas by now; the table and
    // play button are queued afterwards and cover the figure.
    c.draw();
    drawFigure(c, res, 400, 0 - 2 * I5);
    c.add(at("MainScreen_Table.png", 464, 111 - 2 * I5, 5, q));
    c.add(at("MainScreen_play.png", 349, 647 - I5, 7, q));
}

bool mainMenu(const std::string& res, const std::string& out) {
    Compositor c(res);
    const double q = 0.85, I5 = 44;
    mainMenuCommon(c, res, q, I5);
    c.add(at("star_1.png", 695, 932 + I5, 5, q));
    Sprite s2 = at("star_1.png", 103, 743 + I5, 5, q);
    s2.sx = -1;
    c.add(s2);
    c.add(at("main_light.png", 151, 743 + 2 * I5, 5, q));
    c.add(at("main_light.png", 612, 773 + 2 * I5, 5, q));
    // The settings panel, closed: the gear over the three buttons, 870 below its own place.
    c.add(at("Setting_1_1.png", 55, 834 - 870, 200, q));
    c.draw();
    return c.save(out + "/main_menu.png");
}

bool mainMenuOpenPanel(const std::string& res, const std::string& out) {
    Compositor c(res);
    const double q = 0.85, I5 = 44;
    mainMenuCommon(c, res, q, I5);
    const char* items[3] = {"Setting_3_1.png", "Setting_4_2.png", "Setting_5_1.png"};
    for (int i = 1; i <= 3; ++i) {
        double wbox = pictureWidth(c, items[i - 1]);
        // The steps are 1.1 times the button's own width, which leaves a gap of a tenth between
        // equal buttons: for a width of 80 the first stands at 55 + 88 = 143.
        c.add(at(items[i - 1], 55 + i * 1.1 * wbox, -36, 200, q));
    }
    // Added after the buttons with the same z, so the gear lies on top. Its y of -36 is squeezed
    // to 512 - 548 * 0.85 = 46, inside the canvas.
    c.add(at("Setting_1_1.png", 55, -36, 200, q));
    c.draw();
    return c.save(out + "/main_menu_settings.png");
}

bool levelMap(const std::string& res, const std::string& out) {
    Compositor c(res);
    const double q = 0.85, I5 = 44;
    Sprite bg = at("LS_Background.png", 384, 512, 0, q);
    bg.sy = 1.25;
    c.add(bg);
    c.add(at("LS_bg_tree_1.png", 384, 337 - 2 * I5, 10, q));
    c.add(at("LS_shining.png", 384, 709 + 2 * I5, 14, q));
    const char* icons[5] = {"LS_spa.png", "LS_hair_salon.png", "LS_Makeup.png", "LS_dressup.png", "LS_camera.png"};
    const double ip[5][2] = {{214, 212}, {608, 287}, {104, 490}, {574, 612}, {253, 718}};
    const double bp[5][2] = {{205, 95}, {638, 167}, {125, 375}, {561, 515}, {356, 676}};
    const char* labels[5] = {"Spa", "Hair Salon", "Makeup", "Dressup", "Camera"};
    // Entry i of the icon, position, board and label lists belongs to the same stop on the map, so
    // the lists must keep one order.
    for (int i = 0; i < 5; ++i) {
        c.add(at(icons[i], ip[i][0], ip[i][1], 2, q));
        std::string board = "LS_board_" + std::to_string(i + 1) + ".png";
        Sprite b = at(board, bp[i][0], bp[i][1], 5, q);
        b.label = labels[i];
        // The label is centred across the board and measured down from its top edge, so boards of
        // other heights keep the same distance there: a height of 100 gives 70.2.
        b.labelX = pictureWidth(c, board) / 2.0;
        b.labelY = pictureHeight(c, board) - 25 - 0.2 * 24;
        c.add(b);
    }
    const char* trees[3] = {"level_screen_tree_1.png", "level_screen_tree_2.png", "level_screen_tree_3.png"};
    const std::vector<std::vector<std::pair<double, double>>> tp = {{{155, 790}, {290, 514}, {525, 73}},
                                                                    {{509, 736}, {387, 426}},
                                                                    {{160, 694}, {771, 736}, {461, 463}, {375, 160}}};
    for (int g = 0; g < 3; ++g)
        for (auto [x, y] : tp[g]) {
            Sprite t = at(trees[g], x, y, 5, q);
            t.ax = 0.8;
            c.add(t);
        }
    Sprite home = at("LevelScreen_home.png", 56, 964 + 2 * I5, 10, q);
    home.sx = home.sy = 1.2;
    c.add(home);
    c.add(at("setting_previous.png", 56, 864 + 2 * I5, 10, q));
    for (int k = 0; k < 2; ++k) {
        Sprite cl = at("LevelScreen_cloud.png", 180 + k * 330, 900 - k * 120, 15, q);
        cl.sy = q;
        c.add(cl);
    }
    c.draw();
    return c.save(out + "/level_map.png");
}

// who runs from 1 to 3 and picks both the hair colour and the face pictures. With forceStyle 0 the
// strands keep their own styles; another value gives them all that one and adds a suffix to the
// file name. Back hair, face and front hair are painted in turn, so the face lies between the two
// layers of hair.
bool hairSalon(const std::string& res, const std::string& out, int who, int forceStyle = 0) {
    Compositor c(res);
    const HairLayout& hair = hairLayout();
    const int colours[3][3] = {{112, 64, 51}, {184, 134, 111}, {30, 30, 30}};
    const Tint hairTint{colours[who - 1][0], colours[who - 1][1], colours[who - 1][2]};
    auto styleFile = [](int style) {
        return style == 3 ? "HV_Soft_Curl_Hair_1.png" : style == 2 ? "HV_Curl_Hair_1.png" : "HV_Straight_Hair_1.png";
    };
    c.add(at("HV_Background.png", 384, 512, 0));
    for (const Strand& s : hair.back) {
        Sprite b = at(styleFile(forceStyle ? forceStyle : s.style), s.x, s.y, 0);
        // The anchor sits 4% above the lower edge, so the strand's length and rotation work from
        // that end.
        b.ay = 0.04;
        b.sy = s.length;
        b.rotation = s.rotation;
        b.tint = hairTint;
        c.add(b);
    }
    c.draw();
    // The character layer, squeezed to 0.8.
    const std::string n = std::to_string(who);
    const char* files[8] = {"HV_Character_EyeWhitePart", "HV_Character_EyeLance", "HV_Character_EyeLance",
                            "HV_Character_Body",         "HV_Eyebrow_Normal",     "HV_Lips_Normal",
                            "HV_Character_eyelash",      "HV_Character_openEye"};
    // files[i] goes with part i, so the list must follow the order of salon::faceParts(). The
    // parts share z 1, which makes this the order of painting too: eyes, body over them, then
    // brows, lips, lashes and lid.
    for (int i = 0; i < 8; ++i) {
        const auto& part = salon::faceParts()[i];
        Sprite p = at(std::string(files[i]) + n + ".png", part.x, part.y, 1, salon::kLayerSqueeze);
        if (part.key == "Character_EyeLance2") p.sx = -1;
        p.sy = part.partSqueeze;
        c.add(p);
    }
    c.draw();
    for (size_t i = 0; i < hair.front.size(); ++i) {
        const Strand& s = hair.front[i];
        Sprite f = at(styleFile(forceStyle ? forceStyle : s.style), s.x, s.y, 2);
        double d = std::hypot(s.x - 283, s.y - 1003);
        // Strands nearer to (283, 1003) get a higher z and cover those further away: a distance of
        // 400 gives 1400. Past 1799 the z stays 2. The most possible, 1800, is still under the
        // panel at 6009.
        if (1800 - d >= 1) f.z = static_cast<int>(1800 - d);
        f.ay = 0.05;
        f.sy = s.length;
        f.rotation = s.rotation;
        f.tint = hairTint;
        c.add(f);
    }
    // The panel on page 1 with the shampoo chosen.
    Sprite panel = at("HV_Tool_Panel.png", 384, 0, 6009);
    panel.ay = 0;
    c.add(panel);
    struct Icon {
        const char* file;
        double x, y, shift;
    };
    const Icon page1[3] = {{"HV_Panel_ShampooBottle.png", 123, 125, 0},
                           {"HV_Panel_Towel.png", 380, 100, 0},
                           {"HV_Panel_Shower.png", 600, 230, 10}};
    for (int i = 0; i < 3; ++i) {
        Sprite icon = at(page1[i].file, page1[i].x, page1[i].y, 6010);
        if (i == 0) {
            icon.ay = 0.3;
            icon.y += 1;
            icon.rotation = -6;
        }
        if (i == 2) {
            icon.ax = 0.7;
            icon.ay = 0.85;
        }
        c.add(icon);
        if (i > 0) {
            double h = pictureHeight(c, page1[i].file);
            // The shadow shares the panel's z but is added after it, so it lies on the panel and
            // under the icon at 6010. An icon 154 high gets it 50 below its position.
            c.add(at("HV_Panel_Tool_Shadow1.png", page1[i].x - page1[i].shift, page1[i].y - h / 3.08, 6009));
        }
    }
    c.add(at("HV_Next_Button.png", 718, 75, 6011));
    Sprite home = at("Setting_2_1.png", 70, 956.24, 1000);
    home.sy = 0.8;
    c.add(home);
    Sprite next = at("setting_next.png", 700.45, 956.24, 1000);
    next.sy = 0.8;
    c.add(next);
    Sprite hint = at("HV_HairSalonHand.png", 152, 499, 6013);
    hint.sx = hint.sy = 0.7;
    hint.rotation = 20;
    c.add(hint);
    c.draw();
    // Gives hair_salon_1.png, or hair_salon_1_style2.png with a forced style; makePreviews asks
    // for these names when it builds its sheets.
    return c.save(out + "/hair_salon_" + n + (forceStyle ? "_style" + std::to_string(forceStyle) : "") + ".png");
}

// Pages 2 to 4 show three tools each and page 5 the colour bottles; another number leaves the
// panel with just its two buttons.
bool hairSalonPage(const std::string& res, const std::string& out, int page) {
    // Only the panel, to judge the icons of the other pages.
    Compositor c(res);
    c.add(at("HV_Background.png", 384, 512, 0));
    Sprite panel = at("HV_Tool_Panel.png", 384, 0, 6009);
    panel.ay = 0;
    c.add(panel);
    struct Icon {
        const char* file;
        double x, y, shift;
        double ax, ay;
    };
    std::vector<Icon> icons;
    if (page == 2)
        icons = {{"HV_Panel_Hairoil.png", 370, 125, 0, .5, .5},
                 {"HV_Panel_Comb.png", 580, 100, 0, .5, .5},
                 {"HV_Panel_Dryer.png", 180, 50, 0, .5, .5}};
    if (page == 3)
        icons = {{"HV_Panel_Scissor.png", 200, 125, 20, .5, .5},
                 {"HV_Panel_Trimmer.png", 390, 120, 20, .5, .5},
                 {"HV_ToolRazor.png", 600, 120, 10, .5, .5}};
    if (page == 4)
        icons = {{"HV_Panel_Straightner.png", 400, 130, 0, .5, .5},
                 {"HV_Panel_Curlytool.png", 175, 120, 0, .5, .5},
                 {"HV_Panel_SoftCurly.png", 590, 115, 0, .5, .5}};
    for (auto& i : icons) {
        Sprite s = at(i.file, i.x, i.y, 6010);
        c.add(s);
        c.add(at("HV_Panel_Tool_Shadow1.png", i.x - i.shift, i.y - pictureHeight(c, i.file) / 3.08, 6009));
    }
    if (page == 5) {
        const int cols[6][3] = {{135, 206, 250}, {184, 134, 111}, {138, 243, 26},
                                {218, 112, 214}, {26, 159, 202},  {6, 68, 185}};
        const double xs[6] = {120, 240, 340, 440, 540, 640};
        for (int k = 0; k < 6; ++k) {
            Sprite base = at("HV_Color_Bottle_Part1.png", xs[k], 120, 6010);
            base.sx = base.sy = 0.75;
            // Copying the base keeps both parts of the bottle at the same place and scale; only
            // this part is tinted, and its higher z puts it in front.
            Sprite top = base;
            top.file = "HV_Color_Bottle_Part2.png";
            top.z = 6011;
            top.tint = {cols[k][0], cols[k][1], cols[k][2]};
            Sprite sh =
                at("HV_Panel_Tool_Shadow.png", xs[k], 120 - pictureHeight(c, "HV_Color_Bottle_Part1.png") / 3.08, 6009);
            sh.sx = sh.sy = 0.5;
            c.add(sh);
            c.add(base);
            c.add(top);
        }
    }
    c.add(at("HV_Next_Button.png", 718, 75, 6011));
    c.add(at("HV_Prev_Button.png", 50, 75, 6011));
    c.draw();
    return c.save(out + "/hair_salon_page" + std::to_string(page) + ".png");
}

bool characterChoice(const std::string& res, const std::string& out) {
    Compositor c(res);
    const double q = 0.85, I5 = 44;
    Sprite bg = at("CS_Background.png", 384, 512, 0, q);
    bg.sy = 1.2;
    c.add(bg);
    c.add(at("charecter_selection_char1.png", 385, 395 - 2 * I5, 1, q));
    c.add(at("charecter_selection_char2.png", 130, 414 - 2 * I5, 0, q));
    c.add(at("charecter_selection_char3.png", 673, 388 - 2 * I5, 0, q));
    c.add(at("CS_shining.png", 390, 710 + 2 * I5, 10, q));
    Sprite panel = at("cs_name_panel.png", 362, 308, 15, q);
    panel.label = "Dudoza";
    panel.labelX = 110;
    panel.labelY = 60 - 0.2 * 36;
    panel.labelSize = 30;
    panel.labelColour = {255, 255, 0};
    c.add(panel);
    Sprite title = at("title.png", 390, 900 + 2 * I5, 2, q);
    title.sx = title.sy = 0.75;
    c.add(title);
    c.add(at("CS_home.png", 57.70536, 956.236389 + 2 * I5, 100, q));
    c.draw();
    return c.save(out + "/character_choice.png");
}

bool splash(const std::string& res, const std::string& out) {
    Compositor c(res);
    c.add(at("splash_quorvant_portarit.png", 384, 512, 0));
    c.add(at("play_portrait.png", 398, 236, 0));
    c.draw();
    return c.save(out + "/splash.png");
}

bool languages(const std::string& res, const std::string& out) {
    Compositor c(res);
    const double q = 0.85;
    Sprite bg = at("MainScreen_bg.png", 384, 512, 1, q);
    bg.sy = 1.3;
    c.add(bg);
    Sprite back = at("Complete_PopupBg.png", 384, 512, 5000, q);
    back.sy = 1.3;
    c.add(back);
    Sprite box = at("PopUp_Box.png", 384, 512, 5001, q);
    box.sy = 1.3 * 0.85;
    c.add(box);
    c.add(at("PopUp_Close.png", 675, 850, 5002, q));
    const double fp[11][2] = {{180, 740}, {380, 740}, {580, 740}, {180, 570}, {380, 570}, {580, 570},
                              {180, 400}, {380, 400}, {580, 400}, {180, 240}, {380, 240}};
    for (int i = 0; i < 11; ++i) {
        Sprite f = at("Language_" + std::to_string(i) + ".png", fp[i][0], fp[i][1], 5002, q);
        f.sx = f.sy = 0.6;
        c.add(f);
    }
    c.draw();
    return c.save(out + "/language_chooser.png");
}

// The face with other expression pictures, to judge them: the whole salon screen, with the
// given eyebrow, lips, eyelash and eyelid pictures (the character's number is appended).
bool salonFace(const std::string& res, const std::string& out, int who, const std::string& brow,
               const std::string& lips, const std::string& lash, const std::string& lid) {
    // Here out is the full path of the file to write, while the other screens take a folder and
    // add the name themselves.
    Compositor c(res);
    const HairLayout& hair = hairLayout();
    const int colours[3][3] = {{112, 64, 51}, {184, 134, 111}, {30, 30, 30}};
    const Tint hairTint{colours[who - 1][0], colours[who - 1][1], colours[who - 1][2]};
    const std::string n = std::to_string(who);
    c.add(at("HV_Background.png", 384, 512, 0));
    for (const Strand& s : hair.back) {
        Sprite b = at(s.style == 3 ? "HV_Soft_Curl_Hair_1.png" : "HV_Straight_Hair_1.png", s.x, s.y, 0);
        b.ay = 0.04;
        b.sy = s.length;
        b.rotation = s.rotation;
        b.tint = hairTint;
        c.add(b);
    }
    c.draw();
    const std::string files[8] = {"HV_Character_EyeWhitePart",
                                  "HV_Character_EyeLance",
                                  "HV_Character_EyeLance",
                                  "HV_Character_Body",
                                  brow,
                                  lips,
                                  lash,
                                  lid};
    for (int i = 0; i < 8; ++i) {
        const auto& part = salon::faceParts()[i];
        std::string file = files[i] + n + ".png";
        // A name with %d is a full file name in which the number replaces it: Blow_%d1.png becomes
        // Blow_11.png for character 1. Other names get the number and extension added, so
        // salon_eyeani_3 becomes salon_eyeani_31.png.
        if (i >= 4 && files[i].find("%d") != std::string::npos) {
            file = files[i];
            file.replace(file.find("%d"), 2, n);
        }
        // An empty name leaves its part out, as the third face does with its lashes. Skipping it
        // here, with its place kept in the list, keeps files and parts in step.
        if (files[i].empty()) continue;
        Sprite p = at(file, part.x, part.y, 1, salon::kLayerSqueeze);
        if (part.key == "Character_EyeLance2") p.sx = -1;
        p.sy = part.partSqueeze;
        c.add(p);
    }
    c.draw();
    for (size_t i = 0; i < hair.front.size(); ++i) {
        const Strand& s = hair.front[i];
        Sprite f = at("HV_Straight_Hair_1.png", s.x, s.y, 2);
        double d = std::hypot(s.x - 283, s.y - 1003);
        if (1800 - d >= 1) f.z = static_cast<int>(1800 - d);
        f.ay = 0.05;
        f.sy = s.length;
        f.rotation = s.rotation;
        f.tint = hairTint;
        c.add(f);
    }
    c.draw();
    return c.save(out);
}

bool faceSheet(const std::string& res, const std::string& dir) {
    struct V {
        int who;
        const char *brow, *lips, *lash, *lid;
    };
    const V v[4] = {{1, "HV_Eyebrow_Happy", "HV_Lips_Happy", "HV_Character_eyelash", "HV_Character_openEye"},
                    {2, "HV_Eyebrow_Angry", "HV_Lips_Angry", "HV_Character_eyelash", "HV_Character_openEye"},
                    {3, "HV_Eyebrow_Sad", "HV_Lips_Angry", "", "HV_Character_closeEye"},
                    {1, "Blow_%d1.png", "Lips_Blow_%d2.png", "salon_eyeani_3", "HV_Character_openEye"}};
    Canvas sheetCanvas(4 * 384, 460);
    for (int k = 0; k < 4; ++k) {
        std::string f = dir + "/face_" + std::to_string(k) + ".png";
        if (!salonFace(res, f, v[k].who, v[k].brow, v[k].lips, v[k].lash, v[k].lid)) return false;
        cairo_surface_t* s = loadPng(f);
        cairo_save(sheetCanvas.cr());
        // The screen read back is wider than its cell even after scaling, so the clip keeps it
        // from painting over its neighbours.
        cairo_rectangle(sheetCanvas.cr(), k * 384.0, 0, 384, 460);
        cairo_clip(sheetCanvas.cr());
        cairo_translate(sheetCanvas.cr(), k * 384.0, 0);
        cairo_scale(sheetCanvas.cr(), 384.0 / 448, 384.0 / 448);
        // The scale is 6/7, so a cell shows 448 x about 537 pixels of the screen, starting at
        // (160, 180).
        cairo_set_source_surface(sheetCanvas.cr(), s, -160, -180);
        cairo_paint(sheetCanvas.cr());
        cairo_restore(sheetCanvas.cr());
        cairo_surface_destroy(s);
    }
    return sheetCanvas.savePng(dir + "/sheet_faces.png");
}

// The small pictures that no screen shows at rest, on a grid with their names.
bool itemSheet(const std::string& res, const std::string& dir) {
    const char* files[] = {"HV_Straight_Hair_1.png",    "HV_Straight_Hair_2.png",    "HV_Curl_Hair_1.png",
                           "HV_Curl_Hair_2.png",        "HV_Soft_Curl_Hair_1.png",   "HV_Soft_Curl_Hair_2.png",
                           "HV_ShampooHand.png",        "HV_Towel_On_Face.png",      "SV_Panel_Shower_Use.png",
                           "HV_ShampooBubble.png",      "HV_sprywater.png",          "HV_HairParticleImage.png",
                           "HV_Color_Bottle_Part1.png", "HV_Color_Bottle_Part2.png", "Loading_Loading.png",
                           "PopUp_Close.png",           "Particle_Star.png",         "Particle_Glow.png",
                           "Particle_Drop.png",         "Particle_Puff.png",         "Particle_Confetti.png",
                           "HV_Black_Dot.png",          "HV_Panel_Tool_Shadow1.png", "cs_name_panel.png"};
    Canvas c(1200, 900);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.55, 0.5, 0.6);
    cairo_paint(cr);
    int i = 0;
    for (const char* f : files) {
        cairo_surface_t* s = loadPng(res + "/" + f);
        if (!s) return false;
        // i / 6 is whole-number division and gives the row: for i = 13 the cell is column 1, row
        // 2, at (200, 450).
        const double cw = 200, ch = 300, x = (i % 6) * cw, y = (i / 6) * (ch * 0.75);
        const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // Shrinks to fit 190 x 195 but never enlarges, leaving room for the name below: a 380 x
        // 300 picture gets 0.5.
        const double k = std::min({1.0, (cw - 10) / w, (ch * 0.75 - 30) / h});
        cairo_save(cr);
        cairo_translate(cr, x + (cw - w * k) / 2, y + 4);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        TextStyle st;
        st.font = "DejaVu Sans 11px";
        drawText(cr, f, x + cw / 2, y + ch * 0.75 - 12, st, cw - 6);
        cairo_surface_destroy(s);
        ++i;
    }
    return c.savePng(dir + "/sheet_items.png");
}

// Four previews side by side at half size, for a quick look at several screens at once.
bool sheet(const std::string& dir, const std::vector<std::string>& names, const std::string& out) {
    Canvas c(768 * 2, 512);
    for (size_t i = 0; i < names.size() && i < 4; ++i) {
        cairo_surface_t* s = loadPng(dir + "/" + names[i] + ".png");
        if (!s) return false;
        cairo_save(c.cr());
        cairo_translate(c.cr(), (i % 4) * 384.0, 0);
        cairo_scale(c.cr(), 0.5, 0.5);
        cairo_set_source_surface(c.cr(), s, 0, 0);
        cairo_paint(c.cr());
        cairo_restore(c.cr());
        cairo_surface_destroy(s);
    }
    return c.savePng(dir + "/" + out + ".png");
}

}  // namespace

// The single screens come first because the sheets load the files they write. The first group
// stops at its first failure. The salon loops call before testing ok, so they run even after one,
// while the sheets test ok first and are then skipped.
bool makePreviews(const std::string& resources, const std::string& dir) {
    bool ok = mainMenu(resources, dir) && mainMenuOpenPanel(resources, dir) && levelMap(resources, dir) &&
              characterChoice(resources, dir) && splash(resources, dir) && languages(resources, dir);
    for (int who = 1; who <= 3; ++who) ok = hairSalon(resources, dir, who) && ok;
    ok = hairSalon(resources, dir, 1, 2) && hairSalon(resources, dir, 3, 3) && ok;
    for (int page = 2; page <= 5; ++page) ok = hairSalonPage(resources, dir, page) && ok;
    ok = ok && sheet(dir, {"splash", "character_choice", "language_chooser", "main_menu_settings"}, "sheet_menus");
    ok = ok &&
         sheet(dir, {"hair_salon_page2", "hair_salon_page3", "hair_salon_page4", "hair_salon_page5"}, "sheet_pages");
    ok = ok && sheet(dir, {"hair_salon_1", "hair_salon_2", "hair_salon_3", "level_map"}, "sheet_salon");
    ok = ok &&
         sheet(dir, {"hair_salon_1_style2", "hair_salon_3_style3", "main_menu", "character_choice"}, "sheet_styles");
    ok = ok && faceSheet(resources, dir);
    ok = ok && itemSheet(resources, dir);
    return ok;
}

}  // namespace assetgen
