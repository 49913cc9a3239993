/*
 * Reads and writes the settings line. ReadSettingsFields cuts the text into two fields with
 * NextField, ApplySettings converts each through ToLong or ToInteger, and both of those rest on
 * ToWhole. The two line writers produce the quoted and the plain form that NextField can read
 * back.
 */
#include "settings/settings.h"

#include <limits>

namespace pelo {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<long long> ToWhole(std::string_view text, long long lo, long long hi) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long whole = 0;
    bool anyDigit = false;
    bool tooBig = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        anyDigit = true;
        // Past the cap, digits are still stepped over but no longer added, so a long number cannot
        // overflow and the end-of-text check still works.
        if (!tooBig) {
            whole = whole * 10 + (text[i] - '0');
            if (whole > (1LL << 40)) tooBig = true;  // far beyond any width asked for
        }
    }
    // Fraction: the first digit decides, later digits only tell an exact half.
    int firstFraction = 0;
    bool restNonZero = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        bool first = true;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            anyDigit = true;
            if (first)
                firstFraction = text[i] - '0';
            else if (text[i] != '0')
                restNonZero = true;
            first = false;
        }
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Text such as "." or "12x" ends here, while "5." and ".5" count as numbers.
    if (!anyDigit || i != text.size() || tooBig) return std::nullopt;
    // "2.5" stays 2, "3.5" becomes 4 and "2.51" becomes 3. The sign comes afterwards, so "-3.5"
    // gives -4.
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || (whole & 1)))) whole += 1;
    const long long value = negative ? -whole : whole;
    // The range is checked after rounding: for 16 bits "32767.5" becomes 32768 and is refused, but
    // "-32768.5" rounds to -32768 and fits.
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

// One field: blanks skipped, a quoted text up to its closing quote, or plain
// text up to the comma or the line end (trailing blanks dropped). The field's
// delimiter is consumed; a line end separates fields just like a comma.
std::optional<std::string> NextField(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) return std::nullopt;
    std::string value;
    bool quoted = false;
    // A quoted text without its closing quote stops at the line end; anything between the closing
    // quote and the comma is dropped.
    if (text[pos] == '"') {
        quoted = true;
        ++pos;
        while (pos < text.size() && text[pos] != '"' && !IsLineEnd(text[pos])) value += text[pos++];
        if (pos < text.size() && text[pos] == '"') ++pos;
        while (pos < text.size() && text[pos] != ',' && !IsLineEnd(text[pos])) ++pos;  // after the quote
    } else {
        while (pos < text.size() && text[pos] != ',' && !IsLineEnd(text[pos])) value += text[pos++];
        while (!value.empty() && IsBlank(value.back())) value.pop_back();
    }
    // The delimiter is consumed even after an empty field, so ",2" gives none and then "2". CR LF
    // counts as one line end.
    if (pos < text.size()) {
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
        ++pos;
    }
    // An empty quoted field comes back as empty text, which the conversions then turn into none.
    if (value.empty() && !quoted) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int32_t> ToLong(std::string_view text) {
    const auto v = ToWhole(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
}

std::optional<int16_t> ToInteger(std::string_view text) {
    const auto v = ToWhole(text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    if (!v) return std::nullopt;
    return static_cast<int16_t>(*v);
}

SettingsFields ReadSettingsFields(std::string_view text) {
    if (text.size() > kSettingsReadLimit) text = text.substr(0, kSettingsReadLimit);
    SettingsFields fields;
    size_t pos = 0;
    // Both calls advance the same pos, so the wait must be read before the mode.
    fields.wait = NextField(text, pos);
    fields.inputMode = NextField(text, pos);
    return fields;
}

void ApplySettings(GameState& s, std::string_view text) {
    const SettingsFields fields = ReadSettingsFields(text);
    // Each field stands alone: a bad mode does not stop a good wait from being applied.
    if (fields.inputMode) {
        if (const auto mode = ToInteger(*fields.inputMode)) s.InputMode = *mode;
    }
    if (fields.wait) {
        if (const auto wait = ToLong(*fields.wait)) s.WaitMs = *wait;
    }
}

std::string WaitDialogSettingsLine(std::string_view entry, int inputMode) {
    std::string line;
    line.reserve(entry.size() + 12);
    // The entry is not escaped, so a quote inside it would end the field early on reading. An
    // entry accepted by CheckWaitEntry cannot hold one.
    line.append(1, '"').append(entry).append("\",").append(std::to_string(inputMode)).append("\r\n");
    return line;
}

std::string JoySwitchSettingsLine(int32_t waitMs, int inputMode) {
    return std::to_string(waitMs) + "," + std::to_string(inputMode) + "\r\n";
}

}  // namespace pelo
