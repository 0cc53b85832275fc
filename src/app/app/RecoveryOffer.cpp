#include "RecoveryOffer.h"

#include "TCSSWin.h"
#include "session/DocumentRecovery.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

void offerRecovery(TCSSWin &window, DocumentRecovery &recovery)
{
    const QStringList orphans = recovery.orphans();
    for (const QString &path : orphans) {
        const std::optional<RecoveredDocument> recovered = readRecoveryFile(path);
        if (!recovered) {
            // Not a recovery file of ours, or cut short: nothing to offer.
            recovery.discard(path);
            continue;
        }
        QMessageBox box(QMessageBox::Question, QStringLiteral("Recover Unsaved Changes"),
                        QStringLiteral("Changes to \"") + QFileInfo(recovered->fileName).fileName()
                            + QStringLiteral("\" were not saved when Ostrand Velmara last ended.      \n\n"
                                             "Recover them?      "),
                        QMessageBox::NoButton, &window);
        box.setObjectName(QStringLiteral("RecoverUnsavedChanges"));
        QPushButton *recover = box.addButton(QStringLiteral("&Recover"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QStringLiteral("&Discard"), QMessageBox::DestructiveRole);
        QPushButton *later = box.addButton(QStringLiteral("&Later"), QMessageBox::RejectRole);
        box.setDefaultButton(recover);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == discard) {
            recovery.discard(path);
        } else if (box.clickedButton() == recover) {
            if (window.ConfirmSaveChanges() == TCSSWin::Confirm::Cancel)
                return;
            window.OpenRecovered(*recovered);
            recovery.discard(path);
            // One document at a time: the rest wait for the next start.
            return;
        }
    }
}
