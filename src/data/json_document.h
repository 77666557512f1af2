#pragma once
// Turning an asset file's text into a JSON document, in one pass that also checks what the
// document alone would hide.

#include <cstddef>
#include <string>

#include "data/json_reader.h"

// False after reporting why the text is not a document. Nesting deeper than `maxDepth` is
// refused before it is built (it would exhaust the stack of anything recursive later), and a
// field written twice in one object is reported, which JSON readers otherwise settle silently
// by keeping one of them (the last one is kept here too).
bool ParseDocument(FileReader& f, const std::string& text, std::size_t maxDepth, json& doc);
