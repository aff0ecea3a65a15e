#include "GuideMainWindow.h"

#include "CapsLock.h"
#include "GuideBody.h"
#include "GuideConnection.h"
#include "GuideMainWindowForm.h"
#include "GuideSenderCard.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/MasterPassword.h"
#include "ProjectClient/PasswordHash.h"
#include "ProjectClient/DataManager.h"
#include "shell/ICore.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowHelpers.h"

#include <ConnectionControl/ConnectionControl.h>
#include <ConnectionControl/ConnectionDiagramScene.h>
#include <cuswidget/WindowPlacement.h>
#include "device/DeviceLibrary.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QToolButton>

#include <mutex>

// Resources compiled into a static library are dropped by the linker unless something refers to them.
static void initGuideWindowResource()
{
    Q_INIT_RESOURCE(guidewindow);
}

namespace {

// The guide opens about as large as the main window, so its card list shows several cards.
constexpr QSize kGuideOpeningSize(1280, 800);

const QString kHideIcon = QStringLiteral("border-image: url(:/Resources/Default/CustomButton/password_hide.svg)");
const QString kShowIcon = QStringLiteral("border-image: url(:/Resources/Default/CustomButton/password_show.svg)");
const char kStatus[] = "status";
const char kEntered[] = "Entered";

} // namespace

GuideMainWindow::GuideMainWindow(std::function<void()> quit)
    : ui(std::make_unique<GuideMainWindowForm>())
    , m_quit(quit ? std::move(quit) : std::function<void()>(&QCoreApplication::quit))
{
    static std::once_flag resources;
    std::call_once(resources, initGuideWindowResource);
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    setWindowFlag(Qt::FramelessWindowHint, true);
    DataManager::instance();
    init();
}

GuideMainWindow::~GuideMainWindow()
{
    DeviceLibrary::CancelUpgrade();
    if (guideBody) {
        guideBody->close();
        guideBody.reset();
    }
    // The start window lives as long as the program: it goes when the program ends.
    m_quit();
}

Core::Internal::MainWindow *GuideMainWindow::mainWindowPtr() const
{
    return qobject_cast<Core::Internal::MainWindow *>(mainWindow);
}

void GuideMainWindow::setMainWindow(QWidget *window)
{
    mainWindow = window;
    if (Core::Internal::MainWindow *main = mainWindowPtr()) {
        connect(main, &Core::Internal::MainWindow::sig_guiMainwindowshow, this,
                &GuideMainWindow::slot_guiMainwindowshow, Qt::UniqueConnection);
    }
}

void GuideMainWindow::init()
{
    ui->label_icon->setText(Core::ICore::applicationTitle());
    if (!guideBody)
        guideBody = std::make_unique<GuideBody>();

    // init runs again once the main window is known: each link is made once.
    connect(guideBody.get(), &GuideBody::sig_hideWnd, this, &GuideMainWindow::slot_guidewndhide, Qt::UniqueConnection);
    connect(guideBody.get(), &GuideBody::sig_guiMainwindowshow, this, &GuideMainWindow::slot_guiMainwindowshow,
            Qt::UniqueConnection);
    if (Core::Internal::MainWindow *main = mainWindowPtr()) {
        connect(guideBody.get(), QOverload<bool>::of(&GuideBody::sig_ImportFile), main,
                QOverload<bool>::of(&Core::Internal::MainWindow::slot_ImportFile), Qt::UniqueConnection);
        connect(guideBody.get(), &GuideBody::sig_questHDMISetting, main,
                &Core::Internal::MainWindow::slot_questHDMISetting, Qt::UniqueConnection);
        connect(main, &Core::Internal::MainWindow::sig_guiMainwindowshow, this,
                &GuideMainWindow::slot_guiMainwindowshow, Qt::UniqueConnection);
        connect(this, &GuideMainWindow::sig_WhenCancelUpdate, main, &Core::Internal::MainWindow::slot_ShowUpdateTip,
                Qt::UniqueConnection);
    }

    // Letters and digits only, in every password field.
    const QRegularExpression pattern(PasswordHash::allowedPattern());
    for (QLineEdit *edit : {ui->lineEdit_password, ui->lineEdit_Oldpassword, ui->lineEdit_Confirmpassword,
                            ui->lineEdit_Newpassword}) {
        if (!edit->validator())
            edit->setValidator(new QRegularExpressionValidator(pattern, edit));
    }

    ui->label_tip->clear();
    ui->label_tip->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    connect(ui->lineEdit_password, &QLineEdit::textEdited, this, &GuideMainWindow::slot_whenPasswordTextEdited,
            Qt::UniqueConnection);
    ui->label_title->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Enter in the entry is the arrow button.
    connect(ui->lineEdit_password, &QLineEdit::returnPressed, ui->btnOK, &QToolButton::click, Qt::UniqueConnection);

    ui->btnPasswordVisibility->setCheckable(true);
    ui->lineEdit_password->activateWindow();
    ui->lineEdit_password->setFocus(Qt::OtherFocusReason);
    ui->btnChangePassword->hide();
}

