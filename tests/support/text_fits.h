#pragma once
// Checks that a control shows its whole text, measured the way it draws it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

namespace pelo::test {

// A caption as drawn: without its access-key marker.
inline QString Drawn(const QString& caption) { return QString(caption).remove(QRegularExpression("&(?!&)")); }

// The button's caption fits inside the room its style gives the contents.
inline void ExpectButtonFits(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    EXPECT_LE(button->fontMetrics().horizontalAdvance(Drawn(button->text())), room.width())
        << button->objectName().toStdString() << ": " << button->text().toStdString();
}

}  // namespace pelo::test
