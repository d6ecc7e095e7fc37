#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Services.h"

/// Small operations on arrays, lists and maps. None changes its argument.
namespace ringside::ArrayHelper {

/// Calls `handler` with each element, or with each key and value, after their index if it takes one. It may return
/// true to stop. An empty delegate does nothing.
template <class Collection, class Handler>
void RunArrayMethod(const Collection& collection, Handler handler) {
    if constexpr (std::is_constructible_v<bool, Handler> && !std::is_empty_v<Handler>) {
        if (!handler) return;
    }
    const auto stops = [&](const auto&... args) {
        if constexpr (std::is_void_v<decltype(handler(args...))>) {
            return handler(args...), false;
        } else {
            return handler(args...);
        }
    };
    const auto stopsAt = [&](int index, const auto&... parts) {
        if constexpr (std::is_invocable_v<Handler, int, decltype(parts)...>) {
            return stops(index, parts...);
        } else {
            return stops(parts...);
        }
    };

    int index = 0;
    for (const auto& element : collection) {
        if constexpr (requires { typename Collection::mapped_type; }) {
            if (stopsAt(index++, element.first, element.second)) return;
        } else {
            if (stopsAt(index++, element)) return;
        }
    }
}

template <class Map>
std::string DictionaryToString(const Map& map, std::string_view formatSeparator, std::string_view formatNewLine) {
    std::string text;
    std::string_view before;
    for (const auto& [key, value] : map) {
        text += fmt::format("{}{}{}{}", std::exchange(before, formatNewLine), key, formatSeparator, value);
    }
    return text;
}

/// None when there are no arrays.
template <class T>
std::optional<std::vector<T>> MergeArray(const std::vector<std::vector<T>>& arrays) {
    if (arrays.empty()) return std::nullopt;
    std::vector<T> merged;
    for (const std::vector<T>& array : arrays) merged.insert(merged.end(), array.begin(), array.end());
    return merged;
}

inline std::optional<std::vector<uint8_t>> MergeByteArray(const std::vector<std::vector<uint8_t>>& arrays) {
    return MergeArray(arrays);
}

/// The elements before `splitIndex`, and the rest.
template <class T>
std::pair<std::vector<T>, std::vector<T>> SplitArray(const std::vector<T>& array, size_t splitIndex) {
    const auto middle = array.begin() + static_cast<ptrdiff_t>(std::min(splitIndex, array.size()));
    return {{array.begin(), middle}, {middle, array.end()}};
}

/// Whether `count` elements from `startIndex` end within the collection.
template <class Collection>
bool IndexAtLast(const Collection& collection, int startIndex, int count) {
    return int64_t{startIndex} + count <= std::ssize(collection);
}

/// Without the first occurrence of each of `items`.
template <class T>
std::vector<T> RemoveRange(std::vector<T> list, const std::vector<T>& items) {
    for (const T& item : items) {
        if (const auto found = std::ranges::find(list, item); found != list.end()) list.erase(found);
    }
    return list;
}

template <class T, std::predicate<const T&> Match>
std::vector<T> RemoveRange(std::vector<T> list, Match match) {
    std::erase_if(list, match);
    return list;
}

/// Every order is as likely as any other.
template <class T>
std::vector<T> RandomList(std::vector<T> list) {
    for (size_t left = list.size(); left > 1; --left) std::swap(list[left - 1], list[Service<Random>().Below(left)]);
    return list;
}

/// Stable. `compareFunc` tells whether its first argument comes before its second.
template <class T, class Compare>
std::vector<T> Sort(std::vector<T> list, Compare compareFunc) {
    std::stable_sort(list.begin(), list.end(), compareFunc);
    return list;
}

}  // namespace ringside::ArrayHelper
