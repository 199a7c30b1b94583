#pragma once

#include "StoredDocument.h"
#include "TransactionItemDelegate.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// The one table of how a stored document of each kind is opened again: its
// modify screen (from the account transaction list, the find-bill popup and
// the reports) and, for purchases and sales, its return marking (the return
// entries' bill pickers). Each kind is one entry: what the screen needs,
// how it is built, and which of its signals says the document changed.
//
// A kind whose screen is not built yet has no entry and opens nothing. An
// entry is added in StoredDocumentOpeners.cpp (modifyTable(), returnTable()):
//
//     {TransactionType::PURCHASE, Need::Lines,
//      [](const StoredDocument &d, QWidget *parent, const Follow &follow) -> QWidget * {
//          auto *screen = new PurchaseProduct(d.lines, d.bill, 1, parent);
//          follow.changeSignal(screen, &PurchaseProduct::signalPurchaseModified);
//          return screen;
//      }},
//
// What a document cannot be opened with is refused with an error toast and
// nothing opens: a ledger that no longer exists, a "Taxes" row whose sale
// is gone, a bill without stored lines. A read of the year file that fails
// is no missing part: it is refused with ReadFailure's toast ("Could not
// read the year file"), and so is a screen whose own reads failed while it
// was built (StoredRead: it is deleted unshown). A modify screen never gets
// a default record, nor part of a document.
class StoredDocumentOpeners
{
public:
    // What the opener does when the opened screen reports a change.
    class Follow
    {
    public:
        Follow(QObject *receiver = nullptr, std::function<void()> changed = {});

        template<typename Screen, typename Signal>
        void changeSignal(Screen *screen, Signal signal) const
        {
            if (m_receiver && m_changed)
                QObject::connect(screen, signal, m_receiver, m_changed);
        }

    private:
        QObject *m_receiver;
        std::function<void()> m_changed;
    };

    // What a kind's screen is handed beyond the picked row and the ledger of
    // its LEDGER_ID (always read, and required to exist).
    enum class Need {
        Nothing,
        // The stored lines of the document: its entry number and kind (at
        // least one), with item and unit names.
        Lines,
        // Every account row of the entry number (a voucher).
        VoucherRows,
        // The sale of the row's entry number, its lines and its ledger; it
        // opens as that sale's kind.
        TaxedSale
    };

    using ModifyOpener = std::function<QWidget *(const StoredDocument &document, QWidget *parent, const Follow &follow)>;
    using MarkedLines = std::function<void(const QList<TransactionItemDelegate> &lines)>;
    // markingMode: the purchase's return marking (2) or the sale's (3 retail,
    // 4 wholesale).
    using ReturnOpener = std::function<QWidget *(const StoredDocument &document, int markingMode, QWidget *parent,
                                                 QObject *receiver, const MarkedLines &marked)>;

    struct ModifyEntry
    {
        QString kind;
        Need need = Need::Nothing;
        ModifyOpener open;
    };

    // True when the kind has a modify screen.
    static bool canModify(const QString &kind);
    // Reads what the row's kind needs and opens its modify screen over
    // parent, shown; follow hears its change signal. Null when nothing
    // opened (an error toast over toastAnchor says why, when something was
    // missing or could not be read).
    static QWidget *openModify(const AccountTransactionDelegate &row, QWidget *parent, const Follow &follow,
                               QWidget *toastAnchor);
    // The purchase (markingMode 2) or sale (3, 4) of the row opened for
    // return marking, shown; marked hears the lines marked with Ctrl+W.
    // Null, as openModify, when nothing opened.
    static QWidget *openForReturn(const AccountTransactionDelegate &row, int markingMode, QWidget *parent,
                                  QObject *receiver, const MarkedLines &marked, QWidget *toastAnchor);

    // What load() made of a row.
    enum class Loaded {
        Whole,
        // A part is not stored: *failure is the refusal to show.
        Missing,
        // A read failed: *failure names what was not read (for the log).
        NotRead
    };
    // What the document of the row is made of for its kind's needs. Only a
    // Whole document is handed to a screen.
    static Loaded load(const AccountTransactionDelegate &row, Need need, StoredDocument *document, QString *failure);

    // Test seams (and screens standing in): replace or add one kind's entry
    // until restoreDefaults().
    static void setModifyOpener(const QString &kind, Need need, const ModifyOpener &open);
    static void setReturnOpener(const QString &kind, const ReturnOpener &open);
    static void restoreDefaults();

    // Texts of the refusals.
    static const QString LEDGER_MISSING;
    static const QString SALE_MISSING;
    static const QString LINES_MISSING;
};
