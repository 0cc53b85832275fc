/*
 * Maps a key press to an editor command or to a focus move, each in a pure function with no shared
 * state.
 */
#include "core/preview/PreviewShortcuts.h"

PreviewShortcut Web1TranslateAccelerator(int key, Qt::KeyboardModifiers modifiers)
{
    // Tested before the modifiers are looked at, so F2 counts with or without Ctrl, Shift or Alt.
    if (key == Qt::Key_F2)
        return PreviewShortcut::RenameSelector;
    // This has to stand above the Ctrl test, which would turn Alt+Enter away.
    if (modifiers.testFlag(Qt::AltModifier) && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return PreviewShortcut::Options;
    if (!modifiers.testFlag(Qt::ControlModifier))
        return PreviewShortcut::None;
    switch (key) {
    case Qt::Key_N: return PreviewShortcut::New;
    case Qt::Key_O: return PreviewShortcut::Open;
    case Qt::Key_S: return PreviewShortcut::Save;
    case Qt::Key_Q: return PreviewShortcut::Exit;
    case Qt::Key_P: return PreviewShortcut::Print;
    case Qt::Key_F12: return PreviewShortcut::SaveAs;
    case Qt::Key_F1: return PreviewShortcut::HelpTopics;
    default: return PreviewShortcut::None;
    }
}

PreviewFocusKey previewFocusKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag only tells where the key sits; left in, it would fail the next test and the
    // bare Esc test.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Alt and Meta with these keys belong to the desktop.
    if (held & ~(Qt::ShiftModifier | Qt::ControlModifier))
        return PreviewFocusKey::None;
    switch (key) {
    case Qt::Key_Tab:
        return held.testFlag(Qt::ShiftModifier) ? PreviewFocusKey::Previous : PreviewFocusKey::Next;
    case Qt::Key_Backtab:
        return PreviewFocusKey::Previous;
    case Qt::Key_Escape:
        // Shift+Esc and Ctrl+Esc pass the test above but are not a plain Esc, so they give None.
        return held == Qt::NoModifier ? PreviewFocusKey::Back : PreviewFocusKey::None;
    case Qt::Key_F6:
        return held.testFlag(Qt::ControlModifier) ? PreviewFocusKey::None : PreviewFocusKey::Pane;
    default:
        return PreviewFocusKey::None;
    }
}
