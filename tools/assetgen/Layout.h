#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Where the hair salon puts its character. Its character layer is squeezed to 0.8 of its height
// about y 512 on the tall screen, and the body picture is squeezed to 0.9 on top of that. The
// face is designed in screen units (what the player sees); each part's picture is stretched
// back by the squeeze so that it looks right once the scene squeezes it.
namespace salon {

constexpr double kLayerSqueeze = 0.8;
constexpr double kBodySqueeze = 0.9;
constexpr double kCentreY = 512;

inline double layerY(double screenY) { return kCentreY + (screenY - kCentreY) / kLayerSqueeze; }
inline double screenY(double layerY) { return kCentreY + (layerY - kCentreY) * kLayerSqueeze; }

// One face part: the table key, its position in the character layer (what the table holds),
// its canvas, and the extra vertical scale its sprite gets (0.9 for the body).
struct FacePart {
    std::string key;
    double x, y;
    int width, height;
    double partSqueeze;
};

// The eight table entries, in the order the scene adds them.
const std::vector<FacePart>& faceParts();
const FacePart& facePart(const std::string& key);

// Sets a cairo matrix on a canvas of the part so that drawing happens in screen units, y up.
struct Matrix {
    double xx, yx, xy, yy, x0, y0;
};
Matrix screenToPicture(const FacePart& part);

// Eye geometry in screen units.
constexpr double kEyeY = 622, kEyeLeftX = 318, kEyeRightX = 450;
constexpr double kEyeHalfWidth = 36, kEyeUp = 29, kEyeDown = 21;
constexpr double kIrisY = 620, kIrisRx = 24, kIrisRy = 26;

// The head, in screen units: the hair cap (the scalp drawn in the body picture) and the face.
constexpr double kCapX = 384, kCapY = 700, kCapRx = 170, kCapRy = 178;
constexpr double kFaceTop = 806, kFaceChin = 470, kFaceHalfWidth = 150, kFaceWideY = 640;

}  // namespace salon

// The hair: the root of every strand where the player sees it, the root the layout table has to
// hold so that the scene's tall-screen nudges bring it there, and the default look that the
// salon's default hair table gives it (rotation in degrees clockwise, 0 up; length factor; style
// 1 straight, 3 soft curl).
struct Strand {
    double x = 0, y = 0;            // where the root ends up, screen units
    double tableX = 0, tableY = 0;  // what the layout table holds
    double rotation = 0, length = 0;
    int style = 1;
};

struct HairLayout {
    std::vector<Strand> front;  // 128
    std::vector<Strand> back;   // 66
};

// Builds the layout (deterministic); aborts with a message when a root cannot be reached.
const HairLayout& hairLayout();

// The scene's nudges, applied to a table root (tall screen).
void nudgeFront(int index, double& x, double& y);
void nudgeBack(double& x, double& y);

// Strand pictures: one canvas for all six; the root sits 5 % (front) or 4 % (back) above the
// bottom edge.
constexpr int kStrandWidth = 40, kStrandHeight = 361;

}  // namespace assetgen
