#pragma once

#include <QObject>

class QAction;
class QWidget;
class StyleDocument;

// New, Rename and Delete Selector and the selector context menu, for the main window.
class SelectorActions : public QObject
{
    Q_OBJECT
public:
    SelectorActions(StyleDocument *document, QWidget *window);

    void NewSelector1Click();
    void RenameSelector1Click();
    void DeleteSelector1Click();
    // Rename and Delete need a selected selector.
    void PopupMenu1Popup(QAction *newSelector, QAction *renameSelector, QAction *deleteSelector) const;

signals:
    void helpRequested(const QString &topic);

private:
    StyleDocument *m_document;
    QWidget *m_window;
};
