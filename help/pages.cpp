/*
 * Keeps the Japanese source texts and turns their markup into stacked layers of plain, blue and
 * red words that share one grid of cells. TranslatePages fetches a title and a marked-up text for
 * each page through the callback and hands the text to Expand. Expand decodes it to UTF-32, walks
 * it once while keeping the three layers equally wide, notes where credited names stand, and
 * encodes the result as UTF-8. GetPage does this a single time with the texts as written, while
 * translated sets belong to the caller of TranslatePages.
 */
#include "pages.h"

// Marks a text for the translations without bringing Qt in here: lupdate
// reads the mark, and the viewer asks for the text in kPagesContext.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace pelo::help {
namespace {

// One page before translation and expansion. The literals double as lookup keys, because
// TranslatePages passes these very pointers to the callback; changing a Japanese text therefore
// also changes the key its translations are found by.
struct PageSource {
    const char* title;
    TitleColour titleColour;
    const char* markup;
    bool blankRed = false;  // a red layer that is there but shows nothing
};

// Each line fits the body label (46 cells of 8 pixels at most), so the text
// never wraps and every layer keeps the same lines. Page 6 leaves its gaps
// exactly where the credited-name labels stand; page 4 leaves one for the
// "登録" link on its sixth line. A translation keeps to the same rules (the
// tests check them in every language).
const std::array<PageSource, 8> kPages = {{
    {QT_TRANSLATE_NOOP("pelo::help::Pages", "  はじめに"), TitleColour::Red,
     //: A page's text. Each line ends where it is written and holds at most
     //: 46 cells (a letter or a blank is one cell, a Japanese character two).
     //: {b:words} are blue and {r:words} red; {24:name} is the credited name of
     //: label 24. Each stands in a gap of the text, so a line keeps the cells
     //: of the page as it is.
     QT_TRANSLATE_NOOP("pelo::help::Pages", "Pelloriaをダウンロードしてくれて、ありがとう！")},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   ゲームについて"), TitleColour::ButtonText,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "Pelloriaは、女の子をゴールまで導いてあげる\n"
                       "アクションゲームです。\n"
                       "\n"
                       "ステージは全部で{b:22}面。1面から順番に\n"
                       "進んでいきます。最後の22面をクリアすれば\n"
                       "エンディングです。\n"
                       "\n"
                       "どのステージにも、鏡のような形をしたゴールが\n"
                       "ひとつだけあります。そこに入ればクリアです。\n"
                       "\n"
                       "クリアした後、運が良ければボーナスステージに\n"
                       "入ることがあります。左右どちらかの穴を選んで\n"
                       "落ちながらドーナツを集めましょう。片方の穴には\n"
                       "もう片方の倍くらいドーナツがあります。")},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   遊び方"), TitleColour::ButtonText,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "【操作方法】\n"
                       "{b:←→キー}で歩き、{b:スペースキー}でジャンプ。\n"
                       "スペースを長めに押すと高く、ちょんと押すと\n"
                       "低く跳びます。ツタでは{b:↑↓キー}で上り下り。\n"
                       "キーボードの操作はゲーム画面で受け付けます。\n"
                       "ジョイスティックでも遊べます。メニューの\n"
                       "「ｼﾞｮｲｽﾃｨｯｸ」で切り替え、ボタン1でジャンプ。\n"
                       "{b:Ctrl+＋/－}で拡大・縮小、{b:Ctrl+0}で元の大きさ。\n"
                       "【アイテムと仕掛け】\n"
                       "トゲにさわるとミス。残り人数が1人減ります。\n"
                       "ドーナツを10個集めると、1人増えます。\n"
                       "ドリンクを飲むと、そのステージの間だけ\n"
                       "ジャンプ力がアップします。\n"
                       "ほかにもバネ、動く床、押せるブロック、\n"
                       "ワープする「???」ブロックなど、いろいろな\n"
                       "仕掛けがあります。探してみてください。")},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   使用条件"), TitleColour::ButtonText,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "Pelloriaはフリーソフトです。{b:無料}で遊べます。\n"
                       "\n"
                       "・著作権は作者が持っています。\n"
                       "・改造していなければ、友だちにコピーしたり、\n"
                       "  パソコン通信で配ったりしてもかまいません。\n"
                       "・感想は    のページの宛先へどうぞ。\n"
                       "・雑誌やCD-ROMに収録したい時は、先に\n"
                       "  ご連絡ください。\n"
                       "・{r:このゲームを使って何か問題が起きても、}\n"
                       "  {r:作者は責任を負えません。}ご了承ください。")},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   登録"), TitleColour::ButtonText,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "このゲームは{b:フリーソフト}なので、登録料は\n"
                       "いりません。\n"
                       "\n"
                       "でも、遊んでみた感想を送ってもらえると、\n"
                       "作者はとても喜びます。「ここが難しい」\n"
                       "「このステージが好き」など、何でもどうぞ。\n"
                       "\n"
                       "ハガキでもメールでもかまいません。\n"
                       "{r:お返事は出せないこともあります}が、\n"
                       "届いたものはすべて読んでいます。\n"
                       "\n"
                       "宛先は下のとおりです。")},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   謝辞"), TitleColour::ButtonText,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "このゲームは、たくさんの人の力でできました。\n"
                       "イラストと背景は {24:こむぎ} さん。\n"
                       "ドット絵を一枚ずつ描いてくれました。\n"
                       "\n"
                       "ステージのテストプレイは  {25:ぺんぎん丸} さん。\n"
                       "何百回もミスしながら、全部のステージを\n"
                       "確かめてくれました。\n"
                       "効果音づくりは {26:まくら屋} さん。\n"
                       "にぎやかな音を、たくさん作ってくれました。\n"
                       "\n"
                       "音楽の演奏には{27:SDL2_mixer} を使っています。\n"
                       "（名前によっては、クリックすると説明が出ます）\n"
                       "\n"
                       "応援団長の {31:ドーナツ友の会} のみなさん。\n"
                       "そして、このゲームで遊んでくれたあなたに、\n"
                       "心から感謝します。")},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   動作速度"), TitleColour::Red,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "このゲームは、起動するたびに動く速さが\n"
                       "変わってしまうことがあります。\n"
                       "\n"
                       "速すぎる時は、タイトル画面でメニューの\n"
                       "「ｽﾋﾟｰﾄﾞ」→「{b:ｳｪｲﾄ調節(W)}」を選んで、\n"
                       "ウェイトを大きくしてください（{b:1～100}ミリ秒）。\n"
                       "数字が小さいほど速くなります。\n"
                       "\n"
                       "ウェイトを{b:1}にしても異常に遅い時は、\n"
                       "「ｽﾋﾟｰﾄﾞ」→「{b:異常に遅い時(X)}」を選ぶと、\n"
                       "ゲームが起動し直します。何度か試すと\n"
                       "直ることがあります。\n"
                       "\n"
                       "目安は、タイトル画面で{b:1秒間に約30コマ}です。\n"
                       "今のコマ数は、ウィンドウのタイトルバーに\n"
                       "いつも表示されています。"),
     true},

    {QT_TRANSLATE_NOOP("pelo::help::Pages", "   その他"), TitleColour::ButtonText,
     QT_TRANSLATE_NOOP("pelo::help::Pages",
                       "このヘルプは、本物のヘルプファイルのように\n"
                       "見せかけた、小さなプログラムです。\n"
                       "\n"
                       "上のボタンやメニューのほとんどは{b:飾り}で、\n"
                       "押しても何も起きません。\n"
                       "右のスクロールバーも本物ではなく、さわると\n"
                       "ページが大きく跳ねるだけです。\n"
                       "もう一度さわると元に戻ります。\n"
                       "\n"
                       "本当に使えるボタンは「目次」「ｷｰﾜｰﾄﾞ」「戻る」\n"
                       "「<<」「>>」だけです。ページの中では、緑色の\n"
                       "文字をクリックすると、別のページに移ります。\n"
                       "\n"
                       "「戻る」はひとつ前のページへ戻るだけで、\n"
                       "見てきた順にはさかのぼれません。")},
}};

