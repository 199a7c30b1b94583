/*
 * Builds the business profile form and fills its choice lists from the master database; in mode 1
 * it then shows the stored profile with the name locked. A save checks three mandatory fields,
 * copies the chosen pictures to ".NEW" files beside their targets, and inserts or updates the
 * profile row. Only after that does it swap each copy in, with the old picture set aside as ".OLD"
 * until the swap succeeds. Enter walks focusOrder to the next enabled field, and Escape asks
 * before leaving; in mode 0 leaving ends the program.
 */
#include "CompanyCreation.h"

#include "AppSettings.h"
#include "ApplicationExit.h"
#include "Clock.h"
#include "ComboBox.h"
#include "DBMaster.h"
#include "DisplayScale.h"
#include "FileChooser.h"
#include "Label.h"
#include "LineEdit.h"
#include "Logger.h"
#include "MessageBox.h"
#include "ToastMessage.h"

#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// The staging copy waits beside the target until the row is written; the kept copy holds the
// previous picture while the new one takes its place.
const QString STAGING_SUFFIX = QStringLiteral(".NEW");
const QString KEPT_SUFFIX = QStringLiteral(".OLD");
const QString IMAGE_FILTER = QStringLiteral("Images (*.png *.jpg *.jpeg)");

// The validator is parented to the edit, so it is deleted along with it.
void setValidator(LineEdit *edit, const QString &pattern)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

