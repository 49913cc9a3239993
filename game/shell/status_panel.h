#pragma once
// Picture4: the black status panel with the stage, lives and donut labels and
// the two icons the status timer redraws.
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QWidget>

namespace pelo::shell {

class StatusPanel : public QWidget {
    Q_OBJECT
public:
    StatusPanel(QWidget* parent, QImage heroIcon, QImage donutIcon, QImage lettering);

    QLabel* Label5 = nullptr;      // stage
    QLabel* Zankilabel = nullptr;  // lives
    QLabel* Label3 = nullptr;      // donuts

    // Where the two icons stand, for a repaint of just them.
    QRegion IconRects() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage heroIcon_, donutIcon_;
};

}  // namespace pelo::shell
