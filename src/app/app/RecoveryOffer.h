#pragma once

class DocumentRecovery;
class TCSSWin;

// Offers, one at a time, the unsaved work of processes that ended without a clean exit:
// "Recover Unsaved Changes" with Recover, Discard and Later.
void offerRecovery(TCSSWin &window, DocumentRecovery &recovery);
