/*
 * Finds language indexes and the texts shown for them. LoadLanguageTable fills towerPositions, and
 * QiroMultiLanguageString reads it after choosing LanguageID from the store. A lookup made before
 * the load is not an error, but it returns the key in place of a text.
 */
#include "frame/LanguageTable.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/storage/PropertyList.h"
#include "engine/storage/UserDefault.h"
#include "frame/Globals.h"

// Position is meaning here: "de" is 10 and "en" is 13, and the same numbers index the table's
// arrays and are read from the store. Inserting a code in the middle would shift every later
// language.
const char* const kLanguageCodes[kLanguageCount] = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo", "es", "et", "fa", "fi",
    "fr", "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko", "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl",
    "pt", "px", "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th", "tr", "uk", "ur", "vi", "zh"};

int LanguageIndexOfCode(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (code == kLanguageCodes[i]) return i;
    return kEnglishLanguageID;
}

void LoadLanguageTable() {
    // A second load would replace the table that earlier returned text pointers point into.
    if (towerPositions) return;
    // Held for the whole process, like every text handed out from it.
    towerPositions = new engine::Value(engine::PropertyList::load("MultiLanguage.plist"));
}

const char* QiroMultiLanguageString(std::string key) {
    // Chosen afresh at each lookup, so a changed setting takes effect with the next text, and a
    // rejected index leaves English in place.
    LanguageID = kEnglishLanguageID;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    if (store.getBoolForKey("IsLocalAppLanguage", false)) {
        // An absent index reads as the store's 0, as the chooser always writes both keys.
        int saved = store.getIntegerForKey("MyMultiLanguageID", 0);
        if (saved >= 0 && saved < kLanguageCount) LanguageID = saved;
    }

    const engine::Value* texts = towerPositions ? towerPositions->find(key) : nullptr;
    if (texts && texts->isArray()) {
        // With index 40 and an array of 20 texts, entry 13 is used; with 10 texts both checks fail
        // and the key is returned. An entry that is not a string is passed over in the same way.
        if (static_cast<std::size_t>(LanguageID) < texts->size() && texts->at(LanguageID).isString())
            return texts->at(LanguageID).c_str();
        if (static_cast<std::size_t>(kEnglishLanguageID) < texts->size() && texts->at(kEnglishLanguageID).isString())
            return texts->at(kEnglishLanguageID).c_str();
    }
    // Interned so that the pointer outlives the caller's argument.
    static std::set<std::string> missing;
    // The insertion succeeds just once per key, which limits the warning to the first miss. Set
    // elements do not move when others are added, so pointers returned earlier stay valid.
    if (missing.insert(key).second)
        ENGINE_LOGW("MultiLanguage", "MultiLanguage.plist has no text for \"%s\"; showing the key", key.c_str());
    return missing.find(key)->c_str();
}
