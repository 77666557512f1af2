#pragma once
// The language the game speaks to the player. Every text a player sees goes through Tr: the
// active catalogue's translation, or the English original when it has none. Texts built from
// parts go through TrFormat, so a translator can move the number ("LEVEL %d" -> "STUFE %d",
// or "%d. SZINT"). Log lines, the terminal and the designers' tools stay English: they are read
// by scripts and by the people who write the game.
//
// Catalogues live in a folder as <code>/LC_MESSAGES/roperumble.mo, the layout msgfmt and every
// packager know. "en@long" is no file: it is made here from the English texts, each 40 % longer
// and full of accented letters, to find plates too small for translations still to come.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Marks a text for the catalogue template where it is translated later (a table of captions, a
// choice of two): it stays the English original until it goes through Tr.
#define N_(english) english

namespace Engine {

inline constexpr std::string_view kEnglish = "en";
inline constexpr std::string_view kPseudoLong = "en@long";

// The translation of `english` in the active language.
std::string Tr(std::string_view english);
// The translation of `format` with its placeholders filled: %s and %d take the next argument,
// %1$s (or %1$d) the first whatever their order, %% is a percent sign. The format comes from a
// file, so it is never handed to printf: a placeholder with no argument shows nothing.
std::string TrFormat(std::string_view format, const std::vector<std::string>& args);

// Where the catalogues are found; set at start-up.
void SetCatalogueFolder(std::filesystem::path folder);
const std::filesystem::path& CatalogueFolder();

// Makes `code` the active language ("de", "pt_BR", "en@long", "en"). A code with no catalogue
// falls back to its language alone ("pt_BR" -> "pt"), then to English with one line in the
// log; returns the code in use.
std::string SetLanguage(std::string_view code);
const std::string& CurrentLanguage();
// A text shown in the language active before the last SetLanguage, in the active one: what a
// label built earlier shows after the player picks another language. A text that was no
// catalogue text as such (a number, a caption built from parts) comes back unchanged; its
// owner writes it again.
std::string Retranslated(std::string_view shown);

// Grows whenever the active language changes, so what painted a text can paint it again.
unsigned LanguageGeneration();
// The letters beyond ASCII the active language writes (Cyrillic for Russian, the long
// pseudo-language's accents), in order: the glyph atlas rasterises these beside ASCII.
std::u32string LanguageLetters();

// The languages a catalogue folder holds, English and the long pseudo-language first, then
// the catalogues' codes in order.
std::vector<std::string> AvailableLanguages();
// The language's own name for itself ("Deutsch"), from its catalogue; the code when unknown.
std::string LanguageName(std::string_view code);

// What the system asks for, best first: LANGUAGE's colon list, then the first set of LC_ALL,
// LC_MESSAGES and LANG; each without its codeset ("pt_BR.UTF-8" -> "pt_BR"). `getenv` is
// std::getenv unless a test hands its own.
std::vector<std::string> SystemLanguages(const char* (*getenv)(const char*) = nullptr);
// The first of `wanted` that has a catalogue (or is English), "en" when none has; quiet, as a
// system asking for a language we do not have is no fault.
std::string PickLanguage(const std::vector<std::string>& wanted);

// The pseudo-language's form of an English text (placeholders kept as they are).
std::string PseudoLong(std::string_view english);

}  // namespace Engine
