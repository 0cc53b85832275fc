#include "editors/ColorChooser.h"

#include "editors/EditorColor.h"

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
    return m_advancedSetting && m_advancedSetting() ? ColorDialogKind::Advanced : ColorDialogKind::Standard;
}

std::optional<quint32> ColorChooser::choose(QWidget *parent, std::optional<quint32> preset,
                                            ColorDialogKind kind)
{
    if (kind == ColorDialogKind::Advanced) {
        if (m_advancedRunner)
            return m_advancedRunner(parent, preset);
        // Without the advanced dialog, the standard one stands in and keeps its own memory.
        if (preset)
            m_lastAdvancedColor = *preset;
        const std::optional<quint32> chosen = standardDialog(parent, m_lastAdvancedColor);
        if (chosen)
            m_lastAdvancedColor = *chosen;
        return chosen;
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
