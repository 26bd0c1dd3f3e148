#include "Layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace salon {

namespace {

double round2(double v) { return std::round(v * 100.0) / 100.0; }

// A part from its box on screen: the canvas is the box stretched back by the squeeze.
FacePart fromScreen(const char* key, double cx, double cy, double sw, double sh) {
    return {key,
            round2(cx),
            round2(layerY(cy)),
            static_cast<int>(std::lround(sw)),
            static_cast<int>(std::lround(sh / kLayerSqueeze)),
            1.0};
}

}  // namespace

const std::vector<FacePart>& faceParts() {
    static const std::vector<FacePart> parts = {
        fromScreen("Character_EyeWhitePart", 384, 626, 224, 72),
        fromScreen("Character_EyeLance1", kEyeLeftX, kIrisY, 52, 56),
        fromScreen("Character_EyeLance2", kEyeRightX, kIrisY, 52, 56),
        // The body covers the shoulders up to the top of the hair cap: 440 x 880 at (384, 578),
        // that is screen y 248 to 881 once both squeezes apply.
        {"Character_Body", 384, 578, 440, 880, kBodySqueeze},
        fromScreen("Character_EyeBrow", 384, 690, 224, 56),
        fromScreen("Character_Lips", 384, 536, 104, 64),
        fromScreen("Character_EyeLash", 384, 632, 232, 80),
        fromScreen("Character_EyeAnimation", 384, 628, 228, 76.8),
    };
    return parts;
}

const FacePart& facePart(const std::string& key) {
    for (const auto& p : faceParts())
        if (p.key == key) return p;
    std::fprintf(stderr, "no face part %s\n", key.c_str());
    std::abort();
}

Matrix screenToPicture(const FacePart& p) {
    const double k = kLayerSqueeze * p.partSqueeze;
    return {1, 0, 0, -1.0 / k, p.width / 2.0 - p.x, p.height / 2.0 - (kCentreY - p.y) / p.partSqueeze + kCentreY / k};
}

}  // namespace salon

void nudgeFront(int i, double& x, double& y) {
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
    if (y > 762 && x > 475) y -= 7;
    if (y < 450) y += 35;
    if (y > 720) y -= 67;
    if (y > 660) y -= 98;
}