// The count must not be negative, since the cast would turn it into a huge length. Callers pass
// sums of Cells, which are at least zero.
void AppendBlanks(std::u32string& out, int cells) { out.append(static_cast<size_t>(cells), U' '); }

// Drops the blanks at the end of each line; a layer with no words is empty.
std::u32string TrimLayer(const std::u32string& layer) {
    // `line` collects the current line with its blanks and `out` the finished ones. Only the ASCII
    // blank counts as empty, so a full-width space at the end of a coloured word survives.
    std::u32string out;
    std::u32string line;
    bool anyWord = false;
    // Ends one line: copies it up to its last word, then adds the line break if there was one. The
    // final line has none, hence the parameter.
    auto flush = [&](bool newline) {
        // A line of blanks alone adds no characters, but its line break is still written, so the
        // words below it stay on their own rows.
        const size_t end = line.find_last_not_of(U' ');
        if (end != std::u32string::npos) {
            out.append(line, 0, end + 1);
            anyWord = true;
        }
        if (newline) out.push_back(U'\n');
        line.clear();
    };
    for (char32_t c : layer) {
        if (c == U'\n') {
            flush(true);
        } else {
            line.push_back(c);
        }
    }
    // The loop flushes at line breaks only, so the text after the last one is still waiting here.
    flush(false);
    // A layer of blanks and line breaks becomes truly empty, which the blankRed test in
    // TranslatePages relies on. Page 2 as written has no red word, so its red layer ends here.
    if (!anyWord) return {};
    // Line breaks after the last word go, those before the first stay. On page 2 the blue layer
    // becomes three line breaks, 16 blanks for "ステージは全部で" and then "22".
    const size_t end = out.find_last_not_of(U'\n');
    out.resize(end + 1);
    return out;
}

}  // namespace

