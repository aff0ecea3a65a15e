// Small styled controls: spin-box delegate, slider binding, property buttons, error bar, menu.

#include "cuswidget/BindingSliderAndSpinBox.h"
#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/QSSPropertyBtn.h"
#include "cuswidget/RoundedMenu.h"
#include "cuswidget/SCListItemFrame.h"
#include "cuswidget/SpinBoxDelegate.h"
#include "cuswidget/StyledPushButtons.h"
#include "cuswidget/SwitchRadioButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

// Takes the first argument of each recorded emission as an int. Comparing the whole list checks
// the number of signals, their values and their order in one step.
QList<int> values(const QSignalSpy &spy)
{
    QList<int> list;
    for (const QList<QVariant> &arguments : spy)
        list.append(arguments.at(0).toInt());
    return list;
}

} // namespace

// Each test builds its own widgets, so the tests do not depend on each other or on their order.
class tst_SmallControls : public QObject
{
    Q_OBJECT

private slots:
    void delegateRange();
    void delegateData();
    void bindingDrag();
    void bindingTyping();
    void bindingWithoutWidgets();
    void bindingOutlivesSpinBox();
    void propertyButton();
    void buttonKinds();
    void errorBarRestyles();
    void roundedMenu();
    void plainSubclasses();
};

void tst_SmallControls::delegateRange()
{
    SpinBoxDelegate delegate;
    QCOMPARE(delegate.minimum, 0);
    QCOMPARE(delegate.maximum, 100);
    QWidget parent;
    // The editor is a child of `parent` but owned by the unique_ptr as well. That works because
    // the pointer is declared after `parent` and so deletes the editor first, which takes it off
    // the parent's list of children.
    std::unique_ptr<QWidget> before(delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));
    // The range is a pair of public members read when an editor is made, so this change reaches
    // the next editor only.
    delegate.maximum = 255;
    std::unique_ptr<QWidget> after(delegate.createEditor(&parent, QStyleOptionViewItem(), QModelIndex()));

    auto *old = qobject_cast<QSpinBox *>(before.get());
    auto *made = qobject_cast<QSpinBox *>(after.get());
    QVERIFY(old && made);
    QCOMPARE(old->maximum(), 100); // an editor keeps the range it was made with
    QCOMPARE(made->minimum(), 0);
    QCOMPARE(made->maximum(), 255);
    QVERIFY(!made->hasFrame());
    QCOMPARE(made->parentWidget(), &parent);

    QStyleOptionViewItem option;
    option.rect = QRect(3, 4, 50, 20);
    // The editor fills the cell's rectangle exactly, and an invalid index will do because only the
    // option matters here.
    delegate.updateEditorGeometry(made, option, QModelIndex());
    QCOMPARE(made->geometry(), option.rect);
}

void tst_SmallControls::delegateData()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), 42, Qt::EditRole);
    SpinBoxDelegate delegate;
    // Raised above the default of 100, or the 200 typed below would lie outside the editor's
    // range.
    delegate.maximum = 255;
    QWidget parent;
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    auto *spinBox = qobject_cast<QSpinBox *>(editor.get());
    delegate.setEditorData(spinBox, model.index(0, 0));
    QCOMPARE(spinBox->value(), 42);

    // Text still being typed is taken too.
    spinBox->setKeyboardTracking(false);
    // With keyboard tracking off, the box still reports 42 after this line. setModelData()
    // therefore has to have the text interpreted before it reads the value.
    spinBox->findChild<QLineEdit *>()->setText(QStringLiteral("200"));
    delegate.setModelData(spinBox, &model, model.index(0, 0));
    QCOMPARE(model.data(model.index(0, 0), Qt::EditRole).toInt(), 200);
    // The model has to receive a number, not the text of the line edit; toInt() above would accept
    // either.
    QCOMPARE(int(model.data(model.index(0, 0), Qt::EditRole).type()), int(QVariant::Int));
}

