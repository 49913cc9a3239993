#pragma once
// The black status panel (Picture4) with the stage, lives and donut labels and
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

    QLabel* stageLabel = nullptr;   // stage
    QLabel* livesLabel = nullptr;   // lives
    QLabel* donutsLabel = nullptr;  // donuts

    // Where the two icons stand, for a repaint of just them.
    QRegion IconRects() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage heroIcon_, donutIcon_;
};

}  // namespace pelo::shell
