/*
 * Lets the user pick a colour in one of two dialogs and converts between QColor and the packed
 * numbers the editors use. A caller passes a dialog kind to choose, usually from configuredKind,
 * and gets a colour or nothing. The advanced branch uses a runner if one is set, otherwise a
 * TColorForm; the standard branch keeps its last colour in m_lastStandard.
 */
#include "app/editors/ColorChooser.h"

#include "core/editors/EditorColor.h"

#include "app/color/TColorForm.h"
#include "core/settings/SettingsStore.h"

#include <QColorDialog>

QColor toQColor(quint32 color)
{
    return QColor(EditorColor::red(color), EditorColor::green(color), EditorColor::blue(color));
}

// The alpha is not packed, so callers that need it must carry it beside the number.
quint32 fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return EditorColor::pack(rgb.red(), rgb.green(), rgb.blue());
}

// Constructor and destructor are defined here because m_ownForm can only delete a TColorForm where
// the full type is known.
ColorChooser::ColorChooser() = default;
ColorChooser::~ColorChooser() = default;

void ColorChooser::setAdvancedSetting(std::function<bool()> advancedColorDialog)
{
    m_advancedSetting = std::move(advancedColorDialog);
}

void ColorChooser::setAdvancedRunner(AdvancedRunner runner)
{
    m_advancedRunner = std::move(runner);
}

ColorDialogKind ColorChooser::configuredKind() const
{
    const bool advanced = m_advancedSetting ? m_advancedSetting() : Settings().AdvancedColorDialog;
    return advanced ? ColorDialogKind::Advanced : ColorDialogKind::Standard;
}

// The request keeps its defaults, opaque and without alpha controls, and the alpha of the answer
// is dropped.
std::optional<quint32> ColorChooser::choose(QWidget *parent, std::optional<quint32> preset,
                                            ColorDialogKind kind)
{
    ColorRequest request;
    request.preset = preset;
    const std::optional<ColorChoice> chosen = choose(parent, request, kind);
    if (!chosen)
        return std::nullopt;
    return chosen->rgb;
}

std::optional<ColorChoice> ColorChooser::choose(QWidget *parent, const ColorRequest &request,
                                                ColorDialogKind kind, ColorChoice *shown)
{
    if (kind == ColorDialogKind::Advanced) {
        if (m_advancedRunner) {
            // What a runner displays is not known here, so the request itself is reported, with
            // white standing in for a missing preset.
            if (shown)
                *shown = {request.preset.value_or(0xFFFFFF), request.alpha};
            return m_advancedRunner(parent, request);
        }
        // The form from instance() is preferred. An own form is made once and then kept, so it
        // still holds its colour at the next call.
        TColorForm *form = TColorForm::instance();
        if (!form) {
            if (!m_ownForm)
                m_ownForm = std::make_unique<TColorForm>();
            form = m_ownForm.get();
        }
        // Without a preset the form keeps its colour, but alpha and contrast are set afresh for
        // every request.
        if (request.preset)
            form->SelectColor(*request.preset);
        form->setAlpha(request.alpha, request.showAlpha);
        form->setContrastAgainst(request.against, request.editsBackground);
        // Web-safe mode may have rounded the preset: that is what the user saw.
        if (shown)
            *shown = {form->SelectedColor(), form->alpha()};
        if (!form->RunColorDialog())
            return std::nullopt;
        return ColorChoice{form->SelectedColor(), form->alpha()};
    }
    // Without a preset the last colour and its alpha stand. A preset is stored before the dialog
    // runs, so it remains the last colour even after Cancel.
    if (request.preset)
        m_lastStandard = {*request.preset, request.alpha};
    if (shown)
        *shown = m_lastStandard;
    const std::optional<ColorChoice> chosen =
        standardDialog(parent, m_lastStandard, request.showAlpha || request.alpha < 1.0);
    if (chosen)
        m_lastStandard = *chosen;
    return chosen;
}

std::optional<quint32> ColorChooser::standardDialog(QWidget *parent, quint32 preset)
{
    const std::optional<ColorChoice> chosen = standardDialog(parent, ColorChoice{preset, 1.0}, false);
    if (!chosen)
        return std::nullopt;
    return chosen->rgb;
}

std::optional<ColorChoice> ColorChooser::standardDialog(QWidget *parent, const ColorChoice &preset, bool showAlpha)
{
    QColor start = toQColor(preset.rgb);
    start.setAlphaF(float(preset.alpha));
    QColorDialog dialog(parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, false);
    // Set before the colour, or the dialog drops the colour's alpha.
    dialog.setOption(QColorDialog::ShowAlphaChannel, showAlpha);
    dialog.setCurrentColor(start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = dialog.selectedColor();
    // An 8-bit alpha that did not move keeps the value's own figure.
    const double alpha = chosen.alpha() == start.alpha() ? preset.alpha : chosen.alphaF();
    // A preset alpha of 0.333 left alone reads 85 on both sides and comes back as 0.333, not as 85
    // / 255. Without alpha controls the preset's alpha is returned whatever the dialog reports.
    return ColorChoice{fromQColor(chosen), showAlpha ? alpha : preset.alpha};
}