// The result has the order of kPages, so page n lies at index n - 1. Each call translates and
// expands everything anew; a caller that switches language needs a new array.
std::array<Page, 8> TranslatePages(const Translate& translate) {
    std::array<Page, 8> built;
    for (size_t i = 0; i < kPages.size(); ++i) {
        built[i].title = translate(kPages[i].title);
        built[i].titleColour = kPages[i].titleColour;
        built[i].text = Expand(translate(kPages[i].markup));
        // A single blank makes the layer non-empty without showing a word. A translation that does
        // bring red words on such a page keeps them, because only an empty layer is filled.
        if (kPages[i].blankRed && built[i].text.red.empty()) built[i].text.red.push_back(' ');
    }
    return built;
}

// The result refers into `pages`, so the array has to outlive it.
const Page& PageOf(const std::array<Page, 8>& pages, int page) {
    // Clamps before subtracting, so the index stays within 0 to 7: page 0 gives index 0 and page 9
    // gives index 7.
    const int index = (page < 1 ? 1 : page > 8 ? 8 : page) - 1;
    return pages[static_cast<size_t>(index)];
}

const Page& GetPage(int page) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid and later calls expand nothing again. The callback hands each text back unchanged.
    static const std::array<Page, 8> pages = TranslatePages([](const char* japanese) { return std::string(japanese); });
    return PageOf(pages, page);
}

// Everything outside the two narrow ranges counts as two cells, accented Latin letters included. A
// line break would count as one, which is why Expand deals with it before asking for a width.
int Cells(char32_t c) {
    if (c < 0x80) return 1;
    if (c >= 0xFF61 && c <= 0xFF9F) return 1;  // half-width katakana
    return 2;
}

// Adds up decoded characters, not bytes: "こむぎ" is nine bytes but six cells. A line break adds one
// cell as well, so a text of several lines has to be measured line by line.
int Cells(std::string_view utf8) {
    int cells = 0;
    for (char32_t c : Utf8ToUtf32(utf8)) cells += Cells(c);
    return cells;
}

