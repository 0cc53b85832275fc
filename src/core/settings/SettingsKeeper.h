#pragma once

#include "core/settings/SettingsStore.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class QSettings;

// Keeps the store in step with the settings of this process while it runs, so that a
// crash loses nothing the user chose: whatever differs from what was last stored is
// written through the merge that keeps another instance's changes (writeChangedSettings).
// Groups of their own (the recent files, the preview pages) are written whole when their
// owner says they changed. Nothing is written unless the settings were read completely.
class SettingsKeeper : public QObject
{
    Q_OBJECT
public:
    using StoreOpener = std::function<std::unique_ptr<QSettings>()>;
    using GroupWriter = std::function<void(QSettings &)>;

    // openStore: where the settings live; none, the program's store (openSettingsStore).
    explicit SettingsKeeper(Settings &settings, StoreOpener openStore = nullptr, QObject *parent = nullptr);

    // Replaces the settings by defaults and what the store holds; they are what the first
    // store compares with. Returns readSettings' error, empty when all was read.
    QString load(const Settings &defaults);

    // Brings the settings in step with what they stand for (a window's placement) before
    // each comparison.
    void setCapture(std::function<void(Settings &)> capture) { m_capture = std::move(capture); }
    // A group stored whole by writer: when groupChanged names it, and at exit.
    void addGroup(const QString &name, GroupWriter writer);
    void groupChanged(const QString &name);

    // Stores now what changed since the last store; returns whether anything was written.
    bool store();
    // Stores a moment later, so that a window dragged across the screen is written once.
    void storeSoon();
    // Stores every group and what changed, and nothing after that.
    bool storeAtExit();

    // The pause of storeSoon, in milliseconds.
    static constexpr int Delay = 500;

private:
    bool write(bool everyGroup);

    Settings &m_settings;
    StoreOpener m_openStore;
    Settings m_stored; // what the store holds of this process, as far as it knows
    std::function<void(Settings &)> m_capture;
    QList<std::pair<QString, GroupWriter>> m_groups;
    QStringList m_changedGroups;
    QTimer m_delay;
    bool m_finished = false;
};
