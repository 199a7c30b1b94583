/*
 * Builds the calculator screen, a two-line display over a five-by-four keypad, with the buttons
 * and the keyboard feeding the same slots. Digits are typed into the lower label. chooseOperator
 * and slotEqualClicked fold the typed number into m_accumulator, reading the left operand and the
 * operator to apply back from the history label's text, so "12+" yields 12 and "+".
 * m_startNewNumber marks that the display shows a result or an operand already taken, so the next
 * digit replaces it. m_pendingOperator and m_lastOperand let a repeated "=" apply the last step
 * again.
 */
#include "Calculator.h"

#include "CalculatorButton.h"
#include "ToastMessage.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

// Raised in each constructor and lowered in each destructor, so isOpen() reflects live instances.
int Calculator::s_openCount = 0;

namespace {

// Builds one right-aligned display row; it is parented once the caller adds it to a layout.
QLabel *displayLine(int pixelSize, const QString &objectName)
{
    auto *label = new QLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumHeight(50);
    QFont labelFont = label->font();
    labelFont.setPixelSize(pixelSize);
    label->setFont(labelFont);
    return label;
}

} // namespace

Calculator::Calculator(QWidget *parent)
    : Screen(parent, true)
{
    ++s_openCount;
    setupChrome();
    setTitle(QStringLiteral("CALCULATOR"));
    setScreenSize(QSize(450, 550));
    // slotClearAll writes to both labels, so it needs contentWidget to have created them before it
    // runs.
    slotClearAll();
}

Calculator::~Calculator()
{
    --s_openCount;
    // The notice speaks of this calculator; it goes with it.
    if (m_closeNoticeToast) {
        // Disconnecting first stops the notice's closing signal from reaching the lambda that
        // writes m_closeNoticeToast on a calculator being destroyed.
        m_closeNoticeToast->disconnect(this);
        m_closeNoticeToast->close();
    }
}

bool Calculator::isOpen()
{
    return s_openCount > 0;
}

// Examples: 2.5 gives "2.500000", then "2.5"; 3.0 gives "3.000000", then "3"; 1/3 gives
// "0.333333". Because the history stores this text, a left operand re-read from it keeps only six
// decimals.
QString Calculator::formatNumber(double value)
{
    QString text = QString::number(value, 'f', 6);
    // Zeros are stripped only after a point, so 100 keeps its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A tiny negative value rounds to "-0", which is just 0.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString Calculator::displayText() const
{
    return m_displayLabel->text();
}

QString Calculator::historyText() const
{
    return m_historyLabel->text();
}

QWidget *Calculator::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *display = new QWidget;
    display->setObjectName(QStringLiteral("display"));
    display->setStyleSheet(QStringLiteral("QWidget#display {border: 2px solid grey;}"));
    auto *displayLayout = new QVBoxLayout(display);
    m_historyLabel = displayLine(22, QStringLiteral("calculatorHistory"));
    m_displayLabel = displayLine(26, QStringLiteral("calculatorDisplay"));
    m_displayLabel->setText(QStringLiteral("0"));
    displayLayout->addWidget(m_historyLabel);
    displayLayout->addWidget(m_displayLabel);
    // The display spans all four columns of row 0, and the keypad fills rows 1 to 5.
    grid->addWidget(display, 0, 0, 1, 4);

    using namespace CalculatorSymbol;
    // Pairs each caption with the slot it triggers. The digit keys share slotDigitClicked, which
    // reads the digit back from the button's text.
    struct Key
    {
        QString caption;
        void (Calculator::*slot)();
    };
    const auto digit = &Calculator::slotDigitClicked;
    const Key keypad[5][4] = {
        {{CLEAR, &Calculator::slotClearAll},
         {PERCENT, &Calculator::slotPercentageClicked},
         {CHANGE_SIGN, &Calculator::slotChangeSignClicked},
         {BACKSPACE, &Calculator::slotBackspaceClicked}},
        {{QStringLiteral("7"), digit}, {QStringLiteral("8"), digit}, {QStringLiteral("9"), digit},
         {MULTIPLY, &Calculator::slotMultiplyOperatorClicked}},
        {{QStringLiteral("4"), digit}, {QStringLiteral("5"), digit}, {QStringLiteral("6"), digit},
         {DIVIDE, &Calculator::slotDivideOperatorClicked}},
        {{QStringLiteral("1"), digit}, {QStringLiteral("2"), digit}, {QStringLiteral("3"), digit},
         {MINUS, &Calculator::slotMinusOperatorClicked}},
        {{QStringLiteral("0"), digit}, {QStringLiteral("."), &Calculator::slotPointClicked},
         {EQUALS, &Calculator::slotEqualClicked}, {PLUS, &Calculator::slotPlusOperatorClicked}},
    };
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Key &key = keypad[row][column];
            grid->addWidget(createButton(key.caption, key.slot), row + 1, column);
        }
    }
    return content;
}