// After every step the current line is equally wide in all three layers. For "全部で{b:22}面" the
// plain layer gets "全部で", two blanks and "面", while the blue one gets six blanks, "22" and two
// more blanks, which TrimLayer drops.
ColouredText Expand(std::string_view markup) {
    const std::u32string in = Utf8ToUtf32(markup);
    std::u32string plain, blue, red;
    std::vector<NameSlot> names;
    // `line` and `column` follow the position in the output for the name slots. The column counts
    // cells, not characters, and leaves out the braces and tags.
    int line = 0;
    int column = 0;
    size_t i = 0;
    while (i < in.size()) {
        const char32_t c = in[i];
        if (c == U'\n') {
            // The line break goes into all three layers, so that row n of one lies over row n of
            // the others.
            plain.push_back(c);
            blue.push_back(c);
            red.push_back(c);
            ++line;
            column = 0;
            ++i;
            continue;
        }
        // `colon` stays npos for anything but an opening brace, and `close` takes over an npos
        // `colon`. The single test below thus covers an ordinary character, a brace without a
        // colon and a brace that is never closed.
        const size_t colon = c == U'{' ? in.find(U':', i) : std::u32string::npos;
        const size_t close = colon == std::u32string::npos ? colon : in.find(U'}', colon);
        if (close == std::u32string::npos) {
            // Plain character (an unmatched brace is plain too).
            plain.push_back(c);
            AppendBlanks(blue, Cells(c));
            AppendBlanks(red, Cells(c));
            column += Cells(c);
            ++i;
            continue;
        }
        // For "{24:こむぎ}" the colon is three characters after the brace, so the tag is the two
        // characters "24" and the word runs from behind the colon up to the closing brace.
        const std::u32string tag = in.substr(i + 1, colon - i - 1);
        const std::u32string word = in.substr(colon + 1, close - colon - 1);
        int cells = 0;
        for (char32_t w : word) cells += Cells(w);
        // The gap is as wide as the word in cells, not characters: the three characters of "こむぎ"
        // leave six blanks. Whatever the tag, the plain layer gets only this gap.
        AppendBlanks(plain, cells);
        if (tag == U"b") {
            blue += word;
            AppendBlanks(red, cells);
        } else if (tag == U"r") {
            red += word;
            AppendBlanks(blue, cells);
        } else {
            // Any tag but "b" and "r" is read as a label number. Characters that are no digits are
            // skipped, so a tag without digits gives label 0, and the limit stops the number at
            // four digits, long before an int could overflow.
            int label = 0;
            for (char32_t d : tag) {
                if (d >= U'0' && d <= U'9' && label < 1000) label = label * 10 + static_cast<int>(d - U'0');
            }
            names.push_back({label, line, column, Utf32ToUtf8(word)});
            AppendBlanks(blue, cells);
            AppendBlanks(red, cells);
        }
        column += cells;
        // Continues behind the first closing brace after the colon, so a tagged word can't contain
        // a closing brace itself.
        i = close + 1;
    }
    // Only the coloured layers are trimmed. The plain one keeps its blanks, including a gap at the
    // end of a line.
    return {Utf32ToUtf8(plain), Utf32ToUtf8(TrimLayer(blue)), Utf32ToUtf8(TrimLayer(red)), std::move(names)};
}

// Never fails: each byte that can't start a complete sequence becomes one U+FFFD and reading
// resumes at the next byte. A text cut off after the first two bytes of "あ" thus gives two of
// them.
std::u32string Utf8ToUtf32(std::string_view utf8) {
    std::u32string out;
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The high bits of the first byte tell how many bytes follow: 110 one, 1110 two, 11110
        // three. A continuation byte or anything from 0xF8 up gives -1. For 0xE3 the top four bits
        // are 0xE, so two follow.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Rejects a sequence that runs past the end, so the loop below can index without a check.
        // With three bytes left, 0 + 2 >= 3 is false and the sequence is read; with two left it is
        // refused. A single byte is compared with size + 1 and always passes.
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');  // a broken sequence stays visible, never crashes
            ++i;
            continue;
        }
        // The shifted mask keeps just the payload of the first byte: five bits for one following
        // byte, four for two, three for three.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((t & 0xC0) != 0x80) ok = false;
            // Each following byte adds six bits. "あ" is E3 81 82: 3, then 0xC1, then 0x3042.
            c = (c << 6) | (t & 0x3F);
        }
        // Skips only the first byte, not the whole presumed sequence, so an ordinary letter that
        // follows a broken start is still read as itself.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The counterpart of Utf8ToUtf32, choosing one to four bytes by the size of the value. 0x3042
