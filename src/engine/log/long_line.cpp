#include "engine/log/long_line.h"

namespace Engine {
namespace {

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

}  // namespace

std::string ElideLongLine(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    // The marker's number has at most 20 digits; its room is kept whatever it turns out to be.
    constexpr std::string_view kOpen = " [... ", kClose = " bytes left out ...] ";
    const std::size_t room = kOpen.size() + 20 + kClose.size();
    const std::size_t keep = max > room ? max - room : 0;
    std::size_t head = keep * 2 / 3;
    std::size_t tail = text.size() - (keep - head);
    while (head > 0 && IsContinuation(text[head])) --head;
    while (tail < text.size() && IsContinuation(text[tail])) ++tail;
    std::string out(text.substr(0, head));
    out += kOpen;
    out += std::to_string(tail - head);
    out += kClose;
    out += text.substr(tail);
    return out;
}

}  // namespace Engine
