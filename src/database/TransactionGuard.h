#pragma once

// One database transaction for the life of a scope: begun in the
// constructor, committed by commit(), rolled back by the destructor when it
// was begun and not committed. Every posting and modification runs in one.
//
//     TransactionGuard guard;
//     if (!guard.isActive() || !writeA() || !writeB())
//         return false;          // rolled back here
//     return guard.commit();
class TransactionGuard
{
public:
    enum Database { Company, Master };

    explicit TransactionGuard(Database database = Company);
    ~TransactionGuard();

    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    // False when BEGIN failed (no database open, or a transaction is already
    // running); then nothing is committed or rolled back by this guard.
    bool isActive() const;
    // True when COMMIT succeeded. A failed commit leaves the transaction to
    // the destructor's rollback.
    bool commit();
    // Rolls back now instead of at the end of the scope.
    bool rollback();

private:
    Database m_database;
    bool m_active = false;
};
