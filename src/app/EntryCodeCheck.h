#pragma once

#include <QHash>
#include <QString>

// Bills are settled and found by their entry number, and the find-bill popup
// tells the kind by the part before the first "-". Two kinds must therefore
// never start their numbers alike, whether by a typed code or by a built-in
// prefix ("WS" as the retail code would make retail bills read as
// wholesale ones). A built-in prefix stays taken by its kind even when the
// kind has a code of its own: its earlier bills still carry it.
namespace EntryCodeCheck {

struct Clash
{
    // Empty when the codes are fine.
    QString kind;
    QString otherKind;
    QString prefix;
};

// codes: the typed code of each settable kind by its SETTINGS key; a key
// that is absent, or a code of blanks only, counts as an empty code (the
// built-in prefix). Letter case and surrounding blanks do not make two
// prefixes different.
Clash findClash(const QHash<QString, QString> &codes);

// "Sale (Wholesale)" for "WholeSale", and so on.
QString kindName(const QString &kind);
// The operator's message for a clash.
QString message(const Clash &clash);

} // namespace EntryCodeCheck
