#pragma once

#include <QObject>

#include <memory>

class ColorChooser;
class OptionsController;
class PropertyController;
class QPoint;
class ResolvedValues;
class StyleDocument;
class TCSSWin;
class ValueEditorDispatcher;
class ValuePaths;

// The two roads by which a value reaches the current rule: a choice double-clicked in the
// value picker, and a property line opened in its own editor (double click, Enter, the Edit
// menu or the property list's context menu); and the editors' shared colour chooser.
class EditingController : public QObject
{
    Q_OBJECT
public:
    EditingController(TCSSWin &window, StyleDocument &document, OptionsController &options,
                      PropertyController &properties);
    ~EditingController() override;

    ColorChooser *colorChooser() const { return m_colors.get(); }
    // What var() stands for, to open an editor on (the palette's resolved values).
    void setResolvedValues(ResolvedValues *resolved) { m_resolved = resolved; }

public slots:
    void BoxDblClick();
    void LB2DblClick();
    void LB3DblClick();
    // The Edit menu opens: its importance item shows the selected line's state.
    void Edit1Click();

private:
    void showPropertyPopup(const QPoint &pos);

    TCSSWin &m_window;
    StyleDocument &m_document;
    std::unique_ptr<ColorChooser> m_colors;
    std::unique_ptr<ValueEditorDispatcher> m_dispatcher;
    ValuePaths *m_paths;
    ResolvedValues *m_resolved = nullptr;
};
