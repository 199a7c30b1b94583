/*
 * Turns key presses on the main window into screen openings, and opens screens from clicks on the
 * hot-key and recent lists. keyPressEvent hands each key to runKey, which walks the static keyMap
 * table in order. The first binding whose key and modifiers match claims the key, and only then
 * are the start-up state, the SETTINGS switch and the operator's assigned hot keys checked;
 * assignedHotkeys is filled by loadHotkeys. Clicks in the two lists go through openScreenByTitle
 * to the opener table, and updateRecentScreenList rebuilds the recent rows from the visited
 * titles.
 */
#include "MainWindow.h"

#include "Constants.h"
#include "DBMaster.h"
#include "HotkeyName.h"
#include "RecentScreens.h"

#include <QKeyEvent>
#include <QListWidget>

namespace {

// How a binding's modifiers are compared with those held: ignored, equal to them, or all of them
// held with others allowed.
enum class Held { Any, Exactly, AtLeast };

// keyMap builds these with braces in field order, so a new field must keep that order in any(),
// ctrl() and the literal rows.
struct KeyBinding
{
    int key;
    Held held;
    // Compared with the held modifiers only as held says; unused under Held::Any.
    Qt::KeyboardModifiers modifiers;
    // Also acts before the window's start-up has finished.
    bool beforeStart;
    // This SETTINGS switch must read "TRUE".
    QString featureSwitch;
    // The operator must have assigned this key text ("(F2)").
    QString assignedKey;
    // Runs only after every condition has passed, on the window that got the key.
    std::function<void(MainWindow &)> action;
};

const Qt::KeyboardModifiers NONE = Qt::NoModifier;
const Qt::KeyboardModifiers CTRL = Qt::ControlModifier;
const Qt::KeyboardModifiers CTRL_ALT_SHIFT = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

// A plain key: any modifiers may be held, so Ctrl+F2 still reaches the F2 binding. It does nothing
// before start-up.
KeyBinding any(int key, const std::function<void(MainWindow &)> &action, const QString &featureSwitch = QString(),
               const QString &assignedKey = QString())
{
    return {key, Held::Any, NONE, false, featureSwitch, assignedKey, action};
}

// A Ctrl key: Ctrl alone must be held, so Ctrl+Shift+C matches no binding and falls through to
// QWidget.
KeyBinding ctrl(int key, const std::function<void(MainWindow &)> &action, const QString &featureSwitch = QString(),
                const QString &assignedKey = QString())
{
    return {key, Held::Exactly, CTRL, false, featureSwitch, assignedKey, action};
}

// Wraps a date-filter action name. The key then opens that action's filter screen through
// dateLedgerFilter, which looks the name up in the opener table.
std::function<void(MainWindow &)> filter(const char *actionName)
{
    const QString name = QString::fromLatin1(actionName);
    return [name](MainWindow &window) { window.dateLedgerFilter(name); };
}

// Tried in this order; the first binding whose key and modifiers match
// decides, and a failed condition then does nothing.
const QList<KeyBinding> &keyMap()
{
    using namespace SettingKey;
    // Built once. Escape and Alt+E are the only bindings with beforeStart set, so only they act
    // while start-up runs. Return and Enter both open the retail sale, so a keypad Enter acts as
    // the main one.
    static const QList<KeyBinding> bindings = {
        {Qt::Key_Escape, Held::Any, NONE, true, {}, {}, [](MainWindow &w) { w.close(); }},
        {Qt::Key_R, Held::AtLeast, CTRL_ALT_SHIFT, false, {}, {}, [](MainWindow &w) { w.showResetTransactions(); }},
        {Qt::Key_W, Held::Exactly, CTRL_ALT_SHIFT, false, {}, {}, [](MainWindow &w) { w.showDealerForm(); }},
        any(Qt::Key_F2, [](MainWindow &w) { w.showSale(); }, ENABLE_RATAIL_SALE, QStringLiteral("(F2)")),
        any(Qt::Key_F3, filter("modifyRetailSale"), ENABLE_RATAIL_SALE, QStringLiteral("(F3)")),
        any(Qt::Key_F4, [](MainWindow &w) { w.showPurchase(); }, {}, QStringLiteral("(F4)")),
        any(Qt::Key_F5, filter("modifyPurchase"), {}, QStringLiteral("(F5)")),
        any(Qt::Key_F6, [](MainWindow &w) { w.showVoucherReceipt(); }, ENABLE_RECEIPT, QStringLiteral("(F6)")),
        any(Qt::Key_F7, [](MainWindow &w) { w.showVoucherPayment(); }, ENABLE_PAYMENT, QStringLiteral("(F7)")),
        any(Qt::Key_F8, [](MainWindow &w) { w.showLedgerMaster(); }, {}, QStringLiteral("(F8)")),
        any(Qt::Key_F9, [](MainWindow &w) { w.showItemMaster(); }, {}, QStringLiteral("(F9)")),
        any(Qt::Key_F10, [](MainWindow &w) { w.showCalculator(); }),
        any(Qt::Key_F11, [](MainWindow &w) { w.showNotepad(); }),
        {Qt::Key_E, Held::Exactly, Qt::AltModifier, true, {}, {}, [](MainWindow &w) { w.close(); }},
        ctrl(Qt::Key_C, [](MainWindow &w) { w.showCompanyMaster(); }, {}, QStringLiteral("(Ctrl + C)")),
        ctrl(Qt::Key_H, [](MainWindow &w) { w.showHSNSACMaster(); }, {}, QStringLiteral("(Ctrl + H)")),
        ctrl(Qt::Key_O, [](MainWindow &w) { w.showLedgerOpening(); }, {}, QStringLiteral("(Ctrl + O)")),
        ctrl(Qt::Key_N, [](MainWindow &w) { w.showStockOpening(); }, {}, QStringLiteral("(Ctrl + N)")),
        ctrl(Qt::Key_W, [](MainWindow &w) { w.showWholesale(); }, ENABLE_WHOLESALE, QStringLiteral("(Ctrl + W)")),
        ctrl(Qt::Key_J, filter("modifyWholesale"), ENABLE_WHOLESALE, QStringLiteral("(Ctrl + J)")),
        ctrl(Qt::Key_T, [](MainWindow &w) { w.showCurrentStocks(); }, {}, QStringLiteral("(Ctrl + T)")),
        ctrl(Qt::Key_E, filter("modifyPayment"), ENABLE_PAYMENT, QStringLiteral("(Ctrl + E)")),
        ctrl(Qt::Key_Y, filter("modifyReceipt"), ENABLE_RECEIPT, QStringLiteral("(Ctrl + Y)")),
        ctrl(Qt::Key_G, [](MainWindow &w) { w.showLedgerAccountTransaction(); }, {}, QStringLiteral("(Ctrl + G)")),
        ctrl(Qt::Key_M, [](MainWindow &w) { w.showAllPayment(); }, {}, QStringLiteral("(Ctrl + M)")),
        ctrl(Qt::Key_Q, [](MainWindow &w) { w.showAllReceipt(); }, {}, QStringLiteral("(Ctrl + Q)")),
        ctrl(Qt::Key_D, [](MainWindow &w) { w.showAllPurchase(); }, {}, QStringLiteral("(Ctrl + D)")),
        ctrl(Qt::Key_U, [](MainWindow &w) { w.showAllSale(); }, {}, QStringLiteral("(Ctrl + U)")),
        ctrl(Qt::Key_X, [](MainWindow &w) { w.showSettings(); }),
        ctrl(Qt::Key_Z, [](MainWindow &w) { w.showAbout(); }),
        any(Qt::Key_Question, [](MainWindow &w) { w.showTransactionFilter(); }),
        any(Qt::Key_Return, [](MainWindow &w) { w.showSale(); }),
        any(Qt::Key_Enter, [](MainWindow &w) { w.showSale(); }),
    };
    return bindings;
}

// Example for Held::AtLeast with Ctrl+Alt+Shift: holding Ctrl+Alt+Shift+Meta gives held & mask ==
// mask, so it matches. Ctrl+Alt alone lacks Shift and does not match.
bool modifiersMatch(const KeyBinding &binding, Qt::KeyboardModifiers held)
{
    switch (binding.held) {
    case Held::Any: return true;
    case Held::Exactly: return held == binding.modifiers;
    case Held::AtLeast: return (held & binding.modifiers) == binding.modifiers;
    }
    return false;
}

} // namespace

