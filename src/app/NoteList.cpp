/*
 * Lists the quick-note files from NoteListModel in a table, with a search bar that is visible only
 * while the table is in search mode. The screen takes its size from its opener and follows the
 * opener's resizes through an event filter installed on it. F2 opens an empty editor, F3, Enter or
 * a double click open the selected note, and Del removes its file. Each change refreshes the model
 * and selects the first row, and saves made in an opened editor come back through slotSaveFile.
 */
#include "NoteList.h"

#include "BaseTableView.h"
#include "NoteListModel.h"
#include "Notepad.h"
#include "QuickNoteFolder.h"
#include "SearchWidget.h"

#include <QEvent>
#include <QVBoxLayout>

NoteList::NoteList(QWidget *parent)
    : Screen(parent, true)
{
    setupChrome();
    setTitle(QStringLiteral("FILE NAME LIST"));
    addFooterButton(QStringLiteral("F2 -> New"));
    addFooterButton(QStringLiteral("F3 / ENTER -> Modify"));
    addFooterButton(QStringLiteral("DEL -> Delete"));
    followOpener();
    if (parent)
        parent->installEventFilter(this);
    selectRow(0);
    m_view->setFocus();
}

BaseTableView *NoteList::tableView() const
{
    return m_view;
}

NoteListModel *NoteList::model() const
{
    return m_model;
}

SearchWidget *NoteList::searchWidget() const
{
    return m_searchWidget;
}

QWidget *NoteList::contentWidget()
{
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new NoteListModel(this);
    m_view = new BaseTableView;
    m_view->setModel(m_model);
    m_searchWidget = new SearchWidget;
    m_searchWidget->hide();
    layout->addWidget(m_view);
    layout->addWidget(m_searchWidget);

    // Each change to the typed key filters the model again through slotSearch.
    connect(m_view, &BaseTableView::searchKeyModified, this, &NoteList::slotSearch);
    connect(m_view, &BaseTableView::searchModeActivated, this, [this] {
        m_searchWidget->setSearchActive(true);
        m_searchWidget->show();
    });
    connect(m_view, &BaseTableView::searchModeDeactivated, this, [this] {
        m_searchWidget->setSearchActive(false);
        m_searchWidget->hide();
    });
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { onEnterKey(); });
    return content;
}

bool NoteList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        followOpener();
    // Resizes are only watched here; the event still goes on to Screen's filter.
    return Screen::eventFilter(watched, event);
}

// Half the opener's width and its height / 1.2, whenever the opener is resized.
void NoteList::followOpener()
{
    QWidget *opener = parentWidget();
    if (!opener)
        return;
    // Example: a 1200x900 opener gives a 600x750 screen; the new geometry is applied at once only
    // while the screen is visible.
    setScreenSize(QSize(opener->width() / 2, static_cast<int>(opener->height() / 1.2)));
    if (isVisible())
        applyScreenGeometry();
}

void NoteList::slotSearch(const QString &searchKey)
{
    m_searchWidget->setSearchKey(searchKey);
    m_model->setSearchKey(searchKey);
    m_model->refresh();
    selectRow(0);
}

void NoteList::slotSaveFile()
{
    m_model->refresh();
    selectRow(0);
}

void NoteList::selectRow(int row)
{
    // An empty list or an out-of-range row clears the current index, so currentName then yields an
    // empty name.
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->setCurrentIndex(QModelIndex());
        return;
    }
    m_view->selectRow(row);
    m_view->setCurrentIndex(m_model->index(row, 0));
}

QString NoteList::currentName() const
{
    return m_model->fileName(m_view->currentIndex());
}

void NoteList::openEditor(const QString &title)
{
    // An empty title opens a new, unnamed note.
    auto *editor = title.isEmpty() ? new Notepad(this) : new Notepad(title, this);
    connect(editor, &Notepad::signalSaveFile, this, &NoteList::slotSaveFile);
    editor->show();
}

void NoteList::onEnterKey()
{
    onF3Key();
}

void NoteList::onEscapeKey()
{
    close();
}

void NoteList::onF2Key()
{
    openEditor(QString());
}

void NoteList::onF3Key()
{
    const QString name = currentName();
    if (!name.isEmpty())
        openEditor(name);
}

void NoteList::onDeleteKey()
{
    const QString name = currentName();
    if (name.isEmpty())
        return;
    // The file is removed at once, then the list is refreshed and the first row selected.
    QuickNoteFolder::remove(name);
    m_model->refresh();
    selectRow(0);
}

void NoteList::onFooterButton(int buttonIndex)
{
    switch (buttonIndex) {
    case 0: onF2Key(); break;
    case 1: onF3Key(); break;
    case 2: onDeleteKey(); break;
    default: break;
    }
}
