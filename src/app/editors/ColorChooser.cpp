#include "editors/ColorChooser.h"

#include "editors/EditorColor.h"

#include "color/TColorForm.h"
#include "settings/SettingsStore.h"

#include <QColorDialog>

QColor toQColor(quint32 color)
{
    return QColor(EditorColor::red(color), EditorColor::green(color), EditorColor::blue(color));
}

quint32 fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return EditorColor::pack(rgb.red(), rgb.green(), rgb.blue());
}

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
    const bool advanced = m_advancedSetting ? m_advancedSetting() : appSettings().AdvancedColorDialog;
    return advanced ? ColorDialogKind::Advanced : ColorDialogKind::Standard;
}

std::optional<quint32> ColorChooser::choose(QWidget *parent, std::optional<quint32> preset,
                                            ColorDialogKind kind)
{
    if (kind == ColorDialogKind::Advanced) {
        if (m_advancedRunner)
            return m_advancedRunner(parent, preset);
        TColorForm *form = TColorForm::instance();
        if (!form) {
            if (!m_ownForm)
                m_ownForm = std::make_unique<TColorForm>();
            form = m_ownForm.get();
        }
        if (preset)
            form->SelectColor(*preset);
        if (!form->RunColorDialog())
            return std::nullopt;
        return form->SelectedColor();
    }
    if (preset)
        m_lastStandardColor = *preset;
    const std::optional<quint32> chosen = standardDialog(parent, m_lastStandardColor);
    if (chosen)
        m_lastStandardColor = *chosen;
    return chosen;
}

std::optional<quint32> ColorChooser::standardDialog(QWidget *parent, quint32 preset)
{
    QColorDialog dialog(toQColor(preset), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}