void GuideMainWindow::showPage(int page)
{
    loadAppSettings();
    if (page == 1 && ui->checkBox->isChecked() && rememberedStillHolds()) {
        emit sig_AuthorizeToDebugMode();
        ui->stackedWidget->setCurrentIndex(0);
    } else {
        ui->stackedWidget->setCurrentIndex(page);
        if (page == 1)
            showCapsLockState();
    }
    WindowPlacement::showOver(this, mainWindow);
}

bool GuideMainWindow::rememberedStillHolds() const
{
    // The entry is checked against the passwords in force, as a typed one is.
    return !m_rememberedPassword.isEmpty()
           && (checkPassword(m_rememberedPassword) || checkMasterPassword(m_rememberedPassword));
}

void GuideMainWindow::showCapsLockState()
{
    ui->label_CapsLockTip->setText(CapsLock::isOn() ? tr("Caps lock turned on") : QString());
}

void GuideMainWindow::on_btnOK_clicked()
{
    m_rememberedPassword.clear();
    loadAppSettings();
    const QString entry = ui->lineEdit_password->text();
    if (!checkPassword(entry) && !checkMasterPassword(entry)) {
        // A password line of the settings file that was refused opens nothing, not even the default:
        // the tip names the line refused, and an entry that is merely wrong is told so.
        QString tip = passwordLineRefused() ? tr("The password in the settings file was refused: a password is 1 "
                                                 "to 20 letters and digits.")
                                            : tr("Please enter the correct password");
        if (masterPasswordLineRefused())
            tip += QLatin1Char('\n')
                   + tr("The master password in the settings file was refused: a password is 1 to 20 letters and "
                        "digits.");
        ui->label_tip->setText(tip);
        return;
    }
    if (ui->checkBox->isChecked())
        m_rememberedPassword = entry;
    ui->lineEdit_password->clear();
    ui->label_tip->clear();
    ui->stackedWidget->setCurrentIndex(0);
    emit sig_AuthorizeToDebugMode();
}

void GuideMainWindow::slot_whenPasswordTextEdited(const QString & /*text*/)
{
    if (!ui->label_tip->text().isEmpty())
        ui->label_tip->clear();
}

void GuideMainWindow::on_btnPasswordVisibility_clicked()
{
    const bool visible = ui->btnPasswordVisibility->isChecked();
    ui->btnPasswordVisibility->setStyleSheet(visible ? kShowIcon : kHideIcon);
    ui->lineEdit_password->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
}

void GuideMainWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_CapsLock)
        showCapsLockState();
    // Escape closes the password pages as their close button does; on the start page that button
    // would end the program, which a stray Escape must not ask.
    if (event->key() == Qt::Key_Escape && ui->stackedWidget->currentIndex() != 0) {
        on_toolBtnClose_clicked();
        return;
    }
    StartWindow::keyPressEvent(event);
}

void GuideMainWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())
        && !ui->btnGuide->geometry().contains(ui->btnGuide->parentWidget()->mapFrom(this, event->pos()))
        && !ui->btnDebug->geometry().contains(ui->btnDebug->parentWidget()->mapFrom(this, event->pos()))) {
        dragging = true;
        dragStart = event->pos();
    }
    StartWindow::mousePressEvent(event);
}

void GuideMainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging)
        move(pos() + event->pos() - dragStart);
    StartWindow::mouseMoveEvent(event);
}

void GuideMainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    StartWindow::mouseReleaseEvent(event);
}

// Leaving the start window --------------------------------------------------------------------------

