#pragma once

#include <QObject>

class QWidget;
class StyleDocument;
struct SelectorRule;

// The import command after the file was chosen and read: the dialog offers the file's
// rules and the checked ones are merged into the document.
class ImportStyleRulesAction : public QObject
{
    Q_OBJECT
public:
    ImportStyleRulesAction(StyleDocument *document, QWidget *window);

    // Offers the importable rules; returns true when rules were imported. Nothing to
    // offer or a cancelled dialog end the command silently.
    bool importRules(const QList<SelectorRule> &offered);

signals:
    void helpRequested(const QString &topic);

private:
    StyleDocument *m_document;
    QWidget *m_window;
};
