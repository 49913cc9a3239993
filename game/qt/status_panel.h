#pragma once
// The black status panel (Picture4) with the stage, lives and donut labels and
// the two icons the status timer redraws.
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "qtkit/labels.h"

namespace pelo::shell {

class StatusPanel : public QWidget {
    Q_OBJECT
public:
    StatusPanel(QWidget* parent, QImage heroIcon, QImage donutIcon, QImage lettering);

    qtkit::TextLabel* stageLabel = nullptr;   // stage
    qtkit::TextLabel* livesLabel = nullptr;   // lives
    qtkit::TextLabel* donutsLabel = nullptr;  // donuts

    // Where the two icons stand, for a repaint of just them.
    QRegion IconRects() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QImage heroIcon_, donutIcon_;
    qtkit::TextLabel* stageWord_ = nullptr;
};

}  // namespace pelo::shell
