/*
 * Logs what a failed read kept off screen, then leaves the error toast to a later pass of the
 * event loop.
 */
#include "ReadFailure.h"

#include "Logger.h"
#include "ToastMessage.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ReadFailure {

const QString TOAST = QStringLiteral("Could not read the year file");
const QString NOT_READ = QStringLiteral("Not read");

void report(const QString &what, QWidget *anchor)
{
    Logger::instance()->stream(6, 0) << "Not shown, its read failed: " << what;
    // A guarded copy of the anchor: if it is null or deleted before the lambda runs, no toast is
    // shown.
    const QPointer<QWidget> shownOver = anchor;
    QTimer::singleShot(0, anchor, [shownOver] {
        if (shownOver)
            ToastMessage::showError(TOAST, 20, 3000, shownOver);
    });
}

} // namespace ReadFailure
