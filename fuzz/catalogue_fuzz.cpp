// Fuzz target for the compiled-catalogue reader: each input is the bytes of a .mo file. It is
// read as the game reads a language at start-up and every translation found is looked up
// again; nothing may crash or read outside the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Engine::Catalogue> c = Engine::ReadCatalogue(bytes, error)) {
        for (const auto& [original, translation] : c->Texts())
            if (c->Find(original) == nullptr) __builtin_trap();
        (void)c->HeaderField("Language");
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    return 0;
}
