#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Maps a font name as the game gives it ("Arial", "Marker Felt", "hpunk_0", "fonts/x.ttf") to a
// font file on this machine, without fontconfig.
//
// Order, first hit wins:
//   1. a name with a font extension (.ttf, .otf, .ttc): that file through FileUtils (resources,
//      or an absolute path), or under "fonts/" in the resources;
//   2. a bare name: "<name>.ttf" or "fonts/<name>.ttf" in the resources;
//   3. a font file in the font directories whose file name matches the name, compared without
//      case, spaces, dashes and underscores ("Marker Felt" finds MarkerFelt.ttf; a "-Regular"
//      or "-Book" suffix is allowed);
//   4. a free look-alike for a few common names, found as in 3 (Arial -> Liberation Sans, Arimo,
//      DejaVu Sans; Helvetica -> Liberation Sans, Arimo; Times -> Liberation Serif, Tinos, DejaVu
//      Serif; Courier -> Liberation Mono, Cousine, DejaVu Sans Mono; the game's hpunk_0 -> DejaVu
//      Sans Bold, DejaVu Sans);
//   5. the fallback, DejaVu Sans (FALLBACK_FONT; Debian's fonts-dejavu-core), then any font in
//      the font directories.
// Falling back logs one line per name. The answer for a name is cached.
class FontResolver {
public:
    static constexpr const char* FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static FontResolver& getInstance();

    // A path to a font file; "" (with a log line) only when the machine has no font at all.
    std::string resolve(const std::string& fontName);
    // The file fallback answers give.
    std::string fallbackFont();

    // Where step 3 looks (recursively). Defaults: /usr/share/fonts, /usr/local/share/fonts,
    // ~/.local/share/fonts, ~/.fonts. Setting them forgets cached answers.
    void setFontDirectories(const std::vector<std::string>& directories);
    const std::vector<std::string>& getFontDirectories() const { return directories_; }

private:
    FontResolver();
    void buildIndex();
    std::string findIndexed(const std::string& key);

    std::vector<std::string> directories_;
    bool indexed_ = false;
    std::map<std::string, std::string> index_;  // normalised file stem -> path
    std::map<std::string, std::string> answers_;
};

}  // namespace engine
