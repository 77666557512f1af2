#pragma once
// ShippedLanguages: the build's own catalogues for the length of one test, which may switch the
// game's language at will; English and no catalogue folder again afterwards, for the next test.

namespace TestSupport {

class ShippedLanguages {
public:
    ShippedLanguages();
    ~ShippedLanguages();
    ShippedLanguages(const ShippedLanguages&) = delete;
    ShippedLanguages& operator=(const ShippedLanguages&) = delete;
};

}  // namespace TestSupport
