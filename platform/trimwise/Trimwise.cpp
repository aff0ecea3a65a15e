/*
 * Builds a dialog from named child widgets and lets callers drive it through small setters that
 * pass straight to those widgets. The constructor creates all the children, so the setters use the
 * widget pointers without null checks. The one longer job is the export, which asks for a path,
 * reads a block through DAPI, writes it through WholeFile and reports the result. Its questions
 * and messages go through the shared prompts, so it runs without real dialogs once those functions
 * are replaced.
 */
#include "Trimwise.h"

#include "DAPI.h"
#include "WholeFile.h"

#include <QCheckBox>
#include <QDebug>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the widget, so callers must not delete it. Code outside the class can look it up
// by object name, which makes these strings part of the interface.
template <typename T>
T *namedChild(QWidget *parent, const char *objectName)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

constexpr int kDeviceTimeoutMs = 2000;

QString askSaveFile(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, QString(), filter);
}

void informBox(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, Trimwise::tr("Tip"), text, QMessageBox::Ok, QMessageBox::Ok);
}

} // namespace

// Built on the first call and shared by every dialog. The reference is writable, so a replaced
// function stays in force for the whole process until it is put back.
Trimwise::Prompts &Trimwise::prompts()
{
    static Prompts prompts{askSaveFile, informBox};
    return prompts;
}

Trimwise::Trimwise(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Trimwise"));
    setWindowTitle(tr("Module Param"));
    resize(480, 320);
    auto *layout = new QVBoxLayout(this);
    m_categoryLabel = namedChild<QLabel>(this, "labelPCBCategory");
    layout->addWidget(m_categoryLabel);

    m_colorGamut = namedChild<QWidget>(this, "widgetColorGamut");
    auto *panel = new QVBoxLayout(m_colorGamut);
    panel->addWidget(namedChild<QWidget>(m_colorGamut, "widget_leftPicture"));
    panel->addWidget(namedChild<QWidget>(m_colorGamut, "widget_right"));
    panel->addWidget(namedChild<QFrame>(m_colorGamut, "frameClose"));
    layout->addWidget(m_colorGamut);

    // The feature switches the parameter engine page sets; the colour page listens to the two
    // hyper-bit boxes.
    m_smartSetting = namedChild<QPushButton>(this, "pushButtonSmartSetting");
    m_smartSetting->setText(tr("Smart Setting"));
    m_grayFine = namedChild<QCheckBox>(this, "checkBoxGrayFine");
    m_grayFine->setText(tr("Gray Fine"));
    m_hyperBit = namedChild<QCheckBox>(this, "checkBox_2");
    m_hyperBit->setText(tr("HyperBit"));
    m_hyperBit2 = namedChild<QCheckBox>(this, "checkBox_3");
    m_hyperBit2->setText(tr("HyperBit2"));
    // The casts give the braced list a single element type; with QPushButton and QCheckBox
    // pointers mixed, none could be deduced.
    for (QWidget *control : {static_cast<QWidget *>(m_smartSetting), static_cast<QWidget *>(m_grayFine),
                             static_cast<QWidget *>(m_hyperBit), static_cast<QWidget *>(m_hyperBit2)})
        layout->addWidget(control);
    layout->addStretch();
    // Must follow the creation of the label it writes to.
    setPCBCategory(QString());
}

void Trimwise::setPCBCategory(const QString &category)
{
    m_category = category;
    m_categoryLabel->setText(tr("PCB category: %1").arg(category));
}

void Trimwise::SetConnection(VDLConnection *connection)
{
    m_connection = connection;
}

bool Trimwise::updataColorGamut()
{
    qInfo() << "Trimwise::updataColorGamut";
    return true;
}

void Trimwise::icicnd2165SendGamma()
{
    qInfo() << "Trimwise::icicnd2165SendGamma";
}

void Trimwise::icicnd1065SSendGamma()
{
    qInfo() << "Trimwise::icicnd1065SSendGamma";
}

void Trimwise::icicnd1069SendGamma()
{
    qInfo() << "Trimwise::icicnd1069SendGamma";
}

void Trimwise::icicnd1065LSendGamma()
{
    qInfo() << "Trimwise::icicnd1065LSendGamma";
}

void Trimwise::setFutureListValid(bool valid)
{
    m_futureListValid = valid;
}

void Trimwise::setSmartSettingBtnVisible(bool visible)
{
    m_smartSetting->setVisible(visible);
}

void Trimwise::setGrayFineVisibility(bool visible)
{
    m_grayFine->setVisible(visible);
}

void Trimwise::setHyperBitEnabled(bool enabled)
{
    m_hyperBit->setEnabled(enabled);
}

// The box emits toggled only when its state really changes, so repeating a value does not notify
// listeners again. It can be set while disabled too.
void Trimwise::setHyperBitIsChecked(bool checked)
{
    m_hyperBit->setChecked(checked);
}

void Trimwise::setHyperBit2Enabled(bool enabled)
{
    m_hyperBit2->setEnabled(enabled);
}

void Trimwise::setHyperBit2IsChecked(bool checked)
{
    m_hyperBit2->setChecked(checked);
}

bool Trimwise::ExportonModuleParam()
{
    const QString path = prompts().chooseSaveFile(this, tr("Save File"), tr("ModuleParam File(*.bin)"));
    // Cancelling ends here, before the device is read and without a message.
    if (path.isEmpty())
        return false;
    const QByteArray block = DAPI::ReadModuleParam(0, 0, true, kDeviceTimeoutMs);
    // An empty block counts as a failed read. Checking it before WholeFile is created means that
    // nothing is written to the chosen path.
    if (block.isEmpty()) {
        prompts().inform(this, tr("Read failed."));
        return false;
    }
    // Whole, or not at all: the file appears only once every byte is on disk.
    WholeFile file(path);
    const bool saved = file.write(block);
    prompts().inform(this, saved ? tr("Export success.") : tr("Export failed: %1").arg(file.systemError()));
    return saved;
}
