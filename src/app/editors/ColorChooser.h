#pragma once

#include "editors/SpecialChoiceDispatch.h"

#include <QColor>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TColorForm;

QColor toQColor(quint32 color);
quint32 fromQColor(const QColor &color);

// Chooses colours for the value editors in the standard or the advanced colour dialog.
// One object serves the whole window, so the standard dialog opens with the colour
// it last held when the caller gives none.
class ColorChooser
{
public:
    // Replaces the advanced dialog, which is otherwise the one made at start-up.
    // Shows it preset with a colour (or as it was left); nothing on Cancel.
    using AdvancedRunner = std::function<std::optional<quint32>(QWidget *parent, std::optional<quint32> preset)>;

    ColorChooser();
    ~ColorChooser();
    ColorChooser(const ColorChooser &) = delete;
    ColorChooser &operator=(const ColorChooser &) = delete;

    // Which dialog the setting asks for, read afresh at every use; the process's
    // settings unless another reader is given.
    void setAdvancedSetting(std::function<bool()> advancedColorDialog);
    void setAdvancedRunner(AdvancedRunner runner);
    ColorDialogKind configuredKind() const;

    std::optional<quint32> choose(QWidget *parent, std::optional<quint32> preset, ColorDialogKind kind);

    // The standard dialog, fully expanded, any colour allowed.
    static std::optional<quint32> standardDialog(QWidget *parent, quint32 preset);

private:
    std::function<bool()> m_advancedSetting;
    AdvancedRunner m_advancedRunner;
    quint32 m_lastStandardColor = 0xFFFFFF;
    // Made only when no advanced dialog was made at start-up.
    std::unique_ptr<TColorForm> m_ownForm;
};
