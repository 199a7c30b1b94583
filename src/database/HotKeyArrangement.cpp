/*
 * Keeps two lists of hot keys, unassigned and assigned, and moves entries between them or within
 * the assigned list. Every change renumbers the assigned list so its ORDER_NUMBERs run 1, 2, 3 in
 * list order with STATUS set true, and marks the arrangement modified; an out-of-range row leaves
 * everything unchanged and returns false.
 */
#include "HotKeyArrangement.h"

#include "Constants.h"

#include <algorithm>

HotKeyArrangement::HotKeyArrangement(const QList<HotKeyDelegate> &unassigned, const QList<HotKeyDelegate> &assigned)
    : m_unassigned(unassigned)
    , m_assigned(assigned)
{
    renumber();
}

const QList<HotKeyDelegate> &HotKeyArrangement::unassigned() const
{
    return m_unassigned;
}

const QList<HotKeyDelegate> &HotKeyArrangement::assigned() const
{
    return m_assigned;
}

bool HotKeyArrangement::isModified() const
{
    return m_modified;
}

bool HotKeyArrangement::assign(int unassignedRow)
{
    if (unassignedRow < 0 || unassignedRow >= m_unassigned.size())
        return false;
    m_assigned.append(m_unassigned.takeAt(unassignedRow));
    renumber();
    m_modified = true;
    return true;
}

bool HotKeyArrangement::unassign(int assignedRow)
{
    if (assignedRow < 0 || assignedRow >= m_assigned.size())
        return false;
    HotKeyDelegate entry = m_assigned.takeAt(assignedRow);
    entry.STATUS = Flag::FALSE_TEXT;
    entry.ORDER_NUMBER = 0;
    // The entry goes before the first one whose ID is not below its own, so unassigned IDs 2, 7
    // with 5 become 2, 5, 7.
    const auto place = std::lower_bound(m_unassigned.begin(), m_unassigned.end(), entry,
                                        [](const HotKeyDelegate &a, const HotKeyDelegate &b) { return a.ID < b.ID; });
    m_unassigned.insert(place, entry);
    renumber();
    m_modified = true;
    return true;
}

bool HotKeyArrangement::moveUp(int assignedRow)
{
    if (assignedRow < 1 || assignedRow >= m_assigned.size())
        return false;
    m_assigned.swapItemsAt(assignedRow, assignedRow - 1);
    renumber();
    m_modified = true;
    return true;
}

bool HotKeyArrangement::moveDown(int assignedRow)
{
    if (assignedRow < 0 || assignedRow + 1 >= m_assigned.size())
        return false;
    // Moving row r down is moving row r+1 up: the same two rows swap.
    return moveUp(assignedRow + 1);
}

void HotKeyArrangement::renumber()
{
    for (int i = 0; i < m_assigned.size(); ++i) {
        m_assigned[i].STATUS = Flag::TRUE_TEXT;
        m_assigned[i].ORDER_NUMBER = i + 1;
    }
}
