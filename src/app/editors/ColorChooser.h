#pragma once

#include "core/editors/SpecialChoiceDispatch.h"

#include <QColor>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TColorForm;

QColor toQColor(quint32 color);
quint32 fromQColor(const QColor &color);

// A colour with its opacity, 0 to 1.
struct ColorChoice
{
    quint32 rgb = 0xFFFFFF;
    double alpha = 1.0;
    bool operator==(const ColorChoice &o) const { return rgb == o.rgb && qFuzzyCompare(alpha + 1, o.alpha + 1); }
    bool operator!=(const ColorChoice &o) const { return !(*this == o); }
};

// What a colour dialog opens with: nothing keeps the colour it last held.
struct ColorRequest
{
    std::optional<quint32> preset;
    double alpha = 1.0;
    // The alpha controls are offered only when the value has an alpha.
    bool showAlpha = false;
    // The colour the contrast is measured against, when the rule has one.
    std::optional<quint32> against;
    bool editsBackground = false;
};

// Chooses colours for the value editors in the standard or the advanced colour dialog.
// One object serves the whole window, so the standard dialog opens with the colour
// it last held when the caller gives none.
class ColorChooser
{
public:
    // Replaces the advanced dialog, which is otherwise the one made at start-up.
    // Shows it preset with a colour (or as it was left); nothing on Cancel.
    using AdvancedRunner = std::function<std::optional<ColorChoice>(QWidget *parent, const ColorRequest &request)>;

    ColorChooser();
    ~ColorChooser();
    ColorChooser(const ColorChooser &) = delete;
    ColorChooser &operator=(const ColorChooser &) = delete;

    // Which dialog the setting asks for, read afresh at every use; the settings' default
    // (the advanced dialog) unless a reader is given.
    void setAdvancedSetting(std::function<bool()> advancedColorDialog);
    void setAdvancedRunner(AdvancedRunner runner);
    ColorDialogKind configuredKind() const;

    std::optional<quint32> choose(QWidget *parent, std::optional<quint32> preset, ColorDialogKind kind);
    // `shown` receives what the dialog showed when it opened, so that an OK without a
    // change can be told from a choice.
    std::optional<ColorChoice> choose(QWidget *parent, const ColorRequest &request, ColorDialogKind kind,
                                      ColorChoice *shown = nullptr);

    // The standard dialog, fully expanded, any colour allowed.
    static std::optional<quint32> standardDialog(QWidget *parent, quint32 preset);
    static std::optional<ColorChoice> standardDialog(QWidget *parent, const ColorChoice &preset, bool showAlpha);

private:
    std::function<bool()> m_advancedSetting;
    AdvancedRunner m_advancedRunner;
    ColorChoice m_lastStandard;
    // Made only when no advanced dialog was made at start-up.
    std::unique_ptr<TColorForm> m_ownForm;
};
