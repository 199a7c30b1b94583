#pragma once

#include "Screen.h"

class BaseTableView;
class NoteListModel;
class SearchWidget;

// "FILE NAME LIST": the quick notes, with type-to-search; F2 starts a new
// note, F3 or Enter opens the chosen one in the quick-note editor, Del
// removes its file.
class NoteList : public Screen
{
    Q_OBJECT

public:
    explicit NoteList(QWidget *parent);

    BaseTableView *tableView() const;
    NoteListModel *model() const;
    SearchWidget *searchWidget() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void slotSearch(const QString &searchKey);
    void slotSaveFile();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onF2Key() override;
    void onF3Key() override;
    void onDeleteKey() override;
    void onFooterButton(int buttonIndex) override;

private:
    void followOpener();
    void selectRow(int row);
    QString currentName() const;
    void openEditor(const QString &title);

    NoteListModel *m_model = nullptr;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
};
