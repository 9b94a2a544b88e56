#pragma once
// The unqualified name of a type ("ObjectPooler" for game::ObjectPooler), from the compiler.
#include <string>
#include <string_view>

namespace engine {

template <typename T>
std::string TypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = game::ObjectPooler; ...]"
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return "Object";
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    auto lt = full.find('<');
    std::string_view head = full.substr(0, lt);
    auto colon = head.rfind("::");
    if (colon != std::string_view::npos) full.remove_prefix(colon + 2);
    return std::string(full);
}

}  // namespace engine
