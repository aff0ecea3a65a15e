// Combo boxes and spin boxes of every program that links this library keep their value under the
// mouse wheel: a page scrolled with the wheel must never change a device setting by accident.
// The rule is an application-wide event filter, installed as soon as the application object
// exists, so it also covers the plain Qt boxes that pages and dialogs create.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

namespace {

class WheelRule : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        if (!qobject_cast<QComboBox *>(watched) && !qobject_cast<QAbstractSpinBox *>(watched))
            return false;
        // Accepted and consumed: the box keeps its value and the turn does not travel on to the
        // parent either.
        event->accept();
        return true;
    }
};

void installWheelRule()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app)
        app->installEventFilter(new WheelRule(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWheelRule)
