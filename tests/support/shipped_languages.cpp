/*
 * Points the engine at the build's locale folder, leaving the language itself for the test to
 * choose.
 */
#include "support/shipped_languages.h"

#include <filesystem>

#include "engine/text/language.h"

namespace TestSupport {

ShippedLanguages::ShippedLanguages() {
    Engine::SetCatalogueFolder(std::filesystem::path(RR_TEST_BINARY_DIR) / "locale");
}

ShippedLanguages::~ShippedLanguages() {
    Engine::SetLanguage("en");
    Engine::SetCatalogueFolder({});
}

}  // namespace TestSupport
