#pragma once
// The tools' one way of reading a number from a command line or a text file.
#include <charconv>
#include <string_view>
#include <system_error>

namespace pelo {

// The whole of `text` as a number in `base`; false, and `value` untouched, for
// an empty text, anything after the digits, or a value out of T's range.
template <class T>
bool ParseNumber(std::string_view text, T& value, int base = 10) {
    T parsed{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed, base);
    if (text.empty() || ec != std::errc{} || ptr != end) return false;
    value = parsed;
    return true;
}

}  // namespace pelo
