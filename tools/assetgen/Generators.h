#pragma once

#include <string>

#include "Manifest.h"

namespace assetgen {

// Everything the generator makes besides pictures. Each returns false after printing why.

// Sounds: voice clips spoken by espeak-ng, effects and music synthesised by sox, all encoded
// to MP3 by lame. `work` is a scratch directory.
bool makeSound(const Item& item, const std::string& outPath, const std::string& work);

// "MultiLanguage.plist" from the hand-written text table.
bool makeTexts(const std::string& tablePath, const std::string& outPath);

// "HairSalonConfig.plist" from the hair layout, and the default hair table that goes with it.
bool makeHairConfig(const std::string& outPath);
bool writeDefaultHairTable(const std::string& outPath);

// The main menu's figure: skeleton data, atlas and atlas page, made together.
bool makeSkeleton(const Item& item, const std::string& outDir);

// Composites the main menu, the level map and the hair salon (and the other screens) from the
// generated pictures at the positions the scenes use, into PNGs under `dir`.
bool makePreviews(const std::string& resources, const std::string& dir);

// Shell quoting for the commands the sound generator runs.
std::string shellQuote(const std::string& s);

}  // namespace assetgen
