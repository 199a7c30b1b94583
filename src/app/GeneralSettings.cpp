/*
 * Builds the "General" settings page: a column of feature switches and a read-only field for the
 * path of a background picture. The Browse button fills the field through a file chooser. Nothing
 * is written until the settings window emits its apply signal. apply then stores every switch and,
 * if a path was chosen, copies the picture into the data directory by staging and renaming it.
 */
#include "GeneralSettings.h"

#include "AppSettings.h"
#include "Constants.h"
#include "FileChooser.h"
#include "LineEdit.h"
#include "PageNotice.h"
#include "SettingSwitch.h"
#include "SettingsWidget.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

GeneralSettings::GeneralSettings(SettingsWidget *settingsWindow, int userType)
    : QWidget(settingsWindow)
    , m_userType(userType)
    , m_settingsWindow(settingsWindow)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);

    using namespace SettingKey;
    struct Row
    {
        QString text;
        QString key;
    };
    // The full-screen switch is always the first row, so m_boxes.first() is that switch for every
    // user type.
    QList<Row> rows = {{tr("Enable Full Screen"), ENABLE_FULLSCREEN}};
    // Only user type 0 gets the eleven further switches; any other type sees the single
    // full-screen row.
    if (m_userType == 0) {
        rows << Row{tr("Enable HSN"), ENABLE_HSN} << Row{tr("Enable Wholesale"), ENABLE_WHOLESALE}
             << Row{tr("Enable Negative Stock"), ENABLE_NEGATIVE_STOCK}
             << Row{tr("Enable Stock Issue"), ENABLE_STOCK_ISSUE}
             << Row{tr("Enable Stock Recipient"), ENABLE_STOCK_RECIPIENT}
             << Row{tr("Enable Retail Sale"), ENABLE_RATAIL_SALE} << Row{tr("Enable Receipt"), ENABLE_RECEIPT}
             << Row{tr("Enable Payment"), ENABLE_PAYMENT}
             << Row{tr("Enable Recent Widget"), ENABLE_RECENT_WIDGET}
             << Row{tr("Enable Hotkey Widget"), ENABLE_HOT_KEYS_WIDGET}
             << Row{tr("Enable Tax Area Selection"), ENABLE_TAX_AREA_SELECTION};
    }
    for (const Row &row : rows) {
        // SettingSwitch builds each box for its settings key; the same helper stores it again in
        // apply.
        QCheckBox *box = SettingSwitch::checkBox(row.text, row.key, this);
        layout->addWidget(box);
        m_boxes << box;
    }

    auto *pictureRow = new QHBoxLayout;
    m_pictureField = new LineEdit(this);
    // Read-only, so the path changes only through the Browse button.
    m_pictureField->setReadOnly(true);
    m_browseButton = new QPushButton(tr("Browse"), this);
    pictureRow->addWidget(new QLabel(QStringLiteral("Background Images:"), this));
    pictureRow->addWidget(m_pictureField, 1);
    pictureRow->addWidget(m_browseButton);
    layout->addLayout(pictureRow);

    connect(m_browseButton, &QPushButton::clicked, this, &GeneralSettings::choosePicture);
    // Edits stay on screen until the settings window sends its apply signal.
    connect(m_settingsWindow, &SettingsWidget::signalApplySettings, this, &GeneralSettings::apply);
}

QList<QCheckBox *> GeneralSettings::switchBoxes() const
{
    return m_boxes;
}

LineEdit *GeneralSettings::pictureField() const
{
    return m_pictureField;
}

QPushButton *GeneralSettings::browseButton() const
{
    return m_browseButton;
}

void GeneralSettings::choosePicture()
{
    const QString chosen = FileChooser::openFileName(this, QStringLiteral("Background Image"), QString(),
                                                     tr("Images (*.png *.jpg *.jpeg)"));
    // A cancelled dialog returns an empty name and leaves the previous path in place.
    if (!chosen.isEmpty())
        m_pictureField->setText(chosen);
}

void GeneralSettings::apply()
{
    // The loop starts at index 1 and the full-screen switch (index 0) is stored after all the
    // others.
    for (int i = 1; i < m_boxes.size(); ++i)
        SettingSwitch::store(m_boxes.at(i));
    SettingSwitch::store(m_boxes.first());
    // An empty field means no picture was chosen, so nothing is copied and no error is shown.
    if (!m_pictureField->text().isEmpty() && !storePicture(m_pictureField->text()))
        PageNotice::showError(this, tr("Background image not saved"));
}

// The old picture stays until the new one is completely in place.
bool GeneralSettings::storePicture(const QString &source)
{
    QImageReader reader(source);
    // Only files that QImageReader can decode are taken; anything else is refused before the data
    // folder is touched.
    if (!reader.canRead())
        return false;
    const QString target = AppSettings::dataDirectory() + QStringLiteral("/BACKGROUND_IMAGE");
    const QString staged = target + QStringLiteral(".NEW");
    // A staged copy left by an earlier failed attempt is cleared first, because QFile::copy does
    // not overwrite an existing file.
    QFile::remove(staged);
    if (!QFile::copy(source, staged))
        return false;
    // QFile::rename does not replace an existing file, so the old picture is removed first; if
    // that fails, the staged copy is dropped and the old picture stays.
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(staged);
        return false;
    }
    return QFile::rename(staged, target);
}
