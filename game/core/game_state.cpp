/*
 * Compares, dumps, hashes and looks up the game record by expanding the one field list in
 * game_state.h. Each function defines its own PELO_FIELD and PELO_ARRAY, expands the list and
 * undefines them, so a field added to the list reaches all four without an edit here.
 */
#include "core/game_state.h"

#include <cstdlib>
#include <string_view>

namespace pelo {

bool operator==(const GameState& a, const GameState& b) {
#define PELO_FIELD(type, name, ...) \
    if (a.name != b.name) return false;
#define PELO_ARRAY(type, name, count) \
    for (int i = 0; i < (count); ++i) \
        if (a.name[i] != b.name[i]) return false;
    PELO_STATE_FIELDS(PELO_FIELD, PELO_ARRAY)
#undef PELO_FIELD
#undef PELO_ARRAY
    return true;
}

std::string ToJson(const GameState& s) {
    std::string out = "{";
    bool first = true;
    // Puts a comma before every key but the first. Names are C++ identifiers, so they need no
    // escaping.
    auto key = [&](const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    };
#define PELO_FIELD(type, name, ...) \
    key(#name);                     \
    out += std::to_string(static_cast<long long>(s.name));
#define PELO_ARRAY(type, name, count)                             \
    key(#name);                                                   \
    out += '[';                                                   \
    for (int i = 0; i < (count); ++i) {                           \
        if (i) out += ',';                                        \
        out += std::to_string(static_cast<long long>(s.name[i])); \
    }                                                             \
    out += ']';
    PELO_STATE_FIELDS(PELO_FIELD, PELO_ARRAY)
#undef PELO_FIELD
#undef PELO_ARRAY
    out += '}';
    return out;
}

uint64_t StateHash(const GameState& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a over each field's value
    // Feeds eight bytes per value, lowest first, whatever the field's width or the machine's byte
    // order; a flag of -1 gives eight 0xFF bytes. Names are not mixed in, so renaming a field
    // keeps the hash but changes its JSON key.
    auto mix = [&h](long long v) {
        for (int byte = 0; byte < 8; ++byte) {
            h ^= static_cast<uint64_t>(v >> (8 * byte)) & 0xFFu;
            h *= 1099511628211ull;
        }
    };
#define PELO_FIELD(type, name, ...) mix(static_cast<long long>(s.name));
#define PELO_ARRAY(type, name, count) \
    for (int i = 0; i < (count); ++i) mix(static_cast<long long>(s.name[i]));
    PELO_STATE_FIELDS(PELO_FIELD, PELO_ARRAY)
#undef PELO_FIELD
#undef PELO_ARRAY
    return h;
}

bool ReadField(const GameState& s, const std::string& spec, long long& value) {
    std::string_view name = spec;
    // Stays -1 when the name has no brackets, which is how scalars and arrays are told apart
    // below.
    long index = -1;
    if (const auto open = name.find('['); open != std::string_view::npos) {
        // "BlockX[]" stops here: open is 6 and the size 8, so 8 > 7. "BlockX[1]" passes with the
        // digits "1".
        if (name.back() != ']' || open + 2 > name.size() - 1) return false;
        const std::string digits(name.substr(open + 1, name.size() - open - 2));
        char* end = nullptr;
        index = std::strtol(digits.c_str(), &end, 10);
        if (digits.empty() || *end != '\0' || index < 0) return false;
        name = name.substr(0, open);
    }
// The parameter is called field because name is the local being compared, and the macro would
// replace it.
#define PELO_FIELD(type, field, ...)             \
    if (name == #field && index < 0) {           \
        value = static_cast<long long>(s.field); \
        return true;                             \
    }
// BlockX has 121 entries, so "BlockX[120]" is found, while "BlockX[121]" and a bare "BlockX" give
// false and leave value untouched.
#define PELO_ARRAY(type, field, count)                     \
    if (name == #field && index >= 0 && index < (count)) { \
        value = static_cast<long long>(s.field[index]);    \
        return true;                                       \
    }
    PELO_STATE_FIELDS(PELO_FIELD, PELO_ARRAY)
#undef PELO_FIELD
#undef PELO_ARRAY
    return false;
}

}  // namespace pelo