namespace {

double round2(double v) { return std::round(v * 100.0) / 100.0; }

// Finds the table root whose nudges land exactly on (x, y); moves the target up by half a unit
// at a time when a root would sit on a threshold.
template <typename Forward, typename Candidates>
void solve(Strand& s, Forward forward, Candidates candidates, const char* layer, int index) {
    // Some places cannot be reached (the nudges jump over them): move the target by the least
    // amount that can, sideways by up to 8 units or up by up to 10.
    for (int attempt = 0; attempt < 20 * 33; ++attempt) {
        int dx = attempt / 20, dy = attempt % 20;
        double sideways = (dx % 2 ? 1 : -1) * 0.5 * ((dx + 1) / 2);
        double X = round2(s.x + sideways), Y = round2(s.y + 0.5 * dy);
        for (auto [cx, cy] : candidates(X, Y)) {
            double fx = cx, fy = cy;
            if (!forward(fx, fy, cx, cy)) continue;
            if (std::fabs(fx - X) < 1e-6 && std::fabs(fy - Y) < 1e-6) {
                s.x = X;
                s.y = Y;
                s.tableX = round2(cx);
                s.tableY = round2(cy);
                return;
            }
        }
    }
    std::fprintf(stderr, "no table root reaches %s strand %d at (%.2f, %.2f)\n", layer, index, s.x, s.y);
    std::abort();
}

struct P {
    double x, y;
};

P onEllipse(double cx, double cy, double rx, double ry, double degrees) {
    double a = degrees * M_PI / 180.0;
    return {cx + rx * std::cos(a), cy + ry * std::sin(a)};
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

HairLayout build() {
    using namespace salon;
    HairLayout h;
    h.front.resize(128);
    h.back.resize(66);
    auto& F = h.front;
    auto& B = h.back;

    // Two tufts stand up on the crown.
    for (int j = 0; j < 5; ++j) {
        F[j].x = 370 + 8 * j;
        F[j].y = 838 - std::fabs(F[j].x - 386) * 0.3;
        F[j].rotation = j < 3 ? 3.366454 : 9.462311;
    }
    const double tuftA[5] = {0.191136, 0.18, 0.2, 0.146814, 0.17};
    for (int j = 0; j < 5; ++j) F[j].length = tuftA[j];
    const P tuftB[4] = {{414, 832}, {422, 828}, {430, 822}, {406, 836}};
    const double tuftBLen[4] = {0.19, 0.2, 0.175, 0.199446};
    for (int j = 0; j < 4; ++j) {
        F[23 + j].x = tuftB[j].x;
        F[23 + j].y = tuftB[j].y;
        F[23 + j].rotation = j < 3 ? 23.962355 : 0.0;
        F[23 + j].length = tuftBLen[j];
    }

    // The fringe along the hairline: short over the forehead, longer beside the eyes.
    auto tipOfFringe = [](double x) {
        double dx = std::fabs(x - 384);
        return dx <= 95 ? 716.0 : 716.0 - (dx - 95) * 2.2;
    };
    for (int j = 0; j < 39; ++j) {
        int i = j < 18 ? 5 + j : 27 + (j - 18);
        P p = onEllipse(384, 700, 148, 120, 166 - j * (152.0 / 38));
        F[i].x = p.x;
        F[i].y = p.y;
        F[i].length = std::clamp((p.y - tipOfFringe(p.x)) / 343.0, 0.2, 0.52);
    }
    F[5].length = 0.304986;
    F[47].length = 0.540166;

    // The crown: strands from the top of the cap that cover it down to the fringe.
    auto hairlineAt = [](double x) {
        double dx = (x - 384) / 148.0;
        return std::fabs(dx) >= 1 ? 0.0 : 700 + 120 * std::sqrt(1 - dx * dx);
    };
    for (int j = 0; j < 48; ++j) {
        int i = 48 + j;
        P p = onEllipse(384, 700, 164, 168, 196 - j * (212.0 / 47));
        F[i].x = p.x;
        F[i].y = p.y;
        double line = hairlineAt(p.x);
        double tip = line > 0 ? line - 28 : p.y - 130;
        F[i].length = std::clamp((p.y - tip) / 343.0, 0.2, 0.55);
    }
    F[64].length = 0.243767;

    // Long locks down both sides of the face.
    for (int j = 0; j < 16; ++j) {
        P l = onEllipse(384, 700, 168, 172, 148 + j * (52.0 / 15));
        P r = onEllipse(384, 700, 168, 172, 32 - j * (52.0 / 15));
        F[96 + j].x = l.x;
        F[96 + j].y = l.y;
        F[96 + j].length = lerp(0.460111, 0.775623, j / 15.0);
        F[112 + j].x = r.x;
        F[112 + j].y = r.y;
        F[112 + j].length = lerp(0.48, 0.73, j / 15.0);
    }
    F[127].length = 0.651247;

    // Rotations of the hanging strands: the fringe sweeps right, the locks fall outwards.
    for (int i = 6; i <= 22; ++i) F[i].rotation = 180.0;
    for (int i = 27; i <= 47; ++i) F[i].rotation = (i % 2) ? 173.157272 : 173.157288;
    for (int i = 48; i <= 95; ++i) F[i].rotation = (i % 2 && i <= 89) ? 180.138641 : 180.0;
    F[5].rotation = -175.486023;
    F[64].rotation = -175.486023;
    const double leftLocks[14] = {-175.486023, -174.970001, -174.420013, -173.884521, -174.970001,
                                  -174.420013, -173.884521, -175.486023, -174.970001, -174.420013,
                                  -173.884521, -174.970001, -174.420013, -173.884521};
    for (int j = 0; j < 14; ++j) F[96 + j].rotation = leftLocks[j];
    F[110].rotation = F[111].rotation = 180.0;
    for (int i = 112; i <= 119; ++i) F[i].rotation = 180.0;
    const double rightLocks[8] = {163.300858, 167.199997, 171.0, 171.0, 175.100006, 175.100006, 177.623932, 177.623932};
    for (int j = 0; j < 8; ++j) F[120 + j].rotation = rightLocks[j];
    for (auto& s : F) s.style = 1;

    // Back hair: long, falling outwards behind the shoulders.
    auto backAt = [&](int i, double degrees) {
        P p = onEllipse(384, 705, 150, 160, degrees);
        B[i].x = p.x;
        B[i].y = p.y;
    };
    for (int j = 0; j < 14; ++j) {
        backAt(j, 102 + j * (58.0 / 13));
        B[j].length = 1.0;
        B[j].rotation = j == 0 ? -155.555984 : j == 1 ? -151.389526 : lerp(-153.0, -164.744781, (j - 2) / 11.0);
    }
    backAt(53, 88);
    B[53].rotation = 172.309723;
    B[53].length = 1.0;
    for (int j = 0; j < 24; ++j) {
        int i = 14 + j;
        backAt(i, 84 - j * (70.0 / 23));
        B[i].length = 1.0;
        B[i].rotation = i <= 20 ? lerp(173.044067, 162.897171, (i - 14) / 6.0) : lerp(162.3, 156.0, (i - 21) / 16.0);
    }
    // The lower layers start behind the cheeks, so that they fall over the shoulders.
    for (int j = 0; j < 15; ++j) {
        int i = 38 + j;
        B[i].x = 500 + j * 1.0;
        B[i].y = 640 - j * 6.0;
        B[i].rotation = lerp(154.746124, 145.06604, j / 14.0);
        B[i].length = i <= 50 ? lerp(0.911357, 0.468144, j / 12.0) : (i == 51 ? 0.484765 : 0.501385);
    }
    for (int j = 0; j < 12; ++j) {
        int i = 54 + j;
        B[i].x = 268 - j * 1.2;
        B[i].y = 640 - j * 7.5;
        B[i].rotation = -135.000031 + (i - 57) * 0.928923;
        B[i].length = lerp(0.952909, 0.465374, j / 11.0);
    }
    B[65].rotation = -127.568649;
    for (int i = 0; i < 66; ++i) {
        bool soft = (i >= 1 && i <= 10) || i == 30 || i == 31 || (i >= 34 && i <= 52) || (i >= 54 && i <= 64);
        B[i].style = soft ? 3 : 1;
    }

    // Table roots that the nudges carry onto the drawn head.
    for (int i = 0; i < 128; ++i) {
        auto forward = [i](double& x, double& y, double, double) {
            // The same steps as nudgeFront, refusing roots that sit on a threshold.
            bool ok = true;
            auto gt = [&ok](double v, double limit) {
                if (std::fabs(v - limit) < 0.5) ok = false;
                return v > limit;
            };
            y -= 27;
            if (gt(y, 818)) {
                y -= 7;
                x -= 7;
            }
            if (gt(y, 762) && gt(x, 475)) y -= 7;
            if (i < 30) y += 15;
            if (i > 60) y -= 15;
            if (gt(y, 660)) y -= 65;
            if (gt(x, 477.45)) x += 7;
            return ok;
        };
        auto candidates = [i](double X, double Y) {
            std::vector<std::pair<double, double>> out;
            for (int c2 = 0; c2 < 2; ++c2)
                for (int c3 = 0; c3 < 2; ++c3)
                    for (int c6 = 0; c6 < 2; ++c6)
                        for (int c7 = 0; c7 < 2; ++c7) {
                            double x = X - 7 * c7 + 7 * c2;
                            double y = Y + 65 * c6 + 15 * (i > 60) - 15 * (i < 30) + 7 * c3 + 7 * c2 + 27;
                            out.push_back({x, y});
                        }
            return out;
        };
        solve(F[i], forward, candidates, "front", i);
    }
    for (int i = 0; i < 66; ++i) {
        auto forward = [](double& x, double& y, double, double) {
            bool ok = true;
            auto gt = [&ok](double v, double limit) {
                if (std::fabs(v - limit) < 0.5) ok = false;
                return v > limit;
            };
            if (gt(y, 762) && gt(x, 475)) y -= 7;
            if (gt(450, y)) y += 35;
            if (gt(y, 720)) y -= 67;
            if (gt(y, 660)) y -= 98;
            return ok;
        };
        auto candidates = [](double X, double Y) {
            std::vector<std::pair<double, double>> out;
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    for (int c = 0; c < 2; ++c)
                        for (int d = 0; d < 2; ++d) out.push_back({X, Y + 7 * a - 35 * b + 67 * c + 98 * d});
            return out;
        };
        solve(B[i], forward, candidates, "back", i);
    }
    return h;
}

}  // namespace

const HairLayout& hairLayout() {
    static const HairLayout layout = build();
    return layout;
}

}  // namespace assetgen
