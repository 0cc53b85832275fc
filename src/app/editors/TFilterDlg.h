#pragma once

#include "app/editors/EditorDialog.h"
#include "core/editors/FilterValue.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QSpinBox;
class QTabWidget;
class SwatchButton;
class TabRows;

// The visual filter builder: one tab per filter kind, OK composes the open tab.
class TFilterDlg : public EditorDialog
{
    Q_OBJECT

public:
    explicit TFilterDlg(QWidget *parent = nullptr);

    // The new filter, or an empty text when not closed with OK. The current text may
    // be empty, a bare filter or a whole "filter: ..." line.
    QString Execute(const QString &currentText);
    // After Execute: whether OK gives another filter than the one the dialog opened with.
    bool changed() const { return m_changed; }

    void preset(const QString &currentText);
    FilterSettings settings() const;
    void setSettings(const FilterSettings &settings);

    // The pages, colour buttons and check boxes in the themed desktop's page colour.
    void setThemedLook();

    // Designer names and their roles:
    //   PC  m_filterPages
    QTabWidget *m_filterPages = nullptr;
    // The tabs of m_filterPages, in rows.
    TabRows *tabRows = nullptr;

    QComboBox *cbShadow = nullptr;
    QSpinBox *SpinShadow = nullptr;
    SwatchButton *colShadow = nullptr;

    QSpinBox *SpinDropX = nullptr;
    QSpinBox *SpinDropY = nullptr;
    SwatchButton *ColDrop = nullptr;
    QCheckBox *cbDrop = nullptr;

    QComboBox *cbMotion = nullptr;
    QSpinBox *SpinMotion = nullptr;
    QCheckBox *CombineMotion = nullptr;

    QSpinBox *SpinOpaque = nullptr;
    QSpinBox *SpinOpaqueEnd = nullptr;
    QComboBox *cbOpaque = nullptr;

    QSpinBox *SpinGlow = nullptr;
    SwatchButton *ColGlow = nullptr;

    QSpinBox *SpinWaveNum = nullptr;
    QSpinBox *SpinWaveInt = nullptr;
    QSpinBox *SpinWaveOff = nullptr;
    QSpinBox *SpinWaveLight = nullptr;
    QCheckBox *CombineWave = nullptr;

    SwatchButton *ColChroma = nullptr;
    SwatchButton *ColMask = nullptr;

    QComboBox *cbGradDirection = nullptr;
    SwatchButton *ColGradStart = nullptr;
    SwatchButton *ColGradEnd = nullptr;

private:
    QWidget *addPage(FilterKind kind, QGridLayout **fields);
    void focusTab(FilterKind kind);

    QList<QWidget *> m_pages;
    bool m_changed = false;
};