void GuideMainWindow::on_btnGuide_clicked()
{
    Core::Internal::MainWindow *main = mainWindowPtr();
    if (main)
        main->restoreScreenFrames();
    if (!guideBody)
        return;
    emit guideBody->sig_ResetFrameMode(ConnectionDiagramScene::ConnectionMode);
    emit sig_GuideWndHide(guideBody.get(), true);
    // The guide's pages take the item manager's signals over and catch up with the card in use.
    if (main) {
        main->disconnectItemManagerSignals();
        m_mainWindowDisconnects.clear();
        m_mainWindowDisconnects.link(&ItemManagerRelay::sig_DisConnectItem, main,
                                     &Core::Internal::MainWindow::slot_DisConnectItem);
    }
    guideBody->disconnectItemManagerSignals();
    guideBody->connectItemManagerSignals();
    // They borrow the sender-card list and the diagram of the main window.
    guideBody->senderCardPage()->insertSenderCardList();
    guideBody->connectionPage()->showConnectionScene();
    if (guideBody->isHidden()) {
        // Large enough for its card list and panels, over the window it was opened from.
        guideBody->resize(WindowPlacement::fitToScreen(guideBody.get(), kGuideOpeningSize, this));
        WindowPlacement::centreOver(guideBody.get(), this);
    }
    guideBody->show();
    hide();
}

void GuideMainWindow::restartToBodyPage()
{
    appSettings().restartFromGuide = false;
    saveAppSettings();
    on_btnGuide_clicked();
}

void GuideMainWindow::on_btnDebug_clicked()
{
    hide();
    if (!mainWindowPtr())
        return;
    emit sig_GuideWndHide(mainWindow, true);
    handOverToMainWindow();
}

void GuideMainWindow::slot_guidewndhide()
{
    Core::Internal::MainWindow *main = mainWindowPtr();
    if (!main)
        return;
    emit sig_GuideWndHide(mainWindow, true);
    main->slot_guidewndhide();
    handOverToMainWindow();
}

void GuideMainWindow::handOverToMainWindow()
{
    Core::Internal::MainWindow *main = mainWindowPtr();
    if (ConnectionControl *control = ConnectionControl::instance()) {
        if (ConnectionDiagramScene *scene = ConnectionDiagramScene::instance())
            control->fitInView(scene->moduleBoundingRect(), Qt::KeepAspectRatio);
    }
    if (guideBody)
        guideBody->disconnectItemManagerSignals();
    m_mainWindowDisconnects.clear();
    // The main window holds exactly one set of the item manager's connections afterwards.
    main->disconnectItemManagerSignals();
    main->connectItemManagerSignals();
    main->restoreSenderCardList();
    main->enterProfessionalMode();
    Core::ICore::bringToFront(main);
}

void GuideMainWindow::slot_guiMainwindowshow()
{
    WindowPlacement::showOver(this, mainWindow);
}

void GuideMainWindow::on_toolBtnClose_clicked()
{
    if (ui->stackedWidget->currentIndex() != 0) {
        hide();
        return;
    }
    // Page 0 is reached only after the password, with the main window hidden: closing ends the
    // program, and the question says so.
    if (!MainWindowHelpers::askYesNo(this, Core::Internal::MainWindow::tr("Tips:"), tr("Close the program?"),
                                     MainWindowHelpers::Ask::FramelessInformation))
        return;
    DeviceLibrary::CancelUpgrade();
    m_quit();
}

void GuideMainWindow::closeEvent(QCloseEvent *event)
{
    // Alt+F4 or the task bar's "Close" do what the close button does.
    event->ignore();
    on_toolBtnClose_clicked();
}

// Password change -----------------------------------------------------------------------------------

QList<QLineEdit *> GuideMainWindow::changeEdits() const
{
    return {ui->lineEdit_Oldpassword, ui->lineEdit_Newpassword, ui->lineEdit_Confirmpassword};
}

void GuideMainWindow::setStatus(QLabel *label, const QString &status, const QString &toolTip)
{
    label->setProperty(kStatus, status);
    label->setToolTip(toolTip);
    MainWindowHelpers::repolish(label);
}

void GuideMainWindow::on_btnChangePassword_clicked()
{
    ui->stackedWidget->setCurrentIndex(2);
    for (QLineEdit *edit : changeEdits()) {
        edit->installEventFilter(this);
        edit->setProperty(kEntered, false);
        edit->clearFocus();
    }
}

