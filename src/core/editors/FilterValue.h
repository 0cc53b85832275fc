#pragma once

#include "core/editors/EditorColor.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The nine parameterised visual filters, in the order of the dialog's tabs.
enum class FilterKind { Shadow, DropShadow, MotionBlur, Opacity, Glow, Wave, Chroma, Mask, GradientFill };

struct FilterTab
{
    const char *caption;
    const char *description;
};

extern const std::array<FilterTab, 9> FilterTabs;

struct FieldLimits
{
    int minimum;
    int maximum;
    int clamp(int value) const { return qBound(minimum, value, maximum); }
};

namespace FilterLimits {
inline constexpr FieldLimits ShadowStrength{1, 255};
inline constexpr FieldLimits Offset{0, 99999};
inline constexpr FieldLimits MotionStrength{0, 99999};
inline constexpr FieldLimits Opacity{0, 100};
inline constexpr FieldLimits GlowStrength{1, 255};
inline constexpr FieldLimits WaveCount{0, 99999};
inline constexpr FieldLimits WaveIntensity{1, 99999};
inline constexpr FieldLimits Percent{0, 100};
} // namespace FilterLimits

const QStringList &filterDirections();      // "0" ... "315"
const QStringList &opacityStyles();         // "Uniform", "Linear", "Radial", "Rectangular"
const QStringList &gradientDirections();    // "top to bottom", "left to right"

// Every field of every tab; list fields hold an entry index, -1 for none.
struct FilterSettings
{
    FilterKind kind = FilterKind::Shadow;

    int shadowDirection = 5; // "225"
    quint32 shadowColor = EditorColor::White;
    int shadowStrength = 1;

    int dropX = 5;
    int dropY = 5;
    quint32 dropColor = EditorColor::pack(64, 64, 64);
    bool dropDownward = true;

    int motionDirection = 6; // "270"
    int motionStrength = 5;
    bool motionCombine = true;

    int opacityStart = 0;
    int opacityEnd = 0;
    int opacityStyle = 0;

    int glowStrength = 5;
    quint32 glowColor = EditorColor::pack(255, 0, 0);

    int waveCount = 0;
    int waveIntensity = 1;
    int waveOffset = 0;
    int waveLight = 0;
    bool waveCombine = true;

    quint32 chromaColor = EditorColor::pack(0, 0, 255);
    quint32 maskColor = EditorColor::pack(0, 0, 0);

    int gradientDirection = 1; // "left to right"
    quint32 gradientStart = EditorColor::pack(0, 0, 255);
    quint32 gradientEnd = EditorColor::pack(0, 0, 0);

    bool operator==(const FilterSettings &o) const;
};

// Reads a filter value or a whole "filter: ..." line into the tab of its kind;
// the other tabs keep their start values.
FilterSettings readFilter(const QString &text);

// The one filter expression of the active tab.
QString composeFilter(const FilterSettings &settings);
