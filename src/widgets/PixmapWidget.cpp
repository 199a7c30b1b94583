/*
 * Paints a pixmap scaled to fit the widget with its proportions kept and centred, repainting on
 * each resize.
 */
#include "PixmapWidget.h"

#include <QPainter>

PixmapWidget::PixmapWidget(QWidget *parent)
    : QWidget(parent)
{
}

void PixmapWidget::setPixmap(const QPixmap &pixmap)
{
    this->pixmap = pixmap;
}

void PixmapWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (pixmap.isNull())
        return;
    const QPixmap scaled = pixmap.scaled(width(), height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    // Example: a 400×200 image in a 300×300 widget scales to 300×150 and is drawn at (0, 75).
    painter.drawPixmap(width() / 2 - scaled.width() / 2, height() / 2 - scaled.height() / 2, scaled);
}

void PixmapWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}