bool GuideMainWindow::eventFilter(QObject *object, QEvent *event)
{
    const QList<QLineEdit *> edits = changeEdits();
    auto *edit = qobject_cast<QLineEdit *>(object);
    if (event->type() == QEvent::FocusOut) {
        for (QLineEdit *each : edits)
            each->installEventFilter(this);
        if (edit && edits.contains(edit))
            validatePasswordField(edit);
    } else if (event->type() == QEvent::FocusIn && edit && edits.contains(edit)) {
        edit->setProperty(kEntered, true);
        // While one field has the focus, the others' focus changes are not watched.
        for (QLineEdit *each : edits) {
            if (each != edit)
                each->removeEventFilter(this);
        }
    }
    return StartWindow::eventFilter(object, event);
}

void GuideMainWindow::validatePasswordField(QLineEdit *edit)
{
    if (edit != ui->lineEdit_Oldpassword) {
        validateNewPassword(edit);
        return;
    }
    if (edit->text().isEmpty()) {
        setStatus(ui->labelStatus_old, QStringLiteral("invalid"), tr("Password cannot be empty!"));
        return;
    }
    loadAppSettings();
    // The old password is the stored one; the master password does not stand in for it here.
    if (checkPassword(edit->text()))
        setStatus(ui->labelStatus_old, QStringLiteral("validity"), QString());
    else
        setStatus(ui->labelStatus_old, QStringLiteral("invalid"), tr("Original password error!"));
}

void GuideMainWindow::validateNewPassword(QLineEdit *edit)
{
    const QString newText = ui->lineEdit_Newpassword->text();
    const QString confirmText = ui->lineEdit_Confirmpassword->text();
    const QString valid = QStringLiteral("validity");
    const QString invalid = QStringLiteral("invalid");
    if (!newText.isEmpty() && newText == confirmText) {
        setStatus(ui->labelStatus_new, valid, QString());
        setStatus(ui->labelStatus_conf, valid, QString());
    } else if (edit == ui->lineEdit_Newpassword) {
        if (!newText.isEmpty()) {
            setStatus(ui->labelStatus_new, valid, QString());
            if (!confirmText.isEmpty())
                setStatus(ui->labelStatus_conf, invalid, tr("Inconsistent with new password!"));
            else
                setStatus(ui->labelStatus_conf, QString(), QString());
        } else {
            setStatus(ui->labelStatus_new, invalid, tr("Password cannot be empty!"));
        }
    } else if (!newText.isEmpty()) {
        setStatus(ui->labelStatus_conf, invalid, tr("Inconsistent with new password!"));
    } else if (ui->lineEdit_Newpassword->property(kEntered).toBool()) {
        setStatus(ui->labelStatus_conf, invalid, tr("Password cannot be empty!"));
    } else {
        setStatus(ui->labelStatus_conf, QString(), QString());
    }
}

void GuideMainWindow::on_btnChangedOK_clicked()
{
    const QString newText = ui->lineEdit_Newpassword->text();
    const QString valid = QStringLiteral("validity");
    const bool allowed = ui->labelStatus_old->property(kStatus).toString() == valid
                         && ui->labelStatus_new->property(kStatus).toString() == valid
                         && ui->labelStatus_conf->property(kStatus).toString() == valid;
    if (!allowed) {
        ui->label_changeTip->setText(tr("There are incorrect inputs!"));
        return;
    }
    const QString previousHash = appSettings().passwordHash;
    setPassword(newText);
    const bool written = saveAppSettings();
    // Read back from the file after the write has settled, so the tip tells what the file holds.
    QThread::msleep(200);
    loadAppSettings();
    // A password that never reached the file is no change: the one in force stays.
    if (!written)
        appSettings().passwordHash = previousHash;
    ui->label_changeTip->setText(written && checkPassword(newText) ? tr("Successfully modified.")
                                                                   : tr("Modification failed. Please try again later."));
}

void GuideMainWindow::on_btnReturnPasswordPage_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
    for (QLineEdit *edit : changeEdits()) {
        edit->removeEventFilter(this);
        edit->clear();
    }
    for (QLabel *label : {ui->labelStatus_old, ui->labelStatus_new, ui->labelStatus_conf})
        setStatus(label, QString(), QString());
    ui->label_changeTip->clear();
}
