#pragma once
// Catalogue: the translations of one language, read from a compiled gettext catalogue (a .mo
// file, what msgfmt makes from a translator's .po file). Read by our own code rather than
// libintl: gettext() translates only when setlocale() finds the language installed on the
// system, and containers and the browser have no locales at all.
//
// The file is input from disk: every offset and length is checked against the file before it
// is followed, so a cut-short or damaged file is refused with a reason, never read past.

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Catalogue {
public:
    // The translation of `original`, or nullptr when the catalogue has none (the caller shows
    // the original).
    const std::string* Find(std::string_view original) const;
    std::size_t Size() const { return texts_.size(); }
    // Every original with its translation.
    const std::map<std::string, std::string, std::less<>>& Texts() const { return texts_; }
    // The header's fields (the entry of the empty original), e.g. "Language".
    std::string HeaderField(std::string_view name) const;
    void Add(std::string original, std::string translation);

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::string header_;
};

// The catalogue in `bytes`; nothing with `error` saying what is wrong.
std::optional<Catalogue> ReadCatalogue(std::string_view bytes, std::string& error);
// The same from a file (read with the limits of every input file).
std::optional<Catalogue> ReadCatalogueFile(const std::filesystem::path& path, std::string& error);

}  // namespace Engine
