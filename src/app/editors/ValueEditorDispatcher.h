#pragma once

#include "core/editors/SpecialChoiceDispatch.h"

#include <QString>

#include <functional>
#include <optional>

class ColorChooser;
class QWidget;

// Runs the editor of a special choice and composes the value it gives. The main
// window owns one, wires the readers below to its settings and document, and
// writes what comes back through the document API.
class ValueEditorDispatcher
{
public:
    // Readers left empty fall back to the settings' defaults, or to nothing.
    struct Environment
    {
        std::function<bool()> rgbColorNotation;
        // Whether a changed colour keeps the notation of the value it replaces.
        std::function<bool()> keepColorNotation;
        // The font size one em stands for when the number dialog converts, and where the
        // dialog keeps the one the user set.
        std::function<int()> baseFontSize;
        std::function<void(int)> keepBaseFontSize;
        std::function<QString()> documentFileName;
        // Runs SelectCurrentProperty and gives the property line selected afterwards.
        std::function<std::optional<QString>()> selectCurrentProperty;
        // The property line selected now, as it is.
        std::function<std::optional<QString>()> selectedLine;
        // Whether the desktop shows its themed look, which the filter pages follow.
        std::function<bool()> visualThemeActive;
        // The colour a property's colour is read against for contrast: the rule's
        // background for a text colour and the other way round; nothing when none.
        std::function<std::optional<quint32>(const QString &name)> contrastAgainst;
        // What the var() of a property line most likely stand for, to open an editor on.
        std::function<std::optional<QString>(const QString &line)> resolveLine;
    };

    enum class LineOutcome { Unchanged, Replaced, EditAsText };
    struct LineEdit
    {
        LineOutcome outcome = LineOutcome::Unchanged;
        QString line;
    };

    ValueEditorDispatcher(QWidget *parent, ColorChooser *colors, Environment environment);

    // The picker path: the value to write with SetPropertyValue, or nothing (also when
    // the editor closed with OK on the current value unchanged).
    std::optional<PropertyAssignment> DispatchPickerChoice(const QString &choice, const QString &propertyName);

    // The entry path: the line that replaces `line`, or EditAsText for the plain text editor.
    LineEdit DispatchLineEditor(const QString &choice, const QString &line, const QString &name,
                                const QString &marker);

    // The text input box "Property Value"; nothing on Cancel.
    static std::optional<QString> askPropertyValue(QWidget *parent);

private:
    ColorNotationRule colorNotation() const;
    // Each gives nothing on Cancel, and nothing when a current line was given and the
    // editor closed on it unchanged: what it could not read is never rewritten.
    std::optional<QString> run(ValueEditor editor, const std::optional<QString> &line, const QString &name,
                               EditPath path);
    std::optional<QString> runNumber(const std::optional<QString> &line, const QString &name);
    std::optional<QString> runColor(const std::optional<QString> &line, const QString &name);
    std::optional<QString> runFont(const std::optional<QString> &line);
    std::optional<QString> runUrl(const std::optional<QString> &line, ValueEditor editor);
    std::optional<QString> runBorder(const QString &name, const std::optional<QString> &line);
    std::optional<QString> runFilter(const std::optional<QString> &line, EditPath path);

    QWidget *m_parent;
    ColorChooser *m_colors;
    Environment m_environment;
};