// A key that a binding claimed is accepted even when its conditions failed, so it never reaches
// the parent widget. Only keys matching no binding go to QWidget's handler.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    if (runKey(event->key(), event->modifiers())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returns true when a binding matched, whether or not its action ran. Example: F2 while
// switchIsTrue reports the retail-sale switch off matches the F2 binding, fails the switch check,
// and returns true with nothing opened.
bool MainWindow::runKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag only says where Enter or a digit came from.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // A linear search; keyMap() is built on its first call.
    for (const KeyBinding &binding : keyMap()) {
        if (binding.key != key || !modifiersMatch(binding, held))
            continue;
        // Until the start-up has reached the working window (and the login,
        // when asked, has succeeded) only the ways out act.
        if (!working && !binding.beforeStart)
            return true;
        if (!binding.featureSwitch.isEmpty() && !switchIsTrue(binding.featureSwitch))
            return true;
        if (!binding.assignedKey.isEmpty() && !isHotkeyAssigned(binding.assignedKey))
            return true;
        binding.action(*this);
        return true;
    }
    return false;
}

// Matches key text such as "(F2)" against what HotkeyName::keyText gives for each assigned hot
// key. With no hot keys loaded, every binding that needs an assigned key is refused.
bool MainWindow::isHotkeyAssigned(const QString &keyText) const
{
    for (const HotKeyDelegate &hotkey : assignedHotkeys) {
        if (HotkeyName::keyText(hotkey.HOTKEY_NAME) == keyText)
            return true;
    }
    return false;
}