// falls in the three-byte range and gives E3 81 82.
std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // The mask keeps the first byte within its three payload bits, whatever lies above
            // them in the value.
            out.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace text {

const char* const kColourDepthNote =
    QT_TRANSLATE_NOOP("pelo::help::Pages", "256色以下の画面では\n色が正しく出ません。\nハイカラー以上でどうぞ。");
// Without a translation mark, unlike its neighbours, so lupdate doesn't collect it.
const char* const kTitleBoxName = " Pelloria";
const char* const kTitleBoxSecondLine = QT_TRANSLATE_NOOP("pelo::help::Pages", "ヘルプ  Ver1.3 C");
const char* const kLegendCaption = QT_TRANSLATE_NOOP(
    "pelo::help::Pages",
    "ﾌﾞﾛｯｸ   ﾄｹﾞ ﾄﾞｰﾅﾂ ｶﾞｲｼﾞﾝ ﾊﾞﾈ 移動用  ﾂﾀ    ???   ｺﾞｰﾙ                           ﾄﾞﾘﾝｸ        ﾌﾞﾛｯｸ");
// The two literals join into one text without a line break between them; the address below, by
// contrast, carries its own.
const char* const kSummonNote =
    QT_TRANSLATE_NOOP("pelo::help::Pages",
                      "※メニューの「トゲ召喚 !!」を選ぶと、トゲが飛んできて主人公はミスになります。"
                      "どこかにはまって動けなくなった時の脱出用なので、ふだんは使わないでください。");
const char* const kAddress = QT_TRANSLATE_NOOP("pelo::help::Pages",
                                               "〒000-0000\n"
                                               "架空県見本市例示町1-2-3\n"
                                               "ぺろりあ製作所\n"
                                               "pelloria@example.jp");
const char* const kArtistCredit = QT_TRANSLATE_NOOP("pelo::help::Pages",
                                                    "こむぎ さん\n"
                                                    "主人公と背景のドット絵を担当。\n"
                                                    "komugi@example.com");
const char* const kMusicLibraryCredit = QT_TRANSLATE_NOOP("pelo::help::Pages",
                                                          "SDL2_mixer\n"
                                                          "BGMのMIDIを鳴らしてくれる\n"
                                                          "ライブラリ。作者の皆さんに感謝！");
const char* const kClosingLine = QT_TRANSLATE_NOOP("pelo::help::Pages", "みなさん、本当に\nありがとうございました！");
const char* const kRequirementsHeading = QT_TRANSLATE_NOOP("pelo::help::Pages", "動作条件");
// Three lines of at most 17 cells, the last one opening with the red word.
const char* const kRequirementsMarkup = QT_TRANSLATE_NOOP("pelo::help::Pages",
                                                          "Linux (X11)\n"
                                                          "SDL2 ライブラリと\n"
                                                          "{r:Qt 6} が必要です。");
const char* const kEnvironmentHeading = QT_TRANSLATE_NOOP("pelo::help::Pages", "開発環境");
const char* const kEnvironmentText = QT_TRANSLATE_NOOP("pelo::help::Pages",
                                                       "PC: 2コアの自作機\n"
                                                       "OS: Debian 12\n"
                                                       "言語: C++20\n"
                                                       "道具: Qt 6, CMake\n"
                                                       "絵: 手打ちのドット絵");

}  // namespace text
}  // namespace pelo::help
