#pragma once

#include <string>

// The language table "MultiLanguage.plist": each text key maps to an array of 55 texts, one per
// language index (13 = English).

constexpr int kLanguageCount = 55;
constexpr int kEnglishLanguageID = 13;

// The two-letter code of each language index, in table order.
extern const char* const kLanguageCodes[kLanguageCount];

// The index of a two-letter code (exact comparison), or 13 when the code is not listed.
int LanguageIndexOfCode(const std::string& code);

// Loads the table into towerPositions (once per process; an absent or broken file leaves an
// empty table and one log line).
void LoadLanguageTable();

// The text of `key` in the current language. Sets LanguageID first: 13, or the stored
// "MyMultiLanguageID" when "IsLocalAppLanguage" is true. A stored index outside 0..54 is not
// used (LanguageID falls back to 13); an array too short for the index yields its English entry;
// a key missing from the table (or no table) yields the key itself. Never null: the text lives
// as long as the table, or for the whole process when it is the key.
const char* QiroMultiLanguageString(std::string key);
