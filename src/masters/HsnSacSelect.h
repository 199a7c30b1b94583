#pragma once

#include "HSNDelegate.h"
#include "Screen.h"

#include <QMetaType>

class BaseTableView;
class HsnTableModel;
class SearchWidget;

// The HSN/SAC list: the HSN/SAC master (selectionMode false; Enter modifies)
// or the picker of the item form (Enter hands the chosen code over by
// signalHsnSelected and closes). F2 adds codes, F3 modifies, Del deletes a
// code with the items that use it unless stock rows use them.
class HsnSacSelect : public Screen
{
    Q_OBJECT

public:
    HsnSacSelect(bool selectionMode, QWidget *parent);

    BaseTableView *tableView() const;
    HsnTableModel *model() const;
    SearchWidget *searchWidget() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signalHsnSelected(const HSNDelegate &hsnDelegate);

public slots:
    void slotHsnAdded();
    void slotHsnModified();
    void slotSearch(const QString &searchKey);

protected:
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
    void selectCurrent();
    void deleteCurrent();
    void sizeColumns();

    bool m_selectionMode;
    HsnTableModel *m_model = nullptr;
    BaseTableView *m_view = nullptr;
    SearchWidget *m_searchWidget = nullptr;
};

Q_DECLARE_METATYPE(HSNDelegate)
