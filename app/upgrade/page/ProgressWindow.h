#pragma once

#include <IService.h>

#include <QList>
#include <QPointer>
#include <QProgressBar>

class UpgradeProgressEntity;

// Observer of the bus devices' upgrade progress: each record moves the page's bus progress bar
// ("progressBar3rd") and the upgrade bar of the record's program in the upgrade dialog. Called on
// the delivering thread; it changes the bars only through queued calls. Never shown.
class ProgressWindow : public IService, public QProgressBar
{
public:
    explicit ProgressWindow(const QList<QProgressBar *> &bars);

    void update(void *variantData) override;
    int serviceType() override { return m_serviceType; }
    void reset() override {}
    bool hasCallback(unsigned int key) override { return m_callables.count(key) > 0; }
    bool hasKey(std::string key) override { return m_numbers.count(key) > 0; }

    // The bar object name that follows a program; empty for a program without a row.
    static QString rowBarFor(const std::string &programName);

private:
    int m_serviceType = 0;
    QList<QPointer<QProgressBar>> m_bars;
    UpgradeProgressEntity *m_record = nullptr;
};
