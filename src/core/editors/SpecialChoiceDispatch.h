#pragma once

#include "core/catalogue/PropertyFacts.h"
#include "core/editors/CurrentValue.h"

#include <QString>

#include <optional>

// Which editor a special choice (a choice containing "...") opens.
enum class ValueEditor {
    None,
    Number,
    AdvancedColor,
    StandardColor,
    FontFamily,
    Url,
    ImageUrl,
    Border,
    TextInput,
    Filter,
    EditValueText, // the property line is edited as plain text
};

enum class ColorDialogKind { Standard, Advanced };

// The picker path: a choice double-clicked in the value list for property `name`.
ValueEditor pickerEditorFor(const QString &choice, const QString &name, ColorDialogKind colorDialog);
// Whether the picker path first selects the property's line, so the editor can read its value.
bool pickerSelectsCurrentProperty(ValueEditor editor);

// The entry path: the special choice governing an edited property line.
ValueEditor lineEditorFor(const QString &choice, const QString &name);

// What the entry path opens for a property line.
struct LineEditorChoice
{
    // Lower case, but a custom property's as written: its case is part of its name.
    QString name;
    // The special choice of the line's catalogue entry, or empty: the line is edited as text.
    QString choice;
    QString marker; // " !important" or empty
    bool operator==(const LineEditorChoice &o) const
    {
        return name == o.name && choice == o.choice && marker == o.marker;
    }
};

// The catalogue decides for the properties it knows (the first special choice, or the
// last, or "Advanced Filter..." while the value list shows it selected); a custom property
// whose value is a colour ("--brand: #0d6efd") is edited as a colour.
LineEditorChoice lineEditorChoice(const QString &line, const QString &selectedChoice);

enum class EditPath { Picker, Line };

// What an editor starts from, taken from the current line (empty when there is none).
QString fontPreset(const QString &line);
QString urlPreset(const QString &line);
QString borderPreset(const QString &line, const QString &name);
QString filterPreset(const QString &line, EditPath path);

// What the picker path writes: the value goes to the first line with this prefix.
struct PropertyAssignment
{
    QString prefix;
    QString value;
    bool operator==(const PropertyAssignment &o) const { return prefix == o.prefix && value == o.value; }
};

// Composes the written value from an editor's result; nothing when the result writes nothing.
std::optional<PropertyAssignment> pickerAssignment(ValueEditor editor, const QString &name,
                                                   const QString &result);
// Composes the replacement line; nothing when the result writes nothing.
std::optional<QString> lineReplacement(ValueEditor editor, const QString &name, const QString &result,
                                       const QString &marker);

