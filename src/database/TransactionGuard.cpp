/*
 * Wraps one transaction on the database picked at construction (Master: DBMaster, else DBManager);
 * BEGIN runs in the constructor, and m_active decides whether commit, rollback or the destructor
 * still act.
 */
#include "TransactionGuard.h"

#include "DBManager.h"
#include "DBMaster.h"

TransactionGuard::TransactionGuard(Database database)
    : m_database(database)
{
    m_active = m_database == Master ? DBMaster::beginTransaction() : DBManager::beginTransaction();
}

TransactionGuard::~TransactionGuard()
{
    if (m_active)
        rollback();
}

bool TransactionGuard::isActive() const
{
    return m_active;
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    const bool ok = m_database == Master ? DBMaster::commitTransaction() : DBManager::commitTransaction();
    if (ok)
        m_active = false;
    return ok;
}

bool TransactionGuard::rollback()
{
    if (!m_active)
        return false;
    // Cleared before the call, so a rollback that fails is not tried again by the destructor.
    m_active = false;
    return m_database == Master ? DBMaster::rollbackTransaction() : DBManager::rollbackTransaction();
}
