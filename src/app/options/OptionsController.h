#pragma once

#include "app/app/WindowSettings.h"
#include "core/settings/EditorOptions.h"
#include "core/settings/SettingsStore.h"

#include <QObject>

#include <functional>

class SettingsKeeper;
class QWidget;

// The owner of the program's one Settings value: reads it at start, keeps the store in
// step while the program runs, runs the Options dialog over it, and hands each part of the
// window what it needs as a value (options()).
class OptionsController : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(bool xpLook)> applySkin;
        std::function<void()> clearHistories;
        // Before the dialog opens (the validation report closes).
        std::function<void()> beforeDialog;
    };

    OptionsController(QWidget *window, const Hooks &hooks);

    // The settings as they are now. Changed in place by the options dialog and the
    // window's placement; what reads them takes options() at the moment of use.
    const Settings &settings() const { return m_settings; }
    Settings &settings() { return m_settings; }
    EditorOptions options() const { return editorOptions(m_settings); }
    SettingsKeeper &keeper() const { return *m_keeper; }

    // Replaces the defaults by what is stored and places the window as they say; the
    // store follows the settings from then on. Returns why something could not be read.
    QString load(const WindowSettings::Parts &window);

    // The open and save dialogs' folder (the setting DialogPath).
    QString openDialogFolder() const { return m_settings.DialogPath; }
    void setOpenDialogFolder(const QString &folder);
    // Switches the styled look of menus and tool strip (the setting XPSkin).
    void setXPSkin(bool on);

public slots:
    void Options1Click();

private:
    QWidget *m_window;
    Hooks m_hooks;
    Settings m_settings;
    SettingsKeeper *m_keeper;
};
