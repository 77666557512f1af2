/*
 * Turns the game's English texts into the active language and keeps the state for this in one
 * shared object. SetLanguage loads a catalogue, or turns on the pseudo-language, before it takes
 * the lock, then swaps it in together with a reverse map of the outgoing language. Tr looks a text
 * up in that state, TrFormat fills the placeholders of what Tr returns, and Retranslated uses the
 * reverse map to bring a text already shown into the new language. SystemLanguages and
 * PickLanguage work out a code for SetLanguage. The catalogue folder has to be set first, as the
 * file paths are built from it.
 */
#include "engine/text/language.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/log/log.h"
#include "engine/text/catalogue.h"
#include "engine/text/utf8.h"

namespace Engine {
namespace {

constexpr const char* kCatalogueFile = "roperumble.mo";

// At most one of `catalogue` and `pseudo` is set; with neither, texts stay English. The catalogue
// is shared and const so that a reader can go on using its own pointer after SetLanguage has
// replaced it.
struct Active {
    std::mutex mutex;
    std::filesystem::path folder;
    std::string code{kEnglish};
    std::shared_ptr<const Catalogue> catalogue;  // none for English and the pseudo-language
    bool pseudo = false;
    unsigned generation = 0;
    std::u32string letters;
    // The language before: its texts back to their English originals.
    std::map<std::string, std::string, std::less<>> previous;
    // What the pseudo-language made while it was active, for the same way back.
    std::map<std::string, std::string, std::less<>> pseudoMade;
};
Active& A() {
    static Active active;
    return active;
}

std::filesystem::path CatalogueFile(const std::filesystem::path& folder, std::string_view code) {
    return folder / std::string(code) / "LC_MESSAGES" / kCatalogueFile;
}

bool IsEnglish(std::string_view code) {
    // "en@long" does not match here, as its third character is neither "_" nor ".", so the
    // pseudo-language is not taken for plain English.
    return code.empty() || code == "C" || code == "POSIX" || code == kEnglish ||
           (code.size() > 2 && code.substr(0, 3) == "en_") ||
           (code.size() > 2 && code.substr(0, 3) == "en.");
}

// "pt_BR.UTF-8@mod" -> "pt_BR@mod": the codeset says how the system stores text, not which
// language it is (our catalogues are UTF-8 whatever it says).
std::string WithoutCodeset(std::string_view code) {
    const std::size_t dot = code.find('.');
    if (dot == std::string_view::npos) return std::string(code);
    const std::size_t at = code.find('@', dot);
    return std::string(code.substr(0, dot)) +
           (at == std::string_view::npos ? std::string() : std::string(code.substr(at)));
}

// ll, lll, then _TERRITORY and @modifier of letters and digits: what a locale name holds. A
// code comes from the command line, the settings file or the environment and names a folder,
// so nothing else (a "/" or "..") may reach the path.
bool IsLanguageCode(std::string_view code) {
    const auto letters = [](std::string_view s, std::size_t least, std::size_t most) {
        return s.size() >= least && s.size() <= most && std::all_of(s.begin(), s.end(), [](char c) {
                   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9');
               });
    };
    const std::size_t at = code.find('@');
    if (at != std::string_view::npos && !letters(code.substr(at + 1), 1, 16)) return false;
    const std::string_view plain = code.substr(0, at);
    const std::size_t underscore = plain.find('_');
    if (underscore != std::string_view::npos && !letters(plain.substr(underscore + 1), 2, 8))
        return false;
    return letters(plain.substr(0, underscore), 2, 3);
}

// The code, then without its modifier, then the language alone: pt_BR -> pt.
std::vector<std::string> Fallbacks(std::string_view code) {
    std::vector<std::string> out{std::string(code)};
    // Leaves out repeats: "sr_RS@latin" gives itself, "sr_RS" and "sr", while "de" gives only
    // "de".
    const auto add = [&](std::string c) {
        if (!c.empty() && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    };
    const std::size_t at = code.find('@');
    const std::string_view plain = code.substr(0, at);
    add(std::string(plain));
    add(std::string(plain.substr(0, plain.find('_'))));
    return out;
}

// A placeholder at text[i] ('%' found): its argument number (0 = the next one) and length.
bool Placeholder(std::string_view text, std::size_t i, int& number, std::size_t& length) {
    std::size_t k = i + 1;
    number = 0;
    // Stopping once the number reaches 100 keeps it from overflowing on a long run of digits: in
    // "%1000$s" the scan ends at 100, finds "0" where "$" must stand and the text is no
    // placeholder.
    while (k < text.size() && text[k] >= '0' && text[k] <= '9' && number < 100)
        number = number * 10 + (text[k++] - '0');
    if (number > 0) {
        // Digits other than zero count only as an argument number, so a width such as "%5d" is
        // refused. "%1$s" gives number 1 and length 4.
        if (k >= text.size() || text[k] != '$') return false;
        ++k;
    }
    if (k >= text.size() || (text[k] != 's' && text[k] != 'd')) return false;
    length = k + 1 - i;
    return true;
}

char32_t Accented(char c) {
    static constexpr char32_t kUpper[26] = {U'Å', U'B', U'Ç', U'Ď', U'Ë', U'F', U'Ĝ', U'Ĥ', U'Ï',
                                            U'Ĵ', U'Ķ', U'Ł', U'M', U'Ñ', U'Ö', U'P', U'Q', U'Ŕ',
                                            U'Š', U'Ŧ', U'Ü', U'V', U'Ŵ', U'X', U'Ý', U'Ž'};
    static constexpr char32_t kLower[26] = {U'å', U'b', U'ç', U'ď', U'ë', U'f', U'ĝ', U'ĥ', U'ĩ',
                                            U'ĵ', U'ķ', U'ł', U'm', U'ñ', U'ö', U'p', U'q', U'ŕ',
                                            U'š', U'ţ', U'ü', U'v', U'ŵ', U'x', U'ý', U'ž'};
    // The index is the distance from the first letter: 'C' is 2, which gives Ç. Letters such as B
    // and M map to themselves, and digits, spaces and punctuation pass through.
    if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
    if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
    return static_cast<unsigned char>(c);
}

// Writes up to three bytes, which covers code points up to U+FFFF; Accented returns nothing
// higher. Å (U+00C5) becomes C3 85.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AddLetters(std::u32string& letters, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // NextCodepoint moves i on, so the loop has no step of its own. A letter is kept once, in
        // order of first sight; SetLanguage sorts them afterwards.
        const char32_t cp = NextCodepoint(text, i);
        if (cp > 0x7F && letters.find(cp) == std::u32string::npos) letters += cp;
    }
}

std::size_t Utf8Length(std::string_view s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é", stored as C3 A9,
    // counts as one.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::string PseudoLong(std::string_view english) {
    if (english.empty()) return {};
    std::string out = "[";
    for (std::size_t i = 0; i < english.size();) {
        int number = 0;
        std::size_t length = 0;
        // Placeholders are copied untouched so that TrFormat still finds them in the result.
        if (english[i] == '%' && Placeholder(english, i, number, length)) {
            out += english.substr(i, length);
            i += length;
            continue;
        }
        AppendUtf8(out, Accented(english[i]));
        ++i;
    }
    // Brackets and tildes up to 40 % more letters than the original: the brackets show where
    // a text was cut, the tildes stand for the longer words of other languages.
    const std::size_t letters = Utf8Length(english);
    // Adds 40 % rounded up in integers: 20 letters give 289 / 10 = 28. `now` starts at 23, the
    // letters plus two brackets and a space, so five tildes follow. The loop adds at least one
    // tilde, so a short text grows by more: 5 letters become 9 characters.
    const std::size_t wanted = (letters * 14 + 9) / 10;
    out += ' ';
    std::size_t now = letters + 3;
    do {
        out += '~';
        ++now;
    } while (now < wanted);
    out += ']';
    return out;
}

std::string Tr(std::string_view english) {
    std::shared_ptr<const Catalogue> catalogue;
    bool pseudo = false;
    {
        Active& a = A();
        // Only the pointer and the flag are copied under the lock; the lookup runs after its
        // release. The copied pointer keeps the catalogue alive should SetLanguage replace it
        // meanwhile.
        std::lock_guard lock(a.mutex);
        catalogue = a.catalogue;
        pseudo = a.pseudo;
    }
    if (pseudo) {
        std::string made = PseudoLong(english);
        Active& a = A();
        std::lock_guard lock(a.mutex);
        // The pseudo-language has no catalogue to turn around, so its results are recorded here,
        // and the next SetLanguage makes them the way back to English. A text asked for again adds
        // nothing.
        a.pseudoMade.emplace(made, english);
        return made;
    }
    if (catalogue)
        if (const std::string* t = catalogue->Find(english)) return *t;
    return std::string(english);
}

std::string TrFormat(std::string_view format, const std::vector<std::string>& args) {
    const std::string text = Tr(format);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        int number = 0;
        std::size_t length = 0;
        if (!Placeholder(text, i, number, length)) {
            out += '%';
            continue;
        }
        // Numbered placeholders leave `next` alone: "%2$s %1$s" with {"a", "b"} gives "b a".
        // Inserted arguments are not scanned again, so a percent sign within one stays as it is.
        const std::size_t index = number > 0 ? static_cast<std::size_t>(number - 1) : next++;
        if (index < args.size()) out += args[index];
        i += length - 1;
    }
    return out;
}

