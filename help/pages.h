#pragma once
// What the eight pages and their boxes say. Plain data, no Qt: the viewer
// turns it into label texts, the tests check that it lines up. The texts are
// written in Japanese and marked for the translations; the viewer asks for
// them in the reader's language.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelo::help {

enum class TitleColour { Red, ButtonText };

// A credited name of page 6: its own label, standing in a gap of the body text.
struct NameSlot {
    int label = 0;   // 24, 25, 26, 27 or 31
    int line = 0;    // line of the body text, from 0
    int column = 0;  // half-width cells from the start of the line
    std::string name;
};

// A text whose coloured words stand in gaps of the plain text. `blue` and
// `red` are blanks except for their words, which sit at exactly the cells of
// the gaps, so the three stacked labels read as one text.
struct ColouredText {
    std::string plain;
    std::string blue;
    std::string red;
    std::vector<NameSlot> names;
};

struct Page {
    std::string title;
    TitleColour titleColour = TitleColour::ButtonText;
    ColouredText text;
};

// The context of every text of this file in the translations.
inline constexpr const char* kPagesContext = "pelo::help::Pages";

// Gives a text of this file in the reader's language.
using Translate = std::function<std::string(const char* japanese)>;

// The eight pages (page 1 first) in the language `translate` speaks.
std::array<Page, 8> TranslatePages(const Translate& translate);

// Page 1 to 8 of an array of pages; any other number gives the nearest of them.
const Page& PageOf(const std::array<Page, 8>& pages, int page);

// Page 1 to 8 as written, in Japanese.
const Page& GetPage(int page);

// Width of a character in cells of a fixed-pitch Japanese font: ASCII and
// half-width katakana take one cell, everything else two.
int Cells(char32_t c);
int Cells(std::string_view utf8);

// Writes a marked-up text out into its three layers. In the markup
// "{b:word}" is a blue word, "{r:word}" a red word and "{24:name}" the gap for
// the credited name of label 24; everything else is plain text.
ColouredText Expand(std::string_view markup);

std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);

// The other texts of the viewer, to be translated in kPagesContext. The
// title box's name is the game's and is never translated.
namespace text {
extern const char* const kColourDepthNote;      // Label23, page 1
extern const char* const kTitleBoxName;         // Label19, page 1
extern const char* const kTitleBoxSecondLine;   // Label20, page 1
extern const char* const kLegendCaption;        // Label18, page 3
extern const char* const kSummonNote;           // Label22, page 3
extern const char* const kAddress;              // Label10, page 5
extern const char* const kArtistCredit;         // Label28, page 6
extern const char* const kMusicLibraryCredit;   // Label29, page 6
extern const char* const kClosingLine;          // Label30, page 6
extern const char* const kRequirementsHeading;  // Label17
extern const char* const kRequirementsMarkup;   // Label7 and its red word nanka
extern const char* const kEnvironmentHeading;   // Label14
extern const char* const kEnvironmentText;      // Label15
}  // namespace text

}  // namespace pelo::help
