// The page texts, in every language: coloured words and credited names stand
// exactly in gaps of the body text, every line fits its label, and the fonts
// draw every character.
#include "pages.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "help_test_support.h"
#include "qtkit/look.h"

namespace pelo::help {
namespace {

using qtkit::InstallFontSubstitutes;
using qtkit::kFixedGothic;
using qtkit::kPopFont;
using qtkit::kPropGothic;
using qtkit::PointFont;
using test::EachLanguage;
using test::PageTr;

// The pages in the language now spoken.
std::array<Page, 8> Pages() { return TranslatePages(PageTr); }

constexpr int kBodyCells = 46;  // 377 pixels of body label, 8 pixels a cell, one cell spare

// The text of one line as a row of cells: each character owns Cells(c) cells;
// a blank cell is one that holds a blank.
std::vector<char32_t> CellRow(const std::u32string& line) {
    std::vector<char32_t> row;
    for (char32_t c : line) {
        for (int i = 0; i < Cells(c); ++i) row.push_back(i == 0 ? c : U'\0');
    }
    return row;
}

std::vector<std::u32string> SplitLines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : Utf8ToUtf32(text)) {
        if (c == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// Every word of the overlay stands on blank cells of the body, so nothing
// overlaps. (That a gap is exactly as wide as its word is Expand's work.)
void ExpectWordsInGaps(const std::string& body, const std::string& overlay, const std::string& where) {
    const auto bodyLines = SplitLines(body);
    const auto overLines = SplitLines(overlay);
    ASSERT_LE(overLines.size(), bodyLines.size()) << where;
    for (size_t l = 0; l < overLines.size(); ++l) {
        const auto b = CellRow(bodyLines[l]);
        const auto o = CellRow(overLines[l]);
        size_t i = 0;
        while (i < o.size()) {
            if (o[i] == U' ') {
                ++i;
                continue;
            }
            ASSERT_LT(i, b.size()) << where << " line " << l << ": word runs past the body";
            EXPECT_EQ(b[i], U' ') << where << " line " << l << " cell " << i << ": word over body text";
            ++i;
        }
    }
}

using PagesInEachLanguage = EachLanguage;

TEST_P(PagesInEachLanguage, ColouredWordsStandInGapsOfTheBody) {
    const auto pages = Pages();
    for (int p = 1; p <= 8; ++p) {
        const Page& page = PageOf(pages, p);
        const std::string where = "page " + std::to_string(p);
        ExpectWordsInGaps(page.text.plain, page.text.blue, where + " blue");
        ExpectWordsInGaps(page.text.plain, page.text.red, where + " red");
        for (const std::u32string& line : SplitLines(page.text.plain)) {
            EXPECT_LE(static_cast<int>(CellRow(line).size()), kBodyCells) << where << ": line too wide";
        }
    }
    const ColouredText popup = Expand(PageTr(text::kRequirementsMarkup));
    ExpectWordsInGaps(popup.plain, popup.red, "requirements popup");
    // The popup's red word has a label of its own at the start of the third line.
    EXPECT_EQ(SplitLines(popup.red).size(), 3u);
    EXPECT_NE(SplitLines(popup.red).back().front(), U' ');
}

TEST_P(PagesInEachLanguage, OverlaysCarryTheirWords) {
    // Which pages have coloured words; page 7's red layer is there but blank.
    const bool blue[] = {false, true, true, true, true, false, true, true};
    const bool red[] = {false, false, false, true, true, false, false, false};
    const auto pages = Pages();
    for (int p = 1; p <= 8; ++p) {
        const ColouredText& t = PageOf(pages, p).text;
        EXPECT_EQ(!t.blue.empty(), blue[p - 1]) << "page " << p;
        EXPECT_EQ(t.red.find_first_not_of(" \n") != std::string::npos, red[p - 1]) << "page " << p;
    }
    EXPECT_FALSE(PageOf(pages, 7).text.red.empty());
    EXPECT_NE(PageOf(pages, 2).text.blue.find("22"), std::string::npos);
    EXPECT_NE(PageOf(pages, 7).text.blue.find("30"), std::string::npos);
    // Page 6 leaves a gap for each credited name.
    EXPECT_EQ(PageOf(pages, 6).text.names.size(), 5u);
}

TEST(PageTexts, JapaneseIsTheTextAsWritten) {
    test::SpeakLanguage(cmdline::Language::Japanese);
    const auto pages = Pages();
    for (int p = 1; p <= 8; ++p) {
        EXPECT_EQ(PageOf(pages, p).title, GetPage(p).title);
        EXPECT_EQ(PageOf(pages, p).text.plain, GetPage(p).text.plain);
    }
    EXPECT_EQ(PageTr(text::kAddress), text::kAddress);
}

TEST(PageTexts, ExpandHandlesOddMarkup) {
    // Unclosed marks are plain text; broken UTF-8 never crashes.
    const ColouredText open = Expand("ab{b:cd");
    EXPECT_EQ(open.plain, "ab{b:cd");
    EXPECT_TRUE(open.blue.empty());
    // A gap is exactly as wide as its word: no overlap, no seam.
    const ColouredText words = Expand("全部で{b:22}面、{r:ｳｪｲﾄ}と{b:時間}");
    EXPECT_EQ(words.plain, "全部で  面、    と    ");
    EXPECT_EQ(words.blue, "      22          時間");
    EXPECT_EQ(words.red, "            ｳｪｲﾄ");
    const ColouredText named = Expand("x {24:名前} y");
    ASSERT_EQ(named.names.size(), 1u);
    EXPECT_EQ(named.names[0].label, 24);
    EXPECT_EQ(named.names[0].column, 2);
    EXPECT_EQ(named.plain, "x      y");
    EXPECT_NO_THROW(Expand(std::string("\xE3\x81", 2)));
    EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32("\xE3\x81")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(GetPage(0).title, GetPage(1).title);
    EXPECT_EQ(GetPage(99).title, GetPage(8).title);
}

// Every character that a text label draws, with the font it is drawn in.
std::vector<std::pair<std::string, QFont>> AllTexts() {
    test::App();
    InstallFontSubstitutes();
    const QFont fixed = PointFont(kFixedGothic, 12);
    const QFont prop = PointFont(kPropGothic, 12);
    std::vector<std::pair<std::string, QFont>> all;
    const auto pages = Pages();
    for (int p = 1; p <= 8; ++p) {
        const Page& page = PageOf(pages, p);
        all.emplace_back(page.title, prop);
        all.emplace_back(page.text.plain, fixed);
        all.emplace_back(page.text.blue, fixed);
        all.emplace_back(page.text.red, fixed);
        for (const NameSlot& n : page.text.names) all.emplace_back(n.name, fixed);
    }
    for (const char* t : {text::kColourDepthNote, text::kTitleBoxSecondLine, text::kLegendCaption, text::kSummonNote,
                          text::kAddress, text::kArtistCredit, text::kMusicLibraryCredit, text::kClosingLine,
                          text::kRequirementsHeading, text::kEnvironmentHeading, text::kEnvironmentText}) {
        all.emplace_back(PageTr(t), prop);
    }
    all.emplace_back(PageTr(text::kRequirementsMarkup), PointFont(kFixedGothic, 14.25));
    return all;
}

TEST(PageFonts, OldFontNamesLandOnTheIpaFonts) {
    test::App();
    InstallFontSubstitutes();
    EXPECT_EQ(QFontInfo(PointFont(kFixedGothic, 12)).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(PointFont(kPropGothic, 12)).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QFontInfo(PointFont(kPopFont, 20.25, true)).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(PointFont(kPropGothic, 12).pixelSize(), 16);
    EXPECT_EQ(PointFont(kPropGothic, 14.25).pixelSize(), 19);
}

using FontsInEachLanguage = EachLanguage;

TEST_P(FontsInEachLanguage, EveryCharacterHasAGlyphAndTheFixedFontKeepsItsCells) {
    for (const auto& [text, font] : AllTexts()) {
        const QFontMetricsF metrics(font);
        const bool fixed = QFontInfo(font).family() == QStringLiteral("IPAGothic");
        const qreal cell = font.pixelSize() / 2.0;
        for (char32_t c : Utf8ToUtf32(text)) {
            if (c == U'\n') continue;
            EXPECT_TRUE(metrics.inFontUcs4(c)) << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
            if (fixed) {
                const QString s = QString::fromUcs4(&c, 1);
                EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(s), Cells(c) * cell)
                    << "U+" << std::hex << static_cast<unsigned>(c) << " is not " << std::dec << Cells(c)
                    << " cells wide";
            }
        }
    }
}

PELO_EACH_LANGUAGE(PagesInEachLanguage);
PELO_EACH_LANGUAGE(FontsInEachLanguage);

}  // namespace
}  // namespace pelo::help
