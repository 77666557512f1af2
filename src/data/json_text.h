#pragma once
// Small text helpers for the data messages: JSON pointers and quoted values.

#include <cstddef>
#include <string>
#include <string_view>

// base + "/" + key, with '~' and '/' in the key escaped as JSON pointers require.
std::string JsonPointerChild(std::string_view base, std::string_view key);
std::string JsonPointerChild(std::string_view base, std::size_t index);
// A text as JSON writes it ("a\"b"), cut to its first 60 characters for long ones.
std::string QuoteText(std::string_view text);
// The shortest decimal text that reads back as the same float ("0.1", "2", "1e-07").
std::string FloatText(float value);