CalculatorButton *Calculator::createButton(const QString &caption, void (Calculator::*slot)())
{
    auto *button = new CalculatorButton(caption);
    connect(button, &CalculatorButton::clicked, this, slot);
    return button;
}

void Calculator::onEscapeKey()
{
    if (m_closeNoticeToast) {
        close();
        return;
    }
    slotClearAll();
    // While the notice exists, m_closeNoticeToast is non-null, so a second Esc closes the screen.
    // The lambda, together with the QPointer, clears the pointer once the notice goes away on its
    // own.
    auto *toast = new ToastMessage(tr("Press again to close"), 1000, this);
    toast->setType(0);
    toast->setPlacement(Qt::AlignCenter);
    m_closeNoticeToast = toast;
    connect(toast, &ToastMessage::signalMessageClosed, this, [this] { m_closeNoticeToast = nullptr; });
    toast->show();
}

void Calculator::onCloseClicked()
{
    close();
}

void Calculator::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Qt::Key_0 to Qt::Key_9 are consecutive codes, so the difference is the digit itself.
        enterDigit(QString::number(key - Qt::Key_0));
    } else {
        switch (key) {
        case Qt::Key_Percent: slotPercentageClicked(); break;
        case Qt::Key_Asterisk: slotMultiplyOperatorClicked(); break;
        case Qt::Key_Plus: slotPlusOperatorClicked(); break;
        case Qt::Key_Minus: slotMinusOperatorClicked(); break;
        case Qt::Key_Slash: slotDivideOperatorClicked(); break;
        case Qt::Key_Period: slotPointClicked(); break;
        case Qt::Key_Backspace: slotBackspaceClicked(); break;
        case Qt::Key_Return:
        case Qt::Key_Enter: slotEqualClicked(); break;
        default: break;
        }
    }
    // The keys are acted on when released and are still handed on to Screen.
    Screen::keyReleaseEvent(event);
}

void Calculator::slotDigitClicked()
{
    if (auto *button = qobject_cast<CalculatorButton *>(sender()))
        enterDigit(button->text());
}

void Calculator::enterDigit(const QString &digit)
{
    // Avoids leading zeros: pressing "0" while the display shows "0" changes nothing.
    if (displayText() == QLatin1String("0") && digit == QLatin1String("0"))
        return;
    // The first digit after a result or an operator clears the display. With "12+" above, typing 5
    // shows "5", not "125".
    if (m_startNewNumber) {
        m_displayLabel->clear();
        m_startNewNumber = false;
    }
    // A lone "0" is replaced, so "0" then "7" gives "7", while "0." then "7" gives "0.7".
    if (displayText() == QLatin1String("0"))
        m_displayLabel->setText(digit);
    else
        m_displayLabel->setText(displayText() + digit);
}

void Calculator::slotPlusOperatorClicked()
{
    chooseOperator(CalculatorSymbol::PLUS);
}

void Calculator::slotMinusOperatorClicked()
{
    chooseOperator(CalculatorSymbol::MINUS);
}

void Calculator::slotMultiplyOperatorClicked()
{
    chooseOperator(CalculatorSymbol::MULTIPLY);
}

void Calculator::slotDivideOperatorClicked()
{
    chooseOperator(CalculatorSymbol::DIVIDE);
}

void Calculator::chooseOperator(const QString &symbol)
{
    // m_pendingOperator now holds the new symbol. The operator still to be applied is therefore
    // read from the history's last character below, not from this field.
    m_pendingOperator = symbol;
    if (m_startNewNumber) {
        // A result or an operator was the last thing done: only the operator
        // changes, the number shown becomes the left operand.
        m_historyLabel->setText(displayText() + symbol);
        return;
    }
    // Trace: with history "12+" and display "5", pressing "×" computes 12+5=17, shows "17" and
    // writes "17×". With no operator in the history, the typed number simply becomes the
    // accumulator.
    const double typed = displayValue();
    if (historyEndsWithOperator()) {
        const QString pending = historyText().right(1);
        m_accumulator = calculate(historyOperand().toDouble(), pending, typed);
        m_lastOperand = typed;
    } else {
        m_accumulator = typed;
    }
    m_displayLabel->setText(formatNumber(m_accumulator));
    m_historyLabel->setText(formatNumber(m_accumulator) + symbol);
    m_startNewNumber = true;
}

