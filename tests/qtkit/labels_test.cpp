// The shared label: where its text wraps, and where each line is drawn.
#include "qtkit/labels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>

#include "qtkit/look.h"

namespace pelo::qtkit {
namespace {

// The fixed-pitch gothic at 16 pixels: 8 a narrow character, 16 a wide one.
QFont Fixed() {
    InstallFontSubstitutes();
    return PointFont(kFixedGothic, 12);
}

TEST(WrapText, BreaksAfterBlanksAndBesideWideCharactersButNeverInsideAWord) {
    const struct {
        const char* text;
        qreal width;
        QStringList lines;
    } cases[] = {
        {"abc def", 36, {"abc ", "def"}},          // the blank hangs at the end of the line
        {"abcdefgh", 36, {"abcdefgh"}},            // a word wider than the label runs past it
        {"abcdefgh ij", 36, {"abcdefgh ", "ij"}},  // and the next word still starts a line
        {"あいうえ", 40, {"あい", "うえ"}},        // beside any wide character
        {"ab\ncd", 100, {"ab", "cd"}},             // at line breaks
        {"  ", 4, {"  "}},                         // blanks alone never make a line of their own
    };
    const QFontMetricsF metrics(Fixed());
    for (const auto& c : cases) { EXPECT_EQ(WrapText(QString::fromUtf8(c.text), metrics, c.width), c.lines) << c.text; }
}

// The columns of a label that hold ink, drawn alone on white.
std::pair<int, int> InkColumns(TextLabel& label) {
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFFu) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

TEST(TextLabel, AlignsEachLineAndDrawsTheTextAfterAGapWhereItIsTold) {
    QWidget window;
    const QFont font = Fixed();
    TextLabel* right = MakeLabel(&window, "right", {0, 0, 100, 20}, QStringLiteral("12"), font);
    right->SetAlignment(Qt::AlignRight);
    EXPECT_GE(InkColumns(*right).first, 100 - 16);
    EXPECT_LE(InkColumns(*right).second, 99);

    TextLabel* gap = MakeLabel(&window, "gap", {0, 0, 200, 20}, QStringLiteral("ab      cd"), font);
    const int before = InkColumns(*gap).second;
    gap->SetGapEnd(150);
    EXPECT_GE(InkColumns(*gap).second, 150 + 8);  // "cd" from 150 on, wherever the blanks end
    EXPECT_LT(before, 150);
    EXPECT_EQ(gap->Lines(), QStringList{QStringLiteral("ab      cd")});

    TextLabel* one = MakeLabel(&window, "one", {0, 0, 20, 40}, QStringLiteral("ab cd"), font);
    EXPECT_EQ(one->Lines().size(), 2);
    one->SetWrap(false);
    EXPECT_EQ(one->Lines(), QStringList{QStringLiteral("ab cd")});
}

}  // namespace
}  // namespace pelo::qtkit

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
