/*
 * Looks a language index up in a fixed table and returns a string literal, which callers must not
 * free.
 */
#include "menus/TitleTable.h"

#include "engine/base/Log.h"

namespace {

struct TitleRow {
    int languageID;
    const char* picture;
};

// Row 13 names the same picture as the fallback, but without it every lookup of 13 would log a
// warning.
constexpr TitleRow kTitles[] = {
    {54, "Chinese(Simplified).png"},
    {41, "Russian.png"},
    {13, "title.png"},
    {29, "Korean.png"},
    {19, "French.png"},
    {26, "Japanese.png"},
    {10, "German.png"},
    {2, "Arabic.png"},
    {15, "Spanish.png"},
    {21, "Hindi.png"},
    {34, "Dutch.png"},
};

}  // namespace

const char* TitlePictureForLanguage(int languageID) {
    for (const TitleRow& row : kTitles)
        if (row.languageID == languageID) return row.picture;
    const char* english = "title.png";
    ENGINE_LOGW("Menus", "no title picture for language %d; showing %s", languageID, english);
    return english;
}
