/*
 * Loads settings from a store and writes them back, gathering changes behind a single-shot timer.
 * load() sets the baseline m_stored; store() and storeAtExit() go through write(), which compares
 * m_settings with that baseline and runs the registered group writers. After storeAtExit() later
 * requests to store do nothing.
 */
#include "core/settings/SettingsKeeper.h"

#include <QSettings>

SettingsKeeper::SettingsKeeper(Settings &settings, StoreOpener openStore, QObject *parent)
    : QObject(parent), m_settings(settings), m_openStore(std::move(openStore))
{
    if (!m_openStore) {
        m_openStore = [] {
            return std::make_unique<QSettings>(QLatin1String(SettingsOrganization),
                                               QLatin1String(SettingsApplication));
        };
    }
    m_delay.setSingleShot(true);
    m_delay.setInterval(Delay);
    connect(&m_delay, &QTimer::timeout, this, &SettingsKeeper::store);
}

QString SettingsKeeper::load(const Settings &defaults)
{
    m_settings = defaults;
    const std::unique_ptr<QSettings> store = m_openStore();
    const QString error = readSettings(*store, m_settings);
    m_stored = m_settings;
    return error;
}

void SettingsKeeper::addGroup(const QString &name, GroupWriter writer)
{
    m_groups.append({name, std::move(writer)});
}

void SettingsKeeper::groupChanged(const QString &name)
{
    if (!m_changedGroups.contains(name))
        m_changedGroups.append(name);
    storeSoon();
}

void SettingsKeeper::storeSoon()
{
    // Starting a running timer restarts it, so a burst of changes ends in one write, Delay after
    // the last of them.
    if (!m_finished)
        m_delay.start();
}

bool SettingsKeeper::store()
{
    return !m_finished && write(false);
}

bool SettingsKeeper::storeAtExit()
{
    if (m_finished)
        return false;
    // Set before writing, so a storeSoon() or store() call made during the final write has no
    // effect.
    m_finished = true;
    m_delay.stop();
    return write(true);
}

bool SettingsKeeper::write(bool everyGroup)
{
    m_delay.stop();
    // Without this test, settings that were not loaded could overwrite the stored ones.
    if (!m_settings.SettingsLoaded)
        return false;
    // Runs before the comparison so that what it puts into m_settings counts as a change.
    if (m_capture)
        m_capture(m_settings);
    const bool changed = !storesSame(m_settings, m_stored);
    if (!changed && !everyGroup && m_changedGroups.isEmpty())
        return false;
    const std::unique_ptr<QSettings> store = m_openStore();
    for (const auto &[name, writer] : std::as_const(m_groups)) {
        if (everyGroup || m_changedGroups.contains(name))
            writer(*store);
    }
    m_changedGroups.clear();
    if (changed || everyGroup)
        writeChangedSettings(*store, m_settings, m_stored);
    store->sync();
    m_stored = m_settings;
    return true;
}