void SetCatalogueFolder(std::filesystem::path folder) {
    Active& a = A();
    std::lock_guard lock(a.mutex);
    a.folder = std::move(folder);
}

const std::filesystem::path& CatalogueFolder() {
    return A().folder;
}

std::string SetLanguage(std::string_view wanted) {
    Active& a = A();
    std::string code{kEnglish};
    std::shared_ptr<const Catalogue> catalogue;
    bool pseudo = false;
    if (wanted == kPseudoLong) {
        code = kPseudoLong;
        pseudo = true;
    } else if (!IsEnglish(wanted)) {
        std::string problem;
        const std::string plain = WithoutCodeset(wanted);
        if (!IsLanguageCode(plain)) problem = "not a language code";
        // Candidates run from the most to the least specific. A file that exists but cannot be
        // read leaves its reason in `problem` and the next candidate is tried; the reason is
        // logged only when none loads.
        for (const std::string& c :
             problem.empty() ? Fallbacks(plain) : std::vector<std::string>{}) {
            const std::filesystem::path file = CatalogueFile(CatalogueFolder(), c);
            std::error_code ec;
            if (!std::filesystem::exists(file, ec)) continue;
            std::string error;
            if (std::optional<Catalogue> read = ReadCatalogueFile(file, error)) {
                catalogue = std::make_shared<const Catalogue>(std::move(*read));
                code = c;
                break;
            }
            problem = error;
        }
        if (!catalogue)
            Log::Warning(problem.empty() ? "language " + std::string(wanted) +
                                               ": no catalogue for it, the game speaks English"
                                         : "language " + std::string(wanted) + ": " + problem +
                                               ", the game speaks English");
    }
    std::u32string letters;
    if (catalogue)
        for (const auto& [english, translated] : catalogue->Texts())
            AddLetters(letters, translated);
    if (pseudo)
        AddLetters(letters, PseudoLong("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz"));
    std::sort(letters.begin(), letters.end());
    std::lock_guard lock(a.mutex);
    a.previous.clear();
    // This reads the outgoing language, so it must come before a.catalogue and a.pseudo are
    // replaced below. Where two originals share one translation, emplace keeps the original that
    // sorts first. Coming from English, the map stays empty.
    if (a.catalogue)
        for (const auto& [english, translated] : a.catalogue->Texts())
            a.previous.emplace(translated, english);
    if (a.pseudo) a.previous.swap(a.pseudoMade);
    a.pseudoMade.clear();
    // Choosing the same language again leaves the number alone, though its catalogue is read anew
    // and replaced.
    if (code != a.code) ++a.generation;
    a.code = code;
    a.catalogue = std::move(catalogue);
    a.pseudo = pseudo;
    a.letters = std::move(letters);
    return code;
}

