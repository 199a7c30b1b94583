#pragma once

#include <QPixmap>
#include <QWidget>

// The background image behind the main window's panels, scaled to fit
// with its proportions kept and centred.
class PixmapWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PixmapWidget(QWidget *parent);

    // Shown at the next repaint; the caller asks for one when it wants it now.
    void setPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap pixmap;
};
