/*
 * Builds the "ABOUT VORNDAL" screen on the shared Screen frame: the constructor sets the chrome,
 * title and a display-scaled 500 by 400 size, contentWidget supplies the emblem with a version row
 * beneath it, and Esc closes the screen.
 */
#include "AboutDialog.h"

#include "DisplayScale.h"
#include "Label.h"
#include "PixmapWidget.h"
#include "Platform.h"

#include <QGridLayout>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QWidget *parent)
    : Screen(parent, true)
{
    setupChrome();
    setTitle(QStringLiteral("ABOUT VORNDAL"));
    setScreenSize(DisplayScale::scaled(QSize(500, 400)));
}

QString AboutDialog::softwareVersion()
{
    return QStringLiteral("1.0.0");
}

QWidget *AboutDialog::contentWidget()
{
    // Resources are set up first so the emblem can be read from its resource path just below.
    Platform::initResources();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    auto *emblem = new PixmapWidget(content);
    emblem->setPixmap(QPixmap(QStringLiteral(":/resource/images/logo1200x1200_lowOpacity.png")));
    layout->addWidget(emblem, 1);
    auto *grid = new QGridLayout;
    grid->addWidget(new Label(QStringLiteral("Software Version:"), 20, true, false), 0, 0, Qt::AlignRight);
    grid->addWidget(new Label(softwareVersion(), 20, false, false), 0, 1, Qt::AlignLeft);
    layout->addLayout(grid);
    return content;
}

void AboutDialog::onEscapeKey()
{
    close();
}
