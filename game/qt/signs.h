#pragma once
// Signs the window lays over the play area ("paused", "replay"): widgets of
// their own above the picture, never drawn into the game's picture, so a
// frame and a replay's pictures are the same with or without them.
#include <functional>

#include <QWidget>

namespace pelo::shell {

class Sign : public QWidget {
    Q_OBJECT
public:
    // Placed at `at` (1x, in the play area's pixels), hidden until Show.
    Sign(QWidget* playArea, QRect at, const char* objectName);
    // Shows `text` (read again when the language changes), or hides the sign.
    void Show(std::function<QString()> text);
    void Hide();
    QString Text() const { return text_ ? text_() : QString(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    std::function<QString()> text_;
};

// Calls `retranslate` whenever the language of `widget` changes.
class LanguageWatch : public QObject {
    Q_OBJECT
public:
    LanguageWatch(QWidget* widget, std::function<void()> retranslate);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> retranslate_;
};

}  // namespace pelo::shell
