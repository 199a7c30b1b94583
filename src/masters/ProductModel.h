#pragma once

#include "ItemRecords.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVector>

#include <memory>

class TableWatch;

// The items of the item list and the item pickers, one row per item with
// the stock of its lots summed: name, company, unit, HSN, MRP, the two
// rates, stock and opening. A discontinued item is drawn struck out. The
// pickers list active items only; the sale-side picker lists only items
// with stock unless ENABLE_NEGATIVE_STOCK is "TRUE", and shows STOCK less
// the pending sale, every other list plus the pending purchase.
//
// reload() always reads the items again. While the operator types, search()
// narrows the rows last read in memory when the new key extends the key
// they were read with (every row matching the longer key matches the
// shorter one), with the database's own rule: the key anywhere in the
// item name, company name or HSN code, ASCII letters in either case. Other
// keys are read from the database.
//
// A picker kept between the lines of a document lists with showKept(): the
// whole list is held, each key is matched in memory, and only the items
// whose rows were written since (a save, a new or changed item, a lot) are
// read again, their rows replaced where they stand. The STOCK figure is
// worked out as it is drawn, so what open documents hold at that moment is
// always the one subtracted or added.
//
// A read that fails is never shown as an empty list without a word:
// readFailed() is emitted. When the changed items cannot be read, the whole
// list is read instead; when that fails too, showKept() keeps listing the
// rows it held and reads everything at the next showing, while reload()
// and search() list nothing.
class ProductModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NAME, COMPANY, UNIT, HSN, MRP, SALE_RATE, PURCHASE_RATE, STOCK, OPENING, COLUMN_COUNT };

    explicit ProductModel(QObject *parent = nullptr);
    ~ProductModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void reload();
    // Sets the key and lists its rows: narrowed in memory when it can be,
    // else reloaded.
    void search(const QString &searchKey);
    // Sets the key and lists its rows out of the whole list held, read again
    // only where the database changed since it was read (the whole list when
    // none is held or the change cannot be told row by row). A key the
    // database must match itself (wildcards, letters outside ASCII) is read
    // from it.
    void showKept(const QString &searchKey);
    void setSearchKey(const QString &searchKey);
    QString searchKey() const;
    // One filter at a time: setting one switches the other off. No reload.
    void setCompanyFilter(const QString &companyName);
    void setCategoryFilter(const QString &categoryName);
    // Both off, and reloads.
    void clearFilters();
    // For the lifetime of the model; each reloads.
    void setSalePickerMode();
    void setPurchasePickerMode();
    bool isSalePicker() const;

    // A copy of the row's record; an empty record with id 0 outside the list.
    ItemDelegate itemAt(int row) const;
    // The row of the item; 0 when it is not listed.
    int rowOfItem(qint64 itemId) const;
    // The STOCK figure of a row's item.
    qint64 stockOf(const ItemDelegate &item) const;
    // Over every listed row: the stored balances, and what the rows' lots
    // are worth (StockValue, in paise).
    qint64 totalStock() const;
    qint64 totalStockValue() const;
    // Deletes the row's item with its lots and reloads; false when nothing
    // was deleted.
    bool removeItem(const QModelIndex &index);
    // Number from 1, name, unit, stored balance and value of every row, then
    // a "TOTAL" row with totalStock() and totalStockValue().
    QList<QStringList> printRows() const;
    // Whether the rows listed are what the year file holds: false after a
    // read that failed, until a read succeeds again.
    bool isRead() const;

signals:
    // A read of the items failed (the reason is in the log).
    void readFailed();

private:
    // The figures of a loaded row, worked out once.
    struct RowFacts
    {
        qint64 balance = 0;
        qint64 valuePaise = 0;
    };

    static QString foldAscii(const QString &text);
    static bool containsFolded(const QString &text, const QString &foldedKey);
    static bool narrowsInMemory(const QString &loadedKey, const QString &searchKey);
    // Reads the rows for the key; false when a read failed, the rows held
    // left as they were.
    bool loadRows(const QString &searchKey);
    // Reads again the items written since the rows were read; false when
    // that cannot be told or read, and the whole list must be read.
    bool refreshChangedRows();
    void replaceRows(const QList<qint64> &itemIds, const QList<ItemDelegate> &listed,
                     const QHash<qint64, qint64> &worth);
    static RowFacts factsOf(const ItemDelegate &item, qint64 valuePaise);
    void showRows(const QString &searchKey);
    const ItemDelegate &row(int row) const;

    std::unique_ptr<TableWatch> m_watch;
    // The rows as last read (with m_loadedKey), ascending item ID, their
    // figures beside them, and the ones listed now. A QList holds each item
    // by pointer: a row replaced, added or removed moves no other item.
    QList<ItemDelegate> m_loaded;
    QVector<RowFacts> m_facts;
    QString m_loadedKey;
    // A read failed: what is held cannot be brought up to date row by row.
    bool m_stale = false;
    QVector<int> m_shown;
    QString m_searchKey;
    QString m_companyName;
    QString m_categoryName;
    bool m_companyFilter = false;
    bool m_categoryFilter = false;
    bool m_activeOnly = false;
    bool m_includeOutOfStock = true;
    bool m_lessPendingSale = false;
    qint64 m_totalStock = 0;
    qint64 m_totalStockValue = 0;
};