const std::string& CurrentLanguage() {
    // The reference is to the stored string, so it shows the new code after a later SetLanguage;
    // copy it to remember the old one.
    return A().code;
}

unsigned LanguageGeneration() {
    Active& a = A();
    std::lock_guard lock(a.mutex);
    return a.generation;
}

std::string Retranslated(std::string_view shown) {
    std::shared_ptr<const Catalogue> catalogue;
    std::optional<std::string> english;
    {
        Active& a = A();
        std::lock_guard lock(a.mutex);
        if (const auto it = a.previous.find(shown); it != a.previous.end()) english = it->second;
        catalogue = a.catalogue;
    }
    // Tr takes the same mutex, which is not recursive, so it may be called only after the block
    // above has released it. Going from German to French, a German text leads to its English
    // original through the map, and Tr then gives the French one.
    if (english) return Tr(*english);
    // Shown in English: its translation when the catalogue has one; anything else (a number, a
    // text no catalogue holds) stays as it is.
    if (catalogue)
        if (const std::string* t = catalogue->Find(shown)) return *t;
    return std::string(shown);
}

std::u32string LanguageLetters() {
    Active& a = A();
    std::lock_guard lock(a.mutex);
    return a.letters;
}

std::vector<std::string> AvailableLanguages() {
    std::vector<std::string> found;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` and skips the loop, which leaves English and the
    // pseudo-language as the result.
    for (std::filesystem::directory_iterator it(CatalogueFolder(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string code = it->path().filename().string();
        // A separate error code, because a failure stored in `ec` would end the loop, while an
        // entry without a catalogue is only to be skipped.
        std::error_code fileEc;
        if (std::filesystem::is_regular_file(CatalogueFile(CatalogueFolder(), code), fileEc))
            found.push_back(code);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out{std::string(kEnglish)};
    out.insert(out.end(), found.begin(), found.end());
    out.emplace_back(kPseudoLong);
    return out;
}

std::string LanguageName(std::string_view code) {
    // Each language under its own name, as a player looking for theirs reads it.
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"en", "ENGLISH"},      {"en@long", "[ĒÑĜŁÏŠĤ ~~~]"},
        {"de", "DEUTSCH"},      {"es", "ESPAÑOL"},
        {"fr", "FRANÇAIS"},     {"it", "ITALIANO"},
        {"pt_BR", "PORTUGUÊS"}, {"ru", "РУССКИЙ"}};
    // Only an exact code matches: "pt" is not in the table and comes back as "pt".
    for (const auto& [c, name] : kNames)
        if (c == code) return std::string(name);
    return std::string(code);
}

// With LANGUAGE "de::fr" and LANG "it_IT.UTF-8" alone set, the result is "de", "fr", "it_IT":
// empty list items are dropped, and the locale variables add one entry at most.
std::vector<std::string> SystemLanguages(const char* (*getenv)(const char*)) {
    const auto get = [getenv](const char* name) -> std::string_view {
        const char* v = getenv ? getenv(name) : std::getenv(name);
        return v ? std::string_view(v) : std::string_view();
    };
    std::vector<std::string> out;
    for (std::string_view list = get("LANGUAGE"); !list.empty();) {
        const std::size_t colon = list.find(':');
        const std::string_view one = list.substr(0, colon);
        if (!one.empty()) out.push_back(WithoutCodeset(one));
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view v = get(name);
        if (v.empty()) continue;
        out.push_back(WithoutCodeset(v));
        break;
    }
    return out;
}

std::string PickLanguage(const std::vector<std::string>& wanted) {
    for (const std::string& w : wanted) {
        // English needs no catalogue, so it ends the search: for "nl", "en_US", "de" with no
        // catalogue for "nl", the result is "en" and "de" is not reached.
        if (IsEnglish(w)) return std::string(kEnglish);
        if (w == kPseudoLong) return w;
        if (!IsLanguageCode(w)) continue;
        // A fallback of an earlier wish beats a later wish: "pt_BR", "de" gives "pt" when only
        // "pt" and "de" have catalogues. Just the file's presence is checked here; SetLanguage
        // reads it.
        for (const std::string& c : Fallbacks(w)) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(CatalogueFile(CatalogueFolder(), c), ec)) return c;
        }
    }
    return std::string(kEnglish);
}

}  // namespace Engine
