#pragma once

#include "MasterRecords.h"
#include "Screen.h"

#include <QList>

class ComboBox;
class LineEdit;
class QGridLayout;
class QPushButton;

// The trader's business profile: the one COMPANY_INFORMATION row of the
// master database and the three pictures the bills print (COMPANY_LOGO,
// AUTHORISED_SIGNATURE and QR_CODE in the data folder). Mode 0 creates it
// at the first start and cannot be left without saving except by ending the
// program; mode 1 changes it (the company name stays).
//
// A save is all or nothing as far as the operator can tell: the pictures are
// copied beside their files first, the row is written, and only then do the
// copies replace the old pictures. A failure is reported and the form stays
// with its input. The fields carry object names (companyName, address, ...)
// for tests.
class CompanyCreation : public Screen
{
    Q_OBJECT

public:
    CompanyCreation(int mode, QWidget *parent);

    int mode() const;
    // "01/04/2024-31/03/2025": the financial year of the clock's today.
    static QString financialYearText();
    // The data folder's picture files.
    static QString logoPath();
    static QString signaturePath();
    static QString qrCodePath();

signals:
    // After the profile was written, in both modes.
    void signalCompanyInfoAdded();

protected:
    QWidget *contentWidget() override;
    void onEnterKey() override;
    void onEscapeKey() override;
    void onSaveKey() override;
    void onFooterButton(int buttonIndex) override;

private:
    struct Picture
    {
        LineEdit *pathField = nullptr;
        QPushButton *browseButton = nullptr;
        QString target;
        QString name;
    };

    LineEdit *addLineEdit(const QString &objectName, bool mandatory = false);
    ComboBox *addComboBox(const QString &objectName);
    void addPictureRow(QGridLayout *grid, int row, const QString &caption, const QString &objectName, Picture &picture);
    void fillChoices();
    void showStored();
    void browse(const Picture &picture);
    void save();
    CompanyInformationDelegate record() const;
    bool stagePictures(QList<const Picture *> &staged);
    bool replacePictures(const QList<const Picture *> &staged);
    static QString stagingPath(const Picture &picture);

    int formMode;
    // The profile row was written by an earlier save of this form.
    bool m_profileWritten = false;
    QList<QWidget *> focusOrder;
    LineEdit *companyName = nullptr;
    LineEdit *address = nullptr;
    LineEdit *addressOne = nullptr;
    LineEdit *addressTwo = nullptr;
    LineEdit *phone = nullptr;
    LineEdit *email = nullptr;
    LineEdit *website = nullptr;
    ComboBox *country = nullptr;
    ComboBox *state = nullptr;
    LineEdit *pincode = nullptr;
    ComboBox *businessType = nullptr;
    ComboBox *workingStyle = nullptr;
    LineEdit *gstin = nullptr;
    LineEdit *foodLicence = nullptr;
    LineEdit *jurisdiction = nullptr;
    LineEdit *financialYear = nullptr;
    ComboBox *registration = nullptr;
    Picture logo;
    Picture signature;
    Picture qrCode;
};
