#pragma once

// The title picture of the main menu and the character choice, by language index. The language
// chooser only sets the eleven indices of the table, but the store may hold any index (an older
// build, a hand-edited store): those show the English title "title.png" and log one line.
const char* TitlePictureForLanguage(int languageID);