// Moving the handle is reported through sig_valueChanged at each position;
// sig_singleShotValueChange waits for the release and carries the final value.
void tst_SmallControls::bindingDrag()
{
    QWidget page;
    auto *slider = new QSlider(Qt::Horizontal, &page);
    auto *spinBox = new QSpinBox(&page);
    slider->setRange(0, 100);
    spinBox->setRange(0, 100);
    slider->setValue(10);
    spinBox->setValue(10);
    BindingSliderAndSpinBox binding(slider, spinBox, &page);
    QSignalSpy dragging(&binding, &BindingSliderAndSpinBox::sig_valueChanged);
    QSignalSpy settled(&binding, &BindingSliderAndSpinBox::sig_singleShotValueChange);
    QSignalSpy spinSignals(spinBox, QOverload<int>::of(&QSpinBox::valueChanged));

    // What the slider does while its handle is dragged from 10 to 13.
    slider->setSliderDown(true);
    for (const int position : {11, 12, 13})
        slider->setSliderPosition(position);
    QCOMPARE(values(dragging), (QList<int>{11, 12, 13}));
    QCOMPARE(spinBox->value(), 13);
    // The spin box follows without a signal of its own, otherwise one move would come back as a
    // second change.
    QCOMPARE(spinSignals.size(), 0);
    QCOMPARE(settled.size(), 0);
    slider->setSliderDown(false);
    QCOMPARE(values(settled), QList<int>{13});

    // A key on the slider settles at once.
    dragging.clear();
    settled.clear();
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The handle is not held down, so the step from 13 to 14 counts as final and skips the
    // dragging signal.
    QCOMPARE(values(settled), QList<int>{14});
    QCOMPARE(dragging.size(), 0);
}

// A typed entry reaches the owner once, when it is finished; steps and keys at once.
void tst_SmallControls::bindingTyping()
{
    QWidget page;
    auto *slider = new QSlider(Qt::Horizontal, &page);
    auto *spinBox = new QSpinBox(&page);
    auto *other = new QLineEdit(&page);
    slider->setRange(0, 100);
    spinBox->setRange(0, 100);
    BindingSliderAndSpinBox binding(slider, spinBox, &page);
    QSignalSpy settled(&binding, &BindingSliderAndSpinBox::sig_singleShotValueChange);
    // Key input and focus changes need a shown, active window, and focus may arrive late, hence
    // the QTRY_VERIFY waits.
    page.show();
    QApplication::setActiveWindow(&page);
    spinBox->setFocus();
    QTRY_VERIFY(spinBox->hasFocus());

    spinBox->selectAll();
    QTest::keyClicks(spinBox, QStringLiteral("40"));
    // Nothing is reported between the keys, or the owner would first be told of 4 and then of 40.
    QCOMPARE(values(settled), QList<int>{});
    QTest::keyClick(spinBox, Qt::Key_Enter);
    QCOMPARE(values(settled), QList<int>{40});
    QCOMPARE(slider->value(), 40);

    QTest::keyClick(spinBox, Qt::Key_Up);
    // The arrow key steps from 40 to 41 and needs no Enter, because a step is a complete entry.
    QCOMPARE(values(settled), (QList<int>{40, 41}));

    // Leaving the box finishes an entry too.
    spinBox->selectAll();
    QTest::keyClicks(spinBox, QStringLiteral("75"));
    // Moving the focus to the line edit is all that ends this entry; no Enter is sent.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(values(settled), (QList<int>{40, 41, 75}));
    QCOMPARE(slider->value(), 75);
}

// With one of the two widgets null the binding does nothing at all, so even the slider that does
// exist is not reported.
void tst_SmallControls::bindingWithoutWidgets()
{
    QWidget page;
    auto *slider = new QSlider(&page);
    BindingSliderAndSpinBox binding(slider, nullptr, &page);
    QSignalSpy dragging(&binding, &BindingSliderAndSpinBox::sig_valueChanged);
    QSignalSpy settled(&binding, &BindingSliderAndSpinBox::sig_singleShotValueChange);
    slider->setValue(30);
    QCOMPARE(dragging.size() + settled.size(), 0);
}

void tst_SmallControls::bindingOutlivesSpinBox()
{
    QWidget page;
    auto *slider = new QSlider(&page);
    auto *spinBox = new QSpinBox(&page);
    BindingSliderAndSpinBox binding(slider, spinBox, &page);
    QSignalSpy settled(&binding, &BindingSliderAndSpinBox::sig_singleShotValueChange);
    // Unlike a null at construction, a spin box deleted later leaves the slider working: the
    // binding must notice the loss, not touch the old pointer, and still report 30.
    delete spinBox;
    slider->setValue(30);
    QCOMPARE(values(settled), QList<int>{30});
}

