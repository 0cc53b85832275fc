#pragma once

#include "core/editors/BorderValue.h"
#include "app/editors/EditorDialog.h"

class ColorChooser;
class NumberSpinBox;
class QComboBox;
class QRadioButton;
class SwatchButton;

// The border value dialog: width, style and colour of a border shorthand.
class TBorderDlg : public EditorDialog
{
    Q_OBJECT

public:
    explicit TBorderDlg(QWidget *parent = nullptr, ColorChooser *colors = nullptr);

    // True when closed with OK; the composed value is then in value(). `resolved` is the
    // value with its var() resolved, when known: the fields show what they stand for.
    bool Execute(const QString &propertyName, const QString &currentValue,
                 const std::optional<QString> &resolved = std::nullopt);
    QString value() const { return m_value; }
    // Whether a changed colour keeps the notation of the value's colour (the default).
    void setColorNotationUse(ColorNotationUse use) { m_notationUse = use; }
    // After OK: whether any field differs from what the value read as.
    bool changed() const { return borderValueChanged(m_read.shown, fields()); }

    void preset(const QString &propertyName, const QString &currentValue,
                const std::optional<QString> &resolved = std::nullopt);
    // A part shown empty (a preset list or style with no entry, a cleared number field,
    // a swatch with no colour) is not set.
    BorderValue fields() const;

    // Designer names and their roles:
    //   rb1   m_presetWidthOption
    //   rb2   m_exactWidthOption
    //   Spin  m_exactWidthField
    QRadioButton *m_presetWidthOption = nullptr;
    QComboBox *cbPreset = nullptr;
    QRadioButton *m_exactWidthOption = nullptr;
    NumberSpinBox *m_exactWidthField = nullptr;
    QComboBox *cbType = nullptr;
    QComboBox *cbStyle = nullptr;
    SwatchButton *Col = nullptr;

public slots:
    void done(int result) override;

private:
    void focusMoved(QWidget *now);
    std::optional<quint32> ColBeforeDialog(QWidget *parent, quint32 current);

    ColorChooser *m_colors;
    QString m_value;
    BorderReading m_read;
    ColorNotationUse m_notationUse = ColorNotationUse::KeepEach;
};
