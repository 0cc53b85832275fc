#pragma once

#include <QObject>

class ImportStyleRulesAction;
class OptionsController;
class StyleDocument;
class TCSSWin;

// Import Style Rules: choosing a style sheet, offering its rules and merging the checked ones.
class ImportController : public QObject
{
    Q_OBJECT
public:
    ImportController(TCSSWin &window, StyleDocument &document, OptionsController &options);

    // The import after its file was chosen: offers the file's rules and merges the checked
    // ones; false when the file could not be read, offered nothing or was not imported.
    bool ImportStyleRulesFrom(const QString &fileName);

signals:
    // Before the file is chosen (the validation report closes).
    void aboutToImport();

public slots:
    void ImportStyleRules1Click();

private:
    TCSSWin &m_window;
    OptionsController &m_options;
    ImportStyleRulesAction *m_action;
};