void Calculator::slotEqualClicked()
{
    // Trace: after "12+5=" shows 17, pressing "=" again computes 17+5=22 and writes "17+5=". Right
    // after an operator, the history ends with that operator rather than "=", so "=" does nothing.
    if (m_startNewNumber) {
        // "=" again repeats the last operation on its result.
        const bool showsResult = formatNumber(m_accumulator) == displayText()
            && historyText().endsWith(CalculatorSymbol::EQUALS);
        if (!showsResult || m_pendingOperator.isEmpty())
            return;
        const double previous = m_accumulator;
        m_accumulator = calculate(m_accumulator, m_pendingOperator, m_lastOperand);
        m_displayLabel->setText(formatNumber(m_accumulator));
        m_historyLabel->setText(formatNumber(previous) + m_pendingOperator + formatNumber(m_lastOperand)
                                + CalculatorSymbol::EQUALS);
        return;
    }
    // Trace: with history "12+" and display "5", the result is 17 and the history becomes "12+5=".
    // m_lastOperand keeps 5 for a repeat.
    const double typed = displayValue();
    if (historyEndsWithOperator()) {
        const QString pending = historyText().right(1);
        const QString left = historyOperand();
        m_accumulator = calculate(left.toDouble(), pending, typed);
        m_lastOperand = typed;
        m_displayLabel->setText(formatNumber(m_accumulator));
        m_historyLabel->setText(left + pending + formatNumber(typed) + CalculatorSymbol::EQUALS);
    } else {
        // The typed number stands alone; the accumulator keeps its value.
        m_displayLabel->setText(formatNumber(typed));
        m_historyLabel->setText(formatNumber(typed) + CalculatorSymbol::EQUALS);
    }
    m_startNewNumber = true;
}

void Calculator::slotPercentageClicked()
{
    const QString history = historyText();
    // With nothing in the history there is no base for a percentage, so the result is 0.
    if (history.isEmpty()) {
        m_displayLabel->setText(QStringLiteral("0"));
        m_startNewNumber = true;
        return;
    }
    const double typed = displayValue();
    // After "+" or "-", the percentage is taken of the left operand: "200+" with 10 typed gives
    // 20. After "×" or "÷" it is a plain fraction: 10 gives 0.1.
    if (history.endsWith(CalculatorSymbol::PLUS) || history.endsWith(CalculatorSymbol::MINUS))
        m_lastOperand = historyOperand().toDouble() * typed / 100.0;
    else if (history.endsWith(CalculatorSymbol::MULTIPLY) || history.endsWith(CalculatorSymbol::DIVIDE))
        m_lastOperand = typed / 100.0;
    m_displayLabel->setText(formatNumber(m_lastOperand));
}

void Calculator::slotPointClicked()
{
    // After a result or an operator, "." starts a new number as "0.".
    if (m_startNewNumber)
        m_displayLabel->setText(QStringLiteral("0"));
    if (!displayText().contains(QLatin1Char('.')))
        m_displayLabel->setText(displayText() + QLatin1Char('.'));
    m_startNewNumber = false;
}

void Calculator::slotChangeSignClicked()
{
    // The sign is toggled in the text itself. A zero value is left alone, so "-0" is never
    // produced here.
    const double value = displayValue();
    if (value > 0.0)
        m_displayLabel->setText(QLatin1Char('-') + displayText());
    else if (value < 0.0)
        m_displayLabel->setText(displayText().mid(1));
}

void Calculator::slotBackspaceClicked()
{
    // A result, or an operand already taken, cannot be edited digit by digit.
    if (m_startNewNumber)
        return;
    QString text = displayText();
    text.chop(1);
    // Removing the last character shows "0" and treats it as not yet typed, so the next digit
    // replaces it.
    if (text.isEmpty()) {
        text = QStringLiteral("0");
        m_startNewNumber = true;
    }
    m_displayLabel->setText(text);
}

void Calculator::slotClearAll()
{
    // Resets every piece of calculation state, including the operator that a repeated "=" would
    // use.
    m_accumulator = 0.0;
    m_lastOperand = 0.0;
    m_pendingOperator.clear();
    m_displayLabel->setText(QStringLiteral("0"));
    m_historyLabel->clear();
    m_startNewNumber = true;
}

bool Calculator::historyEndsWithOperator() const
{
    const QString history = historyText();
    return history.endsWith(CalculatorSymbol::PLUS) || history.endsWith(CalculatorSymbol::MINUS)
        || history.endsWith(CalculatorSymbol::MULTIPLY) || history.endsWith(CalculatorSymbol::DIVIDE);
}

// Drops the trailing operator: "12+" gives "12".
QString Calculator::historyOperand() const
{
    return historyText().chopped(1);
}

double Calculator::displayValue() const
{
    return displayText().toDouble();
}

// Any other symbol returns the left operand unchanged. Division by zero is left to double
// arithmetic.
double Calculator::calculate(double left, const QString &symbol, double right)
{
    if (symbol == CalculatorSymbol::PLUS)
        return left + right;
    if (symbol == CalculatorSymbol::MINUS)
        return left - right;
    if (symbol == CalculatorSymbol::MULTIPLY)
        return left * right;
    if (symbol == CalculatorSymbol::DIVIDE)
        return left / right;
    return left;
}
