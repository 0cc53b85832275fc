/*
 * Walks through the leftover recovery files and asks about each readable one in turn. Discard
 * removes the file and goes on to the next, Later keeps it and goes on, and Recover ends the walk
 * whether or not the document is opened.
 */
#include "app/app/RecoveryOffer.h"

#include "app/app/DocumentController.h"
#include "app/app/TCSSWin.h"
#include "core/session/DocumentRecovery.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

void offerRecovery(TCSSWin &window, DocumentRecovery &recovery)
{
    // A local copy of the list, so discarding files inside the loop does not disturb the
    // iteration.
    const QStringList orphans = recovery.orphans();
    for (const QString &path : orphans) {
        const std::optional<RecoveredDocument> recovered = readRecoveryFile(path);
        if (!recovered) {
            // Not a recovery file of ours, or cut short: nothing to offer.
            recovery.discard(path);
            continue;
        }
        QMessageBox box(QMessageBox::Question, QCoreApplication::translate("RecoveryOffer", "Recover Unsaved Changes"),
                        QCoreApplication::translate("RecoveryOffer", "Changes to \"%1\" were not saved when Ostrand "
                                                    "Velmara last ended.      \n\nRecover them?      ")
                            .arg(QFileInfo(recovered->fileName).fileName()),
                        QMessageBox::NoButton, &window);
        box.setObjectName(QStringLiteral("RecoverUnsavedChanges"));
        QPushButton *recover = box.addButton(QCoreApplication::translate("RecoveryOffer", "&Recover"), QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QCoreApplication::translate("RecoveryOffer", "&Discard"), QMessageBox::DestructiveRole);
        QPushButton *later = box.addButton(QCoreApplication::translate("RecoveryOffer", "&Later"), QMessageBox::RejectRole);
        box.setDefaultButton(recover);
        // Escape or closing the box counts as Later, so dismissing the question loses nothing.
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == discard) {
            recovery.discard(path);
        } else if (box.clickedButton() == recover) {
            // The open document is about to be replaced, so its own changes are settled first.
            // Cancel leaves the recovery file in place and asks about no further ones.
            if (window.documents().ConfirmSaveChanges() == DocumentController::Confirm::Cancel)
                return;
            window.documents().OpenRecovered(*recovered);
            // Removed only after the document has been opened from it; the other order would leave
            // a moment with neither.
            recovery.discard(path);
            // One document at a time: the rest wait for the next start.
            return;
        }
    }
}