// Replaces the assigned keys and the hot-key list rows together, so the list shows the same keys
// runKey accepts. Call it again after the assignments change.
void MainWindow::loadHotkeys()
{
    assignedHotkeys = DBMaster::instance()->hotkeys(false, QString());
    hotkeyListWidget->clear();
    for (const HotKeyDelegate &hotkey : qAsConst(assignedHotkeys))
        hotkeyListWidget->addItem(hotkey.HOTKEY_NAME);
}

// A click on a hot-key row. The row's text is the hot-key name, which is turned into a screen
// title; a name without a title opens nothing.
void MainWindow::slotOpenScreen()
{
    if (!working)
        return;
    const QListWidgetItem *item = hotkeyListWidget->currentItem();
    if (!item)
        return;
    const QString title = HotkeyName::screenTitle(item->text());
    if (title.isEmpty())
        return;
    openScreenByTitle(title);
}

// The first row with this title wins. Rows without a title are never reached, because an empty
// title returns early. The settings row goes through showSettings; every other row goes through
// openScreen with default arguments, so list rows open the unfiltered lists. An unknown title does
// nothing.
void MainWindow::openScreenByTitle(const QString &title)
{
    if (title.isEmpty())
        return;
    for (const OpenerRow &row : openerTable()) {
        if (row.title != title)
            continue;
        if (row.id == Opener::SettingsHost)
            showSettings();
        else
            openScreen(row.id);
        return;
    }
}

// Hands the rows now shown, the visited titles and the limit to RecentScreens::update. The list is
// rebuilt, with its last row selected, only when that update reports an appended row; otherwise it
// is left as it is.
void MainWindow::updateRecentScreenList()
{
    QStringList rows;
    for (int i = 0; i < recentListWidget->count(); ++i)
        rows << recentListWidget->item(i)->text();
    const RecentScreens::Update result = RecentScreens::update(rows, visited, recentLimit);
    if (!result.appended)
        return;
    recentListWidget->clear();
    recentListWidget->addItems(result.rows);
    if (recentListWidget->count() > 0)
        recentListWidget->setCurrentRow(recentListWidget->count() - 1);
}

// Reuses openScreenByTitle, so a recent row opens the same row of the opener table as its title's
// menu entry.
void MainWindow::navigateToSelectedScreen()
{
    if (!working)
        return;
    if (const QListWidgetItem *item = recentListWidget->currentItem())
        openScreenByTitle(item->text());
}

QStringList MainWindow::visitedTitles() const
{
    return visited;
}

int MainWindow::recentRowLimit() const
{
    return recentLimit;
}
