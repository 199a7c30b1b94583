#pragma once

#include "Screen.h"

#include <QPointer>
#include <QString>

class CalculatorButton;
class QLabel;
class ToastMessage;

// The calculator's operator marks: button captions and the marks written into
// its history line.
namespace CalculatorSymbol {
inline const QString PLUS = QStringLiteral("+");
inline const QString MINUS = QStringLiteral("-");
inline const QString MULTIPLY = QString(QChar(0x00D7));
inline const QString DIVIDE = QString(QChar(0x00F7));
inline const QString EQUALS = QStringLiteral("=");
inline const QString PERCENT = QStringLiteral("%");
inline const QString CHANGE_SIGN = QString(QChar(0x00B1));
inline const QString BACKSPACE = QString(QChar(0x232B));
inline const QString CLEAR = QStringLiteral("C");
} // namespace CalculatorSymbol

// A four-function calculator popup that chains operations left to right.
// The history line above the number is its working memory: the left operand
// of the next operation is read back from that text, six decimals at most.
// Esc clears it and shows "Press again to close"; Esc again while that notice
// shows closes it. Only one is meant to be open at a time (isOpen()).
class Calculator : public Screen
{
    Q_OBJECT

public:
    explicit Calculator(QWidget *parent);
    ~Calculator() override;

    // True while any calculator exists.
    static bool isOpen();
    // Fixed notation with six decimals, trailing zeros and point removed.
    static QString formatNumber(double value);

    QString displayText() const;
    QString historyText() const;

protected:
    QWidget *contentWidget() override;
    void onEscapeKey() override;
    void onCloseClicked() override;
    void keyReleaseEvent(QKeyEvent *event) override;

private slots:
    void slotDigitClicked();
    void slotPlusOperatorClicked();
    void slotMinusOperatorClicked();
    void slotMultiplyOperatorClicked();
    void slotDivideOperatorClicked();
    void slotPercentageClicked();
    void slotEqualClicked();
    void slotPointClicked();
    void slotChangeSignClicked();
    void slotBackspaceClicked();
    void slotClearAll();

private:
    CalculatorButton *createButton(const QString &caption, void (Calculator::*slot)());
    void enterDigit(const QString &digit);
    void chooseOperator(const QString &symbol);
    bool historyEndsWithOperator() const;
    QString historyOperand() const;
    double displayValue() const;
    static double calculate(double left, const QString &symbol, double right);

    double m_accumulator = 0.0;
    double m_lastOperand = 0.0;
    QString m_pendingOperator;
    bool m_startNewNumber = true;
    QLabel *m_historyLabel = nullptr;
    QLabel *m_displayLabel = nullptr;
    QPointer<ToastMessage> m_closeNoticeToast;

    static int s_openCount;
};
