/*
 * Each lookup calls the installed function afresh; no match pointer is cached.
 */
#include "battle/i_match.h"

namespace {
IMatch* (*source_)() = nullptr;
}  // namespace

IMatch* IMatch::Current() {
    return source_ ? source_() : nullptr;
}

void IMatch::SetSource(IMatch* (*source)()) {
    source_ = source;
}
