#pragma once
// UTF-8 decoding for labels. Malformed bytes decode to U+FFFD one byte at a time, so a broken string
// still lays out (and shows where it broke) instead of swallowing the rest of the text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace Utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point starting at text[pos] and advances pos past it (at least one byte).
char32_t Next(std::string_view text, size_t& pos);
std::u32string Decode(std::string_view text);
void Append(std::string& out, char32_t cp);
std::string Encode(std::u32string_view text);

}  // namespace Utf8

}  // namespace engine
