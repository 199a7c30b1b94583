#pragma once

#include <QMap>
#include <QWidget>

class QLayout;
class QPushButton;

// The dark-blue strip at the bottom of a screen with its key hints: clickable
// yellow buttons numbered from 0 in the order added, or one line of text.
// Buttons that do not fit in one row go on in a second, so that a narrow
// screen (a list at 1366x768) keeps every hint without growing past the
// window.
class FooterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FooterWidget(QWidget *parent = nullptr);

    QPushButton *addButton(const QString &text);
    // Shown only when nothing was added before; buttons added later follow it.
    void setFooterText(const QString &text);

signals:
    void signalButtonClicked(int buttonIndex);

public slots:
    void slotButtonClicked();

private:
    QLayout *m_buttonLayout = nullptr;
    QMap<QObject *, int> m_buttonIndexes;
    int m_nextButtonIndex = 0;
};
