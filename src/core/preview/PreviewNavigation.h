#pragma once

#include <QString>
#include <QUrl>

// What the preview does with an address the browser is about to follow.
struct NavigationVerdict
{
    enum class Action {
        Allow,              // the preview page itself (the Locate link, the visited sample)
        Cancel,             // anything else: the preview never leaves its page
        CancelAndOpenSheet, // a link to a local style sheet: open it in the editor
    };
    Action action = Action::Cancel;
    QString sheetFileName; // for CancelAndOpenSheet

    bool operator==(const NavigationVerdict &o) const
    {
        return action == o.action && sheetFileName == o.sheetFileName;
    }
};

// The decision for a navigation to target while the preview page is tempFileName.
// Only that very file (any fragment) may be shown; the unvisited sample's "cssdummy.htm"
// and every other address are refused, a ".css" file being handed to the editor.
NavigationVerdict Web1BeforeNavigate2(const QUrl &target, const QString &tempFileName);
