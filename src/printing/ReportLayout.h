#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// What the report and voucher printout prints for each report kind: its
// title, its columns and the block below its table. The rows come from the
// screen, their cells in the order of the kind's headings.
namespace ReportLayout {

// "" for a kind that is not a report kind.
QString title(const QString &kind);
bool isVoucher(const QString &kind);

struct Columns
{
    QStringList headers;
    QVector<int> widths;
};
// Headings and widths for a table tableWidth device pixels wide; the
// widths never add up to more than the table.
Columns columns(const QString &kind, int tableWidth);

enum class Block {
    None,    // the stock lists
    Amount,  // "Total Amount :" and the total in words, with the signature
    Voucher, // the voucher's total twice, in words, and its remark
    Balance  // the account list's credit, debit and balance line
};
Block blockOf(const QString &kind);

} // namespace ReportLayout