void tst_SmallControls::propertyButton()
{
    QSSPropertyBtn button(QStringLiteral("Apply"));
    button.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // setProperty() returns true only for a property the class declares; for an unknown name it
    // would add a dynamic one and return false. Each property sets one direction and leaves the
    // other alone.
    QVERIFY(button.setProperty("vertSizePolicy", QVariant::fromValue(QSizePolicy::Expanding)));
    QCOMPARE(button.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(button.property("vertSizePolicy").value<QSizePolicy::Policy>(), QSizePolicy::Expanding);

    // The style sheet names the policy.
    button.setStyleSheet(QStringLiteral("QSSPropertyBtn { qproperty-horizSizePolicy: Fixed; }"));
    // A qproperty- rule is applied when the widget is polished, which normally happens on showing.
    // This button is never shown, so it is polished by hand.
    button.ensurePolished();
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The vertical policy set from code earlier survives, because the rule names the horizontal
    // one only.
    QCOMPARE(button.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
}

void tst_SmallControls::buttonKinds()
{
    const QIcon icon;
    NavigateBarFirstBtn first(icon, QStringLiteral("Screen"), nullptr);
    NavigateBarSecondBtn second(QStringLiteral("Colour"), nullptr);
    BluePushButton blue;
    QCOMPARE(first.text(), QStringLiteral("Screen"));
    QCOMPARE(second.text(), QStringLiteral("Colour"));
    QVERIFY(first.inherits("QSSPropertyBtn") && second.inherits("QSSPropertyBtn") && blue.inherits("QSSPropertyBtn"));
    // Style sheets select by this class name. A subclass without Q_OBJECT would report its base
    // class here, and rules written for it would not match.
    QCOMPARE(QByteArray(first.metaObject()->className()), QByteArray("NavigateBarFirstBtn"));
    QCOMPARE(QByteArray(second.metaObject()->className()), QByteArray("NavigateBarSecondBtn"));
    QCOMPARE(QByteArray(blue.metaObject()->className()), QByteArray("BluePushButton"));
}

// Qt does not evaluate property selectors again when a property changes, so setHasError() itself
// has to make the style apply afresh. The text colour shows whether it did.
void tst_SmallControls::errorBarRestyles()
{
    HasErrorProgressBar bar;
    QVERIFY(!bar.hasError());
    bar.setStyleSheet(QStringLiteral("HasErrorProgressBar { color: rgb(0, 0, 255); }"
                                     "HasErrorProgressBar[hasError=\"true\"] { color: rgb(255, 0, 0); }"));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(bar.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    bar.setHasError(true);
    QVERIFY(bar.property("hasError").toBool());
    QCOMPARE(bar.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // Switched back as well, since the error colour must not stick once the error is gone.
    bar.setHasError(false);
    QCOMPARE(bar.palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

void tst_SmallControls::roundedMenu()
{
    QWidget window;
    RoundedMenu menu(&window);
    QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(menu.windowFlags() & Qt::NoDropShadowWindowHint);
    // The window type shares its bits with the flags, so the extra hints must be added to the
    // popup type and not replace it.
    QCOMPARE(menu.windowType(), Qt::Popup);
    // Without a translucent background the corners outside the rounded shape would be filled in.
    QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
    // family() returns the name that was asked for, so the check holds on machines without that
    // font.
    QCOMPARE(menu.font().family(), QStringLiteral("Microsoft YaHei"));
    QCOMPARE(menu.font().pointSize(), 12);
}

// These subclasses are checked for passing their constructor arguments on to the base class and,
// for the radio button, for having a class name that style sheets can select.
void tst_SmallControls::plainSubclasses()
{
    SCListItemFrame frame(nullptr, Qt::FramelessWindowHint);
    QVERIFY(frame.windowFlags() & Qt::FramelessWindowHint);
    SwitchRadioButton radio(QStringLiteral("Night mode"), nullptr);
    QCOMPARE(radio.text(), QStringLiteral("Night mode"));
    QCOMPARE(QByteArray(radio.metaObject()->className()), QByteArray("SwitchRadioButton"));
}

QTEST_MAIN(tst_SmallControls)
#include "tst_smallcontrols.moc"
