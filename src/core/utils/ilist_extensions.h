#pragma once
// IsNullOrEmpty: true for a list that is missing or holds nothing. A list "is missing" when the
// pointer to it is null or the optional holding it is empty; a list holding one element is
// not empty even when that element is itself a null pointer.

#include <optional>

namespace Corvane::Core::Runtime::Extensions {

template <class List>
bool IsNullOrEmpty(const List* list) {
    return list == nullptr || list->empty();
}

template <class List>
bool IsNullOrEmpty(const std::optional<List>& list) {
    return !list.has_value() || list->empty();
}

}  // namespace Corvane::Core::Runtime::Extensions
