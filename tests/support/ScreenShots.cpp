/*
 * Saves pictures of a window and of every visible window opened over it, when VORNDAL_SCREENSHOTS
 * names a folder. The outermost window is found by walking up parents' windows. Each visible
 * top-level window whose chain reaches that root is painted, at its offset from the root, onto a
 * grey canvas. Windows are drawn shallowest first, so those opened over others land on top.
 * saveScreenshots lays the windows out again for each of two screen sizes through the platform's
 * screen-size override, then restores the override and the root's geometry.
 */
#include "ScreenShots.h"

#include "Platform.h"
#include "Screen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace TestSupport {
namespace {

QWidget *rootWindow(QWidget *widget)
{
    QWidget *root = widget->window();
    // A top-level window that has a parent, such as a dialog, leads on to that parent's window;
    // the loop stops at a window without a parent.
    while (root->parentWidget())
        root = root->parentWidget()->window();
    return root;
}

// How many windows lie between `window` and `root`; -1 when it is not over root.
int depthOver(QWidget *window, QWidget *root)
{
    int depth = 0;
    // For a picker opened by a screen whose parent is root, this gives root 0, screen 1 and picker
    // 2.
    for (QWidget *w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr, ++depth) {
        if (w == root)
            return depth;
    }
    return -1;
}

// The visible windows over root, root first, each after the one it opened.
QList<QWidget *> windowsOver(QWidget *root)
{
    QList<QPair<int, QWidget *>> found;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        if (!w->isVisible())
            continue;
        const int depth = depthOver(w, root);
        if (depth >= 0)
            found.append({depth, w});
    }
    // The stable sort keeps the application's order among windows of equal depth.
    std::stable_sort(found.begin(), found.end(),
                     [](const QPair<int, QWidget *> &a, const QPair<int, QWidget *> &b) { return a.first < b.first; });
    QList<QWidget *> windows;
    for (const auto &entry : found)
        windows.append(entry.second);
    return windows;
}

void layOut(QWidget *root, const QSize &screenSize, const QSize &rootSize)
{
    Platform::setPrimaryScreenSizeOverride(screenSize);
    if (auto *screen = qobject_cast<Screen *>(root))
        screen->applyScreenGeometry();
    else
        root->setGeometry(QRect(QPoint(0, 0), rootSize));
    // Lets the resize take effect before the screens over root read its new geometry.
    QApplication::processEvents();
    // Screens over the root follow its new size the way they do when shown.
    for (QWidget *w : windowsOver(root)) {
        if (w == root)
            continue;
        if (auto *screen = qobject_cast<Screen *>(w))
            screen->applyScreenGeometry();
    }
    QApplication::processEvents();
}

QImage composite(QWidget *root, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // The grey shows wherever no window covers the canvas, for example beside a root smaller than
    // the picture.
    image.fill(QColor(64, 64, 64));
    QPainter painter(&image);
    // Offsets are taken from the root's top-left, so the root is drawn at (0, 0).
    const QPoint origin = root->geometry().topLeft();
    for (QWidget *w : windowsOver(root))
        painter.drawPixmap(w->geometry().topLeft() - origin, w->grab());
    return image;
}

QString picturePath(const QString &folder, const QString &name, const QSize &size)
{
    QString fileName = name;
    // Every character other than ASCII letters, digits, "_" and "-" becomes "_", so "Sale: Bill"
    // becomes "Sale__Bill".
    fileName.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return QStringLiteral("%1/%2_%3x%4.png").arg(folder, fileName).arg(size.width()).arg(size.height());
}

} // namespace

void saveScreenshot(QWidget *shown, const QString &name, const QSize &screenSize)
{
    const QString folder = qEnvironmentVariable("VORNDAL_SCREENSHOTS");
    if (folder.isEmpty() || !shown)
        return;
    QDir().mkpath(folder);
    const QString path = picturePath(folder, name, screenSize);
    // No new layout is done here: the windows are painted as they stand, on a canvas of
    // screenSize.
    if (!composite(rootWindow(shown), screenSize).save(path))
        qWarning("cannot save the screenshot %s", qPrintable(path));
}

void saveScreenshots(QWidget *shown, const QString &name)
{
    const QString folder = qEnvironmentVariable("VORNDAL_SCREENSHOTS");
    if (folder.isEmpty() || !shown)
        return;
    QDir().mkpath(folder);
    QWidget *root = rootWindow(shown);
    // The override and geometry are kept to be restored after both sizes are drawn.
    const QSize savedOverride = Platform::primaryScreenSizeOverride();
    const QRect savedGeometry = root->geometry();

    for (const QSize &size : {QSize(1366, 768), QSize(1920, 1080)}) {
        layOut(root, size, size);
        // A Screen root is painted at its own size after the layout; any other root is painted at
        // the full screen size.
        const QImage image = composite(root, qobject_cast<Screen *>(root) ? root->size() : size);
        const QString path = picturePath(folder, name, size);
        if (!image.save(path))
            qWarning("cannot save the screenshot %s", qPrintable(path));
    }

    // An invalid saved size means no override was set, so it is cleared rather than set to an
    // invalid size.
    if (savedOverride.isValid())
        Platform::setPrimaryScreenSizeOverride(savedOverride);
    else
        Platform::clearPrimaryScreenSizeOverride();
    // A second layout lets the screens over root follow the restored size; a plain root then gets
    // its exact saved position back, since layOut placed it at (0, 0).
    layOut(root, Platform::primaryScreenSize(), savedGeometry.size());
    if (!qobject_cast<Screen *>(root))
        root->setGeometry(savedGeometry);
}

} // namespace TestSupport
