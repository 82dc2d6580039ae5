#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ref_ptr.h"

namespace eng {

/// Hashes a std::string and a std::string_view alike, so a map keyed by
/// std::string is searched with a view without building a string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// The caches' name → value map, searched by std::string_view.
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

/// The object held under `key`, or nullptr.
template <class T>
T* findRef(const StringMap<RefPtr<T>>& map, std::string_view key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

/// Drops the entry under `key`, if there is one.
template <class V>
void eraseKey(StringMap<V>& map, std::string_view key)
{
    const auto it = map.find(key);
    if (it != map.end()) {
        map.erase(it);
    }
}

}  // namespace eng
