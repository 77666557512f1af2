/*
 * Parses the bytes of a compiled gettext catalogue into a map from original to translation, with
 * the entry of the empty original kept apart as the header. ReadCatalogueFile loads the bytes and
 * hands them to ReadCatalogue, which settles the byte order, checks the two string tables and
 * passes each pair of texts to Catalogue::Add. Nothing is returned half read: a failed check gives
 * nullopt and a reason in `error`.
 */
#include "engine/text/catalogue.h"

#include <cstdint>

#include "engine/io/input_file.h"

namespace Engine {
namespace {

// The first word of every .mo file, read in the byte order of the machine that wrote it.
constexpr std::uint32_t kMagic = 0x950412deu;
constexpr std::size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash

// Word does no bounds check of its own, so at + 4 must lie within `bytes`. ReadCatalogue checks
// the header size and both tables before it reads from them.
struct Reader {
    std::string_view bytes;
    bool swapped = false;

    std::uint32_t Word(std::size_t at) const {
        const auto b = [&](std::size_t k) {
            // Without the step through unsigned char, a byte such as 0xde would be sign-extended
            // to 0xffffffde where char is signed and spoil the upper bits of the word.
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k]));
        };
        return swapped ? (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3)
                       : b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24);
    }
};

// Half-open: a table from 28 to 36 and one from 36 to 44 touch but do not overlap.
struct Span {
    std::uint64_t begin, end;
    bool Overlaps(const Span& o) const { return begin < o.end && o.begin < end; }
};

}  // namespace

const std::string* Catalogue::Find(std::string_view original) const {
    const auto it = texts_.find(original);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string Catalogue::HeaderField(std::string_view name) const {
    // "Name: value" lines.
    std::size_t at = 0;
    while (at < header_.size()) {
        std::size_t end = header_.find('\n', at);
        if (end == std::string::npos) end = header_.size();
        const std::string_view line(header_.data() + at, end - at);
        // The line must be longer than the name and colon together, so a field with nothing after
        // its colon gives the same empty result as an absent one. "Language: de" gives "de".
        if (line.size() > name.size() + 1 && line.substr(0, name.size()) == name &&
            line[name.size()] == ':') {
            std::string_view value = line.substr(name.size() + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            return std::string(value);
        }
        at = end + 1;
    }
    return {};
}

void Catalogue::Add(std::string original, std::string translation) {
    if (original.empty()) {
        header_ = std::move(translation);
        return;
    }
    // An empty translation is an untranslated text: the original shows.
    if (translation.empty()) return;
    // emplace keeps the first translation when an original comes twice, whereas a second header
    // replaces the first.
    texts_.emplace(std::move(original), std::move(translation));
}

std::optional<Catalogue> ReadCatalogue(std::string_view bytes, std::string& error) {
    if (bytes.size() < kHeaderBytes) {
        error = "too short for a gettext catalogue";
        return std::nullopt;
    }
    Reader r{bytes};
    if (r.Word(0) != kMagic) {
        r.swapped = true;
        if (r.Word(0) != kMagic) {
            error = "not a gettext catalogue (.mo): wrong magic number";
            return std::nullopt;
        }
    }
    // Only the major revision changes the layout; 0 and 1 share the tables read here.
    const std::uint32_t major = r.Word(4) >> 16;
    if (major > 1) {
        error = "gettext catalogue revision " + std::to_string(major) + " is not known";
        return std::nullopt;
    }
    // Held in 64 bits so that count * 8 and the sums below cannot wrap, even with a count near
    // 2^32.
    const std::uint64_t count = r.Word(8);
    const Span originals{r.Word(12), r.Word(12) + count * 8};
    const Span translations{r.Word(16), r.Word(16) + count * 8};
    const Span header{0, kHeaderBytes};
    if (originals.end > bytes.size() || translations.end > bytes.size()) {
        error = "cut short: its string tables run past the end of the file";
        return std::nullopt;
    }
    // An empty table takes no room and its offset may even point into the header, so overlap is
    // tested only when there are entries.
    if (count > 0 && (originals.Overlaps(header) || translations.Overlaps(header) ||
                      originals.Overlaps(translations))) {
        error = "damaged: its string tables overlap";
        return std::nullopt;
    }
    // A string: its length, its offset, a NUL after it, and outside the header and tables.
    const auto text = [&](std::size_t entry, std::string& out) {
        const std::uint64_t length = r.Word(entry), at = r.Word(entry + 4);
        const Span span{at, at + length + 1};
        // The end is compared first, which keeps bytes[at + length] in range: that index is
        // span.end - 1. With one entry and tables at 28 and 36, a text can start at 44 at the
        // earliest.
        if (span.end > bytes.size() || bytes[at + length] != '\0') return false;
        if (span.Overlaps(header) ||
            (count > 0 && (span.Overlaps(originals) || span.Overlaps(translations))))
            return false;
        out.assign(bytes.data() + at, length);
        return true;
    };
    Catalogue catalogue;
    std::string original, translation;
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto entry = static_cast<std::size_t>(i * 8);
        if (!text(static_cast<std::size_t>(originals.begin) + entry, original) ||
            !text(static_cast<std::size_t>(translations.begin) + entry, translation)) {
            error = "damaged: text " + std::to_string(i + 1) + " of " + std::to_string(count) +
                    " lies outside the file or over its tables";
            return std::nullopt;
        }
        catalogue.Add(std::move(original), std::move(translation));
    }
    return catalogue;
}

std::optional<Catalogue> ReadCatalogueFile(const std::filesystem::path& path, std::string& error) {
    std::string bytes, problem;
    switch (ReadInputFile(path, bytes, problem)) {
        case InputStatus::Read:
            break;
        case InputStatus::Missing:
            error = path.string() + ": not found";
            return std::nullopt;
        case InputStatus::Refused:
            error = path.string() + ": " + problem;
            return std::nullopt;
    }
    std::optional<Catalogue> catalogue = ReadCatalogue(bytes, error);
    if (!catalogue) error = path.string() + ": " + error;
    return catalogue;
}

}  // namespace Engine
