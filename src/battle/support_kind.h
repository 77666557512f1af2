#pragma once
// What holds a unit up: a rope or a plank. Code passes the kind as this value; its name is the
// text the event trace and the logs print ("rope", "plank"), so traces read as before.

#include <cstdint>
#include <string_view>

enum class SupportKind : std::uint8_t { Rope, Plank };

constexpr std::string_view SupportKindName(SupportKind kind) {
    return kind == SupportKind::Rope ? "rope" : "plank";
}
