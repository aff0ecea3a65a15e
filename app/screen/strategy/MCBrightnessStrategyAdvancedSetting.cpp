/*
 * Shows three spin boxes for the brightness variation, time variation and default brightness, and
 * leaves the values themselves to a manager object that sets, saves, restores and packs them. The
 * widgets are built first, then the manager is given this dialog and its starting values. Saved
 * values are the point a rejected dialog goes back to, so a caller saves just before showing it.
 */
#include "MCBrightnessStrategyAdvancedSetting.h"

#include "StrategyDialogKit.h"
#include "MCStrategyAdvancedSettingMgr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

MCBrightnessStrategyAdvancedSetting::MCBrightnessStrategyAdvancedSetting(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    setupUi();
    m_mgr = new MCStrategyAdvancedSettingMgr(this);
    m_mgr->setValues(10, 1, 50);
    // Saved at once, so that a rejection has starting values to go back to even before
    // saveCurrentValues() was ever called.
    m_mgr->saveValues();
    // Accepting emits accepted() and not rejected(), so the Save button leaves the shown values in
    // place.
    connect(this, &QDialog::rejected, this, [this] { m_mgr->restoreValues(); });
}

MCBrightnessStrategyAdvancedSetting::~MCBrightnessStrategyAdvancedSetting()
{
    // This body runs before the base class destroys the child widgets, so the manager goes while
    // the spin boxes still exist.
    delete m_mgr;
}

void MCBrightnessStrategyAdvancedSetting::setupUi()
{
    setObjectName(QStringLiteral("MCBrightnessStrategyAdvancedSetting"));
    resize(415, 189);
    setMinimumHeight(112);
    setWindowTitle(tr("Advanced Setting"));

    QVBoxLayout *top = StrategyDialogKit::topLayout(this, m_titleBar);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(14, 0, 14, 0);
    struct Row
    {
        const char *label;
        QString text;
        const char *spin;
        int minimum;
        int maximum;
        const char *unitName;
        const char *unit;
    };
    // The time variation travels in 16 bits, so its box stops at the largest value the card can hold.
    const Row rows[] = {
        {"labelBrightnessVarRange", tr("Brightness Variation Range"), "spinBoxBrightnessVarRange", 1, 100, "label_2", "%"},
        {"labelTimeVarRange", tr("Time Variation Range"), "spinBoxTimeVarRange", 1, 65535, "label_4", "s"},
        {"labelDefaultBrightness", tr("Default Brightness"), "spinBoxDefaultBrightness", 0, 100, "label_7", "%"},
    };
    int line = 0;
    for (const Row &row : rows) {
        auto *label = new QLabel(row.text, this);
        label->setObjectName(QLatin1String(row.label));
        label->setMinimumHeight(40);
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(row.spin));
        spin->setRange(row.minimum, row.maximum);
        auto *unit = new QLabel(QLatin1String(row.unit), this);
        unit->setObjectName(QLatin1String(row.unitName));
        grid->addWidget(label, line, 0);
        grid->addWidget(spin, line, 1);
        grid->addWidget(unit, line, 2);
        ++line;
    }
    top->addLayout(grid);

    auto *buttonFrame = new QFrame(this);
    buttonFrame->setObjectName(QStringLiteral("horizontalFrame"));
    auto *buttons = new QHBoxLayout(buttonFrame);
    buttons->addStretch();
    auto *save = new QPushButton(tr("Save"), buttonFrame);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setMinimumWidth(150);
    buttons->addWidget(save);
    top->addWidget(buttonFrame);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
}

// An empty result makes the "Implement" run skip every row, as no full record can be built.
QByteArray MCBrightnessStrategyAdvancedSetting::advancedData() const
{
    return m_mgr->toByteArray();
}

void MCBrightnessStrategyAdvancedSetting::saveCurrentValues()
{
    m_mgr->saveValues();
}
