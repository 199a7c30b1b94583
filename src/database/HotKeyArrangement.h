#pragma once

#include "MasterRecords.h"

#include <QList>

// The hot-key settings page's edits, held in memory until the settings are
// applied, so that no master transaction stays open while the operator
// works: the entries off the list (in ID order) and the list itself in its
// order. DBMaster::applyHotkeys writes assigned() in one short transaction;
// leaving without applying simply drops the object.
class HotKeyArrangement
{
public:
    HotKeyArrangement() = default;
    // From DBMaster::hotkeys(true, QString()) and DBMaster::hotkeys(false, QString()).
    HotKeyArrangement(const QList<HotKeyDelegate> &unassigned, const QList<HotKeyDelegate> &assigned);

    const QList<HotKeyDelegate> &unassigned() const;
    // STATUS "TRUE" and ORDER_NUMBER 1, 2, 3, ... in list order.
    const QList<HotKeyDelegate> &assigned() const;
    // True once a move has changed something since construction.
    bool isModified() const;

    // Each returns false and changes nothing when the row does not exist or
    // the entry cannot move that way.
    bool assign(int unassignedRow);   // appended at the end of the list
    bool unassign(int assignedRow);   // back among the others at its ID's place
    bool moveUp(int assignedRow);
    bool moveDown(int assignedRow);

private:
    void renumber();

    QList<HotKeyDelegate> m_unassigned;
    QList<HotKeyDelegate> m_assigned;
    bool m_modified = false;
};