// An unknown text leaves the box on the entry it already has, which after fillChoices is its
// first.
void selectText(ComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

CompanyCreation::CompanyCreation(int mode, QWidget *parent)
    : Screen(parent, true)
    , formMode(mode)
{
    setupChrome();
    setTitle(formMode == 0 ? QStringLiteral("COMPANY CREATION") : QStringLiteral("MODIFY COMPANY INFO"));
    addFooterButton(QStringLiteral("Ctrl+S -> Save"));
    setScreenSize(DisplayScale::scaled(QSize(1000, 768)));
    fillChoices();
    // fillChoices must come first: showStored selects among the entries it added.
    if (formMode != 0)
        showStored();
    // Deferred to the event loop, so the focus is set after construction has finished; the timer's
    // context is companyName.
    QTimer::singleShot(0, companyName, [this] { companyName->setFocus(); });
}

int CompanyCreation::mode() const
{
    return formMode;
}

// The year begins in April. A today in March of year Y gives start Y-1, so the text runs from
// 01/04 of Y-1 to 31/03 of Y; from April it runs from Y to Y+1.
QString CompanyCreation::financialYearText()
{
    const QDate today = Clock::today();
    const int start = today.month() > 3 ? today.year() : today.year() - 1;
    return QStringLiteral("01/04/%1-31/03/%2").arg(start).arg(start + 1);
}

// The name carries no extension, so a picture of any accepted format is stored under the same
// fixed file name.
QString CompanyCreation::logoPath()
{
    return AppSettings::dataDirectory() + QStringLiteral("/COMPANY_LOGO");
}

QString CompanyCreation::signaturePath()
{
    return AppSettings::dataDirectory() + QStringLiteral("/AUTHORISED_SIGNATURE");
}

QString CompanyCreation::qrCodePath()
{
    return AppSettings::dataDirectory() + QStringLiteral("/QR_CODE");
}

// Each field made here joins focusOrder in creation order, which is the order Enter follows.
// financialYear is built without this helper and so is never a step.
LineEdit *CompanyCreation::addLineEdit(const QString &objectName, bool mandatory)
{
    auto *edit = new LineEdit(mandatory);
    edit->setObjectName(objectName);
    focusOrder << edit;
    return edit;
}

ComboBox *CompanyCreation::addComboBox(const QString &objectName)
{
    auto *combo = new ComboBox;
    combo->setObjectName(objectName);
    // Long state names must not widen the form past its size.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box asks for room for eight characters, whatever the length of its longest entry.
    combo->setMinimumContentsLength(8);
    focusOrder << combo;
    return combo;
}

// Lays out a four-column grid: captions go in columns 0 and 2, fields in 1 and 3, and wide fields
// span columns 1 to 3. The order of creation here is the Enter order.
QWidget *CompanyCreation::contentWidget()
{
    auto *content = new QWidget;
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(4, 4, 4, 4);
    const auto label = [grid](const QString &text, int row, int column = 0) {
        grid->addWidget(new Label(text, 20, false, false), row, column);
    };
    const auto wide = [grid](QWidget *field, int row) { grid->addWidget(field, row, 1, 1, 3); };

    label(QStringLiteral("Company Name *:"), 0);
    companyName = addLineEdit(QStringLiteral("companyName"), true);
    wide(companyName, 0);
    label(QStringLiteral("Address *:"), 1);
    address = addLineEdit(QStringLiteral("address"), true);
    wide(address, 1);
    addressOne = addLineEdit(QStringLiteral("addressOne"));
    wide(addressOne, 2);
    addressTwo = addLineEdit(QStringLiteral("addressTwo"));
    wide(addressTwo, 3);
    label(QStringLiteral("Phone No. *:"), 4);
    phone = addLineEdit(QStringLiteral("phone"), true);
    wide(phone, 4);
    label(QStringLiteral("Email:"), 5);
    email = addLineEdit(QStringLiteral("email"));
    grid->addWidget(email, 5, 1);
    label(QStringLiteral("Website:"), 5, 2);
    website = addLineEdit(QStringLiteral("website"));
    grid->addWidget(website, 5, 3);
    label(QStringLiteral("Country:"), 6);
    country = addComboBox(QStringLiteral("country"));
    country->setMinimumWidth(DisplayScale::scaled(400));
    grid->addWidget(country, 6, 1);
    label(QStringLiteral("State:"), 6, 2);
    state = addComboBox(QStringLiteral("state"));
    grid->addWidget(state, 6, 3);
    label(QStringLiteral("Pincode:"), 7);
    pincode = addLineEdit(QStringLiteral("pincode"));
    setValidator(pincode, QStringLiteral("^[0-9 ]*"));
    grid->addWidget(pincode, 7, 1);
    label(QStringLiteral("Business Type:"), 7, 2);
    businessType = addComboBox(QStringLiteral("businessType"));
    grid->addWidget(businessType, 7, 3);
    label(QStringLiteral("Working Style:"), 8);
    workingStyle = addComboBox(QStringLiteral("workingStyle"));
    wide(workingStyle, 8);
    label(QStringLiteral("GSTIN:"), 9);
    gstin = addLineEdit(QStringLiteral("gstin"));
    setValidator(gstin, QStringLiteral("^[a-zA-Z0-9][a-zA-Z0-9 ]*"));
    wide(gstin, 9);
    label(QStringLiteral("Food License No.:"), 10);
    foodLicence = addLineEdit(QStringLiteral("foodLicence"));
    setValidator(foodLicence, QStringLiteral("^[a-zA-Z0-9][a-zA-Z0-9 ]*"));
    wide(foodLicence, 10);
    label(QStringLiteral("Jurisdiction:"), 11);
    jurisdiction = addLineEdit(QStringLiteral("jurisdiction"));
    setValidator(jurisdiction, QStringLiteral("^[0-9a-zA-Z][0-9a-zA-Z, -]*"));
    wide(jurisdiction, 11);
    label(QStringLiteral("Financial Year:"), 12);
    financialYear = new LineEdit;
    financialYear->setObjectName(QStringLiteral("financialYear"));
    financialYear->setText(financialYearText());
    // The financial year is computed from the clock and only shown: it is disabled and record()
    // leaves it out.
    financialYear->setEnabled(false);
    wide(financialYear, 12);
    label(QStringLiteral("Company:"), 13);
    registration = addComboBox(QStringLiteral("registration"));
    grid->addWidget(registration, 13, 1);

    // Each Picture gets its target and name here; browse and the save steps later read them from
    // the struct.
    logo.target = logoPath();
    logo.name = QStringLiteral("company logo");
    signature.target = signaturePath();
    signature.name = QStringLiteral("authorised signature");
    qrCode.target = qrCodePath();
    qrCode.name = QStringLiteral("QR code");
    addPictureRow(grid, 14, QStringLiteral("Company logo :"), QStringLiteral("logo"), logo);
    addPictureRow(grid, 15, QStringLiteral("Authorised Signature :"), QStringLiteral("signature"), signature);
    addPictureRow(grid, 16, QStringLiteral("QR Code :"), QStringLiteral("qrCode"), qrCode);
    // Row 17 takes all spare height, so the rows stay packed at the top.
    grid->setRowStretch(17, 1);
    // The fields of the right-hand column get their share of the width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(3, 180);
    return content;
}

// The path field is read-only, so only Browse fills it. An empty path means the stored picture is
// left as it is.
void CompanyCreation::addPictureRow(QGridLayout *grid, int row, const QString &caption, const QString &objectName, Picture &picture)
{
    grid->addWidget(new Label(caption, 20, false, false), row, 0);
    picture.pathField = addLineEdit(objectName + QStringLiteral("Path"));
    picture.pathField->setReadOnly(true);
    grid->addWidget(picture.pathField, row, 1);
    picture.browseButton = new QPushButton(QStringLiteral("Browse"));
    picture.browseButton->setObjectName(objectName + QStringLiteral("Browse"));
    picture.browseButton->setFixedHeight(DisplayScale::scaled(30));
    grid->addWidget(picture.browseButton, row, 2);
    // The lambda keeps a pointer to the Picture member, which lives as long as the form; the
    // connection is also tied to the form.
    const Picture *chosen = &picture;
    connect(picture.browseButton, &QPushButton::clicked, this, [this, chosen] { browse(*chosen); });
}

// A state shows as a two-digit code and its name, so code 7 becomes "07-" followed by the name.
// The state's ID is stored as item data, which record() and showStored() use.
void CompanyCreation::fillChoices()
{
    country->addItem(QStringLiteral("India"));
    for (const StateDelegate &entry : DBMaster::instance()->states()) {
        state->addItem(QStringLiteral("%1-%2").arg(entry.STATE_CODE, 2, 10, QLatin1Char('0')).arg(entry.STATE_NAME),
                       entry.ID);
    }
    for (const IdNameDelegate &type : DBMaster::instance()->businessTypes())
        businessType->addItem(type.NAME);
    // These two lists are fixed. A stored text outside them is not found by selectText, and the
    // box keeps its first entry.
    workingStyle->addItems({QStringLiteral("Secondary (Batch/Mrp/Size/Serial/etc)"), QStringLiteral("Primary")});
    registration->addItems({QStringLiteral("Registered"), QStringLiteral("Unregistered"), QStringLiteral("Composition")});
}

void CompanyCreation::showStored()
{
    const CompanyInformationDelegate stored = DBMaster::instance()->companyInformation();
    companyName->setText(stored.COMPANY_NAME);
    // Disabled, the name cannot be changed, and onEnterKey passes over it.
    companyName->setEnabled(false);
    address->setText(stored.ADDRESS);
    addressOne->setText(stored.ADDRESS_ONE);
    addressTwo->setText(stored.ADDRESS_TWO);
    phone->setText(stored.PHONE);
    email->setText(stored.EMAIL);
    website->setText(stored.WEBSITE);
    selectText(country, stored.COUNTRY);
    // By the state's own ID, so the choice survives a gap in the state list.
    const int stateIndex = state->findData(stored.STATE_ID);
    if (stateIndex >= 0)
        state->setCurrentIndex(stateIndex);
    pincode->setText(stored.PINCODE);
    selectText(businessType, stored.BUISNESS_TYPE);
    selectText(workingStyle, stored.WORKING_STYLE);
    gstin->setText(stored.GSTIN);
    foodLicence->setText(stored.FOOD_LICSENCE_NUMBER);
    jurisdiction->setText(stored.JURISDICTION);
    selectText(registration, stored.COMPANY_REGISTRATION);
}

// An empty result leaves the field as it was.
void CompanyCreation::browse(const Picture &picture)
{
    const QString path =
        FileChooser::openFileName(this, QStringLiteral("Select the %1").arg(picture.name), QString(), IMAGE_FILTER);
    if (!path.isEmpty())
        picture.pathField->setText(path);
}

// Browse buttons are not in focusOrder. Enter on the logo path therefore moves to the signature
// path, and the buttons are reached only with Tab.
void CompanyCreation::onEnterKey()
{
    QWidget *focused = focusWidget();
    if (focused == qrCode.pathField) {
        save();
        return;
    }
    for (const Picture *picture : {&logo, &signature, &qrCode}) {
        if (focused == picture->browseButton) {
            picture->browseButton->click();
            return;
        }
    }
    // A focused widget outside focusOrder, or the last enabled one, keeps the focus where it is.
    const int index = focusOrder.indexOf(focused);
    if (index >= 0 && index + 1 < focusOrder.size()) {
        int next = index + 1;
        while (next < focusOrder.size() && !focusOrder.at(next)->isEnabled())
            ++next;
        if (next < focusOrder.size())
            focusOrder.at(next)->setFocus();
    }
}

void CompanyCreation::onSaveKey()
{
    save();
}

void CompanyCreation::onFooterButton(int buttonIndex)
{
    // Index 0 is the Ctrl+S button added in the constructor.
    if (buttonIndex == 0)
        onSaveKey();
    else if (buttonIndex == 1)
        onEscapeKey();
}

void CompanyCreation::onEscapeKey()
{
    MessageBox box(this);
    if (formMode == 0) {
        box.setWindowTitle(QStringLiteral("COMPANY CREATION"));
        box.setText(QStringLiteral("Are you sure you want to cancel the company creation?\n\nThis will close the entire "
                                   "application.\nCompany creation is mandatory."),
                    QString());
    } else {
        box.setWindowTitle(QStringLiteral("MODIFY COMPANY INFO"));
        box.setText(QStringLiteral("Are you sure you want to cancel the company info modification?\n\n"), QString());
    }
    box.addButton(QStringLiteral("Yes"), Qt::Key_Y, false, true);
    box.addButton(QStringLiteral("No"), Qt::Key_N, true, true);
    // Any answer other than Yes keeps the form open with its input.
    if (box.exec() != Qt::Key_Y)
        return;
    // In mode 0 there is no profile to fall back on, so cancelling ends the program with code 0.
    if (formMode == 0)
        ApplicationExit::exit(0);
    else
        close();
}

// State goes in by its item data ID; the other lists go in by their shown text, the same way
// showStored matches them.
CompanyInformationDelegate CompanyCreation::record() const
{
    CompanyInformationDelegate company;
    company.ID = -1;
    company.COMPANY_NAME = companyName->text();
    company.ADDRESS = address->text();
    company.ADDRESS_ONE = addressOne->text();
    company.ADDRESS_TWO = addressTwo->text();
    company.PHONE = phone->text();
    company.WEBSITE = website->text();
    company.EMAIL = email->text();
    company.COUNTRY = country->currentText();
    company.STATE_ID = state->currentData().toLongLong();
    company.BUISNESS_TYPE = businessType->currentText();
    company.WORKING_STYLE = workingStyle->currentText();
    company.GSTIN = gstin->text();
    company.FOOD_LICSENCE_NUMBER = foodLicence->text();
    company.JURISDICTION = jurisdiction->text();
    company.COMPANY_REGISTRATION = registration->currentText();
    company.PINCODE = pincode->text();
    return company;
}

// Order matters. Pictures are staged before the row is written, so a failed copy changes nothing.
// They are swapped in only afterwards, so a failed write leaves the old pictures in place.
void CompanyCreation::save()
{
    // Only the three starred fields are checked here.
    if (companyName->text().isEmpty() || address->text().isEmpty() || phone->text().isEmpty()) {
        ToastMessage::showError(QStringLiteral("Mandatory fields are empty"), 120, 2000, this);
        companyName->setFocus();
        return;
    }
    QList<const Picture *> staged;
    if (!stagePictures(staged))
        return;
    const CompanyInformationDelegate company = record();
    // A profile written by an earlier try of this form is changed, not
    // written twice.
    const bool written = formMode == 0 && !m_profileWritten
                             ? DBMaster::instance()->insertCompanyInformation(company)
                             : DBMaster::instance()->updateCompanyInformation(company);
    // A failed write removes the staged copies, so no ".NEW" file is left beside the pictures.
    if (!written) {
        for (const Picture *picture : qAsConst(staged))
            QFile::remove(stagingPath(*picture));
        ToastMessage::showError(QStringLiteral("The company information could not be saved"), 120, 2000, this);
        return;
    }
    // Set before the pictures are swapped, so a retry after a picture failure updates the row
    // instead of inserting it again.
    m_profileWritten = true;
    // The form stays with the operator's input when a picture was not
    // replaced: saving again tries it again.
    if (!replacePictures(staged))
        return;
    // Hidden, not yet closed: what the signal starts (the year question) may
    // run an event loop, which must not delete the form under its own key.
    hide();
    emit signalCompanyInfoAdded();
    close();
}

// For example, the logo's staging file is its target path with ".NEW" appended.
QString CompanyCreation::stagingPath(const Picture &picture)
{
    return picture.target + STAGING_SUFFIX;
}

// Copies every chosen picture beside its file; the old pictures stay as
// they are until the profile is written. The chosen file may be the stored
// picture itself.
bool CompanyCreation::stagePictures(QList<const Picture *> &staged)
{
    for (const Picture *picture : {&logo, &signature, &qrCode}) {
        const QString source = picture->pathField->text();
        if (source.isEmpty())
            continue;
        // A staging file left by an earlier try must go first, because QFile::copy does not
        // overwrite an existing file.
        QFile::remove(stagingPath(*picture));
        if (!QFile::copy(source, stagingPath(*picture))) {
            // On a failed copy, every staging file made so far is removed, and any partial one
            // with them, so the save changes nothing.
            for (const Picture *done : qAsConst(staged))
                QFile::remove(stagingPath(*done));
            QFile::remove(stagingPath(*picture));
            ToastMessage::showError(QStringLiteral("The %1 could not be copied").arg(picture->name), 120, 2000, this);
            picture->pathField->setFocus();
            return false;
        }
        // staged holds only pictures whose copy succeeded, in logo, signature, QR code order.
        staged << picture;
    }
    return true;
}

// Each picture is replaced on its own; the old one is set aside first and
// put back when the new one cannot take its place. Every file operation
// that fails is told (and logged): a picture lost or left behind must not
// pass unnoticed. False when a picture was not replaced.
bool CompanyCreation::replacePictures(const QList<const Picture *> &staged)
{
    // The toast is anchored to the parent when there is one, since a successful save hides and
    // closes this form right after.
    QWidget *anchor = parentWidget() ? parentWidget() : this;
    bool allReplaced = true;
    for (const Picture *picture : staged) {
        const QString kept = picture->target + KEPT_SUFFIX;
        QStringList failures;
        // A leftover ".OLD" must go first, because rename does not overwrite. If it cannot be
        // removed, this picture is not touched.
        if (QFile::exists(kept) && !QFile::remove(kept))
            failures << QStringLiteral("an earlier copy %1 could not be removed").arg(kept);
        const bool hadOld = QFile::exists(picture->target);
        // Trace with an old picture: target is renamed to ".OLD", then ".NEW" to target, then
        // ".OLD" is removed. If the second rename fails, the target is missing and is put back
        // below.
        bool ok = failures.isEmpty() && (!hadOld || QFile::rename(picture->target, kept));
        ok = ok && QFile::rename(stagingPath(*picture), picture->target);
        if (ok) {
            if (hadOld && !QFile::remove(kept))
                failures << QStringLiteral("the old one could not be removed from %1").arg(kept);
        } else {
            failures.prepend(QStringLiteral("it could not be replaced"));
            // The old picture is put back only when the target is missing. A failure to set it
            // aside leaves it where it was.
            if (hadOld && !QFile::exists(picture->target) && !QFile::rename(kept, picture->target))
                failures << QStringLiteral("the old one could not be put back; it is kept as %1").arg(kept);
            if (QFile::exists(stagingPath(*picture)) && !QFile::remove(stagingPath(*picture)))
                failures << QStringLiteral("the copy %1 could not be removed").arg(stagingPath(*picture));
            allReplaced = false;
        }
        if (failures.isEmpty())
            continue;
        const QString text = QStringLiteral("The %1: %2").arg(picture->name, failures.join(QStringLiteral("; ")));
        // All of one picture's failures go out as a single logged and shown message, joined by ";
        // ".
        Logger::instance()->stream(6, 0) << text;
        ToastMessage::showError(text, 120, 3000, anchor);
    }
    // A failed picture does not stop the others; the result is false if any of them was not
    // replaced.
    return allReplaced;
}
