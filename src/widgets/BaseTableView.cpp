/*
 * A read-only table with single-row selection in which typing starts a search. keyPressEvent
 * either passes the key to the view or opens search mode. While searching, searchingKeyPress edits
 * m_searchKey until Escape, or a Backspace that empties it, ends the search. Each change is
 * reported through searchKeyModified.
 */
#include "BaseTableView.h"

#include <QHeaderView>
#include <QKeyEvent>

BaseTableView::BaseTableView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("basetable"));
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // The view never starts cell editing, so typed characters reach the search.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void BaseTableView::setSearchKey(const QString &key)
{
    m_searchKey = key;
    m_searchActive = !key.isEmpty();
}

QString BaseTableView::searchKey() const
{
    return m_searchKey;
}

bool BaseTableView::isSearchActive() const
{
    return m_searchActive;
}

bool BaseTableView::isSearchCharacter(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Only keys from 32 to 126 can start or extend a search.
    if (event->key() < 32 || event->key() > 126)
        return false;
    // Guards against keys whose text is a control character.
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void BaseTableView::startSearch()
{
    m_searchKey.clear();
    m_searchActive = true;
    emit searchModeActivated();
}

void BaseTableView::endSearch()
{
    m_searchActive = false;
    emit searchModeDeactivated();
}

void BaseTableView::keyPressEvent(QKeyEvent *event)
{
    if (m_searchActive) {
        searchingKeyPress(event);
        return;
    }
    if (!isSearchCharacter(event)) {
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    startSearch();
    // '?' opens search mode without entering the key.
    if (event->key() != Qt::Key_Question) {
        m_searchKey += event->text();
        emit searchKeyModified(m_searchKey);
    }
    event->accept();
}

void BaseTableView::searchingKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        m_searchKey.clear();
        endSearch();
        emit searchKeyModified(m_searchKey);
        event->accept();
    } else if (event->key() == Qt::Key_Backspace) {
        m_searchKey.chop(1);
        emit searchKeyModified(m_searchKey);
        // The emptied key is reported first, then the search ends.
        if (m_searchKey.isEmpty())
            endSearch();
        event->accept();
    } else if (isSearchCharacter(event)) {
        m_searchKey += event->text();
        emit searchKeyModified(m_searchKey);
        event->accept();
    } else {
        // Arrows and other non-character keys still move the view during a search.
        QAbstractItemView::keyPressEvent(event);
    }
}
