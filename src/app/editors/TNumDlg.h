#pragma once

#include "app/editors/EditorDialog.h"

#include <optional>

class NumberSpinBox;
class QCheckBox;
class QComboBox;
class QSpinBox;

// The numeric value dialog: a number and a unit.
class TNumDlg : public EditorDialog
{
    Q_OBJECT

public:
    // baseFontSize: the pixels one em or rem stands for when the dialog converts; none,
    // the settings' default.
    explicit TNumDlg(QWidget *parent = nullptr, std::optional<int> baseFontSize = std::nullopt);

    // unitIndex -1 leaves the unit empty. True when closed with OK.
    bool Execute(const QString &numberText, int unitIndex);

    // The field texts as shown, after OK.
    QString numberText() const;
    QString unitText() const;
    // After OK: whether the user changed either field since the dialog opened.
    bool changed() const { return m_changed; }
    // The base as the user left it, to be kept for the next dialog.
    int baseFontSize() const;

    // Designer names and their roles:
    //   Spin   m_numberField
    //   Combo  m_unitBox
    //   Convert  m_convertCheck
    //   Base     m_baseFontField
    NumberSpinBox *m_numberField = nullptr;
    QComboBox *m_unitBox = nullptr;
    QCheckBox *m_convertCheck = nullptr;
    QSpinBox *m_baseFontField = nullptr;

    void preset(const QString &numberText, int unitIndex);

protected:
    void showEvent(QShowEvent *event) override;

public slots:
    void done(int result) override;

private:
    // A unit chosen with Ctrl held or "Convert" ticked converts the number between
    // px, em, rem and %; otherwise the number stays, as it always did.
    void unitChosen(int index);

    int m_unitIndex = -1;
    QString m_shownNumber;
    QString m_shownUnit;
    bool m_changed = false;
};
