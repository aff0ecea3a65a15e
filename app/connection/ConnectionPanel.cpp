/*
 * Turns a page's numbered push buttons into groups whose ids count from 0, and keeps the checked
 * button and the diagram scene on the same port or sub-port. The group built first is what the
 * later calls work on, and its ids are the numbers handed to the scene. The product combo is
 * separate: it is filled with sizes that are read back from the current entry.
 */
#include "ConnectionPanel.h"

#include "ProjectClient/DataManager.h"

#include "ConnectionDiagramScene.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QPushButton>
#include <QWidget>

namespace ConnectionPanel {

// Names count from 1 and ids from 0; stopping at the first missing name keeps the ids free of
// gaps, which fit relies on.
QButtonGroup *makeGroup(QWidget *page, const QString &pattern, int count)
{
    auto *group = new QButtonGroup(page);
    for (int n = 1; n <= count; ++n) {
        auto *button = page->findChild<QPushButton *>(pattern.arg(n));
        if (!button)
            break;
        group->addButton(button, n - 1);
        button->setCheckable(true);
    }
    return group;
}

void checkFirst(QButtonGroup *group, ConnectionDiagramScene *scene, Operate operate)
{
    QAbstractButton *first = group->button(0);
    if (!first)
        return;
    first->setChecked(true);
    if (first->isCheckable() && scene)
        (scene->*operate)(group->checkedId());
}

bool fit(QButtonGroup *group, int count, ConnectionDiagramScene *scene, Operate operate,
         const std::function<bool()> &stillWanted)
{
    const int buttons = group->buttons().size();
    for (int id = 0; id < buttons; ++id) {
        // Handling events can make this fit obsolete, so the answer is asked for again before the
        // next button is touched; on false, the remaining buttons stay as they were.
        if (stillWanted) {
            QCoreApplication::processEvents();
            if (!stillWanted())
                return false;
        }
        QAbstractButton *button = group->button(id);
        if (!button)
            continue;
        if (id < count) {
            button->show();
            continue;
        }
        // The selection moves to the first button before this one disappears, so the scene doesn't
        // stay on a hidden port.
        if (button->isChecked())
            checkFirst(group, scene, operate);
        button->hide();
    }
    return true;
}

void follow(int portByte, QButtonGroup *ports, QButtonGroup *subPorts, ConnectionDiagramScene *scene)
{
    if (!ports || !scene)
        return;
    // The low five bits hold the port, the upper three the sub-port: 0x43 gives port 3, sub-port
    // 2.
    const int port = portByte & 0x1f;
    const int subPort = (portByte >> 5) & 7;
    if (QAbstractButton *button = ports->button(port)) {
        button->setChecked(true);
        scene->setOperatPort(port);
    }
    if (QAbstractButton *button = subPorts ? subPorts->button(subPort) : nullptr) {
        button->setChecked(true);
        scene->SetOperatSubport(subPort);
    }
}

void fillProducts(QComboBox *combo)
{
    const QMap<QString, QPair<int, int>> &products = DataManager::instance()->products();
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        combo->addItem(QIcon(), it.key(), QVariant::fromValue(it.value()));
}

QPair<int, int> productSize(const QComboBox *combo)
{
    // With nothing selected the data is invalid, and the size comes out as 0, 0.
    const QVariant data = combo->currentData(Qt::UserRole);
    if (data.canConvert<QPair<int, int>>())
        return data.value<QPair<int, int>>();
    return {0, 0};
}

} // namespace ConnectionPanel
