#pragma once

#include "Screen.h"

class BaseTableView;
class NameForm;
class NameListModel;
class SearchWidget;

// The list screen of a one-name master, as the master (selection mode off:
// Enter renames) or as a picker (Enter hands the name over and closes).
// Type-to-search filters the list; F2 adds names, F3 renames, Del deletes a
// name with the items that use it unless stock rows use them.
class NameMasterWindow : public Screen
{
    Q_OBJECT

public:
    BaseTableView *tableView() const;
    NameListModel *model() const;
    SearchWidget *searchWidget() const;
    bool isSelectionMode() const;

signals:
    void signalNameSelected(const QString &name);

public slots:
    void slotSearch(const QString &searchKey);

protected:
    // Takes ownership of the model.
    NameMasterWindow(NameListModel *model, bool selectionMode, QWidget *parent);

    // The member's own form, with its signals connected to the member's
    // slots; the list shows it.
    virtual NameForm *createForm(int mode, const QString &oldName) = 0;
    void nameAdded();
    void nameModified();

    void onEnterKey() override;
    void onEscapeKey() override;
    void onF2Key() override;
    void onF3Key() override;
    void onDeleteKey() override;
    void onFooterButton(int buttonIndex) override;
    QWidget *contentWidget() override;

private:
    bool hasCurrentRow() const;
    void selectRow(int row);
    void deleteCurrent();

    NameListModel *m_model;
    bool m_selectionMode;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
};
